#include "OldScoreDatabase.h"

#include "core/Database.h"
#include "shell/ScoreSchema.h"

#include <algorithm>

namespace {
// A column's life: it exists in databases of versions since <= v < until. An empty declaration
// is the current one; a column with another declaration there had another type then.
struct ColumnLife {
    const char* table;
    const char* column;
    int since;
    int until;
    const char* declaration;
};

constexpr int kStill = 1000;
const char* const kCurrent = "";
const char* const kFlag = "INTEGER NOT NULL DEFAULT 0";
const char* const kOldText = "TEXT COLLATE NOCASE NOT NULL DEFAULT ''";

const ColumnLife kHistory[] = {
    {"tblNames", "Guest", 21, kStill, kCurrent},
    {"tblNames", "Post_code", 23, kStill, kCurrent},
    {"tblNames", "NGS_name_exempt", 0, 35, kFlag},
    {"tblNames", "Rank", 46, kStill, kCurrent},
    {"tblNames", "Club_code", 46, kStill, kCurrent},
    {"tblNames", "EBU_no", 46, kStill, kCurrent},
    {"tblNames", "EBU_no", 0, 46, "INTEGER NOT NULL DEFAULT 0"},
    {"tblNames", "Handicap", 48, kStill, kCurrent},
    {"tblTeams", "Wins_draws", 21, kStill, kCurrent},
    {"tblTeams", "NGS_exempt1", 35, kStill, kCurrent},
    {"tblTeams", "NGS_exempt2", 35, kStill, kCurrent},
    {"tblTeams", "NGS_exempt3", 35, kStill, kCurrent},
    {"tblTeams", "NGS_exempt4", 35, kStill, kCurrent},
    {"tblTeams", "Boards_played", 42, kStill, kCurrent},
    {"tblTeams", "Boards_played", 0, 42, "INTEGER DEFAULT 0"},
    {"tblTeams", "Boards_played_NS", 42, kStill, kCurrent},
    {"tblTeams", "Boards_played_EW", 42, kStill, kCurrent},
    {"tblPlayers", "NGS_exempt1", 35, kStill, kCurrent},
    {"tblPlayers", "NGS_exempt2", 35, kStill, kCurrent},
    {"tblTravellers", "Fine_NS", 46, kStill, kCurrent},
    {"tblTravellers", "Fine_NS", 0, 46, kFlag},
    {"tblTravellers", "Fine_EW", 46, kStill, kCurrent},
    {"tblTravellers", "Fine_EW", 0, 46, kFlag},
    {"tblClub", "EBU_password", 23, kStill, kCurrent},
    {"tblClub", "Affiliated_to_EBU", 0, 25, kFlag},
    {"tblClub", "Website_pwd", 26, kStill, kCurrent},
    {"tblClub", "Hand_diagrams", 26, kStill, kCurrent},
    {"tblClub", "Make_contracts", 0, 27, kFlag},
    {"tblClub", "Show_bridgepads", 0, 27, kFlag},
    {"tblClub", "Wireless", 27, 30, kFlag},
    {"tblClub", "Show_travellers", 29, kStill, kCurrent},
    {"tblClub", "Club_scoring", 30, kStill, kCurrent},
    {"tblClub", "Enable_bridgepads", 30, kStill, kCurrent},
    {"tblClub", "Enable_bridgemates", 30, kStill, kCurrent},
    {"tblClub", "Enable_smartphones", 30, kStill, kCurrent},
    {"tblClub", "New_website", 37, kStill, kCurrent},
    {"tblClub", "Last_mp_scale", 43, kStill, kCurrent},
    {"tblClub", "Ecats_country", 44, kStill, kCurrent},
    {"tblClub", "Club_country", 44, kStill, kCurrent},
    {"tblClub", "Club_country", 0, 44, kOldText},
    {"tblClub", "Club_union_id", 44, kStill, kCurrent},
    {"tblClub", "Club_Union_no", 0, 44, "INTEGER NOT NULL DEFAULT 0"},
    {"tblClub", "Usebio_12", 44, kStill, kCurrent},
    {"tblClub", "View_hand_records", 45, kStill, kCurrent},
    {"tblClub", "Enter_hand_records", 45, kStill, kCurrent},
    {"tblClub", "Play_hands", 45, kStill, kCurrent},
    {"tblClub", "Allow_validation", 45, kStill, kCurrent},
    {"tblClub", "CBAI_club_factor", 46, kStill, kCurrent},
    {"tblClub", "NZB_ftppassword", 48, kStill, kCurrent},
    {"tblClub", "NZB_ftphost", 48, kStill, kCurrent},
    {"tblClub", "NZB_ftpusername", 48, kStill, kCurrent},
    {"tblClub", "Enter_Results_Method", 52, kStill, kCurrent},
    {"tblEvent", "Use_bridgePads", 0, 30, kFlag},
    {"tblEvent", "Use_wireless", 30, kStill, kCurrent},
    {"tblEvent", "Bridgemates_recdata_id", 30, kStill, kCurrent},
    {"tblEvent", "Smartphones_recdata_id", 30, kStill, kCurrent},
    {"tblEvent", "League", 36, kStill, kCurrent},
    {"tblEvent", "MP_colour", 37, kStill, kCurrent},
    {"tblEvent", "BwebEventID", 39, kStill, kCurrent},
    {"tblEvent", "BwebCsvXml", 41, kStill, kCurrent},
    {"tblEvent", "Hand_records_file", 44, kStill, kCurrent},
    {"tblEvent", "MP_count", 0, 47, kFlag},
    {"tblEvent", "Accuracy", 0, 47, kFlag},
    {"tblEvent", "MP_first_ser_no", 0, 47, kFlag},
    {"tblEvent", "Restricted_event", 49, kStill, kCurrent},
    {"tblEvent", "Master_factor", 49, kStill, kCurrent},
    {"tblEvent", "Event_handicapped", 50, kStill, kCurrent},
    {"tblEvent", "Handicap_file", 50, kStill, kCurrent},
    {"tblEvent", "View_hand_records", 55, kStill, kCurrent},
    {"tblEvent", "Enter_hand_records", 55, kStill, kCurrent},
    {"tblEvent", "Play_hands", 55, kStill, kCurrent},
    {"tblEvent", "Allow_validation", 55, kStill, kCurrent},
    {"tblSystem", "Active_wireless_db_no", 30, kStill, kCurrent},
    {"tblSystem", "Backup_reminder", 38, kStill, kCurrent},
    {"tblSystem", "WBU_download", 44, kStill, kCurrent},
    {"tblSystem", "SBU_download", 46, kStill, kCurrent},
    {"tblSystem", "NZB_download", 48, kStill, kCurrent},
    {"tblSystem", "ABF_download", 48, kStill, kCurrent},
};
constexpr int kSwissTeamsSince = 22;

bool livesAt(const ColumnLife& life, int version) {
    return life.since <= version && version < life.until;
}

bool exec(const QString& sql) {
    return ExecuteCommand(sql, ScoreDb);
}
}  // namespace

