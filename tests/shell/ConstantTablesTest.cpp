/*
 * Checks the look-ups that depend on a club's country, and the step to the next front picture,
 * mostly against tables of cases. GetClubUnion and ReplaceUnionName are given a club key, while
 * GetClubUnionIdPadded and NextFrontPicture work on gCurrentClubKey, which has to be set first.
 */
#include "shell/ShellTestEnvironment.h"

#include "core/AppContext.h"
#include "core/ConstantTables.h"
#include "core/Database.h"
#include "shell/FrontPicture.h"

class ConstantTablesTest : public ShellTestEnvironment {};

TEST_F(ConstantTablesTest, ClubUnionComesFromTheClubsCountry)
{
    EXPECT_EQ(GetClubUnion(0), QString());
    const std::vector<std::pair<int, QString>> cases = {
        {0, "EBU"}, {1, "ABF"}, {2, "CBAI"}, {3, "NZB"}, {4, "NIBU"}, {5, "SBU"}, {6, "WBU"}, {7, "NBU"}};
    for (const auto& [country, code] : cases) {
        const qint64 key = addClub(QStringLiteral("Club %1").arg(country), country);
        EXPECT_EQ(GetClubUnion(key), code);
        // The stored country number is also the index into gCountryNames, so the order of that
        // list must not change.
        EXPECT_EQ(gCountryNames.at(country), clubValue(key, QStringLiteral("Ecats_country")));
    }
    EXPECT_EQ(GetClubUnion(999), QString());  // no such club
}

TEST_F(ConstantTablesTest, ClubUnionIdIsZeroPaddedExceptForThreeBodies)
{
    // Each case holds country, stored number, width and result. Countries 1, 3 and 5 return the
    // number as stored, so "12" stays "12" at width 8.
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
    // Each case holds the stored value, whether to advance, the value afterwards and the picture.
    // 4 wraps to 0, and without advancing 2 stays 2.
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
