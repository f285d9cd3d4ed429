// The Swiss teams match grid and its saving: what a typed opponent or VP does to the other rows,
// the team-number checks, one transaction per match, and the window from Enter Scores to Exit.
#include "TeamEntryFixture.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "scoring/SwissEntry.h"
#include "scoring/SwissSave.h"
#include "scoring/frmSwissTeams.h"
#include "support/CorrectionLines.h"
#include "support/UrlCatcher.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <tuple>

namespace {

using Row = std::tuple<int, int, int, int, double, double>;  // Team1, Team2, VPs, VPs, W/D, W/D

class SwissTeamsTest : public TeamEntryFixture {
protected:
    // A Swiss event of n teams and m matches with its blank rows.
    qint64 swissEvent(int teams, int matches, const ColumnValues& extra = {}) {
        ColumnValues values{{QStringLiteral("No_of_rounds"), matches},
                            {QStringLiteral("Boards_per_round"), 6}};
        values.insert(values.end(), extra.begin(), extra.end());
        const qint64 e = seedTeamsEvent(QStringLiteral("SwissT"), teams, values);
        EXPECT_TRUE(InsertSwissRounds(e, matches, teams));
        gCurrentEventKey = e;
        return e;
    }
    void pair(qint64 e, int match, int a, int b) {
        for (const auto& [x, y] : {std::pair{a, b}, std::pair{b, a}}) {
            ASSERT_TRUE(ExecuteCommand(
                QStringLiteral("update tblSwissTeams set Team2_no = ? where Event_key = ? and "
                               "Round_no = ? and Team1_no = ?"),
                ScoreDb, true, {y, e, match, x}));
        }
    }
    std::vector<Row> stored(qint64 e, int match) const {
        std::vector<Row> rows;
        auto q =
            DbSelect(QStringLiteral(
                         "select Team1_no,Team2_no,Team1_score,Team2_score,Wins_draws1,Wins_draws2 "
                         "from tblSwissTeams where Event_key = ? and Round_no = ? "
                         "order by Team1_no, Team2_no"),
                     ScoreDb, {e, match});
        while (q && q->next()) {
            rows.emplace_back(q->value(0).toInt(), q->value(1).toInt(), q->value(2).toInt(),
                              q->value(3).toInt(), q->value(4).toDouble(), q->value(5).toDouble());
        }
        return rows;
    }
    // The Swiss window on the first of two matches of four teams, paired 1 v 2 and 3 v 4.
    frmSwissTeams* openFourTeamsPaired(qint64& e) {
        e = swissEvent(4, 2);
        pair(e, 1, 1, 2);
        pair(e, 1, 3, 4);
        return enterScores<frmSwissTeams>(e);
    }
    // What the grid does with a typed cell: the commit, then the cell takes the text.
    static void commit(Grid& g, const SwissContext& ctx, int row, int col, const QString& typed) {
        QString text = typed;
        CommitSwissCell(g, ctx, row, col, text);
        g.setTextMatrix(row, col, text);
    }
    static QStringList rowTexts(const Grid& g, int row) {
        QStringList texts;
        for (int c = kSwTeamA; c <= kSwStatus; ++c) {
            texts << g.textMatrix(row, c);
        }
        return texts;
    }
    Grid grid;
};

TEST_F(SwissTeamsTest, VpsTypedForOneTeamLeaveTheOpponentTheRestOfTheMatchTotal) {
    const qint64 e = swissEvent(4, 1);
    pair(e, 1, 1, 2);
    pair(e, 1, 3, 4);
    LoadSwissGrid(grid, e, 1);
    const SwissContext ctx = GetSwissContext(e);
    ASSERT_EQ(ctx.total, 20);
    commit(grid, ctx, 1, kSwVpA, QStringLiteral("12"));
    EXPECT_EQ(grid.textMatrix(1, kSwVpB), QStringLiteral("8"));
    commit(grid, ctx, 3, kSwVpA, QStringLiteral("10"));
    SetSwissWinsDraws(grid, ctx.total);
    EXPECT_EQ(rowTexts(grid, 1), QStringList({"1", "2", "12", "8", "1", "0", "1"}));
    EXPECT_EQ(rowTexts(grid, 3), QStringList({"3", "4", "10", "10", "0.5", "0.5", "1"}));
    EXPECT_EQ(rowTexts(grid, 2),
              QStringList({"2", "1", "", "", "", "", "0"}));  // typed in its own row

    // Above the total: both VPs and the wins/draws go, and the row is stored without them.
    commit(grid, ctx, 1, kSwVpB, QStringLiteral("21"));
    EXPECT_EQ(rowTexts(grid, 1), QStringList({"1", "2", "", "", "", "", "1"}));
    // Not a number: the VPs go, the row is not marked.
    commit(grid, ctx, 4, kSwVpA, QStringLiteral("x"));
    EXPECT_EQ(rowTexts(grid, 4), QStringList({"4", "3", "", "", "", "", "0"}));

    // VPs typed before the opponent stay in their own row: the rows without an opponent are not
    // each other's opponents.
    grid.setTextMatrix(2, kSwTeamB, QString());
    grid.setTextMatrix(4, kSwTeamB, QString());
    commit(grid, ctx, 2, kSwVpA, QStringLiteral("9"));
    EXPECT_EQ(rowTexts(grid, 2), QStringList({"2", "", "9", "11", "", "", "1"}));
    EXPECT_EQ(rowTexts(grid, 4), QStringList({"4", "", "", "", "", "", "0"}));

    // The 30-point scale: 15 is half of it.
    const qint64 irl = swissEvent(2, 1, {{QStringLiteral("Event_vpscale"), 5}});
    pair(irl, 1, 1, 2);
    LoadSwissGrid(grid, irl, 1);
    const SwissContext thirty = GetSwissContext(irl);
    ASSERT_EQ(thirty.total, 30);
    commit(grid, thirty, 1, kSwVpA, QStringLiteral("15"));
    SetSwissWinsDraws(grid, thirty.total);
    EXPECT_EQ(rowTexts(grid, 1), QStringList({"1", "2", "15", "15", "0.5", "0.5", "1"}));
}

TEST_F(SwissTeamsTest, InAnOddFieldTheOtherVpsAndTheOpponentsAlreadyTypedStay) {
    const qint64 e = swissEvent(5, 1);
    pair(e, 1, 1, 2);
    pair(e, 1, 3, 5);
    LoadSwissGrid(grid, e, 1);
    const SwissContext ctx = GetSwissContext(e);
    grid.setTextMatrix(1, kSwVpB, QStringLiteral("9"));
    commit(grid, ctx, 1, kSwVpA, QStringLiteral("12"));
    EXPECT_EQ(grid.textMatrix(1, kSwVpB), QStringLiteral("9"));
    commit(grid, ctx, 2, kSwVpA, QStringLiteral("12"));
    EXPECT_EQ(grid.textMatrix(2, kSwVpB), QStringLiteral("8"));

    // Team 4 is given team 3, who plays 5: team 3 keeps its opponent.
    commit(grid, ctx, 4, kSwTeamB, QStringLiteral("3"));
    EXPECT_EQ(grid.textMatrix(4, kSwTeamB), QStringLiteral("3"));
    EXPECT_EQ(rowTexts(grid, 3), QStringList({"3", "5", "", "", "", "", "0"}));
}

TEST_F(SwissTeamsTest, AnOpponentTypedInAnEvenFieldKeepsEveryTeamWithOneOpponent) {
    const qint64 e = swissEvent(4, 1);
    pair(e, 1, 1, 2);
    pair(e, 1, 3, 4);
    const auto before = stored(e, 1);
    LoadSwissGrid(grid, e, 1);
    const SwissContext ctx = GetSwissContext(e);
    commit(grid, ctx, 1, kSwTeamB, QStringLiteral("03"));
    for (int r = 1; r <= 4; ++r) {
        EXPECT_EQ(grid.textMatrix(r, kSwStatus), QStringLiteral("I")) << r;
    }
    // Every team has one opponent, and each pairing is seen from both sides.
    for (int r = 1; r <= 4; ++r) {
        const int b = grid.textMatrix(r, kSwTeamB).toInt();
        EXPECT_EQ(grid.textMatrix(b, kSwTeamB).toInt(), r);
    }
    EXPECT_EQ(grid.textMatrix(1, kSwTeamB), QStringLiteral("3"));
    EXPECT_EQ(grid.textMatrix(2, kSwTeamB), QStringLiteral("4"));
    // Nothing is deleted while typing: the stored match changes only when it is saved.
    EXPECT_EQ(stored(e, 1), before);
    EXPECT_EQ(eventValue(e, QStringLiteral("Data_changed")).toInt(), 1);
    QString failure;
    ASSERT_TRUE(WriteSwissMatch(grid, e, 1, 4, &failure)) << failure.toStdString();
    EXPECT_EQ(stored(e, 1), (std::vector<Row>{{1, 3, -1, -1, -1, -1},
                                              {2, 4, -1, -1, -1, -1},
                                              {3, 1, -1, -1, -1, -1},
                                              {4, 2, -1, -1, -1, -1}}));
}

TEST_F(SwissTeamsTest, TeamNumbersAreCheckedBeforeAMatchIsSaved) {
    const qint64 e = swissEvent(8, 1);
    for (const auto& [a, b] : {std::pair{1, 2}, {3, 4}, {5, 6}, {7, 8}}) {
        pair(e, 1, a, b);
    }
    LoadSwissGrid(grid, e, 1);
    int errorRow = 0;
    EXPECT_TRUE(SwissValid(grid, e, 0, errorRow));
    struct Case {
        int row;
        const char* teamB;
        int errorRow;
    };
    // A row without an opponent, an unknown team, team 0, a repeated opponent in an even field, a
    // team against itself.
    const Case cases[] = {{3, "", 3}, {2, "9", 2}, {2, "0", 2}, {6, "1", 6}, {4, "4", 4}};
    for (const Case& c : cases) {
        LoadSwissGrid(grid, e, 1);
        grid.setTextMatrix(c.row, kSwTeamB, QLatin1String(c.teamB));
        EXPECT_FALSE(SwissValid(grid, e, 0, errorRow)) << c.teamB;
        EXPECT_EQ(errorRow, c.errorRow) << c.teamB;
    }
    LoadSwissGrid(grid, e, 1);
    grid.setTextMatrix(3, kSwTeamB, QString());
    UrlCatcher help;
    ui.pressHelp();
    ui.answerMessage(MsgResult::Yes,
                     QStringLiteral("Invalid/Duplicate team numbers on the line of team 3 and team "
                                    "(blank)... Click Yes to correct."));
    EXPECT_FALSE(IsSwissValid(grid, e, 0));
    EXPECT_EQ(ui.shown().back().title, QStringLiteral("Team Numbers Invalid"));
    EXPECT_TRUE(ui.shown().back().helpButton);
    EXPECT_EQ(help.helpPages(), QStringList{QStringLiteral("typing-scores.html#context-1150")});
    ui.answerMessage(MsgResult::No);
    EXPECT_TRUE(IsSwissValid(grid, e, 0));

    // Seven teams: several rows may name the same opponent.
    const qint64 odd = swissEvent(7, 1);
    for (const auto& [a, b] : {std::pair{1, 2}, {3, 4}, {5, 6}}) {
        pair(odd, 1, a, b);
    }
    pair(odd, 1, 7, 5);
    ASSERT_TRUE(ExecuteCommand(
        QStringLiteral(
            "update tblSwissTeams set Team2_no = 7 where Event_key = ? and Team1_no = 5"),
        ScoreDb, true, {odd}));
    LoadSwissGrid(grid, odd, 1);
    grid.setTextMatrix(7, kSwTeamB, QStringLiteral("6"));
    EXPECT_TRUE(SwissValid(grid, odd, 0, errorRow));
    EXPECT_TRUE(ui.unexpected().isEmpty()) << ui.unexpected().join('|').toStdString();
}

TEST_F(SwissTeamsTest, AMatchIsSavedWholeOrNotAtAll) {
    const qint64 e = swissEvent(4, 1);
    pair(e, 1, 1, 2);
    pair(e, 1, 3, 4);
    ASSERT_TRUE(
        ExecuteCommand(QStringLiteral("update tblEvent set Data_changed = 0 where Event_Key = ?"),
                       ScoreDb, true, {e}));
    // No changed row: nothing written, the event not marked.
    LoadSwissGrid(grid, e, 1);
    QString failure;
    ASSERT_TRUE(WriteSwissMatch(grid, e, 1, 4, &failure));
    EXPECT_EQ(eventValue(e, QStringLiteral("Data_changed")).toInt(), 0);

    const SwissContext ctx = GetSwissContext(e);
    commit(grid, ctx, 1, kSwVpA, QStringLiteral("14"));
    commit(grid, ctx, 2, kSwVpA, QStringLiteral("6"));
    commit(grid, ctx, 3, kSwTeamB, QStringLiteral("1"));  // 3 v 1, 1 v 3, 2 v 4, 4 v 2
    SetSwissWinsDraws(grid, ctx.total);
    const auto before = stored(e, 1);
    ASSERT_TRUE(ExecuteCommand(
        QStringLiteral("create trigger failTeam4 before insert on tblSwissTeams when "
                       "new.Team1_no = 4 begin select raise(abort, 'refused'); end"),
        ScoreDb));
    EXPECT_FALSE(WriteSwissMatch(grid, e, 1, 4, &failure));
    EXPECT_EQ(stored(e, 1), before);
    ASSERT_TRUE(ExecuteCommand(QStringLiteral("drop trigger failTeam4"), ScoreDb));
    ASSERT_TRUE(WriteSwissMatch(grid, e, 1, 4, &failure));
    EXPECT_EQ(stored(e, 1), (std::vector<Row>{{1, 3, 14, 6, 1, 0},
                                              {2, 4, 6, 14, 0, 1},
                                              {3, 1, -1, -1, -1, -1},
                                              {4, 2, -1, -1, -1, -1}}));
    EXPECT_EQ(eventValue(e, QStringLiteral("Data_changed")).toInt(), 1);

    // Answering No to a repeated opponent stores the first row and leaves the other as it was.
    LoadSwissGrid(grid, e, 1);
    grid.setTextMatrix(2, kSwTeamB, QStringLiteral("1"));
    MarkSwissRowChanged(grid, 2, kSwTeamB);
    grid.setTextMatrix(4, kSwTeamB, QStringLiteral("1"));
    MarkSwissRowChanged(grid, 4, kSwTeamB);
    ASSERT_TRUE(WriteSwissMatch(grid, e, 1, 4, &failure));
    const auto rows = stored(e, 1);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(std::get<1>(rows[1]), 4);  // team 2 keeps team 4: team 1 is 3's opponent
    EXPECT_EQ(std::get<1>(rows[3]), 2);
}

TEST_F(SwissTeamsTest, TheWindowOpensAfterTheMatchesAreGivenAndSavesEachMatchItLeaves) {
    const qint64 e = seedTeamsEvent(QStringLiteral("SwissT"), 4);
    ui.answerDialog([](QDialog& d) {
        d.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
        return d.result();
    });
    pressEnterScores(e);
    EXPECT_TRUE(eventForm->isVisible());
    EXPECT_EQ(DbScalar(QStringLiteral("select count(*) from tblSwissTeams where Event_key = ?"),
                       ScoreDb, {e})
                  ->toInt(),
              0);

    ui.answerDialog([](QDialog& d) {
        d.findChild<QLineEdit*>(QStringLiteral("txtNoOfBoards"))->setText(QStringLiteral("3"));
        d.findChild<QLineEdit*>(QStringLiteral("txtBoardsPerRound"))->setText(QStringLiteral("8"));
        d.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        return d.result();
    });
    frmSwissTeams* w = enterScores<frmSwissTeams>(e);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(DbScalar(QStringLiteral("select count(*) from tblSwissTeams where Event_key = ?"),
                       ScoreDb, {e})
                  ->toInt(),
              12);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Swiss Teams Match  -  Club Teams, 2 Mar 2026"));
    Grid& g = *w->fgSwissTeams;
    EXPECT_EQ(g.rows(), 5);
    EXPECT_EQ(g.row(), 1);
    EXPECT_EQ(g.col(), kSwTeamB);
    EXPECT_TRUE(g.isEditing());
    shot(*w, QStringLiteral("swiss-match-blank"));

    typeAndLeave(g, QStringLiteral("2"), Qt::Key_Right);
    EXPECT_EQ(g.textMatrix(2, kSwTeamB), QStringLiteral("1"));  // mirrored
    typeAndLeave(g, QStringLiteral("13"), Qt::Key_Down);
    EXPECT_EQ(g.textMatrix(1, kSwVpB), QStringLiteral("7"));
    typeCell(g, 3, kSwTeamB, QStringLiteral("4"), Qt::Key_Right);
    typeAndLeave(g, QStringLiteral("9"));
    typeCell(g, 2, kSwVpA, QStringLiteral("7"));
    typeCell(g, 4, kSwVpA, QStringLiteral("11"),
             Qt::Key_Down);  // past the last team: a new empty row
    EXPECT_EQ(g.rows(), 6);
    EXPECT_EQ(g.textMatrix(5, kSwStatus), QStringLiteral("I"));
    EXPECT_EQ(g.textMatrix(1, kSwWdA), QStringLiteral("1"));  // wins/draws shown on the empty row
    shot(*w, QStringLiteral("swiss-match-typed"));

    // Delete erases nothing; a click on a column that takes no typing edits Team B or the VPs.
    g.commitEditor();
    g.setRow(1);
    g.setCol(kSwVpA);
    QTest::keyClick(&g, Qt::Key_Delete);
    EXPECT_EQ(g.textMatrix(1, kSwVpA), QStringLiteral("13"));
    EXPECT_FALSE(g.isEditing());
    for (const auto& [clicked, edited] :
         {std::pair{kSwTeamA, kSwTeamB}, std::pair{kSwWdA, kSwVpB}}) {
        g.commitEditor();
        g.setRow(2);
        g.setCol(clicked);
        const QRect cell = g.visualRect(g.model()->index(1, clicked - 1));
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cell.center());
        EXPECT_TRUE(g.isEditing()) << clicked;
        EXPECT_EQ(g.col(), edited) << clicked;
    }

