// The masterpoint spreadsheets and reports that clubs of the Scottish, Welsh, Northern Irish and
// Irish bodies hand to their body for a range of events, and the mail to the Irish body.
#pragma once

#include "admin/AdminFiles.h"
#include "admin/AwardRecords.h"

#include <QString>
#include <vector>

class ListGrid;

// One row of the event report: the points the event gave out, counted per player.
struct EventPointsRow {
    qint64 total = 0;
    QString date;
    QString description;
};
// Pair awards count twice, team awards four times; an event without points has no row.
std::vector<EventPointsRow> ReadEventPoints(const std::vector<qint64>& eventKeys);

struct CbaiClub {
    QString stem;     // GetClubFileStem
    QString name;     // Club_name
    QString unionId;  // Club_union_id
};

// The five files: spreadsheet, detail spreadsheet, detail report, event report and the copy.
std::vector<AdminFile> BuildCbaiFiles(const AwardRecords& records, const QString& rangeText,
                                      const CbaiClub& club,
                                      const std::vector<EventPointsRow>& events);

// Writes them into the club's MasterPoints folder, marks the selected events, says what was
// made and, for an Irish club, offers the copy by mail to the body's masterpoint address.
void MakeCBAISpread(ListGrid& grid, const AwardRecords& records, const QString& rangeText,
                    const std::vector<qint64>& eventKeys);
