/*
 * Rebuilds the open score database in the shape it had at an earlier version. A history of column
 * lifetimes is laid over the schema of a new database: columns not yet born are left out, retyped
 * ones get their earlier type, and ones dropped since are put back. Each table of that schema is
 * then dropped and created again empty, and the version number is written to tblSystem. Old rows
 * can be inserted only after this, because the rebuild discards whatever the tables held.
 */
#include "OldScoreDatabase.h"

#include "core/Database.h"
#include "shell/ScoreSchema.h"

#include <algorithm>

namespace {
// A column's life: it exists in databases of versions since <= v < until, with the declared
// type (empty: the type it has now).
struct ColumnLife {
    const char* table;
    const char* column;
    int since;
    // Exclusive, so a retyped column can have two rows that meet at one version: EBU_no is INTEGER
    // at 45 and takes its present type at 46.
    int until;
    const char* type;
};

// Stands for "no end yet". It must stay above any version asked for, since livesAt would count
// these columns as gone from this number on.
constexpr int kStill = 1000;
const char* const kNow = "";
const char* const kInteger = "INTEGER";
const char* const kReal = "REAL";
// Serves both as a history type and as the one form to which plainType reduces text columns.
const char* const kText = "TEXT COLLATE NOCASE";

// Every column the batches and steps add, drop or retype; a column of a new database that is
// not named here was there at version 20 already.
const ColumnLife kHistory[] = {
    {"tblNames", "Guest", 21, kStill, kNow},
    {"tblNames", "Post_code", 23, kStill, kNow},
    {"tblNames", "NGS_name_exempt", 0, 35, kInteger},
    {"tblNames", "Rank", 46, kStill, kNow},
    {"tblNames", "Club_code", 46, kStill, kNow},
    {"tblNames", "EBU_no", 46, kStill, kNow},
    {"tblNames", "EBU_no", 0, 46, kInteger},
    {"tblNames", "Handicap", 48, kStill, kNow},
    {"tblTeams", "Wins_draws", 21, kStill, kNow},
    {"tblTeams", "NGS_exempt1", 35, kStill, kNow},
    {"tblTeams", "NGS_exempt2", 35, kStill, kNow},
    {"tblTeams", "NGS_exempt3", 35, kStill, kNow},
    {"tblTeams", "NGS_exempt4", 35, kStill, kNow},
    {"tblTeams", "Boards_played_NS", 42, kStill, kNow},
    {"tblTeams", "Boards_played_EW", 42, kStill, kNow},
    {"tblTeamScores", "Wins_draws1", 21, 22, kReal},
    {"tblTeamScores", "Wins_draws2", 21, 22, kReal},
    {"tblTeamScores", "Round_no", 21, 22, kInteger},
    {"tblPlayers", "NGS_exempt1", 35, kStill, kNow},
    {"tblPlayers", "NGS_exempt2", 35, kStill, kNow},
    {"tblTravellers", "Fine_NS", 46, kStill, kNow},
    {"tblTravellers", "Fine_NS", 0, 46, kInteger},
    {"tblTravellers", "Fine_EW", 46, kStill, kNow},
    {"tblTravellers", "Fine_EW", 0, 46, kInteger},
    {"tblClub", "EBU_password", 23, kStill, kNow},
    {"tblClub", "Affiliated_to_EBU", 0, 25, kInteger},
    {"tblClub", "Website_pwd", 26, kStill, kNow},
    {"tblClub", "Hand_diagrams", 26, kStill, kNow},
    {"tblClub", "Make_contracts", 0, 27, kInteger},
    {"tblClub", "Show_bridgepads", 0, 27, kInteger},
    {"tblClub", "Wireless", 27, 30, kInteger},
    {"tblClub", "Show_travellers", 29, kStill, kNow},
    {"tblClub", "Club_scoring", 30, kStill, kNow},
    {"tblClub", "Enable_bridgepads", 30, kStill, kNow},
    {"tblClub", "Enable_bridgemates", 30, kStill, kNow},
    {"tblClub", "Enable_smartphones", 30, kStill, kNow},
    {"tblClub", "New_website", 37, kStill, kNow},
    {"tblClub", "Last_mp_scale", 43, kStill, kNow},
    {"tblClub", "Ecats_country", 44, kStill, kNow},
    {"tblClub", "Club_country", 44, kStill, kNow},
    {"tblClub", "Club_country", 0, 44, kText},
    {"tblClub", "Club_union_id", 44, kStill, kNow},
    {"tblClub", "Club_Union_no", 0, 44, kInteger},
    {"tblClub", "Usebio_12", 44, kStill, kNow},
    {"tblClub", "View_hand_records", 45, kStill, kNow},
    {"tblClub", "Enter_hand_records", 45, kStill, kNow},
    {"tblClub", "Play_hands", 45, kStill, kNow},
    {"tblClub", "Allow_validation", 45, kStill, kNow},
    {"tblClub", "CBAI_club_factor", 46, kStill, kNow},
    {"tblClub", "NZB_ftppassword", 48, kStill, kNow},
    {"tblClub", "NZB_ftphost", 48, kStill, kNow},
    {"tblClub", "NZB_ftpusername", 48, kStill, kNow},
    {"tblClub", "Enter_Results_Method", 52, kStill, kNow},
    {"tblEvent", "Use_bridgePads", 0, 30, kInteger},
    {"tblEvent", "Use_wireless", 30, kStill, kNow},
    {"tblEvent", "Bridgemates_recdata_id", 30, kStill, kNow},
    {"tblEvent", "Smartphones_recdata_id", 30, kStill, kNow},
    {"tblEvent", "League", 36, kStill, kNow},
    {"tblEvent", "MP_colour", 37, kStill, kNow},
    {"tblEvent", "BwebEventID", 39, kStill, kNow},
    {"tblEvent", "BwebCsvXml", 41, kStill, kNow},
    {"tblEvent", "Hand_records_file", 44, kStill, kNow},
    {"tblEvent", "MP_count", 0, 47, kInteger},
    {"tblEvent", "Accuracy", 0, 47, kInteger},
    {"tblEvent", "MP_first_ser_no", 0, 47, kInteger},
    {"tblEvent", "Restricted_event", 49, kStill, kNow},
    {"tblEvent", "Master_factor", 49, kStill, kNow},
    {"tblEvent", "Event_handicapped", 50, kStill, kNow},
    {"tblEvent", "Handicap_file", 50, kStill, kNow},
    // The event's hand-record choices were added, dropped again a version later, and added
    // once more.
    {"tblEvent", "View_hand_records", 44, 45, kInteger},
    {"tblEvent", "Enter_hand_records", 44, 45, kInteger},
    {"tblEvent", "Play_hands", 44, 45, kInteger},
    {"tblEvent", "Allow_validation", 44, 45, kInteger},
    {"tblEvent", "View_hand_records", 55, kStill, kNow},
    {"tblEvent", "Enter_hand_records", 55, kStill, kNow},
    {"tblEvent", "Play_hands", 55, kStill, kNow},
    {"tblEvent", "Allow_validation", 55, kStill, kNow},
    {"tblSystem", "Active_wireless_db_no", 30, kStill, kNow},
    {"tblSystem", "Backup_reminder", 38, kStill, kNow},
    {"tblSystem", "WBU_download", 44, kStill, kNow},
    {"tblSystem", "SBU_download", 46, kStill, kNow},
    {"tblSystem", "NZB_download", 48, kStill, kNow},
    {"tblSystem", "ABF_download", 48, kStill, kNow},
    {"tblEvent", "Finished_at", 57, kStill, kNow},
    {"tblEvent", "Finished_steps", 57, kStill, kNow},
    {"tblCorrections", "Entry", 58, kStill, kNow},
    {"tblCorrections", "Before_text", 58, kStill, kNow},
    {"tblCorrections", "After_text", 58, kStill, kNow},
};
constexpr int kSwissTeamsSince = 22;
constexpr int kFinishedSessionsSince = 57;

// A table that later versions brought.
bool isNewerTable(const QString& table, int version) {
    // These comparisons are case-sensitive, unlike isNamed, so the spelling must match the
    // schema's. At version 56 both tables are missing; at 57 both exist, though tblCorrections
    // gains Entry, Before_text and After_text only at 58.
    const bool finishing =
        table == QLatin1String("tblCorrections") || table == QLatin1String("tblSentRanking");
    return (finishing && version < kFinishedSessionsSince) ||
           (table == QLatin1String("tblSwissTeams") && version < kSwissTeamsSince);
}

// Ignores case, as SQLite does for table and column names.
bool isNamed(const ColumnLife& life, const QString& table, const QString& column) {
    return table.compare(QLatin1String(life.table), Qt::CaseInsensitive) == 0 &&
           column.compare(QLatin1String(life.column), Qt::CaseInsensitive) == 0;
}

bool livesAt(const ColumnLife& life, int version) {
    return life.since <= version && version < life.until;
}

// Whether the column exists at the version, and with which type.
bool columnAt(const QString& table, const SchemaColumn& column, int version, QString& type) {
    // Tells a column without history, which exists at every version, from one whose rows all miss
    // this version, which does not exist.
    bool named = false;
    // The search goes on past rows that do not cover the version, because a column may have
    // several lives. View_hand_records of tblEvent exists at 44, is absent from 45 to 54 and is
    // back from 55.
    for (const ColumnLife& life : kHistory) {
        if (!isNamed(life, table, column.name)) {
            continue;
        }
        named = true;
        if (livesAt(life, version)) {
            type = QString::fromLatin1(life.type).isEmpty() ? column.type
                                                            : QString::fromLatin1(life.type);
            return true;
        }
    }
    type = column.type;
    return !named;
}

// The new database's declaration of the type alone, as the old engine's columns had it.
QString plainType(const QString& type) {
    // Whatever else a text declaration carries is lost here; other types pass through unchanged.
    return type.contains(QLatin1String("TEXT"), Qt::CaseInsensitive) ? QString::fromLatin1(kText)
                                                                     : type;
}

bool exec(const QString& sql, const SqlParams& params = {}) {
    return ExecuteCommand(sql, ScoreDb, true, params);
}

// The columns of a table of a new database in a database of the given version, each with its
// declared type.
std::vector<std::pair<QString, QString>> oldColumns(const QString& table, const SchemaTable& fresh,
                                                    int version) {
    std::vector<std::pair<QString, QString>> columns;
    for (const SchemaColumn& column : fresh.columns) {
        QString type;
        if (columnAt(table, column, version, type)) {
            columns.push_back({column.name, plainType(type)});
        }
    }
    // The first pass sees only columns of the new schema, so this one adds those that have since
    // gone: at version 26 tblClub gets Make_contracts and Show_bridgepads, at 27 Wireless instead.
    // The none_of test keeps a retyped column such as EBU_no, already added above, from appearing
    // twice.
    for (const ColumnLife& life : kHistory) {
        const bool onlyOld = table.compare(QLatin1String(life.table), Qt::CaseInsensitive) == 0 &&
                             livesAt(life, version) &&
                             std::none_of(columns.begin(), columns.end(), [&](const auto& c) {
                                 return isNamed(life, table, c.first);
                             });
        if (onlyOld) {
            columns.push_back({QString::fromLatin1(life.column), QString::fromLatin1(life.type)});
        }
    }
    return columns;
}
}  // namespace

