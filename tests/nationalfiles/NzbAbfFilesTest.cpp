// The New Zealand result file, read back by python3's csv module, and the Australian award
// file's fixed-width lines.
#include "GoldenFile.h"
#include "ResultFileInputs.h"

#include "support/CsvReader.h"

#include "core/Files.h"
#include "nationalfiles/AbfAwardFile.h"
#include "nationalfiles/NzbResultFile.h"

#include <gtest/gtest.h>

namespace {

// The input comes by value, so the caller's data stays unchanged. The title holds a comma and an
// ampersand on purpose, to show how a field with either is written.
ResultFileInput NewZealand(ResultFileInput in) {
    in.club.body = QStringLiteral("NZB");
    in.event.description = QStringLiteral("Pairs, Heat & Final");
    return in;
}

TEST(NzbResultFile, HeaderAndPairLinesAsACsvReaderSeesThem) {
    ResultFileInput in = NewZealand(TwoWinnerMatchpointPairs());
    // PairsEvent stores "Two" in row.Winners and the boards in noOfBoards, so this flag and the
    // row's own board count have to be set by hand.
    in.event.twoWinnerMovement = true;
    in.event.row.No_of_boards = 2;
    in.names[0].EBU_no.clear();  // Ann Smith and Bob Jones: no numbers
    PlayerLists lists;
    const QString text = BuildNzbResultFile(in, lists);
    QTemporaryDir dir;
    const QStringList records =
        CsvRecords(WriteTempFile(dir, QStringLiteral("nz.txt"), EncodeWindows1252(text).bytes));
    // One header and three pair lines: the input has four pairs, but pair 6 played no board and
    // gets no line.
    ASSERT_EQ(records.size(), 4);
    // The comma of the title becomes a space, which gives two spaces before Heat, and the
    // ampersand becomes &amp;.
    EXPECT_EQ(records[0],
              "2024-03-05|1234||Pairs  Heat &amp; Final|Pairs||1|Mitchell|PCT|C|40|2|2|VL1.0.0");
    EXPECT_EQ(records[0].split('|').size(), 14);
    EXPECT_EQ(records[1], "1|56.25|0|0");
    EXPECT_EQ(records[2], "3=|50.00|1003|0") << "a guest without a number is 0";
    EXPECT_EQ(records[3], "3=|50.00|1005|123456");
    EXPECT_EQ(lists.withoutNumber, "Ann Smith\r\nBob Jones\r\nGus Guest\r\n");
    EXPECT_TRUE(text.endsWith("\r\n"));
    // Equal counts prove that no line feed stands without its carriage return.
    EXPECT_EQ(text.count("\r\n"), text.count('\n'));

    const std::pair<int, const char*> scoring[] = {{1, "IMPS"}, {2, "XIMPS"}, {99, ""}};
    for (const auto& [method, word] : scoring) {
        in.event.scoringMethod = method;
        // A plain split on commas finds the right field because the title's own comma has already
        // been replaced; index 8 is the scoring word, still in its quotes.
        const QStringList fields = BuildNzbResultFile(in, lists).split("\r\n").first().split(',');
        EXPECT_EQ(fields[8], '"' + QString::fromLatin1(word) + '"') << method;
    }
    // The method is still 99 from the last pass of the loop, so the score field stays empty while
    // the position and numbers are written.
    EXPECT_TRUE(BuildNzbResultFile(in, lists).contains("\r\n1,,0,0\r\n")) << "no scoring: no score";
}

TEST(NzbResultFile, TeamsGiveTheirNorthSouthPairsFirstAndAMissingPlayerNoLine) {
    ResultFileInput in = NewZealand(SwissTeams());
    in.names.erase(in.names.begin());  // North One
    PlayerLists lists;
    const QStringList lines = BuildNzbResultFile(in, lists).split("\r\n", Qt::SkipEmptyParts);
    // A header and seven of the eight pairs. North One is not in the register, so team 1's
    // North-South line is left out, while its East-West line, the second 2= with 22, remains.
    ASSERT_EQ(lines.size(), 8);
    EXPECT_TRUE(lines[0].contains(",\"Multiple Teams\",\"\",1,\"Dual\",\"VPS\",\"C\",40,"));
    EXPECT_TRUE(lines[0].contains(",2,\"VL")) << "Swiss teams are described as teams";
    EXPECT_EQ(lines.mid(1),
              QStringList({"1,30,100,100", "2=,18,100,100", "4,10,100,100", "1,30,100,100",
                           "2=,22,100,100", "2=,18,100,100", "4,10,100,100"}));
    EXPECT_EQ(lists.missing, "North One\r\n");
}

// A line is the number padded to seven digits and the award padded to six: 12345 and 150 give
// 0012345 and 000150. 999999 is the largest award that fits.
TEST(AbfAwardFile, LinesOfThirteenDigits) {
    EXPECT_EQ(AbfAwardLine(QStringLiteral("12345"), 150), "0012345000150");
    EXPECT_EQ(AbfAwardLine(QStringLiteral("1234567"), 999999), "1234567999999");
    // What the body's reader would take as another member or another award gives no line.
    EXPECT_EQ(AbfAwardLine(QStringLiteral("12345678"), 150), std::nullopt);
    EXPECT_EQ(AbfAwardLine(QStringLiteral("12 45"), 150), std::nullopt);
    EXPECT_EQ(AbfAwardLine(QStringLiteral("12345"), 1000000), std::nullopt);

    ResultFileInput in = TypedTeams();
    in.club.body = QStringLiteral("ABF");
    in.teams[0].Master_points = 150;  // team 2, first
    in.teams[1].Master_points = 75;
    PlayerLists lists;
    const QString first = QStringLiteral("0000100000150\r\n");
    const QString second = QStringLiteral("0000100000075\r\n");
    // Team 2 comes first in the list, and a pair gives two equal lines because the register rows
    // share the number 100.
    EXPECT_EQ(BuildAbfAwardFile(in, lists),
              first + first + second + second + first + first + second + second)
        << "North-South players of both teams, then East-West";

    in.names[4].EBU_no = QStringLiteral("12345678");  // North Two
    in.teams[1].Master_points = 1000000;
    // Three lines remain, for South, East and West Two. An award of 1000000 needs seven digits, so
    // team 1 gets no line and its four players are listed by name alone.
    EXPECT_EQ(BuildAbfAwardFile(in, lists), first + first + first);
    EXPECT_EQ(lists.withoutNumber,
              "North Two 12345678 - number longer than 7 digits, not written\r\n"
              "North One\r\nSouth One\r\nEast One\r\nWest One\r\n");
}

}  // namespace
