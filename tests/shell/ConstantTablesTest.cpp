#include "shell/ShellTestEnvironment.h"

#include "core/AppContext.h"
#include "core/ConstantTables.h"
#include "core/Database.h"
#include "shell/FrontPicture.h"

class ConstantTablesTest : public ShellTestEnvironment {};

TEST_F(ConstantTablesTest, VulnerabilityFollowsTheSixteenBoardCycle)
{
    const std::vector<std::pair<int, QString>> cases = {
        {1, "None"}, {2, "NS"}, {3, "EW"}, {4, "All"}, {8, "None"}, {13, "All"},
        {16, "EW"},  {17, "None"}, {20, "All"}, {32, "EW"}, {33, "None"}};
    for (const auto& [board, text] : cases) {
        EXPECT_EQ(GetVulnerability(board), text) << board;
    }
}

TEST_F(ConstantTablesTest, ImpBandsAreInclusiveAndTopOutAtTwentyFour)
{
    const std::vector<std::pair<int, int>> cases = {
        {0, 0}, {10, 0}, {20, 1}, {40, 1}, {50, 2}, {490, 10}, {500, 11}, {590, 11}, {600, 12},
        {1500, 17}, {2990, 21}, {3000, 22}, {3990, 23}, {4000, 24}, {7600, 24}};
    for (const auto& [difference, imps] : cases) {
        EXPECT_EQ(ScoreDiffToImps(difference), imps) << difference;
    }
}

TEST_F(ConstantTablesTest, DifferencesBetweenImpBandsTakeTheBandBelow)
{
    // Scores are multiples of 10, but an average or a fine can leave a difference in a gap of
    // the scale; it must never jump to the top of the scale.
    const std::vector<std::pair<int, int>> cases = {
        {15, 0}, {45, 1}, {85, 2}, {745, 12}, {3995, 23}, {3999, 23}};
    for (const auto& [difference, imps] : cases) {
        EXPECT_EQ(ScoreDiffToImps(difference), imps) << difference;
    }
    int previous = 0;
    for (int d = 0; d <= 5000; ++d) {
        const int imps = ScoreDiffToImps(d);
        EXPECT_GE(imps, previous) << d;
        EXPECT_LE(imps, previous + 1) << d;
        previous = imps;
    }
    EXPECT_EQ(previous, 24);
}

TEST_F(ConstantTablesTest, VpTablesAreChosenByScaleAndBoardsPerMatch)
{
    const std::vector<std::tuple<int, int, std::optional<int>>> cases = {
        {0, 1, 1},   {0, 2, 1},   {0, 8, 7},   {0, 12, 11}, {0, 20, 16}, {0, 29, 19}, {0, 64, 19},
        {2, 4, 20},  {2, 14, 24}, {3, 9, 27},  {4, 3, 30},  {4, 12, 38}, {4, 40, 40}, {5, 3, 41},
        {5, 8, 42},  {5, 14, 44}, {5, 99, 45}, {1, 8, std::nullopt},  {6, 8, std::nullopt},
        {-1, 8, std::nullopt}, {0, 0, std::nullopt}, {5, 0, std::nullopt}};
    for (const auto& [scale, boards, table] : cases) {
        EXPECT_EQ(GetVPScaleTable(scale, boards), table) << scale << " " << boards;
    }
    EXPECT_EQ(gVpScaleTables.size(), 45u);
    EXPECT_EQ(gVpScaleTables[30], gVpScaleTables[2]);   // table 31 repeats table 3
    EXPECT_EQ(gVpScaleTables[39], gVpScaleTables[14]);  // table 40 repeats table 15
    EXPECT_EQ(gVpScaleTables[43][5], 24);
}

