/*
 * Writes pairs to tblPlayers and checks what LoadEventPlayers makes of them: their order, the
 * members filled from the columns, and a schema with columns gone. Rows go in through addPair and
 * come back as a PairList, which order() turns into short strings so that a whole sequence is
 * compared at once. Loading goes by event key, or by section key with the event given as 0. The
 * counters are checked on lists built in memory.
 */
#include "ReaderFixtures.h"
#include "core/AppContext.h"
#include "core/PairLoader.h"
#include "support/TestEnvironment.h"

class PairLoaderTest : public TestEnvironment {
protected:
    static void addPair(qint64 event, int number, const char* direction, ColumnValues more = {})
    {
        // The key columns go in front of the extra ones; more is a copy, so the caller's list
        // stays as it was.
        more.insert(more.begin(), {{QStringLiteral("Event_Key"), event},
                                   {QStringLiteral("Pair_Number"), number},
                                   {QStringLiteral("Pair_Direction"), QLatin1String(direction)}});
        AddRow(QStringLiteral("tblPlayers"), more);
    }
    static QStringList order(const PairList& pairs)
    {
        QStringList out;
        for (const PairRecord& p : pairs) {
            out << QStringLiteral("%1:%2%3").arg(p.Event_key).arg(p.Pair_Number).arg(p.Pair_direction);
        }
        return out;
    }
};

TEST_F(PairLoaderTest, OrderFollowsWinnersAndTheRowsFillEveryMember)
{
    EXPECT_TRUE(LoadEventPlayers(4, 0, QStringLiteral("Two")).empty());
    // Written out of order, so the expected sequence cannot come from the order of insertion.
    addPair(4, 2, "E/W");
    addPair(4, 1, "E/W");
    addPair(4, 2, "N/S");
    addPair(4, 1, "N/S", {{QStringLiteral("First1"), QStringLiteral("Ann")}, {QStringLiteral("Sur2"), QStringLiteral("Lee")},
                          {QStringLiteral("Nick2"), QStringLiteral("Al")}, {QStringLiteral("NGS_exempt2"), 1},
                          {QStringLiteral("Direction"), QStringLiteral("S")}, {QStringLiteral("Table_no"), 5},
                          {QStringLiteral("Total_MPs"), 55.5}, {QStringLiteral("Total_percent"), 61.25},
                          {QStringLiteral("Master_points"), 40}, {QStringLiteral("Green_points"), 3},
                          {QStringLiteral("Boards_played"), 24}});
    addPair(5, 1, "N/S");
    const PairList two = LoadEventPlayers(4, 0, QStringLiteral("Two"));
    // By number first, then N/S before E/W, the reverse of the alphabet; the pair of event 5 stays
    // out.
    EXPECT_EQ(order(two), QStringList({"4:1N/S", "4:1E/W", "4:2N/S", "4:2E/W"}));
    const PairRecord& p = two[0];
    EXPECT_EQ(p.Names.First1, QStringLiteral("Ann"));
    EXPECT_EQ(p.Names.Sur2, QStringLiteral("Lee"));
    EXPECT_EQ(p.Names.Nick2, QStringLiteral("Al"));
    EXPECT_EQ(p.Names.NGS_exempt2, 1);
    EXPECT_EQ(p.Direction, QStringLiteral("S"));
    EXPECT_EQ(p.Table_no, 5);
    EXPECT_FLOAT_EQ(p.Total_MPs, 55.5f);
    EXPECT_FLOAT_EQ(p.Total_percent, 61.25f);
    EXPECT_EQ(p.Master_points, 40);
    EXPECT_EQ(p.Green_points, 3);
    EXPECT_EQ(p.Boards_played, 0);  // the results engine fills it
    const PairList one = LoadEventPlayers(4, 0, QStringLiteral("One"));
    ASSERT_EQ(one.size(), 4u);
    EXPECT_EQ(one[0].Pair_Number, 1);
    EXPECT_EQ(one[2].Pair_Number, 2);
}

TEST_F(PairLoaderTest, OldDatabaseWithoutExemptionColumns)
{
    // The row is written while the column still exists and holds 1. Once the columns are dropped
    // the row must still load, with the flag at 0.
    addPair(4, 1, "N/S", {{QStringLiteral("NGS_exempt1"), 1}});
    ASSERT_TRUE(UpdateSystem({{QStringLiteral("Db_version"), QStringLiteral("34")}}));
    ASSERT_TRUE(ExecuteCommand(QStringLiteral("alter table tblPlayers drop column NGS_exempt1"), ScoreDb));
    ASSERT_TRUE(ExecuteCommand(QStringLiteral("alter table tblPlayers drop column NGS_exempt2"), ScoreDb));
    const PairList pairs = LoadEventPlayers(4, 0, QStringLiteral("Two"));
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0].Names.NGS_exempt1, 0);
}

TEST_F(PairLoaderTest, MultiSectionPairsComeByEventKey)
{
    gCurrentClubKey = 1;
    const qint64 section = AddSection(1, QStringLiteral("S"), QStringLiteral("2024-01-01"));
    const qint64 first = AddEvent(1, QStringLiteral("a"), QStringLiteral("2024-01-01"), {{QStringLiteral("P_Section_Key"), section}});
    const qint64 second = AddEvent(1, QStringLiteral("b"), QStringLiteral("2024-01-02"), {{QStringLiteral("P_Section_Key"), section}});
    // The event with the higher key gets the lower pair number, so sorting by number first would
    // put it in front.
    addPair(second, 1, "N/S");
    addPair(first, 2, "N/S");
    const PairList pairs = LoadEventPlayers(0, section, QStringLiteral("One"));
    EXPECT_EQ(order(pairs), QStringList({QStringLiteral("%1:2N/S").arg(first), QStringLiteral("%1:1N/S").arg(second)}));
}

TEST_F(PairLoaderTest, Counters)
{
    PairList pairs(13);
    for (PairRecord& p : pairs) {
        p.Boards_played = 3;
        p.Pair_direction = QStringLiteral("e/w");
    }
    pairs[0].Pair_direction = QStringLiteral("E/W");
    int played = -1;
    // The expected 6 is 13 / 2 in whole numbers, while played gets the full 13.
    EXPECT_EQ(CountScoredPairs(pairs, played), 6);
    EXPECT_EQ(played, 13);
    // Twelve pairs hold e/w in small letters and one holds E/W, so a count of 1 shows that case
    // matters.
    EXPECT_EQ(CountEWPairs(pairs), 1);
    // played still holds 13 here and must be set back to 0 for an empty list.
    EXPECT_EQ(CountScoredPairs({}, played), 0);
    EXPECT_EQ(played, 0);
}
