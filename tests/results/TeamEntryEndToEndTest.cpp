// Team events from the main window to the ranking: match scores typed into the team match scores
// window, and a Swiss event's matches made by the number of boards dialog and typed into the Swiss
// window, then Results.
#include "MainWindowFixture.h"

#include "core/AppContext.h"
#include "core/EventStore.h"
#include "core/GridHelpers.h"
#include "core/WindowChain.h"
#include "events/EventHooks.h"
#include "events/EventRegistration.h"
#include "events/frmEvent.h"
#include "events/frmScorer.h"
#include "platform/Grid.h"
#include "results/ResultsHooks.h"
#include "results/ResultsRegistration.h"
#include "results/frmResults.h"
#include "scoring/ScoreEntryRegistration.h"
#include "scoring/SwissEntry.h"
#include "scoring/frmSwissTeams.h"
#include "scoring/frmTeamScores.h"
#include "shell/ShellHooks.h"
#include "shell/frmVelloscribe.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <map>

namespace {

// One line of the ranking text that results() could read, kept in the order the list shows it. The
// place is not held, so the tests judge the order by index.
struct RankedTeam {
    int team = 0;
    double total = 0;
};

// Drives both kinds of team event through the real windows: enterScores() opens the entry window,
// typeCell() fills its grid key by key, and results() reads the ranking back from the text shown.
// Each expected total is worked out in the test from the scores it typed, not taken from the
// program.
class TeamEntryEndToEndTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        RegisterScoreEntryWindows();
    }
    // Returns null when the click leaves no visible window of type Form, so callers assert the
    // result before using its grid. An answer to a dialog that the click brings up has to be
    // queued before this call.
    template <typename Form>
    Form* enterScores(frmEvent* eventWindow) {
        eventWindow->findChild<QPushButton*>("cmdEnterScores")->click();
        Form* form = visibleWindow<Form>();
        EXPECT_NE(form, nullptr);
        if (form) {
            // Key presses need an active window and grid editors that are ready, so both are
            // waited for before any typing starts.
            form->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(form));
            EXPECT_TRUE(WaitForGridEditors(form));
        }
        return form;
    }
    // Results from the event window: the ranked teams as the ranking list shows them.
    std::vector<RankedTeam> results(frmEvent* eventWindow, const QString& shot) {
        eventWindow->findChild<QPushButton*>("cmdScoreAndDisplay")->click();
        frmResults* w = settledResults();
        if (!w) {
            // An empty list makes the caller's size assertion fail instead of a null window being
            // read.
            return {};
        }
        // Kept in a field so that later assertions can print the whole list when they fail.
        shownRanking = w->txtRanking->toPlainText();
        shoot(w, shot);
        std::vector<RankedTeam> ranked;
        // A ranked line starts with white space, may have an equals sign before its place, and has
        // an ampersand among its names. Headings and blank lines lack this shape and are skipped.
        // The first capture is the team number, not the place.
        static const QRegularExpression line(QStringLiteral(
            "^\\s+=?\\d+\\s+(\\d+)\\s+.*&.*\\s(-?\\d+(?:\\.\\d+)?)(?:\\s+\\d+)?\\s*$"));
        for (const QString& text : shownRanking.split(QLatin1Char('\n'))) {
            const auto m = line.match(text.trimmed().isEmpty() ? QString() : text);
            if (m.hasMatch()) {
                ranked.push_back({m.captured(1).toInt(), m.captured(2).toDouble()});
            }
        }
        return ranked;
    }
    // The assertion inside leaves only this helper, not the calling test, so a cell that fails to
    // open is reported and the test goes on.
    static void typeCell(Grid& g, int row, int col, const QString& text,
                         Qt::Key key = Qt::Key_Return) {
        // An editor still open on the previous cell is committed before the current row and column
        // move away from it.
        g.commitEditor();
        g.setRow(row);
        g.setCol(col);
        QTest::keyClick(&g, Qt::Key_Space);
        ASSERT_TRUE(g.isEditing()) << row << "," << col;
        // Selecting everything makes the typed text replace what the cell held.
        g.editor()->selectAll();
        // Typing an empty text sends no key at all, so clearing a cell takes an explicit Delete.
        if (text.isEmpty()) {
            QTest::keyClick(g.editor(), Qt::Key_Delete);
        }
        QTest::keyClicks(g.editor(), text);
        QTest::keyClick(g.editor(), key);
        // The grid may still be about to reopen an editor after the closing key; the next cell is
        // not touched until that has settled.
        EXPECT_TRUE(WaitFor([&g] { return !g.isReopenPending(); }));
    }

    QString shownRanking;
};

