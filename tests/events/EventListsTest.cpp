/*
 * Checks that the entries and default positions of the event lists follow the national body's
 * code, the date and the scoring code, by direct calls with no database.
 */
#include "events/EventLists.h"
#include "events/EventTable.h"

#include <gtest/gtest.h>

TEST(EventLists, ScaleListsFollowTheNationalBody)
{
    EXPECT_EQ(MpScaleNames("ABF").size(), 18);
    EXPECT_EQ(MpScaleNames("NZB"), QStringList({"None", "C Points"}));
    EXPECT_EQ(MpScaleNames("CBAI").last(), "Provincial");
    EXPECT_EQ(MpScaleNames("EBU").at(3), "County (x2)");
    // No national body gives the same fourth entry as EBU.
    EXPECT_EQ(MpScaleNames("").at(3), "County (x2)");
    EXPECT_EQ(MpColourNames("CBAI"), QStringList({"Formulae", "Ready Reckoner"}));
    EXPECT_EQ(MpColourNames("EBU"), QStringList({"black", "blue"}));
    EXPECT_EQ(VpScaleNames().size(), 6);
}

TEST(EventLists, ChargeListByBodyClubAndDate)
{
    // The default is a position in entries, so it is checked through the text it points to.
    const ChargeList ebu = ChargeListFor("EBU", false, QDate(2026, 1, 5), {});
    EXPECT_EQ(ebu.entries.size(), 8);
    EXPECT_EQ(ebu.entries.at(ebu.defaultPosition), "10 - Normal Club Session");
    EXPECT_EQ(ebu.entries.at(4), "21 - League/Knockout Event");
    EXPECT_FALSE(ebu.fixedPosition);

    // 30 June 2011 still gets the two-entry list with its position fixed, and 1 July 2011 the one
    // with eight entries.
    const ChargeList old = ChargeListFor("EBU", true, QDate(2011, 6, 30), {});
    EXPECT_EQ(old.entries, QStringList({"Exempt", "Standard"}));
    EXPECT_EQ(old.defaultPosition, 1);
    EXPECT_TRUE(old.fixedPosition);
    EXPECT_EQ(ChargeListFor("EBU", true, QDate(2011, 7, 1), {}).entries.size(), 8);

    const QStringList sbuTypes{"A - One", "B - Two"};
    const ChargeList sbu = ChargeListFor("SBU", false, QDate(2026, 1, 5), sbuTypes);
    EXPECT_EQ(sbu.entries, sbuTypes);
    EXPECT_EQ(sbu.defaultPosition, 10);
}

TEST(EventLists, ScoringEntriesByCode)
{
    EXPECT_EQ(ScoringEntries(kScoringButler),
              QStringList({"Match Points", "Butler", "Cross Imps"}));
    EXPECT_EQ(ScoringEntries(kScoringImps), QStringList({"IMPs"}));
    EXPECT_EQ(ScoringEntries(kScoringVps), QStringList({"VPs"}));
    EXPECT_EQ(ScoringEntries(kScoringNone), QStringList({"None"}));
    // A code without entries gives an empty list, not a default one.
    EXPECT_TRUE(ScoringEntries(7).isEmpty());
}