    // PageDown on match 1 shows the last match, after saving match 1.
    openCell(g, 1, kSwVpA);
    QTest::keyClick(g.editor(), Qt::Key_PageDown);
    EXPECT_EQ(SwissMatchShown(g), 3);
    EXPECT_EQ(w->lblMatchNo->text(), QStringLiteral("3"));
    EXPECT_EQ(
        stored(e, 1),
        (std::vector<Row>{
            {1, 2, 13, 7, 1, 0}, {2, 1, 7, 13, 0, 1}, {3, 4, 9, 11, 0, 1}, {4, 3, 11, 9, 1, 0}}));
    // PageUp on the last match shows match 1; a match with a team left without opponent can only
    // be left by answering No.
    typeCell(g, 1, kSwTeamB, QStringLiteral("3"));
    ui.answerMessage(
        MsgResult::Yes,
        QStringLiteral(
            "Invalid/Duplicate team numbers on the line of team 4 and team (blank)... Click"));
    QTest::keyClick(&g, Qt::Key_PageUp);
    EXPECT_EQ(SwissMatchShown(g), 3);
    EXPECT_EQ(w->udSwiss->value(), 3);
    ui.answerMessage(MsgResult::No, QStringLiteral("Invalid/Duplicate team numbers"));
    QTest::keyClick(&g, Qt::Key_PageUp);
    EXPECT_EQ(SwissMatchShown(g), 1);