TEST_F(ConstantTablesTest, MarginsConvertToVictoryPointsForBothSides)
{
    using VP = std::pair<int, int>;
    const std::vector<std::tuple<int, int, int, VP>> cases = {
        // WBF discrete, 8 boards (table 7)
        {0, 8, 0, {10, 10}}, {0, 8, 3, {11, 9}}, {0, 8, 4, {12, 8}}, {0, 8, 38, {19, 1}},
        {0, 8, 39, {20, 0}}, {0, 8, -4, {8, 12}}, {0, 8, -39, {0, 20}},
        // WBF discrete, 12 boards (table 11)
        {0, 12, 0, {10, 10}}, {0, 12, 1, {10, 10}}, {0, 12, 2, {11, 9}},
        // IRL, 3 boards (table 41): a 30-point match, the winner capped at 25, the loser not raised
        {5, 3, 0, {15, 15}}, {5, 3, 1, {15, 15}}, {5, 3, 25, {25, 5}}, {5, 3, 30, {25, 3}},
        {5, 3, 42, {25, 0}}, {5, 3, -30, {3, 25}},
        // no table
        {0, 0, 10, {0, 0}}, {2, 0, 10, {0, 0}}, {5, 0, 10, {0, 0}}, {1, 8, 10, {0, 0}}, {7, 8, 10, {0, 0}}};
    for (const auto& [scale, boards, margin, vp] : cases) {
        EXPECT_EQ(MarginToVictoryPoints(scale, boards, margin), vp) << scale << " " << boards << " " << margin;
    }
    EXPECT_EQ(GetVPScaleTotal(5), 30);
    EXPECT_EQ(GetVPScaleTotal(0), 20);
}

TEST_F(ConstantTablesTest, ClubUnionComesFromTheClubsCountry)
{
    EXPECT_EQ(GetClubUnion(0), QString());
    const std::vector<std::pair<int, QString>> cases = {
        {0, "EBU"}, {1, "ABF"}, {2, "CBAI"}, {3, "NZB"}, {4, "NIBU"}, {5, "SBU"}, {6, "WBU"}, {7, "NBU"}};
    for (const auto& [country, code] : cases) {
        const qint64 key = addClub(QStringLiteral("Club %1").arg(country), country);
        EXPECT_EQ(GetClubUnion(key), code);
        EXPECT_EQ(gCountryNames.at(country), clubValue(key, QStringLiteral("Ecats_country")));
    }
    EXPECT_EQ(GetClubUnion(999), QString());  // no such club
}

TEST_F(ConstantTablesTest, ClubUnionIdIsZeroPaddedExceptForThreeBodies)
{
    const std::vector<std::tuple<int, QString, int, QString>> cases = {
        {0, "1234", 8, "00001234"}, {6, "77", 4, "0077"},       {4, "1234", 4, "1234"},
        {0, "123456789", 8, "23456789"},  // the rightmost digits fill the file's field
        {1, "1234", 8, "1234"},     {3, "056", 8, "056"},       {5, "12", 8, "12"}};
    for (const auto& [country, stored, width, padded] : cases) {
        gCurrentClubKey = addClub(QStringLiteral("Club %1 %2").arg(country).arg(stored), country);
        ASSERT_TRUE(UpdateClub({{QStringLiteral("Club_union_id"), stored}}, gCurrentClubKey));
        EXPECT_EQ(GetClubUnionIdPadded(width), padded) << country << " " << stored.toStdString();
    }
}

TEST_F(ConstantTablesTest, ReplaceUnionNameMatchesCaseExactly)
{
    const qint64 welsh = addClub(QStringLiteral("Cardiff"), 6);
    const qint64 english = addClub(QStringLiteral("Bath"), 0);
    EXPECT_EQ(ReplaceUnionName(welsh, QStringLiteral("Get EBU Number (ebu) EBU")),
              QStringLiteral("Get WBU Number (ebu) WBU"));
    EXPECT_EQ(ReplaceUnionName(english, QStringLiteral("Get EBU Number")), QStringLiteral("Get EBU Number"));
}

TEST_F(ConstantTablesTest, NextFrontPictureTurnsAndWraps)
{
    gCurrentClubKey = addClub(QStringLiteral("Pictures"));
    const std::vector<std::tuple<int, bool, int, QString>> cases = {
        {4, true, 0, "f_pic1.jpg"}, {2, true, 3, "f_pic2.gif"}, {2, false, 2, "f_pic3.jpg"}, {0, true, 1, "f_pic4.jpg"}};
    for (const auto& [stored, advance, after, picture] : cases) {
        ASSERT_TRUE(UpdateClub({{QStringLiteral("Front_picture"), stored}}, gCurrentClubKey));
        NextFrontPicture(advance);
        EXPECT_EQ(clubValue(gCurrentClubKey, QStringLiteral("Front_picture")).toInt(), after);
        EXPECT_EQ(FrontPictureName(gCurrentClubKey), picture);
        EXPECT_FALSE(LoadFrontPicture(picture).isNull()) << picture.toStdString();
    }
}
