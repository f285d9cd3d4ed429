// Suspicious scores judged against the board's field: a line far from every other result that a
// common typing slip explains is listed with that slip, and a sound outlier (a sacrifice, a slam
// gone down, a bad board) is not. Every score is worked out from the Laws, not by the program.
#include "../results/GameRules.h"
#include "core/ConstantTables.h"
#include "scoring/SuspiciousScores.h"

#include <gtest/gtest.h>

namespace {

// A result as the traveller holds it: a contract such as "3NT" or "4Sx", its declarer and the
// tricks taken, or (an empty contract) a score typed for N/S without one.
struct Played {
    const char* contract;
    const char* declarer;
    int tricks;
    int typedNs = 0;
};

TravellerRecord storedLine(int board, int pair, const Played& played) {
    TravellerRecord line;
    line.Board_no = board;
    line.Pair_NS = pair;
    line.Pair_EW = pair + 10;
    const QString contract = QLatin1String(played.contract);
    int ns = played.typedNs;
    if (!contract.isEmpty()) {
        line.Contract = contract;
        line.Declarer = QLatin1String(played.declarer);
        line.Result_tricks = played.tricks;
        const int level = contract.left(1).toInt();
        const int doubling = int(contract.count(QLatin1Char('x')));
        const QString strain = contract.mid(1, contract.size() - 1 - doubling);
        ns = LawsNsScore(board, level, strain, doubling, line.Declarer, played.tricks);
    }
    line.NS_score = std::max(ns, 0);
    line.EW_score = std::max(-ns, 0);
    return line;
}

// The board's lines, the field first and pairs numbered from 1.
TravellerRows boardOf(int board, const std::vector<Played>& lines) {
    TravellerRows rows;
    for (const Played& played : lines) {
        rows.push_back(storedLine(board, int(rows.size()) + 1, played));
    }
    return rows;
}

class SuspiciousSlipsTest : public ::testing::Test {
protected:
    void SetUp() override { BuildConstantTables(); }

    static std::vector<SuspiciousLine> find(const std::vector<TravellerRows>& boards) {
        return FindSuspiciousLines(boards, {}, BuildAttainableScores());
    }
};

TEST_F(SuspiciousSlipsTest, EachClassicSlipIsListedWithItsName) {
    const struct {
        const char* slip;
        int board;
        std::vector<Played> field;
        Played planted;
    } cases[] = {
        // 3NT by East made, "4" typed for nine: N/S +500 where the field has E/W +600/+630 or
        // N/S +100.
        {"Tricks look mirrored",
         7,
         {{"3NT", "E", 9}, {"3NT", "E", 10}, {"3NT", "W", 9}, {"3NT", "E", 8}},
         {"3NT", "E", 4}},
        {"Declarer looks swapped",
         5,
         {{"4H", "S", 10}, {"4H", "N", 10}, {"4H", "S", 11}, {"4H", "S", 9}},
         {"4H", "W", 10}},
        {"Level looks wrong",
         4,
         {{"4S", "N", 10}, {"4S", "S", 10}, {"4S", "N", 11}, {"4S", "N", 11}},
         {"5S", "N", 10}},
        {"Double looks dropped",
         2,
         {{"4Sx", "N", 7}, {"4Sx", "N", 7}, {"4Sx", "S", 7}, {"4Sx", "N", 7}},
         {"4S", "N", 7}},
        {"Score looks entered for the wrong side",
         3,
         {{"", "", 0, 420}, {"", "", 0, 450}, {"", "", 0, 420}},
         {"", "", 0, -420}},
        // Six spades made, typed at the other vulnerability's 1430.
        {"Score looks worked out at the wrong vulnerability",
         1,
         {{"", "", 0, 980}, {"", "", 0, 1010}, {"", "", 0, 980}},
         {"", "", 0, 1430}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slip);
        std::vector<Played> lines = c.field;
        lines.insert(lines.begin() + 1, c.planted);
        const std::vector<SuspiciousLine> found = find({boardOf(c.board, lines)});
        ASSERT_EQ(found.size(), 1u)
            << (found.empty() ? std::string() : found[0].why.join('/').toStdString());
        EXPECT_EQ(found[0].boardNo, c.board);
        EXPECT_EQ(found[0].pairNS, 2);
        EXPECT_EQ(found[0].pairEW, 12);
        const QString slip = QString::fromLatin1(c.slip) + QLatin1Char(':');
        EXPECT_EQ(found[0].why.filter(slip).size(), 1) << found[0].why.join('/').toStdString();
    }
}

TEST_F(SuspiciousSlipsTest, TheClassicSlipSaysWhatWasTypedAndWhatWouldFit) {
    const std::vector<SuspiciousLine> found = find({boardOf(
        7,
        {{"3NT", "E", 9}, {"3NT", "E", 4}, {"3NT", "E", 10}, {"3NT", "W", 9}, {"3NT", "E", 8}})});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].why,
              QStringList{QStringLiteral("Tricks look mirrored: 3NT by E taking 4 is 500 for N/S; "
                                         "taking 9 would fit the field")});
}

TEST_F(SuspiciousSlipsTest, ASoundEveningWithRealOutliersListsNothing) {
    const std::vector<TravellerRows> evening = {
        // East-West nobody vulnerable sacrifice in five diamonds doubled, two down, over the
        // field's vulnerable four spades.
        boardOf(5, {{"4S", "N", 10}, {"5Dx", "W", 9}, {"4S", "N", 10}, {"4S", "S", 11}}),
        // A slam bid and two down where the field made game.
        boardOf(3, {{"4S", "N", 10}, {"4S", "N", 10}, {"6S", "N", 10}, {"4S", "S", 11}}),
        // A part-score battle, every result close to another.
        boardOf(6, {{"2H", "E", 8}, {"3S", "N", 8}, {"2H", "W", 9}, {"3H", "E", 8}}),
        // A pair doubled going four down where others went one or two down undoubled.
        boardOf(9, {{"3NT", "N", 8}, {"3NT", "N", 7}, {"4Hx", "S", 6}, {"3NT", "S", 8}}),
        // Doubled and vulnerable, one table a trick further down than the rest.
        boardOf(2, {{"4Sx", "N", 7}, {"4Sx", "N", 7}, {"4Sx", "S", 6}, {"4Sx", "N", 7}}),
        // Typed scores only, one table a trick short of game.
        boardOf(11, {{"", "", 0, 420}, {"", "", 0, -50}, {"", "", 0, 420}, {"", "", 0, 450}}),
    };
    const std::vector<SuspiciousLine> found = find(evening);
    QStringList listed;
    for (const SuspiciousLine& line : found) {
        listed << QStringLiteral("board %1: %2").arg(line.boardNo).arg(line.why.join('/'));
    }
    EXPECT_TRUE(found.empty()) << listed.join('\n').toStdString();
}

}  // namespace
