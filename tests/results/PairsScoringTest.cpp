// Pair totals, percentages, the ranking read back and the places and ties of pairs.
#include "GameRules.h"
#include "ResultsFixture.h"

#include "core/AppContext.h"
#include "results/CalculateResults.h"
#include "results/Handicaps.h"
#include "results/PairRanking.h"
#include "results/PairsScoring.h"
#include "results/ResultsContext.h"

#include <QFile>
#include <map>

namespace {

// Adds nothing to its base but a suite name. The tests take two routes: whole events scored by
// CalculateResults and read back from the stored player rows and gPairResults, or a hand-built
// PairList passed straight to one scoring function.
class PairsScoringTest : public ResultsFixture {};

// A two-winner event of three tables and two boards; pair numbers 1 to 3 in both directions.
TEST_F(PairsScoringTest, TwoWinnersTotalsFollowTheMatchpointDefinitionByDirection)
{
    const qint64 event = pairsEvent();
    for (int n = 1; n <= 3; ++n) {
        addPair(event, n, "N/S", "North", QString::number(n), "South", QString::number(n));
        addPair(event, n, "E/W", "East", QString::number(n), "West", QString::number(n));
    }
    const std::vector<std::vector<int>> nets{{420, 170, -50}, {-100, -100, 620}};
    // The E/W pairs change tables for the second board, so a total credited by table instead of by
    // pair number comes out wrong. E/W pair 1 meets N/S pair 1 on board 1 and N/S pair 3 on board
    // 2.
    const int ewOf[2][3] = {{1, 2, 3}, {2, 3, 1}};
    for (int b = 0; b < 2; ++b) {
        for (int t = 0; t < 3; ++t) {
            addLine(event, b + 1, t + 1, ewOf[b][t], nets[b][t]);
        }
    }
    ASSERT_TRUE(CalculateResults(event, 0, true));
    std::map<int, double> ns;
    std::map<int, double> ew;
    for (int b = 0; b < 2; ++b) {
        const std::vector<double> mps = GameMatchpoints(nets[b]);
        for (int t = 0; t < 3; ++t) {
            ns[t + 1] += mps[t];
            // With three tables the top is 4, two points for each of the other two scores, and E/W
            // get what N/S leave. On board 1 the nets 420, 170, -50 give N/S 4, 2, 0 and E/W 0, 2,
            // 4.
            ew[ewOf[b][t]] += 4 - mps[t];
            EXPECT_DOUBLE_EQ(storedValues(event, b + 1, t + 1).first, mps[t]);
        }
    }
    for (int n = 1; n <= 3; ++n) {
        EXPECT_DOUBLE_EQ(playerValue(event, n, "N/S", "Total_MPs").toDouble(), ns[n]) << n;
        EXPECT_DOUBLE_EQ(playerValue(event, n, "E/W", "Total_MPs").toDouble(), ew[n]) << n;
        // The divisor is the most a pair can score: two boards with a top of 4 each. N/S pair 1
        // has 4 for its 420 and 1 for the shared -100, so 5 of 8, or 62.5%.
        EXPECT_NEAR(playerValue(event, n, "N/S", "Total_percent").toDouble(), ns[n] * 100 / 8, 1e-4);
        EXPECT_EQ(playerValue(event, n, "E/W", "Boards_played").toInt(), 2);
    }
    // The ranking lists N/S first, each direction by percentage with its own places.
    ASSERT_EQ(gPairResults.size(), 6u);
    EXPECT_EQ(gPairResults[0].Pair_direction, "N/S");
    EXPECT_EQ(gPairResults[3].Pair_direction, "E/W");
    EXPECT_EQ(gPairResults[3].Position, 1);
    EXPECT_EQ(eventValue(event, "Data_changed").toInt(), 1);  // a quiet calculation closes nothing
}

TEST_F(PairsScoringTest, OneWinnerLinesGoToThePairNumbersWhateverTheirSeat)
{
    const qint64 event = pairsEvent({{"Winners", "One"}, {"No_of_boards", 1}});
    addPair(event, 1, "N/S", "A", "A", "B", "B");
    addPair(event, 2, "E/W", "C", "C", "D", "D");
    addPair(event, 3, "N/S", "E", "E", "F", "F");
    addPair(event, 4, "E/W", "G", "G", "H", "H");
    // On both lines the E/W pair of the first or the N/S pair of the second does worse: 400
    // against 100 gives pair 2 the full 2 and pair 1 nothing, while pair 4 takes the 2 that pair 3
    // loses. The direction passed to playerValue below is the listed seat, which only finds the
    // row.
    addLine(event, 1, 2, 1, 400);  // pair 2, seated E/W in the list, plays N/S here
    addLine(event, 1, 3, 4, 100);
    ASSERT_TRUE(CalculateResults(event, 0, true));
    EXPECT_DOUBLE_EQ(playerValue(event, 2, "E/W", "Total_MPs").toDouble(), 2);
    EXPECT_DOUBLE_EQ(playerValue(event, 1, "N/S", "Total_MPs").toDouble(), 0);
    EXPECT_DOUBLE_EQ(playerValue(event, 4, "E/W", "Total_MPs").toDouble(), 2);
}

TEST_F(PairsScoringTest, APairWithFewerBoardsIsFactoredToTheMostPlayed)
{
    PairList pairs(2);
    pairs[0].Total_MPs = 120;
    pairs[0].Boards_played = 24;
    pairs[1].Total_MPs = 312;
    pairs[1].Boards_played = 26;
    // With 13 tables the top is 24. The first pair has 120 of 24 x 24 = 576, or 20.83%, and its
    // total is scaled by 26/24 to 130 so that it compares with totals over 26 boards. The second
    // already has the most boards, so its 312 of 624 stays as it is.
    CalcPairPercentages(13, pairs);
    EXPECT_NEAR(pairs[0].Total_percent, 20.83, 0.005);
    EXPECT_FLOAT_EQ(pairs[0].Total_MPs, 130);
    EXPECT_FLOAT_EQ(pairs[1].Total_MPs, 312);
    EXPECT_NEAR(pairs[1].Total_percent, 50, 1e-4);
}

TEST_F(PairsScoringTest, ArtificialScoresCountAsPlayedAndMissingOnesDoNot)
{
    const qint64 event = pairsEvent({{"No_of_boards", 1}});
    for (int n = 1; n <= 3; ++n) {
        addPair(event, n, "N/S", "N", "N", "S", "S");
        addPair(event, n, "E/W", "E", "E", "W", "W");
    }
    addLine(event, 1, 1, 1, 420);
    addLine(event, 1, 2, 2, 0, "060040");
    addMissingLine(event, 1, 3, 3);
    ASSERT_TRUE(CalculateResults(event, 0, true));
    EXPECT_EQ(playerValue(event, 2, "N/S", "Boards_played").toInt(), 1);
    EXPECT_EQ(playerValue(event, 2, "E/W", "Boards_played").toInt(), 1);
    // The top is 2 here, not 4: the missing line does not count towards the size of the board,
    // which leaves the real score and the artificial one. The N/S pair gets 60% of that, 1.2.
    EXPECT_NEAR(playerValue(event, 2, "N/S", "Total_MPs").toDouble(), 60 * 2 / 100.0, 1e-5);
    EXPECT_EQ(playerValue(event, 3, "N/S", "Boards_played").toInt(), 0);
    // A pair with no boards played is left out of the ranking altogether, in both directions, and
    // not listed last with zero.
    EXPECT_EQ(std::count_if(gPairResults.begin(), gPairResults.end(),
                            [](const PairRecord& p) { return p.Pair_Number == 3; }),
              0);
}

TEST_F(PairsScoringTest, NothingToScoreLeavesThePairsAlone)
{
    const qint64 lonely = pairsEvent({{"No_of_boards", 1}});
    addPair(lonely, 1, "N/S", "A", "A", "B", "B");
    addPair(lonely, 1, "E/W", "C", "C", "D", "D");
    addLine(lonely, 1, 1, 1, 420);  // one table: a board size of 1
    // A nonzero mark in each total, so that a total left alone can be told from one that was reset
    // to 0.
    ASSERT_TRUE(ExecuteCommand(QStringLiteral("update tblPlayers set Total_MPs=7"), ScoreDb));
    EXPECT_FALSE(CalculateResults(lonely, 0, true));
    EXPECT_TRUE(gPairResults.empty());
    EXPECT_DOUBLE_EQ(playerValue(lonely, 1, "N/S", "Total_MPs").toDouble(), 7);

    // The opposite shortage: two tables are enough to compare scores, but no pairs are entered to
    // receive the points.
    const qint64 empty = pairsEvent();
    addLine(empty, 1, 1, 1, 420);
    addLine(empty, 1, 2, 2, 420);
    EXPECT_FALSE(CalculateResults(empty, 0, true));
    EXPECT_TRUE(gPairResults.empty());
}

// One ranking for AssignPairPlaces, its rows already in ranking order. The expected places and
// ties follow the same row order, and both rows of a tie are marked, the first included.
struct PlaceCase {
    const char* name;
    QString winners;
    int twoDivisions;
    std::vector<std::pair<int, float>> pairs;  // number, score; N/S then E/W for two winners
    std::vector<int> places;
    std::vector<bool> ties;
};

TEST_F(PairsScoringTest, PlacesAndTies)
{
    // Scores that differ only in the third decimal tie, and a leading score of zero still takes
    // place 1. In "two winners" the last N/S and the first E/W pair both have 50 but do not tie,
    // as each direction starts afresh. Seven pairs in two divisions split as 1-4 and 5-7, the odd
    // pair going to the first.
    const PlaceCase cases[] = {
        {"one winner", "One", 0, {{1, 60}, {2, 55.5f}, {3, 55.5f}, {4, 50}}, {1, 2, 2, 4}, {false, true, true, false}},
        {"third decimal", "One", 0, {{1, 55.501f}, {2, 55.504f}, {3, 0}}, {1, 1, 3}, {true, true, false}},
        {"first row zero", "One", 0, {{1, 0}, {2, 0}}, {1, 1}, {true, true}},
        {"two winners", "Two", 0, {{1, 60}, {2, 50}, {1, 50}, {2, 40}}, {1, 2, 1, 2}, {false, false, false, false}},
        // the second division's leader scores below the first division's last pair
        {"divisions", "One", 1, {{1, 70}, {2, 60}, {3, 55}, {4, 52}, {5, 50}, {6, 45}, {7, 45}},
         {1, 2, 3, 4, 1, 2, 2}, {false, false, false, false, false, true, true}},
    };
    for (const PlaceCase& c : cases) {
        PairList pairs;
        for (std::size_t i = 0; i < c.pairs.size(); ++i) {
            PairRecord& p = pairs.emplace_back();
            p.Pair_Number = c.pairs[i].first;
            p.Total_MPs = c.pairs[i].second;
            p.Total_percent = float(100 - i);  // a tie must not copy the percentage
            // The conditional applies to the whole && expression: only rows in the second half of
            // a two-winner case are E/W.
            p.Pair_direction = c.winners == "Two" && i >= c.pairs.size() / 2 ? "E/W" : "N/S";
        }
        // The percentages differ on every row, so the expected ties can come only from Total_MPs.
        AssignPairPlaces(pairs, c.winners, c.twoDivisions != 0, false);
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            EXPECT_EQ(pairs[i].Position, c.places[i]) << c.name << " row " << i;
            EXPECT_EQ(pairs[i].Tie, c.ties[i]) << c.name << " row " << i;
            EXPECT_FLOAT_EQ(pairs[i].Total_percent, float(100 - i)) << c.name << " row " << i;
        }
    }
}

