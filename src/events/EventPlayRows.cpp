/*
 * Holds the play tables as data: for each column its name, the first schema version that has it,
 * the value written in its absence and, for checked numbers, the range. PlayTablesOfEvent picks
 * the tables for an event, and ReadColumns turns one of them into the column list of a select.
 * Each table is built on the first call of its function and lives until the program ends, so the
 * pointers handed out stay valid. Columns too new for the source take no place in the select, so
 * whoever reads the result must apply the same version test to match values to columns.
 */
#include "events/EventPlayRows.h"

#include <QStringList>
#include <climits>

namespace {

// Works through the ordinary version test: no real schema version reaches INT_MAX, so the column
// is never selected.
constexpr int kNever = INT_MAX;  // a column read from no source: it always takes its fallback

// Each range starts at 0, the fallback most numbered columns carry. The words bring their own
// article because they end up inside a message, after "as".
const HeldRange kPairNo{0, kMostPairNo, "a pair number"};
const HeldRange kTeamNo{0, kMostTables, "a team number"};
const HeldRange kTableNo{0, kMostTables, "a table number"};
const HeldRange kRoundNo{0, kMostRounds, "a round number"};
const HeldRange kBoardNo{0, kMostBoards, "a board number"};
// the rover pair, which has no table of its own, starts at the one after the last
const HeldRange kStartingTable{0, kMostTables + 1, "a starting table"};
const HeldRange kTricks{0, kMostTricks, "a number of tricks"};
const HeldRange kBoardsPerMatch{0, kMostBoardsPerRound, "a number of boards per match"};

}  // namespace

// The copy's Boards_played starts at 0 whatever the source holds, since its version is kNever.
// Table_no falls back to 1, not 0, and its range goes one past the last table for the rover pair.
// A source of version 34 has no NGS_exempt columns, so both are written as 0.
const PlayTable& PlayersTable() {
    static const PlayTable table{QStringLiteral("tblPlayers"),
                                 QStringLiteral("Event_Key"),
                                 {
                                     {"First1", 0, QString()},
                                     {"Sur1", 0, QString()},
                                     {"First2", 0, QString()},
                                     {"Sur2", 0, QString()},
                                     {"Nick1", 0, QString()},
                                     {"Nick2", 0, QString()},
                                     {"NGS_exempt1", 35, 0},
                                     {"NGS_exempt2", 35, 0},
                                     {"Nam_Merge", 0, 0},
                                     {"Pair_Number", 0, 0, kPairNo},
                                     {"Pair_Direction", 0, QString()},
                                     {"Master_points", 0, 0, ShortRange("master points")},
                                     {"Green_points", 0, 0, ShortRange("green points")},
                                     {"Total_percent", 0, 0, SingleRange("a percentage")},
                                     {"Total_MPs", 0, 0, SingleRange("a total")},
                                     {"Boards_played", kNever, 0},
                                     {"Direction", 0, QStringLiteral("N")},
                                     {"Table_no", 0, 1, kStartingTable},
                                 }};
    return table;
}

// A missing score becomes -1, not 0, which keeps it apart from a stored score of 0.
const PlayTable& TravellersTable() {
    // FMP_NS and FMP_EW stay behind: the copy is scored again.
    static const PlayTable table{QStringLiteral("tblTravellers"),
                                 QStringLiteral("Event_Key"),
                                 {
                                     {"Table_no", 0, 0, kTableNo},
                                     {"Round_no", 0, 0, kRoundNo},
                                     {"Board_no", 0, 0, kBoardNo},
                                     {"Pair_NS", 0, 0, kPairNo},
                                     {"Pair_EW", 0, 0, kPairNo},
                                     {"NS_score", 0, -1, ShortRange("a score")},
                                     {"EW_score", 0, -1, ShortRange("a score")},
                                     {"Average", 0, QString()},
                                     {"Fine_NS", 0, 0, SingleRange("a fine")},
                                     {"Fine_EW", 0, 0, SingleRange("a fine")},
                                     {"Contract", 0, QString()},
                                     {"Result_tricks", 0, 0, kTricks},
                                     {"Declarer", 0, QString()},
                                     {"Lead_card", 0, QString()},
                                 }};
    return table;
}

const PlayTable& RoversTable() {
    static const PlayTable table{QStringLiteral("tblRover"),
                                 QStringLiteral("Event_key"),
                                 {
                                     {"Round_no", 0, 0, kRoundNo},
                                     {"Table_no", 0, 0, kTableNo},
                                     {"Direction", 0, QString()},
                                 }};
    return table;
}