// Versions from 0 to 20 all give the same tables, as the earliest change in the history is at 21;
// only the stored number differs. A false result can leave the database partly rebuilt, since no
// step is rolled back here.
bool MakeOldScoreDatabase(int version) {
    const SchemaTables fresh = FreshScoreSchema();
    const auto system = DbScalar(QStringLiteral("select count(*) from tblSystem"));
    // A false value here does not stop the work below, it only carries through to the result.
    bool made = !fresh.empty() && system;
    for (const auto& [table, declaration] : fresh) {
        // The call stands before "&& made" so that it still runs after an earlier failure, while
        // that failure is kept. Dropping comes before the check for newer tables, so those end up
        // absent; it also removes the table's indexes, whose names are then free again.
        made = exec(QStringLiteral("drop table \"%1\"").arg(table)) && made;
        if (isNewerTable(table, version)) {
            continue;
        }
        QStringList columns;
        for (const auto& [name, type] : oldColumns(table, declaration, version)) {
            // Null for a column that the new schema no longer has, which therefore never becomes a
            // key.
            const SchemaColumn* now = FindColumn(fresh, table, name);
            // SQLite accepts AUTOINCREMENT only on an INTEGER PRIMARY KEY, and a column-level key
            // only once per table, so a table may have just one key column here. Names go in
            // unquoted and must be plain identifiers.
            columns << name + QLatin1Char(' ') + type +
                           (now && now->primaryKey ? QStringLiteral(" PRIMARY KEY AUTOINCREMENT")
                                                   : QString());
        }
        made = exec(QStringLiteral("create table \"%1\" (%2)")
                        .arg(table, columns.join(QStringLiteral(", ")))) &&
               made;
        // Indexes need their table first. Apart from the names list, they use the present SQL at
        // every version, so the columns they cover must exist at the version asked for.
        for (const SchemaIndex& index : declaration.indexes) {
            made = exec(index.name == QLatin1String("idx_tblNames_List") ? kOldNamesIndexSql
                                                                         : index.sql) &&
                   made;
        }
    }
    // Runs last because the loop has just recreated tblSystem empty, which leaves this as its
    // single row.
    return exec(QStringLiteral("insert into tblSystem (Db_version, Db_move_version, "
                               "Last_Club_key) values (?, 0, 0)"),
                {QString::number(version)}) &&
           made;
}

// The column names must be ones the rebuilt version has, as nothing here checks them against the
// history. Returns 0 when the insert yields no value.
qint64 InsertOldRow(const QString& table, const std::vector<std::pair<QString, QVariant>>& values) {
    return DbInsert(table, ColumnValues(values.begin(), values.end()), ScoreDb).value_or(0);
}