TEST_F(TeamEntryEndToEndTest, FourTeamsTypeTheirMatchesCrossCheckAndAreRankedByVps) {
    // Data_changed starts at 0, so the 1 found after the first exit must come from the typing.
    const qint64 event =
        teamsEvent("Teams", 4, {{"No_of_tables", 4}, {"Boards_per_round", 8}, {"Data_changed", 0}});
    for (int t = 1; t <= 4; ++t) {
        for (int u = 1; u <= 4; ++u) {
            setMatchScore(event, t, u, std::nullopt, 0);
        }
    }
    frmEvent* eventWindow = openEventThroughTheMainWindow(event);
    ASSERT_NE(eventWindow, nullptr);
    frmTeamScores* w = enterScores<frmTeamScores>(eventWindow);
    ASSERT_NE(w, nullptr);
    Grid& g = *w->fgTeamScores;
    // Team 1 beats everyone, team 2 beats 3 and 4, team 3 beats 4: each match typed from both
    // sides.
    const std::map<std::pair<int, int>, int> margins{{{1, 2}, 9}, {{1, 3}, 21}, {{1, 4}, 35},
                                                     {{2, 3}, 6}, {{2, 4}, 17}, {{3, 4}, 2}};
    // The cell at row t, column u is t's score against u, so the 9 of match 1 v 2 goes in at (1,
    // 2) and -9 at (2, 1).
    for (const auto& [match, imps] : margins) {
        typeCell(g, match.first, match.second, QString::number(imps));
        typeCell(g, match.second, match.first, QString::number(-imps));
    }
    // The answer is queued before the click, because the message appears while the click is still
    // being handled.
    ui.answerMessage(MsgResult::Ok, "All scores cross check OK!");
    w->cmdCrossCheck->click();
    // With 2 already at (3, 4), the two sides no longer cancel out, and both cells must turn red.
    typeCell(g, 4, 3, "2");  // should be -2
    ui.answerMessage(MsgResult::Ok, "Scores in red do not cross check.");
    w->cmdCrossCheck->click();
    // The colour is read from the current cell, so the row and column are set first.
    g.setRow(4);
    g.setCol(3);
    EXPECT_EQ(g.cellBackColor(), QColor(255, 0, 0));
    g.setRow(3);
    g.setCol(4);
    EXPECT_EQ(g.cellBackColor(), QColor(255, 0, 0));
    typeCell(g, 4, 3, "-2");
    typeCell(g, 4, 2, "");  // one side of a match left out
    ui.answerMessage(MsgResult::Ok, "1 score(s) missing");
    w->cmdExit->click();
    ASSERT_TRUE(eventWindow->isVisible());
    EXPECT_EQ(eventValue(event, "Data_changed").toInt(), 1);

    // A second opening shows what was stored: the corrected -2 and the cell left blank.
    w = enterScores<frmTeamScores>(eventWindow);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->fgTeamScores->textMatrix(4, 3), "-2");
    EXPECT_EQ(w->fgTeamScores->textMatrix(4, 2), "");
    typeCell(*w->fgTeamScores, 4, 2, "-17");
    w->cmdExit->click();
    ASSERT_TRUE(eventWindow->isVisible());

    const std::vector<RankedTeam> ranked = results(eventWindow, "results-teams-typed");
    ASSERT_EQ(ranked.size(), 4u) << shownRanking.toStdString();
    double sum = 0;
    for (size_t i = 0; i < ranked.size(); ++i) {
        EXPECT_EQ(ranked[i].team, int(i) + 1) << shownRanking.toStdString();
        sum += ranked[i].total;
        if (i > 0) {
            EXPECT_LT(ranked[i].total, ranked[i - 1].total);
        }
    }
    // Six matches, each sharing the 20 VPs of the scale between its two teams.
    EXPECT_DOUBLE_EQ(sum, 120.0) << shownRanking.toStdString();
    EXPECT_GT(ranked[0].total, 30.0);  // three wins, each worth more than half
    // Three losses, each worth less than half of 20, stay below 30.
    EXPECT_LT(ranked[3].total, 30.0);
    EXPECT_TRUE(ui.unexpected().isEmpty()) << ui.unexpected().join('|').toStdString();
}