// The columns came in at different versions. From a source of version 30, Wins_draws (21) is read,
// while the four NGS_exempt columns (35) and the boards played by each pair (42) are written as 0.
// A new column needs its true first version here, or a select on an older source would name a
// column it does not have.
const PlayTable& TeamsTable() {
    static const PlayTable table{
        QStringLiteral("tblTeams"),
        QStringLiteral("Event_key"),
        {
            {"Team_No", 0, 0, kTeamNo},
            {"FirstNS1", 0, QString()},
            {"SurNS1", 0, QString()},
            {"NickNS1", 0, QString()},
            {"FirstNS2", 0, QString()},
            {"SurNS2", 0, QString()},
            {"NickNS2", 0, QString()},
            {"FirstEW1", 0, QString()},
            {"SurEW1", 0, QString()},
            {"NickEW1", 0, QString()},
            {"FirstEW2", 0, QString()},
            {"SurEW2", 0, QString()},
            {"NickEW2", 0, QString()},
            {"NGS_exempt1", 35, 0},
            {"NGS_exempt2", 35, 0},
            {"NGS_exempt3", 35, 0},
            {"NGS_exempt4", 35, 0},
            {"Nam_merge_NS", 0, 0},
            {"Nam_merge_EW", 0, 0},
            {"Total_vimps", 0, 0, SingleRange("a total")},
            {"Master_points", 0, 0, ShortRange("master points")},
            {"Green_points", 0, 0, ShortRange("green points")},
            {"Boards_played", 0, 0, ShortRange("a number of boards played")},
            {"Boards_played_NS", 42, 0, ShortRange("a number of boards played")},
            {"Boards_played_EW", 42, 0, ShortRange("a number of boards played")},
            {"Wins_draws", 21, 0, SingleRange("a number of wins and draws")},
        }};
    return table;
}

// The empty QVariant is what keeps Null as Null: a fallback of 0 would turn a match without a
// score into one scored 0.
const PlayTable& TeamScoresTable() {
    // Row by row under the rows' own team numbers: a match without a score stays without one,
    // and each keeps its boards per match, so the copy ranks by VPs as the source did.
    static const PlayTable table{QStringLiteral("tblTeamScores"),
                                 QStringLiteral("Event_key"),
                                 {
                                     {"Team1_no", 0, 0, kTeamNo},
                                     {"Team2_no", 0, 0, kTeamNo},
                                     {"Team12_score", 0, QVariant(), ShortRange("a match score")},
                                     {"Bds_per_match", 0, 0, kBoardsPerMatch},
                                 }};
    return table;
}

// Unlike Team12_score in TeamScoresTable, a Null match score here is written as 0.
const PlayTable& SwissTeamsTable() {
    static const PlayTable table{
        QStringLiteral("tblSwissTeams"),
        QStringLiteral("Event_key"),
        {
            {"Team1_no", 0, 0, kTeamNo},
            {"Team2_no", 0, 0, kTeamNo},
            {"Team1_score", 0, 0, ShortRange("a match score")},
            {"Team2_score", 0, 0, ShortRange("a match score")},
            {"Wins_draws1", 0, 0, SingleRange("a number of wins and draws")},
            {"Wins_draws2", 0, 0, SingleRange("a number of wins and draws")},
            {"Round_no", 0, 0, kRoundNo},
        }};
    return table;
}

// The type must match exactly. The results-only flag drops the travellers and rovers of a Pairs
// event, changes nothing for Teams, puts the team scores in place of the Swiss matches for SwissT,
// and leaves TeamsT with no tables. The pointers are to the shared tables, so the caller must not
// delete them.
std::vector<const PlayTable*> PlayTablesOfEvent(const QString& type, bool resultsOnly) {
    if (type == QLatin1String("Pairs")) {
        return resultsOnly ? std::vector<const PlayTable*>{&PlayersTable()}
                           : std::vector<const PlayTable*>{&PlayersTable(), &TravellersTable(),
                                                           &RoversTable()};
    }
    if (type == QLatin1String("Teams")) {
        return {&TeamsTable(), &TeamScoresTable()};
    }
    if (type == QLatin1String("TeamsT") && !resultsOnly) {
        return {&TeamsTable(), &TravellersTable(), &TeamScoresTable()};
    }
    if (type == QLatin1String("SwissT")) {
        return resultsOnly ? std::vector<const PlayTable*>{&TeamsTable(), &TeamScoresTable()}
                           : std::vector<const PlayTable*>{&TeamsTable(), &SwissTeamsTable()};
    }
    return {};
}

QString ReadColumns(const PlayTable& table, int sourceVersion) {
    QStringList read;
    for (const CopiedColumn& column : table.columns) {
        // The version that brought a column in already counts: 35 reads NGS_exempt1, 34 leaves it
        // out.
        if (sourceVersion >= column.fromVersion) {
            read << QLatin1String(column.name);
        }
    }
    // With no column to name, selecting the constant 1 keeps the statement valid and still gives
    // one result row for each stored row, so the rows can be written from their fallbacks.
    return read.isEmpty() ? QStringLiteral("1") : read.join(QLatin1Char(','));
}
