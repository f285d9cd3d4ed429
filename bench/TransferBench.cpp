// The simultaneous-pairs files of a big heat: three two-winner sections of 15 tables each (45
// tables) over 27 boards, every player in a 5,000-name register; the four files built from the
// results state and written into the club's folder. The goal is under 100 ms.
#include "BenchDatabase.h"
#include "BenchMain.h"

#include "results/ResultsContext.h"
#include "transfer/EcatsFiles.h"

#include <benchmark/benchmark.h>
#include <QDir>

namespace {

constexpr int kSections = 3;
constexpr int kTables = 15;
constexpr int kBoards = 27;
constexpr int kRegister = 5000;

// Gives each pair two consecutive name numbers: section 0, pair 1 has First2 and First3. The
// largest number asked for is section 2, pair 115, seat 1, which is (200 + 115) * 2 + 1 = 631, so
// the names stay inside the register of First0 to First4999.
QString firstName(int section, int pair, int seat) {
    return QStringLiteral("First%1").arg((section * 100 + pair) * 2 + seat);
}

// Puts the club, its register and the event rows in the database, but writes the pairs and
// traveller lines straight into the results globals, as no results calculation runs here.
void SeedHeat() {
    DbTransaction transaction(ScoreDb);
    gCurrentClubKey = *DbInsert(
        "tblClub",
        {{"Club_name", "Hilltop Bridge Club"}, {"Club_folder", "bench"}, {"Ecats_session", "117"}},
        ScoreDb);
    for (int n = 0; n < kRegister; ++n) {
        DbInsert("tblNames",
                 {{"Club_key", gCurrentClubKey},
                  {"Firstname", QStringLiteral("First%1").arg(n)},
                  {"Surname", QStringLiteral("Player")},
                  {"Nickname", QStringLiteral("First%1").arg(n)},
                  {"EBU_no", QString::number(100000 + n)}},
                 ScoreDb);
    }
    // These globals outlive a call, and the benchmark library may run the benchmark function
    // several times, so without the clearing a second run would add its pairs and lines to the
    // first one's.
    gSectionEventKeys.clear();
    gPairResults.clear();
    gTravellerStore.clear();
    gBoardRowIndex.clear();
    for (int s = 0; s < kSections; ++s) {
        const qint64 event = *DbInsert("tblEvent",
                                       {{"Club_key", gCurrentClubKey},
                                        {"Description", "Sim Pairs"},
                                        {"Event_Date", "2026-12-14"},
                                        {"Event_qual", "Pairs"},
                                        {"Winners", "Two"},
                                        {"No_of_boards", kBoards},
                                        {"No_of_tables", kTables},
                                        {"Show_contract", 1}},
                                       ScoreDb);
        gSectionEventKeys.push_back(event);
        for (const char* direction : {"N/S", "E/W"}) {
            for (int pair = 1; pair <= kTables; ++pair) {
                PairRecord p;
                p.Event_key = event;
                p.Pair_Number = pair;
                p.Pair_direction = QString::fromLatin1(direction);
                p.Boards_played = kBoards;
                // An offset to the pair number, not a player's seat: E/W pair 1 asks for the names
                // of pair 101, apart from N/S pair 1 of the same section.
                const int seat = direction[0] == 'N' ? 0 : 100;
                p.Names =
                    PairNames{firstName(s, pair + seat, 0), "Player", firstName(s, pair + seat, 0),
                              firstName(s, pair + seat, 1), "Player", firstName(s, pair + seat, 1)};
                gPairResults.push_back(p);
            }
        }
    }
    // The boards are the outer loop so that a board's 45 lines from all three sections lie next to
    // each other in the store.
    for (int board = 1; board <= kBoards; ++board) {
        const int first = int(gTravellerStore.size());
        for (const qint64 event : gSectionEventKeys) {
            for (int table = 1; table <= kTables; ++table) {
                TravellerRecord line;
                line.Event_key = event;
                line.Board_no = board;
                line.Pair_NS = table;
                // Turns the E/W pairs by one place a board: on board 1 table 1 meets pair 3 and
                // table 14 meets pair 1. Within a section no E/W pair comes twice on a board.
                line.Pair_EW = (table + board) % kTables + 1;
                line.Contract = QStringLiteral("4S");
                line.Declarer = QStringLiteral("N");
                line.Result_tricks = 10;
                line.NS_score = table % 2 ? 420 : 0;
                line.EW_score = table % 2 ? 0 : 50;
                gTravellerStore.push_back(line);
            }
        }
        // The first row and the row after the last: board 1 is (0, 45), board 2 is (45, 90).
        gBoardRowIndex.emplace_back(first, int(gTravellerStore.size()));
    }
    gNoOfBoards = kBoards;
    gEventWinners = QStringLiteral("Two");
    gCurrentEventKey = gSectionEventKeys.front();
    gCurrentSectionKey = gSectionEventKeys.back() + 1;
    gEventDate = QStringLiteral("2026-12-14");
    gEventDescription = QStringLiteral("Sim Pairs");
    transaction.commit();
}

void BM_EcatsFilesOfAFortyFiveTableHeat(benchmark::State& state) {
    // The database and the seeding come before the loop, so their time is not measured.
    BenchScoreDatabase database;
    SeedHeat();
    const QString folder = database.filePath(QStringLiteral("ecats")) + QLatin1Char('/');
    QDir().mkpath(folder);
    const EcatsClubDetails club{"Hilltop Bridge Club", "England",         "Ann Scorer",
                                "+44 1 000",           "ann@example.org", "117"};
    for (auto _ : state) {
        QString missing;
        QString problem;
        const std::optional<EcatsFileSet> files = MakeEcatsFileSet(club, missing);
        if (!files || !SaveEcatsFiles(folder, *files, problem)) {
            // SkipWithError does not leave the loop by itself, so the break is needed.
            state.SkipWithError("the files were not made");
            break;
        }
    }
}

}  // namespace

BENCHMARK(BM_EcatsFilesOfAFortyFiveTableHeat)->Apply(MinMedianMaxMs<7>);

int main(int argc, char** argv) {
    return RunWindowBenchmarks(argc, argv);
}
