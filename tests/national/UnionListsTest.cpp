/*
 * Checks the rank, county and club lists that belong to each national body. The reading tests
 * choose a body with setUnion, write or leave out its csv file in the reference folder, and then
 * call the readers. The look-up test skips the files and fills the shared lists gUnionClubs,
 * gCountyNames and gRankCodes itself. The position test stores Club_county in the club's row and
 * checks the combo box built from it.
 */
#include "MemberDataFixture.h"

#include "core/AppContext.h"
#include "core/Database.h"
#include "names/NamesHooks.h"
#include "national/CountyCombo.h"
#include "national/UnionLists.h"

#include <QComboBox>

namespace {
class UnionListsTest : public MemberDataFixture {};

TEST_F(UnionListsTest, MissingFilesGiveTheBuiltInListsPerBody) {
    // Each body with a county list offers its own sample area, the one of its sample club: a
    // Scottish club is never left with an English county.
    struct Case {
        const char* body;
        // Code of the single built-in "Unranked" entry, which differs by body: 18000, 99 or 0.
        int rankCode;
        // When false the county list must come back empty, and code and name below are not looked
        // at.
        bool countyList;
        const char* code;
        const char* name;
    };
    for (const Case& c :
         {Case{"EBU", 18000, true, "KEN", "Kent"}, Case{"WBU", 18000, true, "T", "Region T"},
          Case{"SBU", 18000, true, "Y", "Y - Sample"},
          Case{"NZB", 99, true, "900", "9 - Sample Region"},
          Case{"CBAI", 0, true, "09", "Sample Region"},
          Case{"ABF", 0, true, "SMP", "9 - Sample State"}, Case{"NIBU", 0, false, "", ""},
          Case{"NBU", 0, false, "", ""}}) {
        setUnion(QLatin1String(c.body), true);
        const auto ranks = GetRankCodes();
        // Stops the test here on an empty list, since the next lines index the first entry.
        ASSERT_EQ(ranks.size(), 1u) << c.body;
        EXPECT_EQ(ranks[0].name, QStringLiteral("Unranked"));
        EXPECT_EQ(ranks[0].code, c.rankCode) << c.body;
        const auto counties = GetCountyNames();
        EXPECT_EQ(counties.size(), c.countyList ? 1u : 0u) << c.body;
        if (c.countyList) {
            EXPECT_EQ(counties[0].code, QLatin1String(c.code)) << c.body;
            EXPECT_EQ(counties[0].name, QLatin1String(c.name)) << c.body;
        }
    }
    // One log entry per missing file, naming it; none for the bodies without a county list.
    const QStringList log = logLines();
    EXPECT_EQ(log.filter(QStringLiteral("GetCountyNames, file=ebucountynames.csv")).size(), 1);
    // Eight bodies are tried and two of them, NIBU and NBU, have no county list, which leaves six
    // entries.
    EXPECT_EQ(log.filter(QStringLiteral("GetCountyNames")).size(), 6);
    EXPECT_EQ(log.filter(QStringLiteral("GetRankCodes, file=nzbrankcodes.csv")).size(), 1);
}

TEST_F(UnionListsTest, ListLinesAreReadAsTheyStandBetweenCommas) {
    // NIBU has no rank file of its own here: its ranks are read from the EBU's file written below.
    setUnion(QStringLiteral("NIBU"), true);
    // A bare line feed ends a line as CR LF and CR do; blank lines anywhere are passed over.
    writeReference(QStringLiteral("eburankcodes.csv"),
                   "Rank Code\r\n\r\nStar,12\r\n  Tournament Master , 7 \r\nOdd,x\r\nBig,70000\r\n"
                   "Lonely\r\nSplit\nline,3\r\n\r\n");
    const auto ranks = GetRankCodes();
    // There is no header handling, so "Rank Code" becomes an entry with code 0. The blanks before
    // "Tournament Master" go but the one before its comma stays. A code that is missing, not a
    // number, or as large as 70000 gives 0. The bare line feed turns "Split\nline,3" into two
    // entries, and only the second gets the 3.
    const std::vector<std::pair<QString, int>> expected = {
        {"Rank Code", 0}, {"Star", 12}, {"Tournament Master ", 7},
        {"Odd", 0},       {"Big", 0},   {"Lonely", 0},
        {"Split", 0},     {"line", 3}};
    ASSERT_EQ(ranks.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(ranks[i].name, expected[i].first) << i;
        EXPECT_EQ(ranks[i].code, expected[i].second) << i;
    }

    setUnion(QStringLiteral("EBU"), true);
    // Windows-1252: 0xF4 is "ô".
    writeReference(QStringLiteral("ebucountynames.csv"), "KEN, Kent\r\n\r\nCOR\r\nCHA,C\xf4te\r\n");
    const auto counties = GetCountyNames();
    // Four lines give three entries: the blank one is dropped, while COR without a comma is kept
    // with an empty name.
    ASSERT_EQ(counties.size(), 3u);
    // The blank after the comma belongs to the name.
    EXPECT_EQ(counties[0].name, QStringLiteral(" Kent"));
    EXPECT_EQ(counties[1].code, QStringLiteral("COR"));
    EXPECT_TRUE(counties[1].name.isEmpty());
    EXPECT_EQ(counties[2].name, QStringLiteral("C\u00f4te"));
}

TEST_F(UnionListsTest, CountyListPositionStaysInsideTheList) {
    writeReference(QStringLiteral("ebucountynames.csv"),
                   "A,Avon\r\nB,Beds\r\nC,Cheshire\r\nD,Devon\r\nE,Essex\r\n");
    // Five counties have positions 0 to 4. A stored 7, or the 5 just past the end, falls back to
    // 4, the last one; 2 and 0 stand as they are.
    for (const auto& [stored, expected] : {std::pair{7, 4}, {5, 4}, {2, 2}, {0, 0}}) {
        ASSERT_TRUE(UpdateClub({{QStringLiteral("Club_county"), stored}}, gCurrentClubKey));
        QComboBox box;
        EXPECT_EQ(FillCountyCombo(&box), expected) << stored;
        EXPECT_EQ(box.count(), 5);
        EXPECT_EQ(box.itemText(0), QStringLiteral("Avon"));
    }
    QStringList names;
    QStringList codes;
    // With true, "ALL" goes first in both lists, so five counties give six items and a name and
    // its code keep the same index.
    CountyListItems(true, names, codes);
    EXPECT_EQ(names, QStringList({"ALL", "Avon", "Beds", "Cheshire", "Devon", "Essex"}));
    EXPECT_EQ(codes, QStringList({"ALL", "A", "B", "C", "D", "E"}));

    setUnion(QStringLiteral("NBU"), true);
    QComboBox box;
    // A body without counties still gets one blank item, so position 0 is valid in the box.
    EXPECT_EQ(FillCountyCombo(&box), 0);
    ASSERT_EQ(box.count(), 1);
    EXPECT_TRUE(box.itemText(0).isEmpty());
}

TEST_F(UnionListsTest, LookUpsMatchExactlyAndTakeTheFirst) {
    // Two clubs share the code CF, so the look-ups by code must settle on the first, Cardiff in
    // region S, and not on Cardiff Two in N.
    gUnionClubs = {{"Cardiff", "5901", "CF", "South", "S"},
                   {"Cardiff Two", "5902", "CF", "North", "N"},
                   {"Bangor", "5903", "BG", "North", "N"}};
    gCountyNames = {{"KEN", "Kent"}, {"SUR", "Surrey"}};
    gRankCodes = {{"Club Master", 2}, {"Life Master", 0}, {"Star Player Star", 9}};
    EXPECT_EQ(UnionClubNameOfCode(QStringLiteral("CF")), QStringLiteral("Cardiff"));
    EXPECT_EQ(UnionClubNameOfCode(QStringLiteral("cf")), QStringLiteral("Unknown"));
    EXPECT_EQ(GetUnionClubName(QStringLiteral("BG")), QStringLiteral("Bangor"))
        << "through the hook";
    // The value returned is the entry's third field, BG, and not the second, 5903.
    EXPECT_EQ(GetUnionClubNumber(QStringLiteral("Bangor")), QStringLiteral("BG"));
    EXPECT_TRUE(GetUnionClubNumber(QStringLiteral("bangor")).isEmpty());
    EXPECT_EQ(GetUnionClubRegion(QStringLiteral("CF")), QStringLiteral("S"));
    EXPECT_TRUE(GetUnionClubRegion(QStringLiteral("XX")).isEmpty());
    EXPECT_EQ(GetCountyCode(QStringLiteral("Surrey")), QStringLiteral("SUR"));
    EXPECT_EQ(GetCountyNameVar(QStringLiteral("KEN")), QStringLiteral("Kent"));
    EXPECT_TRUE(GetCountyNameVar(QStringLiteral("XXX")).isEmpty());
    EXPECT_EQ(GetRankCodeOfName(QStringLiteral("Club Master")), 2);
    // An unknown name gives 0, which is also the code of Life Master above, so 0 alone does not
    // tell the two apart.
    EXPECT_EQ(GetRankCodeOfName(QStringLiteral("Nobody")), 0);
    // The symbol is made from the name found for the code, with each word "Star" turned into an
    // asterisk.
    EXPECT_EQ(GetRankSymbol(9), QStringLiteral("* Player *"));
    // No rank has code 5; the answer is then a single blank, not an empty string.
    EXPECT_EQ(GetRankSymbol(5), QStringLiteral(" "));
    // Only grades 1 to 3 have a suffix; 0 and 4 check both sides of that range.
    for (const auto& [grade, suffix] : {std::pair<int, const char*>{0, ""},
                                        {1, "/Junior"},
                                        {2, "/Intermediate"},
                                        {3, "/Open"},
                                        {4, ""}}) {
        EXPECT_EQ(GetGradeSuffix(grade), QLatin1String(suffix)) << grade;
    }
}
}  // namespace