bool MakeOldScoreDatabase(int version) {
    bool made = true;
    const SchemaTables current = ReadSchema(ScoreDb);
    // A current column leaves when no current-form life covers the version.
    for (const ColumnLife& life : kHistory) {
        const bool currentForm = QString::fromLatin1(life.declaration).isEmpty();
        if (!currentForm || !FindColumn(current, life.table, life.column)) {
            continue;
        }
        const bool keeps =
            std::any_of(std::begin(kHistory), std::end(kHistory), [&](const ColumnLife& other) {
                return QString::fromLatin1(other.table) == life.table &&
                       QString::fromLatin1(other.column) == life.column &&
                       QString::fromLatin1(other.declaration).isEmpty() && livesAt(other, version);
            });
        if (!keeps && FindColumn(ReadSchema(ScoreDb), life.table, life.column)) {
            made =
                exec(
                    QStringLiteral("alter table %1 drop column %2").arg(life.table, life.column)) &&
                made;
        }
    }
    for (const ColumnLife& life : kHistory) {
        if (livesAt(life, version) && !QString::fromLatin1(life.declaration).isEmpty()) {
            made = exec(QStringLiteral("alter table %1 add column %2 %3")
                            .arg(life.table, life.column, life.declaration)) &&
                   made;
        }
    }
    if (version < kSwissTeamsSince) {
        made = exec(QStringLiteral("drop table tblSwissTeams")) && made;
    }
    return exec(QStringLiteral("update tblSystem set Db_version = '%1'").arg(version)) && made;
}

qint64 InsertOldRow(const QString& table, const std::vector<std::pair<QString, QVariant>>& values) {
    return DbInsert(table, ColumnValues(values.begin(), values.end()), ScoreDb).value_or(0);
}