TEST_F(PairsScoringTest, HandicapPlacesPutPairsWithoutAHandicapLastUntied)
{
    PairList pairs(4);
    const float percent[] = {50, 48, 47, 60};
    const float handicap[] = {5, 7, 0, -100};
    for (int i = 0; i < 4; ++i) {
        pairs[i].Pair_Number = i + 1;
        pairs[i].Total_percent = percent[i];
        pairs[i].Handicap = handicap[i];
    }
    // With the last argument true, places follow percentage plus handicap: 50 + 5 and 48 + 7 both
    // make 55 and share first, and 47 + 0 is third. A handicap of 0 is a real one; -100 stands for
    // none and puts the pair last despite its 60%.
    AssignPairPlaces(pairs, "One", false, true);
    EXPECT_EQ(pairs[0].Position, 1);
    EXPECT_TRUE(pairs[0].Tie);
    EXPECT_EQ(pairs[1].Position, 1);
    EXPECT_EQ(pairs[2].Position, 3);
    EXPECT_EQ(pairs[3].Position, 4);
    EXPECT_FALSE(pairs[3].Tie);
}

TEST_F(PairsScoringTest, TwoDivisionsAreTheLowAndHighPairNumbers)
{
    const qint64 event = pairsEvent({{"Winners", "One"}, {"DblHow_2Div", 1}});
    gCurrentEventKey = event;
    const float percent[] = {52, 70, 55, 60, 45, 50, 40};  // pairs 1 to 7
    for (int n = 1; n <= 7; ++n) {
        addPair(event, n, "N/S", "P", QString::number(n), "Q", QString::number(n));
        // Totals are written straight to the rows, so the ranking is read back without any
        // travellers. Pair_Number alone picks the row because all seven pairs sit N/S, and
        // Boards_played must be above zero for a pair to be ranked.
        ASSERT_TRUE(ExecuteCommand(QStringLiteral("update tblPlayers set Boards_played=2,Total_MPs=?,"
                                                  "Total_percent=? where Pair_Number=?"),
                                   ScoreDb, true, {percent[n - 1], percent[n - 1], n}));
    }
    InitResultsData(event, 0);
    bool namesMissing = false;
    const PairList ranking = GetResultsPairsInfo(event, 0, namesMissing);
    std::vector<int> order;
    std::vector<int> places;
    for (const PairRecord& p : ranking) {
        order.push_back(p.Pair_Number);
        places.push_back(p.Position);
    }
    EXPECT_EQ(order, (std::vector<int>{2, 4, 3, 1, 6, 5, 7}));
    // Seven pairs split after number 4, so places restart at pair 6, the best of 5 to 7. The
    // percentages happen to fall through the whole list, so it is this restart, not the order,
    // that shows the two divisions.
    EXPECT_EQ(places, (std::vector<int>{1, 2, 3, 4, 1, 2, 3}));
    EXPECT_FALSE(namesMissing);
}

