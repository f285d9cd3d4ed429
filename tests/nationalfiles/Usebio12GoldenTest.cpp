// The USEBIO 1.2 file of each kind of event, byte for byte against golden files, each read by
// xmllint against the DTD written from the file's element tables.
#include "GoldenFile.h"
#include "ResultFileInputs.h"
#include "XmlCheck.h"

#include "nationalfiles/ResultFileText.h"
#include "nationalfiles/Usebio12.h"
#include "nationalfiles/Usebio12Sections.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

namespace {

// Builds USEBIO 1.2 texts from events in memory, without the database. The parameterized test
// compares the encoded bytes with a golden file and validates them against the DTD; the plain
// tests alter an input and look for single elements in the text. BuildUsebio12File takes the
// input, a charge rate text and the web-site flag, returns no text when a player is missing, and
// reports players through the PlayerLists. The inputs come from functions, so a change made in one
// test cannot reach another.
struct Golden {
    const char* name;
    ResultFileInput (*input)();
    bool webSite;
};

// The program's world (its settings among them) around each file.
class Usebio12Golden : public TestEnvironment, public ::testing::WithParamInterface<Golden> {};
class Usebio12File : public TestEnvironment {};

TEST_P(Usebio12Golden, MatchesItsGoldenFileAndItsDtd) {
    const Golden& g = GetParam();
    PlayerLists lists;
    const std::optional<QString> text =
        BuildUsebio12File(g.input(), QStringLiteral("10"), g.webSite, lists);
    // A missing player gives an empty optional, which must not be read below.
    ASSERT_TRUE(text);
    const QByteArray bytes = EncodeLatin1Xml(*text);
    EXPECT_EQ(bytes, GoldenBytes(QString::fromLatin1(g.name) + QStringLiteral(".xml"), bytes));
    EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n')) << "every line ends with CR LF";
    // The validator reads from disk, so the bytes go to a temporary folder that is removed when
    // dir goes out of scope.
    QTemporaryDir dir;
    const QString path = WriteTempFile(dir, QStringLiteral("file.xml"), bytes);
    EXPECT_EQ(XmlValidationErrors(path, QStringLiteral("usebio_v1_2.dtd")), QString());
}

// The league input runs twice, and only the web-site flag differs. The name serves both as the
// golden file's name and as the test's suffix, so it must be unique and hold just letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, Usebio12Golden,
    ::testing::Values(Golden{"usebio12_two_winner_mp", TwoWinnerMatchpointPairs, false},
                      Golden{"usebio12_results_only_butler", ResultsOnlyButlerPairs, false},
                      Golden{"usebio12_typed_teams", TypedTeams, false},
                      Golden{"usebio12_league_travellers", LeagueFromTravellers, false},
                      Golden{"usebio12_league_website", LeagueFromTravellers, true},
                      Golden{"usebio12_swiss", SwissTeams, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Usebio12File, PairsAndPlayersAsTheNationalBodyReadsThem) {
    PlayerLists lists;
    const QString text =
        BuildUsebio12File(TwoWinnerMatchpointPairs(), QStringLiteral("10"), false, lists).value();
    // East-West pair 3 of 8 tables is pair 11 in the participants and on the travellers.
    EXPECT_TRUE(text.contains(
        "<PAIR_NUMBER>11</PAIR_NUMBER>\r\n            <BOARDS_PLAYED>2</BOARDS_PLAYED>\r\n"
        "            <DIRECTION>EW</DIRECTION>\r\n            <PLACE>3=</PLACE>"));
    // The travellers must use the same shifted number, 3 plus 8 tables, or their lines would point
    // to no East-West participant.
    EXPECT_TRUE(text.contains("<EW_PAIR_NUMBER>11</EW_PAIR_NUMBER>"));
    EXPECT_TRUE(text.contains("<PERCENTAGE>56.25</PERCENTAGE>"));
    EXPECT_TRUE(text.contains("<SCORE>A6040</SCORE>"));
    // A score made by East-West is written negative, as seen from North-South.
    EXPECT_TRUE(text.contains("<SCORE>-420</SCORE>"));
    // A split top still adds up: 3.125 and 2.875 are written 3.12 and 2.88.
    EXPECT_TRUE(
        text.contains("<NS_MATCH_POINTS>3.12</NS_MATCH_POINTS>\r\n            "
                      "<EW_MATCH_POINTS>2.88</EW_MATCH_POINTS>"));
    // A whole number of matchpoints is written without decimals.
    EXPECT_TRUE(text.contains("<NS_MATCH_POINTS>4</NS_MATCH_POINTS>"));
    // The guest without a number gets the body's guest number; the one with a number keeps it.
    EXPECT_TRUE(
        text.contains("<PLAYER_NAME>Gus Guest</PLAYER_NAME>\r\n               "
                      "<NATIONAL_ID_NUMBER>88888888</NATIONAL_ID_NUMBER>"));
    // A guest who has a number is listed with it, and one without by name alone.
    EXPECT_EQ(lists.guests, "Gus Guest\r\nGail Visitor, EBU No: 123456\r\n");
    // Guests without a number stay out of this list, which is why Gus Guest is not in it.
    EXPECT_EQ(lists.withoutNumber, "Bob Jones\r\n");
    EXPECT_EQ(lists.missing, QString());
    EXPECT_FALSE(text.contains("Sat Out")) << "a pair that played no board is left out";

    QTemporaryDir dir;
    const QString path = WriteTempFile(dir, QStringLiteral("names.xml"), EncodeLatin1Xml(text));
    // Reading the name back through an XML parser shows that both the escapes and the Latin-1
    // encoding of the accented letter survive the round trip.
    EXPECT_EQ(XmlXPathText(path, "//PAIR[PAIR_NUMBER=11]/PLAYER[1]/PLAYER_NAME"),
              QStringLiteral("Zoë & <Co>"));
}

TEST_F(Usebio12File, ScoresOfButlerAndCrossImpsAreNotNudged) {
    ResultFileInput in = ResultsOnlyButlerPairs();
    PlayerLists lists;
    const QString text = BuildUsebio12File(in, QString(), false, lists).value();
    EXPECT_TRUE(text.contains("<TOTAL_SCORE>-3.0</TOTAL_SCORE>"));
    EXPECT_FALSE(text.contains("<BOARD>")) << "results only: no boards";
    EXPECT_FALSE(text.contains("<CONTACT>"));

    // From here the same event is scored by cross-IMPs with its boards written out. The second
    // board has no lines, so an empty board is covered too.
    in.event.row.Results_only = 0;
    in.event.scoringMethod = 2;
    in.pairs[1].Boards_played = 2;
    in.boards = {{Line(1, 1, 1, 2, 100, 0, 3.125f, -3.125f)}, {}};
    const QString cross = BuildUsebio12File(in, QString(), false, lists).value();
    // Halves are rounded away from zero on both sides: 3.125 becomes 3.13 and -3.125 becomes
    // -3.13, which still cancel out. Matchpoints write 3.125 as 3.12 instead, to keep the sum of
    // the top.
    EXPECT_TRUE(cross.contains("<NS_CROSS_IMP_POINTS>3.13</NS_CROSS_IMP_POINTS>"));
    EXPECT_TRUE(cross.contains("<EW_CROSS_IMP_POINTS>-3.13</EW_CROSS_IMP_POINTS>"));
}

TEST_F(Usebio12File, AMissingPlayerMakesNoFileAndEveryMissingNameIsListed) {
    ResultFileInput in = TwoWinnerMatchpointPairs();
    in.pairs[0].Names.First1 = QString();
    in.pairs[0].Names.Sur1 = QString();
    // The first name still fits a register row, but both parts must match for a player to be
    // found.
    in.pairs[2].Names.Sur2 = QStringLiteral("Stranger");
    PlayerLists lists;
    EXPECT_FALSE(BuildUsebio12File(in, QStringLiteral("10"), false, lists));
    // A blank name is listed with a fixed text of its own. The later stranger is listed as well,
    // so the search goes on after the first failure.
    EXPECT_EQ(lists.missing, " Blank name - please add a name.\r\nGail Stranger\r\n");
}

TEST_F(Usebio12File, RegisterNamesMatchAsTheDatabaseComparesThem) {
    ResultFileInput in = ResultsOnlyButlerPairs();
    // This replaces the whole register, so the other players need rows too: one missing name would
    // leave no text and value() would throw. The row in capitals stands first and must win over
    // the exact spelling in the second.
    in.names = {RegisterRow(QStringLiteral("ANN"), QStringLiteral("smith"), QStringLiteral("1")),
                RegisterRow(QStringLiteral("Ann"), QStringLiteral("Smith"), QStringLiteral("2")),
                RegisterRow(QStringLiteral("Bob"), QStringLiteral("Jones"), QStringLiteral("3")),
                RegisterRow(QStringLiteral("Cy"), QStringLiteral("Young"), QStringLiteral("4")),
                RegisterRow(QStringLiteral("Dee"), QStringLiteral("Old"), QStringLiteral("5"))};
    PlayerLists lists;
    const QString text = BuildUsebio12File(in, QString(), false, lists).value();
    EXPECT_TRUE(
        text.contains("<PLAYER_NAME>Ann Smith</PLAYER_NAME>\r\n               "
                      "<NATIONAL_ID_NUMBER>1</NATIONAL_ID_NUMBER>"))
        << "the first register row of those names";
}

TEST_F(Usebio12File, TeamsScoredFromTravellers) {
    ResultFileInput in = LeagueFromTravellers();
    PlayerLists lists;
    const QString national = BuildUsebio12File(in, QStringLiteral("21"), false, lists).value();
    // A league: every team is placed 1, and the grading scheme gets no pairing.
    EXPECT_EQ(national.count("<PLACE>1</PLACE>"), 2);
    EXPECT_TRUE(national.contains("<TEAM_PAIRING_AVAILABLE>N</TEAM_PAIRING_AVAILABLE>"));
    EXPECT_FALSE(national.contains("PAIRWISE_SCORING_METHOD"));
    // The match's VPs on the continuous scale: 10 IMPs over 2 boards.
    EXPECT_TRUE(national.contains("<TEAM_SCORE>"));
    // The same input with only the web-site flag changed: the pairing method left out above is now
    // present.
    const QString site = BuildUsebio12File(in, QStringLiteral("21"), true, lists).value();
    EXPECT_TRUE(site.contains("<PAIRWISE_SCORING_METHOD>CROSS_IMPS</PAIRWISE_SCORING_METHOD>"));
    EXPECT_TRUE(site.contains("<PAIR_IMPS>10.00</PAIR_IMPS>"));

    // The exempt flag takes both the pair IMPs and the cross-IMP points of the travellers out of
    // the national file.
    in.event.row.NGS_event_exempt = 1;
    const QString exempt = BuildUsebio12File(in, QStringLiteral("21"), false, lists).value();
    EXPECT_FALSE(exempt.contains("PAIR_IMPS"));
    EXPECT_FALSE(exempt.contains("CROSS_IMP_POINTS"));
}

TEST_F(Usebio12File, ScoreTextsOfTravellerLines) {
    struct Case {
        int ns;
        int ew;
        const char* average;
        const char* text;
    };
    // An average holds three digits for each side, written as two: "060040" gives A6040 and
    // "005095" gives A0595. A side with 100 is written as 99, so "100000" gives A9900. Without an
    // average the score decides, and 0 for both sides is a real result written as 0.
    const Case cases[] = {{-1, -1, "060040", "A6040"}, {0, 0, "100000", "A9900"},
                          {0, 0, "005095", "A0595"},   {0, 0, "", "0"},
                          {0, 420, "", "-420"},        {1430, 0, "", "1430"}};
    for (const Case& c : cases) {
        TravellerRecord line = Line(1, 1, 1, 2, c.ns, c.ew, 0, 0);
        line.Average = QString::fromLatin1(c.average);
        // The first case has -1 for both scores and still counts as scored, because its average is
        // filled in.
        EXPECT_TRUE(IsTravellerLineScored(line)) << c.text;
        EXPECT_EQ(GetTravellerScoreText(line), QString::fromLatin1(c.text));
    }
    // With -1 on both sides and no average the line has no result, unlike the 0 and 0 case above.
    EXPECT_FALSE(IsTravellerLineScored(Line(1, 1, 1, 2, -1, -1, 0, 0)));
}

}  // namespace
