// Reading a board's lines and the questions asked of an event's lines.
#include "ScoringFixture.h"

#include "core/AppContext.h"
#include "core/TravellerReaders.h"

namespace {

// Reads lines back through GetTravellerRows and checks their order, which scorer is run on them
// and what counts as a missing result. The scorer test swaps recording functions into the shared
// BoardScorers, so it sees which one the event's Scoring value picks and with what arguments. A
// score of -1 means missing throughout, while 0 is a real result and a fine alone counts as one.
class TravellerReadersTest : public ScoringFixture {};

TEST_F(TravellerReadersTest, RowsComeInTheChosenOrderAndOnlyKnownOrdersAreRun)
{
    const qint64 e = seedEvent({{QStringLiteral("No_of_boards"), 2}, {QStringLiteral("Scoring"), 99}});
    seedLine(e, 1, 3, 1, 420, 0, {{QStringLiteral("Round_no"), 1}, {QStringLiteral("FMP_NS"), 3.5}});
    seedLine(e, 1, 1, 2, 0, 0, {{QStringLiteral("Round_no"), 3}, {QStringLiteral("Average"), QStringLiteral("060040")}});
    seedLine(e, 1, 2, 3, -1, -1, {{QStringLiteral("Round_no"), 2}});
    seedLine(e, 2, 1, 1, 100, 0);

    bool ok = false;
    TravellerRows rows = GetTravellerRows(e, 1, QStringLiteral("Pair_NS"), &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Pair_NS, 1);
    EXPECT_EQ(rows[0].Average, QStringLiteral("060040"));
    EXPECT_FALSE(IsScoreMissing(rows[0].NS_score, rows[0].EW_score));
    EXPECT_FALSE(IsTravellerRowUnscored(rows[0]));
    EXPECT_EQ(rows[2].FMP_NS, 3.5f);  // not scored (99): the stored figure
    // Left at 0 although the line was stored for board 1 and round 3, so callers cannot take
    // either from the rows.
    EXPECT_EQ(rows[0].Board_no, 0);
    EXPECT_EQ(rows[0].Round_no, 0);
    EXPECT_EQ(rows[0].Event_key, e);

    // The lines were stored with pairs 3, 2 and 1 in rounds 1, 2 and 3, so this order is the
    // reverse of the one by pair.
    rows = GetTravellerRows(e, 1, QStringLiteral("Round_no,Pair_NS"), &ok);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Pair_NS, 3);
    EXPECT_EQ(rows[1].Pair_NS, 2);

    // Only whole known orders are taken: "Round_no" alone is refused although it is a real column.
    // A refused order clears ok and empties the rows left from the last read, and the line count
    // below shows that the delete was not run.
    for (const char* order : {"Pair_NS desc", "Pair_NS; delete from tblTravellers", "", "Round_no"}) {
        rows = GetTravellerRows(e, 1, QLatin1String(order), &ok);
        EXPECT_FALSE(ok) << order;
        EXPECT_TRUE(rows.empty()) << order;
    }
    EXPECT_EQ(lineCount(e), 4);
}