TEST_F(TeamEntryEndToEndTest, ASwissEventOfEightTeamsOverThreeMatchesIsTypedAndRankedByTotalVps) {
    const qint64 event = teamsEvent("SwissT", 8, {{"No_of_tables", 8}, {"Data_changed", 0}});
    frmEvent* eventWindow = openEventThroughTheMainWindow(event);
    ASSERT_NE(eventWindow, nullptr);
    ui.answerDialog([](QDialog& d) {
        // Despite its name, this box takes the number of matches: the 3 comes back as the number
        // of rounds.
        d.findChild<QLineEdit*>("txtNoOfBoards")->setText("3");
        d.findChild<QLineEdit*>("txtBoardsPerRound")->setText("8");
        d.findChild<QPushButton*>("cmdOK")->click();
        return d.result();
    });
    frmSwissTeams* w = enterScores<frmSwissTeams>(eventWindow);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(GetNoOfRounds(event), 3);
    EXPECT_EQ(GetBoardsPerRound(event), 8);
    // One row for each team in each match: 8 times 3.
    EXPECT_EQ(DbScalar("select count(*) from tblSwissTeams where Event_key = ?", ScoreDb, {event})
                  ->toInt(),
              24);
    Grid& g = *w->fgSwissTeams;
    // Eight teams and a heading row, so team t sits on row t.
    EXPECT_EQ(g.rows(), 9);

    // The draw of each match and the VPs of the first-named team; each team's total is summed here.
    struct Match {
        int a, b, vpA;
    };
    const std::vector<std::vector<Match>> draws{
        {{1, 2, 15}, {3, 4, 10}, {5, 6, 4}, {7, 8, 12}},
        {{1, 3, 13}, {2, 4, 9}, {5, 7, 18}, {6, 8, 11}},
        {{1, 5, 16}, {2, 6, 14}, {3, 7, 7}, {4, 8, 10}},
    };
    std::map<int, int> totals;
    for (size_t m = 0; m < draws.size(); ++m) {
        ASSERT_EQ(SwissMatchShown(g), int(m) + 1);
        for (const Match& match : draws[m]) {
            typeCell(g, match.a, kSwTeamB, QString::number(match.b));
            // The opponent is mirrored on the other team's row.
            EXPECT_EQ(g.textMatrix(match.b, kSwTeamB), QString::number(match.a));
            typeCell(g, match.a, kSwVpA, QString::number(match.vpA));
            // The VPs left for the opponent fill its column.
            EXPECT_EQ(g.textMatrix(match.a, kSwVpB), QString::number(20 - match.vpA));
            // The other side is typed too, with the same split: 15 for team 1 leaves 5 for team 2.
            typeCell(g, match.b, kSwVpA, QString::number(20 - match.vpA));
            totals[match.a] += match.vpA;
            totals[match.b] += 20 - match.vpA;
        }
        // Page Up moves on to the next match, which the assertion at the top of the loop confirms;
        // after the last match there is none to move to.
        if (m + 1 < draws.size()) {
            QTest::keyClick(&g, Qt::Key_PageUp);
        }
    }
    w->cmdExit->click();
    ASSERT_TRUE(eventWindow->isVisible());

    const std::vector<RankedTeam> ranked = results(eventWindow, "results-swiss-eight-teams");
    ASSERT_EQ(ranked.size(), 8u) << shownRanking.toStdString();
    for (size_t i = 0; i < ranked.size(); ++i) {
        EXPECT_DOUBLE_EQ(ranked[i].total, totals[ranked[i].team]) << shownRanking.toStdString();
        // Equal neighbours are allowed here, since teams 7 and 8 both finish on 27 (12 + 2 + 13
        // and 8 + 9 + 10).
        if (i > 0) {
            EXPECT_LE(ranked[i].total, ranked[i - 1].total);
        }
    }
    EXPECT_EQ(ranked[0].team, 1);  // 15 + 13 + 16
    EXPECT_TRUE(ui.unexpected().isEmpty()) << ui.unexpected().join('|').toStdString();
}

}  // namespace
