// The results the table server shows in the room and on the players' phones: after a poll that
// scored something, each section of the session is calculated as the results window calculates
// it, and its ranking and travellers are handed to the server in one file.
#pragma once

#include "tables/LiveResultsFile.h"
#include "wireless/ScrollPages.h"

#include <QtGlobal>
#include <map>
#include <vector>

// One section's results from the calculation just made of its event, its ranking not shown.
LiveSection CurrentLiveSection(qint64 eventKey);
// The same from the ranking already read of that calculation for the scrolling pages.
LiveSection LiveSectionOf(qint64 eventKey, ScrollRankInput ranking);
// Calculates each event not in madeAlready (its results are handed over whatever the outcome,
// as the scrolling pages are made) and writes the file; rankingShown[i] says whether the i-th
// event's section shows its running ranking now. A file that cannot be written is logged.
void PassLiveResultsToTableServer(const std::vector<qint64>& eventKeys,
                                  const std::vector<bool>& rankingShown,
                                  const std::map<qint64, LiveSection>& madeAlready = {});