TEST_F(TravellerReadersTest, TheEventsMethodPicksTheScorerWithItsArguments)
{
    std::vector<std::pair<QString, int>> calls;
    // A reference to the shared set, so the assignments below replace what GetTravellerRows calls.
    BoardScorers& s = GetBoardScorers();
    s.matchpointBoard = [&](int& size, TravellerRows& rows) {
        calls.emplace_back(QStringLiteral("mp"), size);
        for (auto& r : rows) {
            r.FMP_NS = 7;
        }
        return 0;
    };
    s.butlerImpBoard = [&](TravellerRows&, int omitted) { calls.emplace_back(QStringLiteral("butler"), omitted); };
    s.crossImpBoard = [&](int size, TravellerRows&, bool second) {
        calls.emplace_back(second ? QStringLiteral("cross2") : QStringLiteral("cross"), size);
    };
    s.teamImpBoard = [&](TravellerRows&) { calls.emplace_back(QStringLiteral("team"), 0); };

    // Board 1 has 5 results, board 2 the most with 6 (the unscored line does not count).
    const qint64 mp = seedEvent({{QStringLiteral("No_of_boards"), 2}});
    for (int p = 1; p <= 5; ++p) {
        seedLine(mp, 1, p, p, 10 * p, 0);
    }
    for (int p = 1; p <= 6; ++p) {
        seedLine(mp, 2, p, p, 10 * p, 0);
    }
    seedLine(mp, 2, 7, 7, -1, -1);
    EXPECT_EQ(GetMaxScoresPerBoard(mp, 2), 6);
    EXPECT_EQ(GetMaxScoresPerBoard(mp, 1), 5);
    EXPECT_EQ(GetMaxScoresPerBoard(mp, 0), 0);
    // Board 1 has 5 results, yet the scorer is given 6, the most on any board of the event.
    const TravellerRows rows = GetTravellerRows(mp, 1, QStringLiteral("Pair_NS"));
    EXPECT_EQ(rows[0].FMP_NS, 7.0f);

    const qint64 butler = seedEvent({{QStringLiteral("Scoring"), 1}, {QStringLiteral("Scores_omitted"), 2}});
    const qint64 cross = seedEvent({{QStringLiteral("Scoring"), 2}, {QStringLiteral("No_of_boards"), 2}});
    // The only line is on board 2 while board 1 is read, so the size of 1 again comes from the
    // whole event.
    seedLine(cross, 2, 1, 1, 50, 0);
    const qint64 teams = seedEvent({{QStringLiteral("Scoring"), 3}});
    const qint64 vps = seedEvent({{QStringLiteral("Scoring"), 4}});
    // The current event uses match points. If its key were used instead of the one passed in, the
    // calls below would go to the wrong scorer.
    gCurrentEventKey = mp;  // another event open in the event window
    for (const qint64 e : {butler, cross, teams, vps}) {
        GetTravellerRows(e, 1, QStringLiteral("Pair_NS"));
    }
    // Four calls for five events read: Scoring 4 runs none of these scorers.
    const std::vector<std::pair<QString, int>> expected = {
        {QStringLiteral("mp"), 6}, {QStringLiteral("butler"), 2}, {QStringLiteral("cross"), 1},
        {QStringLiteral("team"), 0}};
    EXPECT_EQ(calls, expected);
}

TEST_F(TravellerReadersTest, AMissingResultAtTheOtherTableIsFound)
{
    // A negative N/S score makes the line missing on both sides; otherwise E/W gets 0.
    const auto line = [](int ns, int ew, int nsScore, float fine = 0) {
        TravellerRecord r;
        r.Pair_NS = ns;
        r.Pair_EW = ew;
        r.NS_score = nsScore;
        r.EW_score = nsScore < 0 ? -1 : 0;
        r.Fine_NS = fine;
        return r;
    };
    struct Case {
        TravellerRows lines;
        bool found;
        const char* text;
        int count;
    };
    const Case cases[] = {
        {{line(1, 2, 420), line(2, 1, 400)}, false, "", 0},
        {{line(1, 2, 420), line(2, 1, -1)}, true, "2 vs 1", 0},
        {{line(1, 2, 420)}, true, "2 vs 1", 0},
        {{line(1, 2, -1), line(2, 1, -1)}, true, "", 2},
        {{line(1, 2, -1, 1), line(2, 1, 100)}, false, "", 0},  // a fine is a result
    };
    for (const Case& c : cases) {
        // Values no case expects, so that both outputs must be written even when nothing is found.
        QString text = QStringLiteral("stale");
        int count = -1;
        EXPECT_EQ(FindPairClash(c.lines, text, count), c.found) << c.text;
        EXPECT_EQ(text, QLatin1String(c.text));
        EXPECT_EQ(count, c.count);
    }
}

TEST_F(TravellerReadersTest, MissingScoresCountNeitherResultsNorArtificialScores)
{
    const qint64 e = seedEvent({});
    const qint64 other = seedEvent({});
    seedLine(e, 1, 1, 1, -1, -1);
    seedLine(e, 1, 2, 2, -1, -1);
    seedLine(e, 1, 3, 3, 0, 0, {{QStringLiteral("Average"), QStringLiteral("060040")}});
    seedLine(e, 2, 1, 1, 0, 0);
    seedLine(other, 1, 1, 1, -1, -1);
    // Only the two -1 lines count: the average, the passed board and the other event's line do
    // not.
    EXPECT_EQ(CountMissingScores(e), 2);
    TravellerRecord fined;
    fined.Fine_NS = 1;
    EXPECT_FALSE(IsTravellerRowUnscored(fined));
    EXPECT_TRUE(IsTravellerRowUnscored(TravellerRecord{}));
}

}  // namespace
