// The national result file of a big evening: the USEBIO 1.2 file of a 30-table two-winner event
// of 27 boards with a 5,000-name register, read from the score database, built and written; and
// the file of a 16-team league scored from travellers, built and written from its values.
#include "BenchDatabase.h"
#include "BenchMain.h"

#include "nationalfiles/ResultFileText.h"
#include "nationalfiles/Usebio12.h"
#include "results/CalculateResults.h"
#include "results/ResultsContext.h"

#include <benchmark/benchmark.h>

namespace {

// Two winners need one N/S and one E/W pair per table, so 60 pairs and 120 players. SeedEvening
// gives them the register numbers 2 to 121, so a register of 122 names or more holds every player.
constexpr int kTables = 30;
constexpr int kBoards = 27;
constexpr int kRegister = 5000;

// Returns a repeatable score from the N/S side, negative when E/W gain. Since 2 * 7 is 14, the
// table number shifts the index only by odd or even, so each board has just two results: board 1
// gives index 12 (1430) at odd tables and index 5 (-100) at even ones.
int NetScore(int board, int table) {
    static const int scores[] = {420, 170,  -50, 450, 420,  -100, 140,
                                 620, -200, 110, 50,  -620, 1430, -300};
    return scores[(board * 5 + table * 7) % 14];
}

// Stores the club, event, register, pairs and travellers, sets gCurrentClubKey and returns the
// event's key. The club comes first because its key goes into the event and name rows, and the
// event before the pairs and travellers that carry its key.
qint64 SeedEvening() {
    // One transaction covers all 5,872 rows, instead of one for each insert.
    DbTransaction transaction(ScoreDb);
    const qint64 club = *DbInsert("tblClub",
                                  {{"Club_name", "Hilltop Bridge Club"},
                                   {"Club_folder", "bench"},
                                   {"Club_country", 0},
                                   {"Club_union_id", "1234"}},
                                  ScoreDb);
    gCurrentClubKey = club;
    const qint64 event = *DbInsert("tblEvent",
                                   {{"Club_key", club},
                                    {"Description", "Tuesday Pairs"},
                                    {"Event_Date", "2026-12-14"},
                                    {"Event_qual", "Pairs"},
                                    {"Winners", "Two"},
                                    {"Scoring", 0},
                                    {"No_of_boards", kBoards},
                                    {"No_of_tables", kTables},
                                    {"P2P_charge_rate", 1}},
                                   ScoreDb);
    // The names follow the same pattern as the players stored below, so each player's name is also
    // found in the register, with a number of its own: name 62 has EBU_no 100062.
    for (int n = 0; n < kRegister; ++n) {
        DbInsert("tblNames",
                 {{"Club_key", club},
                  {"Firstname", QString("First%1").arg(n)},
                  {"Surname", QString("Player%1").arg(n)},
                  {"EBU_no", QString::number(100000 + n)}},
                 ScoreDb);
    }
    for (int pair = 1; pair <= kTables; ++pair) {
        // The offset keeps the two directions apart: N/S pair 1 gets names 2 and 3, N/S pair 30
        // gets 60 and 61, and E/W pair 1 goes on with 62 and 63.
        for (const auto& [direction, offset] : {std::pair("N/S", 0), std::pair("E/W", kTables)}) {
            DbInsert("tblPlayers",
                     {{"Event_Key", event},
                      {"Pair_Number", pair},
                      {"Pair_Direction", direction},
                      {"First1", QString("First%1").arg(2 * (pair + offset))},
                      {"Sur1", QString("Player%1").arg(2 * (pair + offset))},
                      {"First2", QString("First%1").arg(2 * (pair + offset) + 1)},
                      {"Sur2", QString("Player%1").arg(2 * (pair + offset) + 1)}},
                     ScoreDb);
        }
    }
    for (int board = 1; board <= kBoards; ++board) {
        for (int table = 1; table <= kTables; ++table) {
            // The signed score is split over two columns that are never negative: -50 is stored as
            // NS_score 0 and EW_score 50.
            const int net = NetScore(board, table);
            // Three boards make a round, so board 4 is in round 2 and board 27 in round 9. The E/W
            // number wraps within 1 to 30: on board 1, table 28 meets pair 30, table 29 pair 1 and
            // table 30 pair 2, so each E/W pair has one line on a board.
            DbInsert("tblTravellers",
                     {{"Event_Key", event},
                      {"Board_no", board},
                      {"Round_no", (board - 1) / 3 + 1},
                      {"Table_no", table},
                      {"Pair_NS", table},
                      {"Pair_EW", (table + board) % kTables + 1},
                      {"Contract", "4S"},
                      {"Declarer", "N"},
                      {"Result_tricks", 10},
                      {"NS_score", std::max(net, 0)},
                      {"EW_score", std::max(-net, 0)}},
                     ScoreDb);
        }
    }
    transaction.commit();
    return event;
}

// Seeding and scoring run once before the loop, so only the reading, building and writing of the
// file is timed.
void BM_Usebio12FileOfAThirtyTableEvening(benchmark::State& state) {
    BenchScoreDatabase database;
    gClubFolder = database.filePath(QStringLiteral("bench"));
    const qint64 event = SeedEvening();
    gCurrentEventKey = event;
    // The event must be scored before a file of its results is asked for. When scoring fails, the
    // run is marked as an error and ends before any iteration.
    if (!CalculateResults(event, 0, true)) {
        state.SkipWithError("the event was not scored");
        return;
    }
    for (auto _ : state) {
        // New lists and names for each iteration, so that nothing gathered for one file is carried
        // into the next.
        PlayerLists lists;
        QString folder;
        QString fileName;
        const bool written =
            P2PGenerateUsebioFile(gCurrentClubKey, event, lists, folder, fileName, true, false);
        if (!written) {
            // SkipWithError does not leave a range-for loop by itself, so the break is needed.
            state.SkipWithError("no file was written");
            break;
        }
    }
}

// A league of 16 teams: each round every team meets another over 4 boards at two tables.
ResultFileInput SixteenTeamLeague() {
    constexpr int kTeams = 16;
    // With 16 teams, 15 rounds let every team meet each other team once. That makes 60 boards,
    // each with 16 lines: 8 matches at two tables.
    constexpr int kRounds = kTeams - 1;
    constexpr int kBoardsPerMatch = 4;
    ResultFileInput in;
    in.club.body = QStringLiteral("EBU");
    in.club.unionId = QStringLiteral("1234");
    ResultEvent& e = in.event;
    e.description = QStringLiteral("Winter League");
    e.date = QStringLiteral("2026-12-14");
    e.row.League = 1;
    e.row.Boards_per_round = kBoardsPerMatch;
    e.ivimps = QStringLiteral("IMPs");
    e.ovimps = QStringLiteral("VPs");
    e.isTeamsT = true;
    e.tablesInPlay = kTeams;
    e.noOfBoards = kRounds * kBoardsPerMatch;
    // Board n is kept in slot n - 1, and the slots must exist before the lines are added below.
    in.boards.resize(e.noOfBoards);
    for (int t = 1; t <= kTeams; ++t) {
        TeamRecord team;
        team.Team_no = t;
        team.Position = t;
        const QString tag = QString::number(t);
        team.NS_pair = PairNames{"North", tag, "", "South", tag, ""};
        team.EW_pair = PairNames{"East", tag, "", "West", tag, ""};
        in.teams.push_back(team);
        // The register rows repeat the names in the team's two pairs, with the team number as
        // surname. The four players of a team share one EBU_no, 1016 for team 16.
        for (const char* first : {"North", "South", "East", "West"}) {
            NameRecord row;
            row.Firstname = QString::fromLatin1(first);
            row.Surname = tag;
            row.EBU_no = QString::number(1000 + t);
            in.names.push_back(row);
        }
    }
    // The circle method: team 16 stays, the others turn.
    for (int round = 1; round <= kRounds; ++round) {
        for (int m = 0; m < kTeams / 2; ++m) {
            // Round 1 pairs 16 with 1, then 2 with 15, 3 with 14 and so on to 8 with 9. Round 2
            // pairs 16 with 2, then 3 with 1.
            int a = m == 0 ? kTeams : (round + m - 1) % kRounds + 1;
            // Adding kRounds keeps the remainder from going negative: in round 1 with m = 7 the
            // sum would be -7, but becomes 8 and gives team 9.
            int b = (round - m - 1 + kRounds) % kRounds + 1;
            // The lower number is always the home team, so a match is stored once, under that
            // team, and team 16 is never at home.
            const int home = std::min(a, b);
            const int away = std::max(a, b);
            TeamScoreCell cell;
            cell.Team1_no = home;
            cell.Team2_no = away;
            cell.Team12_score = 3;
            cell.Bds_per_match = kBoardsPerMatch;
            in.teamScores[home].push_back(cell);
            for (int b2 = 1; b2 <= kBoardsPerMatch; ++b2) {
                // All matches of a round play the same four boards: round 1 has boards 1 to 4 and
                // round 2 starts at board 5.
                const int board = (round - 1) * kBoardsPerMatch + b2;
                // Each team sits N/S at one of the two tables. The home team gains at both, 400 as
                // N/S and 430 as E/W.
                for (const auto& [ns, ew] : {std::pair(home, away), std::pair(away, home)}) {
                    TravellerRecord line;
                    line.Board_no = board;
                    line.Round_no = round;
                    line.Pair_NS = ns;
                    line.Pair_EW = ew;
                    line.Contract = QStringLiteral("3NT");
                    line.NS_score = ns == home ? 400 : 0;
                    line.EW_score = ns == home ? 0 : 430;
                    in.boards[board - 1].push_back(line);
                }
            }
        }
    }
    return in;
}

// The league is built once as values in memory, so the loop times making the text, encoding it and
// saving it, with no scoring. Every iteration saves to the same path.
void BM_Usebio12FileOfASixteenTeamLeague(benchmark::State& state) {
    BenchScoreDatabase database;
    const ResultFileInput in = SixteenTeamLeague();
    const QString path = database.filePath(QStringLiteral("league.xml"));
    for (auto _ : state) {
        PlayerLists lists;
        const std::optional<QString> text =
            BuildUsebio12File(in, QStringLiteral("21"), false, lists);
        QString problem;
        // The text is tested first, so it is encoded and saved only when it was built.
        if (!text || !SaveResultFile(path, EncodeLatin1Xml(*text), problem)) {
            state.SkipWithError("no file was written");
            break;
        }
    }
}

}  // namespace

BENCHMARK(BM_Usebio12FileOfAThirtyTableEvening)->Apply(MinMedianMaxMs<7>);
BENCHMARK(BM_Usebio12FileOfASixteenTeamLeague)->Apply(MinMedianMaxMs<7>);

int main(int argc, char** argv) {
    return RunWindowBenchmarks(argc, argv);
}
