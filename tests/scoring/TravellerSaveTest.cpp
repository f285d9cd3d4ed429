// Saving a board leaves stored exactly the lines its grid shows, whatever was retyped, cleared,
// added or deleted on it since it was shown.
#include "ScoringFixture.h"

#include "core/AppContext.h"
#include "core/GridHelpers.h"
#include "platform/UiScript.h"
#include "scoring/MessagePlacement.h"
#include "scoring/TravellerEntry.h"
#include "scoring/TravellerGrid.h"
#include "scoring/TravellerSave.h"
#include "platform/Ui.h"

#include <QMessageBox>
#include <QTest>
#include <map>
#include <random>
#include <tuple>

namespace {

using Pairing = std::pair<int, int>;
// N/S score, E/W score and artificial-score code of a line.
using Scores = std::tuple<int, int, QString>;

// Holds one board in a grid with no window around it. Tests edit it through type() and renumber(),
// write it with save(), then compare storedLines(), read from the database, with shownLines(),
// read from the grid.
class TravellerSaveTest : public ScoringFixture {
protected:
    void SetUp() override
    {
        ScoringFixture::SetUp();
        use(seedMitchell());
    }

    // The event key lives in three places, the fixture, the global and the entry state, and all
    // three must agree before a board is loaded. Board 1 is then shown.
    void use(qint64 eventKey)
    {
        e = eventKey;
        gCurrentEventKey = e;
        state.eventKey = e;
        show(1);
    }

    void show(int board)
    {
        // Loading replaces whatever the grid held, so edits that were not saved are lost. The flag
        // is cleared with it, so that edits to this board do not start with the mark left by
        // earlier ones.
        LoadTravellerGrid(grid, e, board, QStringLiteral("Pair_NS"), true);
        state.dataChangedWritten = false;
    }
    void type(int row, int col, const QString& text) { ProcessTrText(grid, row, col, text, state); }
    // The two cells are separate edits, so between them the row shows the new N/S pair against the
    // old E/W pair.
    void renumber(int row, Pairing p)
    {
        type(row, kTrNS, QString::number(p.first));
        type(row, kTrEW, QString::number(p.second));
    }
    // A cell without a number reads as 0, so a blank row gives 0 v 0.
    Pairing pairingOf(int row) const
    {
        return {grid.textMatrix(row, kTrNS).toInt(), grid.textMatrix(row, kTrEW).toInt()};
    }
    // What the save of the window does once the checks have passed.
    void save()
    {
        // Scores the grid before it is written. The assertion below ends only this helper when it
        // fails; the calling test carries on.
        ScoreTravellerGrid(grid, e);
        QString failure;
        ASSERT_TRUE(WriteTravellerBoard(grid, e, &failure)) << failure.toStdString();
    }

    // Keyed by pairing, so the order of the rows plays no part in a comparison. A null score reads
    // as 0 and a null Average as an empty string.
    std::map<Pairing, Scores> storedLines(int board) const
    {
        std::map<Pairing, Scores> lines;
        auto q = DbSelect(QStringLiteral("select Pair_NS, Pair_EW, NS_score, EW_score, Average from "
                                         "tblTravellers where Event_key = ? and Board_no = ?"),
                          ScoreDb, {e, board});
        while (q && q->next()) {
            lines[{q->value(0).toInt(), q->value(1).toInt()}] = {
                q->value(2).toInt(), q->value(3).toInt(), q->value(4).toString()};
        }
        return lines;
    }
    // Uses the same key and value types as storedLines(), so the two maps compare directly. The
    // lines come from GridToTravellerRows rather than from raw cell text.
    std::map<Pairing, Scores> shownLines() const
    {
        std::map<Pairing, Scores> lines;
        for (const GridLine& l : GridToTravellerRows(grid)) {
            lines[{l.record.Pair_NS, l.record.Pair_EW}] = {l.record.NS_score, l.record.EW_score,
                                                           l.record.Average};
        }
        return lines;
    }

