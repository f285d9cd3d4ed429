// The players of the register who won points in the selected events, read per event, and the
// award records the masterpoint files of the Scottish, Welsh, Northern Irish, Irish and
// Australian bodies are written from: sorted by player and date, each player's totals on the
// player's first record.
#pragma once

#include <QString>
#include <vector>

struct PlayerPointsRow {
    qint64 eventKey = 0;
    QString firstname;
    QString surname;
    QString number;  // EBU_no
    int guest = 0;
    qint64 points = 0;
    qint64 greenPoints = 0;
};

struct PlayerAwardRecord {
    QString fullName;
    QString firstname;
    QString surname;
    QString number;
    QString eventDate;  // Event_Date as stored
    qint64 eventKey = 0;
    qint64 award = 0;
    qint64 greenAward = 0;
    QString status;  // "Sent", "Visitor" or "Unissued"
    qint64 total = 0;
    qint64 greenTotal = 0;
};
using AwardRecords = std::vector<PlayerAwardRecord>;

// The players with points of pairs and teams none of whose players is in the register, one
// "first surname" a line joined by CR LF; empty when none or no keys.
QString GetMissingNamesForAwards(const std::vector<qint64>& eventKeys);
// The registered players with points: pairs rows (in the given fixed order) then teams rows (by
// surname and first name). False, rows untouched, when there are no keys.
bool GetPlayersWithPoints(std::vector<PlayerPointsRow>& rows, const std::vector<qint64>& eventKeys,
                          const QString& pairsOrder);

AwardRecords ConvertP2PAll(const std::vector<PlayerPointsRow>& rows);
// Stable, by national number, surname, first name (each cut or padded to 25, case ignored) and
// event date.
AwardRecords SortPlayerAwards(const AwardRecords& records);
// Each run of records with the same full name (exact) gets its sums on its first record.
AwardRecords AccumulatePlayerTotals(const AwardRecords& records);
