// The warnings about the players a national body cannot match, shown after a result file is
// made; each list is first cleared of repeated lines.
#pragma once

#include <QString>

// Keeps the first occurrence of each line (exact comparison) and drops empty lines; every line
// of the result ends with CR LF.
void RemoveDuplicateLines(QString& text);

void ShowNamesMissingFromDb(QString& list);
// body: a non-empty text adds the advice to record the points as blue points.
void ShowPlayersWithoutNumber(QString& list, const QString& body);
void ShowPlayersWithoutWBUNumber(QString& list);
void ShowPlayersToResolveOnUpload(QString& list);
void ShowGuestPlayers(QString& list);