    // Exit saves and returns to the event window.
    typeCell(g, 1, kSwVpA, QStringLiteral("10"));
    w->cmdExit->click();
    EXPECT_TRUE(eventForm->isVisible());
    EXPECT_EQ(programEnds, 0);
    EXPECT_EQ(std::get<2>(stored(e, 1)[0]), 10);
    EXPECT_TRUE(ui.unexpected().isEmpty()) << ui.unexpected().join('|').toStdString();
    EXPECT_TRUE(ui.allAnswersUsed());
}

TEST_F(SwissTeamsTest, DeletingTheWindowWithTextInItsEditorWritesNothing) {
    qint64 e = 0;
    QPointer<frmSwissTeams> w = openFourTeamsPaired(e);
    ASSERT_NE(w, nullptr);
    UpdateEvent({{QStringLiteral("Data_changed"), 0}}, e);
    const std::vector<Row> before = stored(e, 1);
    openCell(*w->fgSwissTeams, 1, kSwVpA);
    QTest::keyClicks(w->fgSwissTeams->editor(), QStringLiteral("15"));
    w->dbExit = true;
    delete w.data();
    EXPECT_EQ(stored(e, 1), before);
    EXPECT_EQ(eventValue(e, QStringLiteral("Data_changed")).toInt(), 0);
}