TEST_F(PairsScoringTest, ABlankSurnameMarksNamesMissingButABlankNicknameDoesNot)
{
    const qint64 event = pairsEvent({{"Winners", "One"}});
    addPair(event, 1, "N/S", "Ann", "Lee", "Bob", "Kay");
    addPair(event, 2, "N/S", "Cy", "Orr", "Di", " ");
    // Gives both pairs a board, since a pair without one does not reach the ranking.
    ASSERT_TRUE(ExecuteCommand(QStringLiteral("update tblPlayers set Boards_played=1"), ScoreDb));
    bool missing = false;
    GetResultsPairsInfo(event, 0, missing);
    EXPECT_TRUE(missing);
    ASSERT_TRUE(ExecuteCommand(QStringLiteral("update tblPlayers set Sur2='Ng' where Pair_Number=2"), ScoreDb));
    // Cleared by the caller, so that the true from the first call cannot pass for the second
    // call's answer.
    missing = false;
    GetResultsPairsInfo(event, 0, missing);
    EXPECT_FALSE(missing);
}

TEST_F(PairsScoringTest, AMultiSectionStoreGroupsEachBoardByEventThenPair)
{
    const qint64 section = DbInsert(QStringLiteral("tblMSections"),
                                    {{QStringLiteral("Club_key"), gCurrentClubKey},
                                     {QStringLiteral("Section_Name"), QStringLiteral("County Heat")}},
                                    ScoreDb)
                               .value_or(0);
    std::vector<qint64> events;
    // Neither the dates nor the lines are entered in sorted order: the latest event is the middle
    // one, and board 2 and pair 2 come first. The expected order therefore cannot arise from
    // insertion alone.
    for (const char* date : {"2025-03-07", "2025-03-08", "2025-03-06"}) {
        events.push_back(pairsEvent({{"Event_Date", date}, {"P_Section_Key", section}}));
        for (int board : {2, 1}) {
            addLine(events.back(), board, 2, 2, 100);
            addLine(events.back(), board, 1, 1, 200);
        }
    }
    // An event key of 0 with a section key loads every event of the section; the single-event
    // tests pass the keys the other way round.
    InitResultsData(0, section);
    EXPECT_EQ(gEventDescription, "County Heat");
    EXPECT_EQ(gEventDate, "2025-03-08");
    // The section's keys start with its latest event, which also supplies the date shown, whereas
    // the board rows below run in the order the events were created.
    EXPECT_EQ(gSectionEventKeys.front(), events[1]);
    const TravellerRows board2 = GetBoardRows(2);
    ASSERT_EQ(board2.size(), 6u);
    for (std::size_t i = 0; i < board2.size(); ++i) {
        EXPECT_EQ(board2[i].Board_no, 2);
        EXPECT_EQ(board2[i].Event_key, events[i / 2]);
        EXPECT_EQ(board2[i].Pair_NS, int(i % 2) + 1);
    }
    // Here gBoardTop equals the number of lines on the board, two from each of three events, and
    // not a matchpoint top, which would be 10 for six scores.
    EXPECT_EQ(gBoardTop, 6);
    EXPECT_TRUE(GetBoardRows(3).empty());
}

