/*
 * Tests the cell checks, the typing rules and the conversions of a movement matrix against small
 * matrices written by hand. Matrix() turns one string per round into a MatrixTexts, which goes to
 * CheckMatrixCells for the first fault, or to GetMatrixFromTexts and back for the round trip.
 * Typed cells and proposed next values are tested on plain strings without a matrix. No database
 * or window is involved, so the tests share no state.
 */
#include "movements/MatrixChecks.h"

#include <gtest/gtest.h>

namespace {
// One round per string: each table as "NS SET EW", tables separated by "|"; "_" is an empty cell.
MatrixTexts Matrix(const std::vector<QString>& rounds)
{
    // The first round fixes the number of tables, so each later round must list at least as many,
    // or cells[t - 1] runs past the end.
    const int tables = int(rounds.front().split(QLatin1Char('|')).size());
    MatrixTexts m(int(rounds.size()), tables);
    for (int r = 1; r <= m.rounds; ++r) {
        const QStringList cells = rounds[size_t(r - 1)].split(QLatin1Char('|'));
        for (int t = 1; t <= tables; ++t) {
            // split keeps empty parts, so two spaces in a row would shift the set and the E/W
            // number by one; an empty cell therefore needs its "_".
            const QStringList parts = cells[t - 1].trimmed().split(QLatin1Char(' '));
            for (int k = 0; k < 3; ++k) {
                // Columns count from 1, three to a table: table 2 fills columns 4, 5 and 6 with
                // N/S, set and E/W.
                m.set(r, 3 * t - 2 + k, parts[k] == QLatin1String("_") ? QString() : parts[k]);
            }
        }
    }
    return m;
}
}  // namespace

TEST(MatrixChecksTest, FaultsAreFoundInOrderAtTheirCell)
{
    struct Case {
        const char* name;
        std::vector<QString> rounds;
        bool oneWinner;
        int round, col;  // round 0: passes
        const char* reason;
    };
    // A duplicate is reported at the later of the two cells: N/S pair 3 comes back at table 4,
    // column 3 * 4 - 2 = 10. A replayed set is reported at the set cell, column 2 for table 1.
    // Missing data goes before duplicates: "1 A 1|1 _ 2" has a duplicate in column 3 already, yet
    // the fault is the gap, given at column 4 where its table starts.
    const std::vector<Case> cases = {
        {"same number both ways, two winners", {"1 A 1|2 B 2"}, false, 0, 0, ""},
        {"same number both ways, one winner", {"1 A 1|2 B 3"}, true, 1, 3, "Duplicate pair number"},
        {"NS twice in a round", {"3 A 1|4 B 2|5 C 6|3 D 7"}, false, 1, 10, "Duplicate pair number"},
        {"NS twice in a round, one winner", {"3 A 1|4 B 2|5 C 6|3 D 7"}, true, 1, 10, "Duplicate pair number"},
        {"07 equals 7", {"7 A 1|07 B 2"}, false, 1, 4, "Duplicate pair number"},
        {"set again for NS 2", {"2 B 1|3 A 4", "3 C 5|2 D 6", "2 B 7|8 C 9"}, false, 3, 2,
         "Board played already by the same pair"},
        {"set again, pair 2 now EW, one winner", {"2 B 1|3 A 4", "3 C 5|6 D 10", "7 B 2|8 C 9"}, true, 3, 2,
         "Board played already by the same pair"},
        {"same pair EW and NS on a set, two winners", {"2 B 1|3 A 4", "3 C 5|6 D 10", "7 B 2|8 C 9"}, false, 0, 0, ""},
        {"boards shared in one round", {"1 B 2|3 B 4"}, true, 0, 0, ""},
        {"missing set before a duplicate", {"1 A 1|1 _ 2"}, true, 1, 4, "Data missing around here"},
        {"zero takes part", {"0 A 1|0 B 2"}, false, 1, 4, "Duplicate pair number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto fault = CheckMatrixCells(Matrix(c.rounds), c.oneWinner);
        if (c.round == 0) {
            // The streamed text is evaluated only when the expectation fails, and then a fault
            // exists to read the reason from.
            EXPECT_FALSE(fault.has_value()) << fault->reason.toStdString();
            continue;
        }
        // ASSERT leaves the test at once, since the lines below dereference the fault.
        ASSERT_TRUE(fault.has_value());
        EXPECT_EQ(fault->round, c.round);
        EXPECT_EQ(fault->col, c.col);
        EXPECT_EQ(fault->reason, QString::fromLatin1(c.reason));
    }
}

// The last two arguments of MatrixCellText are the largest pair and the number of sets: 7 fails
// against 6 and passes against 7, and "d" fails with three sets, A to C.
TEST(MatrixChecksTest, TypedCellsAndProposals)
{
    EXPECT_EQ(MatrixCellText("NSCol", "0", 6, 3), QStringLiteral("0"));
    EXPECT_EQ(MatrixCellText("NSCol", "x", 6, 3), QString());
    EXPECT_EQ(MatrixCellText("EWCol", "7", 6, 3), QString());
    EXPECT_EQ(MatrixCellText("EWCol", "7", 7, 3), QStringLiteral("7"));
    EXPECT_EQ(MatrixCellText("Set", "b", 6, 3), QStringLiteral("B"));
    EXPECT_EQ(MatrixCellText("Set", "ab", 6, 3), QStringLiteral("A"));
    EXPECT_EQ(MatrixCellText("Set", "d", 6, 3), QString());
    // a maximum that is no number cannot judge a pair, and must not end the program
    EXPECT_FALSE(MatrixCellText("NSCol", "3", std::nullopt, 3).has_value());

    // The third argument is the text already in the next cell. Anything but blanks there stops the
    // proposal, and a value at its maximum wraps round: 6 goes to 1, and E of five sets goes to A.
    EXPECT_EQ(GetNextCellValue("NSCol", "3", "", 6, 5), QStringLiteral("4"));
    EXPECT_EQ(GetNextCellValue("NSCol", "3", "5", 6, 5), QString());
    EXPECT_EQ(GetNextCellValue("NSCol", "6", " ", 6, 5), QStringLiteral("1"));
    EXPECT_EQ(GetNextCellValue("Set", "E", "", 6, 5), QStringLiteral("A"));
    EXPECT_EQ(GetNextCellValue("Set", "B", "", 6, 5), QStringLiteral("C"));
    EXPECT_EQ(GetNextCellValue("Set", "", "", 6, 5), QString());

    EXPECT_EQ(GetMatrixColKind(1), QStringLiteral("NSCol"));
    EXPECT_EQ(GetMatrixColKind(5), QStringLiteral("Set"));
    EXPECT_EQ(GetMatrixColKind(6), QStringLiteral("EWCol"));
}

TEST(MatrixChecksTest, TextsAndArrayRoundTrip)
{
    // Round 2, table 1 holds "4 C 1", so its set letter C must become number 3 in the array and
    // turn back into C.
    const MatrixTexts texts = Matrix({"1 A 2|3 B 4", "4 C 1|2 A 3"});
    const MovementArray array = GetMatrixFromTexts(texts);
    EXPECT_EQ(array.at(2, 1).Pair_NS, 4);
    EXPECT_EQ(array.at(2, 1).Set_no, 3);
    EXPECT_EQ(array.at(2, 2).Pair_EW, 3);
    EXPECT_EQ(MatrixTextsFromArray(array).cells, texts.cells);
}
