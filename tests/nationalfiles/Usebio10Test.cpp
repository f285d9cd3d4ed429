// The USEBIO 1.0 file: golden files read by xmllint against the 1.0 DTD, and the figures that
// differ from version 1.2.
#include "GoldenFile.h"
#include "ResultFileInputs.h"
#include "XmlCheck.h"

#include "nationalfiles/ResultFileText.h"
#include "nationalfiles/Usebio10.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

// Builds USEBIO 1.0 texts from small events in memory, compares their bytes with golden files and
// validates them against the DTD, then looks for single figures in the text. The builder functions
// adapt the shared inputs and are passed as function pointers, so each call starts from a fresh
// event. BuildUsebio10File returns the text and fills the PlayerLists it is given; EncodeLatin1Xml
// then makes the bytes.
ResultFileInput SevenTablePairs() {
    ResultFileInput in = TwoWinnerMatchpointPairs();
    in.event.row.No_of_tables = 7;
    in.pairs[1].Pair_Number = 4;
    in.boards[0][0].Pair_EW = 4;
    in.boards[0][0].FMP_NS = 3.335f;
    in.boards[0][0].FMP_EW = 2.665f;
    return in;
}

// Turns the results-only Butler event into one with two divisions. The pairs numbered 3 and 4 are
// copies of the first two, and Boards_played is set before the copying so that pair 4 also has the
// 2 boards the figures test looks for.
ResultFileInput TwoDivisionPairs() {
    ResultFileInput in = ResultsOnlyButlerPairs();
    in.event.row.Results_only = 0;
    in.event.row.Winners = QStringLiteral("One");
    in.event.row.DblHow_2Div = 1;
    in.event.twoDivisions = 1;
    in.event.scoringMethod = 0;
    in.pairs[1].Boards_played = 2;
    in.pairs.push_back(in.pairs[0]);
    in.pairs.back().Pair_Number = 3;
    in.pairs.push_back(in.pairs[1]);
    in.pairs.back().Pair_Number = 4;
    return in;
}

ResultFileInput TeamsFromTravellers() {
    ResultFileInput in = LeagueFromTravellers();
    in.event.row.League = 0;
    return in;
}

struct Golden {
    const char* name;
    ResultFileInput (*input)();
};

// The program's world (its settings among them) around each file.
class Usebio10Golden : public TestEnvironment, public ::testing::WithParamInterface<Golden> {};
// The plain tests have their own fixture because one with a parameter interface cannot be used by
// TEST_F without a parameter.
class Usebio10File : public TestEnvironment {};

TEST_P(Usebio10Golden, MatchesItsGoldenFileAndItsDtd) {
    PlayerLists lists;
    const std::optional<QString> text = BuildUsebio10File(GetParam().input(), lists);
    // Stops here when no text was made, since reading an empty optional below is undefined.
    ASSERT_TRUE(text);
    const QByteArray bytes = EncodeLatin1Xml(*text);
    EXPECT_EQ(bytes,
              GoldenBytes(QString::fromLatin1(GetParam().name) + QStringLiteral(".xml"), bytes));
    // The counts agree only if each line feed has a carriage return before it.
    EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n'));
    QTemporaryDir dir;
    EXPECT_EQ(XmlValidationErrors(WriteTempFile(dir, QStringLiteral("f.xml"), bytes),
                                  QStringLiteral("usebio_v1_0.dtd")),
              QString());
}

INSTANTIATE_TEST_SUITE_P(Files, Usebio10Golden,
                         ::testing::Values(Golden{"usebio10_pairs", SevenTablePairs},
                                           Golden{"usebio10_two_divisions", TwoDivisionPairs},
                                           Golden{"usebio10_swiss", SwissTeams},
                                           Golden{"usebio10_teams_travellers",
                                                  TeamsFromTravellers}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Usebio10File, FiguresOfVersionOneZero) {
    PlayerLists lists;
    const QString pairs = BuildUsebio10File(SevenTablePairs(), lists).value();
    // East-West numbers follow on from the North-South ones: pair 4 plus 7 tables is 11.
    EXPECT_TRUE(pairs.contains("<PAIR_NUMBER>11</PAIR_NUMBER>"));
    EXPECT_TRUE(pairs.contains("<EW_PAIR_NUMBER>11</EW_PAIR_NUMBER>"));
    // Version 1.0 puts the tie sign before the place; the 1.2 test expects "3=".
    EXPECT_TRUE(pairs.contains("<PLACE>=3</PLACE>"));
    // 3.335 and 2.665 are written 3.33 and 2.67, so the two sides still add up to 6.
    EXPECT_TRUE(pairs.contains("<NS_MATCH_POINTS>3.33</NS_MATCH_POINTS>"));
    EXPECT_TRUE(pairs.contains("<EW_MATCH_POINTS>2.67</EW_MATCH_POINTS>"));
    EXPECT_FALSE(pairs.contains("88888888")) << "no guest number in version 1.0";
    // The guest without a number is listed here with the other players who lack one, while version
    // 1.2 lists him as a guest.
    EXPECT_EQ(lists.withoutNumber, "Bob Jones\r\nGus Guest\r\n");

    const QString divisions = BuildUsebio10File(TwoDivisionPairs(), lists).value();
    EXPECT_FALSE(divisions.contains("<BOARD "));
    // The second division keeps its own numbers.
    EXPECT_TRUE(divisions.contains(
        "<PAIR_NUMBER>4</PAIR_NUMBER>\r\n            <BOARDS_PLAYED>2</BOARDS_PLAYED>\r\n"
        "            <DIRECTION>EW</DIRECTION>"));

    const QString teams = BuildUsebio10File(TeamsFromTravellers(), lists).value();
    EXPECT_TRUE(teams.contains("<SCORE>-420</SCORE>"))
        << "team 2 sat East-West where North-South made 420";
    const QString typed = BuildUsebio10File(TypedTeams(), lists).value();
    EXPECT_TRUE(typed.contains("<TOTAL_SCORE>15.75</TOTAL_SCORE>"));
}

}  // namespace