TEST_F(SwissTeamsTest, TheCloseBoxSavesAndEndsTheProgramUnlessTheScorerCorrects) {
    qint64 e = 0;
    frmSwissTeams* w = openFourTeamsPaired(e);
    ASSERT_NE(w, nullptr);
    Grid& g = *w->fgSwissTeams;
    EXPECT_EQ(g.col(), kSwVpA);  // every team has an opponent
    typeCell(g, 1, kSwVpA, QStringLiteral("16"));
    g.setTextMatrix(4, kSwTeamB, QString());
    ui.answerMessage(MsgResult::Yes,
                     QStringLiteral("Invalid/Duplicate team numbers on the line of team 4"));
    w->close();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(programEnds, 0);
    g.setTextMatrix(4, kSwTeamB, QStringLiteral("3"));
    QPointer<frmSwissTeams> guard(w);
    w->close();
    EXPECT_EQ(programEnds, 1);
    EXPECT_EQ(std::get<2>(stored(e, 1)[0]), 16);
}

TEST_F(SwissTeamsTest, AMatchThatFailsToSaveIsReportedAndStaysOnScreenAsTyped) {
    qint64 e = 0;
    frmSwissTeams* w = openFourTeamsPaired(e);
    ASSERT_NE(w, nullptr);
    Grid& g = *w->fgSwissTeams;
    const auto before = stored(e, 1);
    typeCell(g, 1, kSwVpA, QStringLiteral("16"));
    typeCell(g, 3, kSwVpA, QStringLiteral("5"));
    ASSERT_TRUE(
        ExecuteCommand(QStringLiteral("create trigger failTeam3 before update on tblSwissTeams "
                                      "when new.Team1_no = 3 begin select raise(abort, "
                                      "'refused'); end"),
                       ScoreDb));
    ui.answerMessage(MsgResult::Ok, QStringLiteral("SaveSwissTeams - match 1 was not saved"));
    w->cmdExit->click();
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(eventForm->isVisible());
    EXPECT_EQ(stored(e, 1), before);
    EXPECT_EQ(g.textMatrix(1, kSwVpA), QStringLiteral("16"));
    EXPECT_EQ(g.textMatrix(3, kSwVpA), QStringLiteral("5"));
    ASSERT_TRUE(ExecuteCommand(QStringLiteral("drop trigger failTeam3"), ScoreDb));
    w->cmdExit->click();
    EXPECT_TRUE(eventForm->isVisible());
    EXPECT_EQ(std::get<2>(stored(e, 1)[2]), 5);
    EXPECT_TRUE(ui.unexpected().isEmpty()) << ui.unexpected().join('|').toStdString();
}