TEST_F(PairsScoringTest, PairHandicapsFromTheEventsHandicapFile)
{
    const QString path = tempPath("Handicaps2025-03-07.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Date= 2025-03-07\r\nVelloscribe - FirstName,Surname,Handicap\r\n"
               "Ann,Lee,3.25\r\nBob,Kay,4.5\r\nCy,Orr,-100\r\nDi,Ng,2.50\r\n");
    file.close();
    PairList pairs(3);
    pairs[0].Names = PairNames{"Ann", "Lee", "", "Bob", "Kay", ""};
    pairs[1].Names = PairNames{"Cy", "Orr", "", "Di", "Ng", ""};
    pairs[2].Names = PairNames{"ann", "Lee", "", "Di", "Ng", ""};  // the file is exact about case
    AddPairHandicaps(pairs, path);
    // A pair's handicap is the mean of its two players', to two decimals: (3.25 + 4.5) / 2 = 3.875
    // becomes 3.88. One player without a handicap, marked -100 or not found in the file, makes the
    // whole pair -100 instead of entering the mean.
    EXPECT_FLOAT_EQ(pairs[0].Handicap, 3.88f);
    EXPECT_FLOAT_EQ(pairs[1].Handicap, -100);
    EXPECT_FLOAT_EQ(pairs[2].Handicap, -100);

    PairList missing(1);
    // The answer has to be queued before the call that raises the message.
    ui.answerMessage(MsgResult::Ok);
    AddPairHandicaps(missing, tempPath("gone.txt"));  // reported by the reader
    EXPECT_FLOAT_EQ(missing[0].Handicap, 0);
    EXPECT_FALSE(logLines().filter("AddHandicapError").isEmpty());

    // The bare "Ann" has no fields to read and ends the lookup with -100; the good line after it,
    // worth 2.5, is not used.
    EXPECT_FLOAT_EQ(GetHcapFromFile({"Ann", "Ann,Lee,2.5"}, "Ann", "Lee"), -100);  // unreadable line first
    EXPECT_FALSE(logLines().filter("GetHcapFromFile Ann").isEmpty());

    // A value that is no finite number gives the player no handicap, never an infinite one.
    const QStringList data{"Ann,Lee,1e308", "Bob,Kerr,nan", "Cy,Dee,3.5", "Di,Fox,x"};
    // 1e308 is finite as a double but beyond the range of a float, so it would turn infinite when
    // narrowed.
    EXPECT_FLOAT_EQ(GetHcapFromFile(data, "Ann", "Lee"), -100);
    EXPECT_FLOAT_EQ(GetHcapFromFile(data, "Bob", "Kerr"), -100);
    EXPECT_FLOAT_EQ(GetHcapFromFile(data, "Cy", "Dee"), 3.5f);
    EXPECT_FLOAT_EQ(GetHcapFromFile(data, "Di", "Fox"), -100);
    EXPECT_FALSE(logLines().filter("GetHcapFromFile Bob,Kerr,nan").isEmpty());
}

}  // namespace
