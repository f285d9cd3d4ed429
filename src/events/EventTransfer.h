// Event transfer files: writing chosen events with their rows into one (the export, and the
// backup made before events are deleted) and bringing the events of one back (the import).
#pragma once

#include "platform/AppError.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

// The club folder's work file, made afresh for every export and backup.
QString EventWorkFilePath();
// The finished file: "event", the date as yymmdd, the letters and digits of the name in lower
// case, ".otx", in the club folder (event240115mondaypairs.otx).
QString EventTransferFilePath(const QDate& date, const QString& name);

// Writes the events, in the order given, into a fresh work file and gives it the finished name,
// replacing an older file of that name. Events without tables are left out. All or nothing:
// false with the reason, and then no finished file has been made or replaced.
bool WriteEventTransferFile(const std::vector<qint64>& eventKeys, const QString& finishedPath,
                            AppError* error);

// Imports the events of the transfer file open on the work slot, in the order given, as new
// events of the current club. Each is first held to what the program can hold; one that is not
// is named in the error. One transaction: on a failure nothing is imported. The new keys of the
// events imported (events without tables are skipped).
std::optional<std::vector<qint64>> ImportTransferEvents(const std::vector<qint64>& fileKeys,
                                                        AppError* error);

// The mail body of an event export naming the finished file.
QString EventMailNote(const QString& finishedPath);