// VPs typed again once the session is finished are a correction of the team's row, logged with
// the match, the team, its VPs before and after and that they were typed; VPs typed before
// finishing are none.
TEST_F(SwissTeamsTest, VpsChangedAfterFinishingAreInTheCorrectionLog) {
    qint64 e = 0;
    frmSwissTeams* w = openFourTeamsPaired(e);
    ASSERT_NE(w, nullptr);
    typeCell(*w->fgSwissTeams, 1, kSwVpA, QStringLiteral("13"));
    w->cmdExit->click();
    ASSERT_TRUE(eventForm->isVisible());
    EXPECT_TRUE(ReadCorrections(e).empty());

    SetClockForTesting(QDateTime(QDate(2026, 3, 2), QTime(23, 0)));
    ASSERT_TRUE(MarkSessionFinished(e));
    SetClockForTesting(QDateTime(QDate(2026, 3, 3), QTime(8, 50)));
    w = enterScores<frmSwissTeams>(e);
    ASSERT_NE(w, nullptr);
    typeCell(*w->fgSwissTeams, 1, kSwVpA, QStringLiteral("16"));
    w->cmdExit->click();
    ASSERT_TRUE(eventForm->isVisible());
    EXPECT_EQ(CorrectionLines(e), QStringList({"2026-03-03T08:50:00 Match 1: Team 1: v Team 2, "
                                               "13 to 7 VPs -> v Team 2, 16 to 4 VPs (typed)"}));
    SetClockForTesting(std::nullopt);
}

}  // namespace