    qint64 e = 0;
    Grid grid;
    TravellerEntryState state;
};

TEST_F(TravellerSaveTest, LinesRetypedInEachOthersRowsKeepEveryLine)
{
    // Row i is retyped with the pairing of row moved[i]: two rows swapped, three rotated.
    const std::vector<std::vector<int>> cases = {{2, 1}, {2, 3, 1}, {3, 1, 2}};
    // With {2, 3, 1}, row 1 takes the pairing of row 2, row 2 that of row 3 and row 3 that of row
    // 1.
    for (const auto& moved : cases) {
        use(seedMitchell());
        for (int row = 1; row <= int(moved.size()); ++row) {
            // Gives the rows 410, 420 and 430, so that each line can be recognised after its
            // pairing has moved.
            type(row, kTrNSScore, QString::number(400 + 10 * row));
        }
        // Saved and loaded again, so the retyping below starts from lines that are already stored
        // with these scores.
        save();
        show(1);
        // All pairings are read before the first is retyped. Read one by one in the {2, 1} case,
        // row 2 would find its own pairing already in row 1 and the swap would be lost.
        std::vector<Pairing> before;
        for (int row = 1; row <= int(moved.size()); ++row) {
            before.push_back(pairingOf(row));
        }
        for (int row = 1; row <= int(moved.size()); ++row) {
            renumber(row, before[moved[row - 1] - 1]);
        }
        save();

        const auto stored = storedLines(1);
        // A line that overwrote another during the save would leave fewer than seven.
        EXPECT_EQ(stored.size(), 7u);
        for (int row = 1; row <= int(moved.size()); ++row) {
            const Pairing p = before[moved[row - 1] - 1];
            ASSERT_TRUE(stored.count(p)) << p.first << " v " << p.second;
            // The score belongs to the row, not to the pairing: after the swap, the pairing first
            // seen in row 2 must be stored with the 410 of row 1.
            EXPECT_EQ(std::get<0>(stored.at(p)), 400 + 10 * row) << p.first << " v " << p.second;
        }
        EXPECT_EQ(stored, shownLines());
    }
}

// The board is seeded once, so each sequence edits what the one before it saved, and lines added
// or deleted carry over.
TEST_F(TravellerSaveTest, RandomEditsThenASaveLeaveStoredWhatTheGridShows)
{
    // The fixed seed makes a failing sequence come up again on the next run. The distribution is
    // the standard library's own, so another library may draw other edits.
    std::mt19937 random(20261215);
    // Draws from 0 to n - 1. n must be at least 1, which is why callers rule out empty lists
    // first.
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    const QStringList scores = {QStringLiteral("420"), QStringLiteral("-50"),
                                QStringLiteral("0"),   QStringLiteral("A+"),
                                QStringLiteral("60%"), QStringLiteral("1430"),
                                QStringLiteral("")};
    auto filledRows = [&] {
        std::vector<int> rows;
        for (int row = 1; row < grid.rows(); ++row) {
            if (!IsTravellerRowEmpty(grid, row)) {
                rows.push_back(row);
            }
        }
        return rows;
    };
    // A pairing no filled row uses in either direction, so that the board stays valid.
    auto freePairing = [&]() -> std::optional<Pairing> {
        // The two sides are checked apart: pair 3 sitting N/S on one line is still free to sit E/W
        // on another.
        std::vector<int> ns;
        std::vector<int> ew;
        for (int pair = 1; pair <= 7; ++pair) {
            bool nsUsed = false;
            bool ewUsed = false;
            for (const int row : filledRows()) {
                nsUsed = nsUsed || pairingOf(row).first == pair;
                ewUsed = ewUsed || pairingOf(row).second == pair;
            }
            if (!nsUsed) {
                ns.push_back(pair);
            }
            if (!ewUsed) {
                ew.push_back(pair);
            }
        }
        // With all seven numbers taken on a side there is nothing to offer, and the edits that
        // need a free pairing do nothing.
        if (ns.empty() || ew.empty()) {
            return std::nullopt;
        }
        return Pairing{ns[pick(int(ns.size()))], ew[pick(int(ew.size()))]};
    };

    for (int sequence = 0; sequence < 1000; ++sequence) {
        show(1);
        const int edits = 1 + pick(5);
        for (int edit = 0; edit < edits; ++edit) {
            const std::vector<int> rows = filledRows();
            // Row 0 is the heading, so it can stand for "no filled row" in the cases below.
            const int row = rows.empty() ? 0 : rows[pick(int(rows.size()))];
            switch (pick(6)) {
            case 0:  // two rows' pairings retyped in each other's rows
                if (rows.size() >= 2) {
                    // The same row may be drawn twice; its own pairing is then typed back into it.
                    const int other = rows[pick(int(rows.size()))];
                    const Pairing a = pairingOf(row);
                    const Pairing b = pairingOf(other);
                    // Both rows show the same pairing until the second is retyped, so the
                    // duplicate exists only between edits.
                    renumber(row, b);
                    renumber(other, a);
                }
                break;
            case 1:  // a row retyped with a pairing no row shows
                if (const auto p = freePairing(); p && row > 0) {
                    renumber(row, *p);
                }
                break;
            case 2:  // a score cleared
                if (row > 0) {
                    type(row, kTrNSScore, QString());
                }
                break;
            case 3:  // a score changed
                if (row > 0) {
                    type(row, pick(2) ? kTrNSScore : kTrEWScore, scores[pick(int(scores.size()))]);
                }
                break;
            case 4:  // a line added in the first blank row, or below the last
                if (const auto p = freePairing()) {
                    int blank = 1;
                    while (blank < grid.rows() && !IsTravellerRowEmpty(grid, blank)) {
                        ++blank;
                    }
                    // If rows() was 8 and rows 1 to 7 are filled, blank stops at 8, which is the
                    // index of the row appended here. It gets no stored key because no stored line
                    // stands behind it.
                    if (blank == grid.rows()) {
                        grid.setRow(grid.rows() - 1);
                        AddGridRow(grid, kTrStatus);
                        SetRowStoredKey(grid, blank, std::nullopt);
                    }
                    renumber(blank, *p);
                    type(blank, kTrNSScore, scores[pick(int(scores.size()))]);
                }
                break;
            default:  // a row deleted
                if (row > 0) {
                    // The answer must be waiting before the call, because the question is asked
                    // while the deletion runs.
                    ui.answerMessage(MsgResult::Yes, QStringLiteral("Delete this row?"));
                    DeleteTravellerRows(grid, e, row, row);
                }
                break;
            }
        }
        int errorRow = 0;
        // The edits are chosen to leave a valid board, so the save is reached only after the same
        // kind of check that precedes it in the window.
        ASSERT_TRUE(TravellerValid(grid, e, errorRow, true)) << sequence;
        save();
        // Stops at the first difference, since later sequences would start from a board that is
        // already wrong.
        ASSERT_EQ(storedLines(1), shownLines()) << "sequence " << sequence;
    }
}

TEST_F(TravellerSaveTest, ANewLineNobodyPlacedIsStoredAtItsPlaceOnTheTraveller)
{
    const qint64 plain = seedEvent({{QStringLiteral("No_of_boards"), 2}});
    use(plain);
    // The pairs come in no numerical order, so the expected places can follow only from the order
    // of the rows. A row is appended only when the last one is filled.
    for (const auto& [ns, ew] : {Pairing{4, 6}, Pairing{2, 5}, Pairing{7, 1}}) {
        const int row = grid.rows() - 1;
        if (!IsTravellerRowEmpty(grid, row)) {
            grid.setRow(row);
            AddGridRow(grid, kTrStatus);
        }
        renumber(grid.rows() - 1, {ns, ew});
        type(grid.rows() - 1, kTrNSScore, QStringLiteral("140"));
    }
    save();
    // 2 v 5 is typed second, so both its table and its round must be 2.
    for (const auto& [ns, ew, place] : {std::tuple{4, 6, 1}, std::tuple{2, 5, 2}, std::tuple{7, 1, 3}}) {
        EXPECT_EQ(lineValue(plain, 1, ns, ew, QStringLiteral("Table_no")).toInt(), place);
        EXPECT_EQ(lineValue(plain, 1, ns, ew, QStringLiteral("Round_no")).toInt(), place);
    }
}

TEST(MessagePlacementTest, AQuestionIsKeptClearOfTheRowItIsAbout)
{
    const QRect screen(0, 0, 1024, 768);
    const QSize box(300, 150);
    struct Case {
        QPoint at;
        QRect row;
        QPoint expected;
    };
    // The box is 150 high. In the second case it would span 309 to 458 over a row at 350 to 369,
    // so it goes to 350 + 20 + 8 = 378. In the third, below would be 668 and end past 768, so it
    // goes to 640 - 150 - 8 = 482.
    const Case cases[] = {
        {{362, 309}, {100, 100, 600, 20}, {362, 309}},  // already clear
        {{362, 309}, {100, 350, 600, 20}, {362, 378}},  // covered: just below the row
        {{362, 560}, {100, 640, 600, 20}, {362, 482}},  // no room below: just above
    };
    for (const Case& c : cases) {
        const QPoint placed = PlaceClearOf(box, c.at, c.row, screen);
        EXPECT_EQ(placed, c.expected) << c.row.y();
        EXPECT_FALSE(QRect(placed, box).intersects(c.row)) << c.row.y();
    }

    // A box the Ui layer shows while the placement lives keeps off the row, across its window.
    UiScript script;
    QWidget window;
    window.setGeometry(100, 100, 660, 480);
    window.show();
    const QRect row(window.geometry().left(), window.geometry().center().y() - 10,
                    window.width(), 20);
    const MessagesClearOf clear(row);
    QRect shown;
    // The box is measured while it is open, and shown first so that its frame has a real position.
    // The checks wait until MsgBox has returned.
    script.inspectMessage([&shown](QMessageBox& question) {
        question.show();
        shown = question.frameGeometry();
        return MsgResult::No;
    });
    MsgBox(QStringLiteral("Invalid/Duplicate pair numbers on the line of N-S 3 and E-W 4... Click "
                          "Yes to correct."),
           MsgStyle::YesNo | MsgStyle::Exclamation, QStringLiteral("Traveller Pairs Invalid"));
    EXPECT_FALSE(shown.intersects(row)) << shown.y();
    // The box may move up or down but stays centred across the window; one pixel allows for
    // halving odd and even widths.
    EXPECT_LE(std::abs(shown.center().x() - window.frameGeometry().center().x()), 1);
}

}  // namespace
