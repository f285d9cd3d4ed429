// The team match scores window and the boards per match dialog, driven as a scorer drives them:
// Enter Scores on the event window, scores typed into the square grid, the cross check, Exit.
#include "TeamEntryFixture.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "scoring/TeamMatchGrid.h"
#include "scoring/TeamScoreStore.h"
#include "scoring/frmBdsPerMatch.h"
#include "scoring/frmTeamScores.h"
#include "support/CorrectionLines.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

class frmTeamScoresTest : public TeamEntryFixture {
protected:
    frmTeamScores* open(qint64 event) { return enterScores<frmTeamScores>(event); }
    // The event window's own settings may mark the event as it opens; the tests watch what the
    // score window marks.
    static void clearDataChanged(qint64 event) {
        ASSERT_TRUE(ExecuteCommand(
            QStringLiteral("update tblEvent set Data_changed = 0 where Event_Key = ?"), ScoreDb,
            true, {event}));
    }
    static QColor backOf(Grid& g, int row, int col) {
        const QTableWidgetItem* cell = g.item(row - 1, col - 1);
        return cell && cell->background().style() != Qt::NoBrush ? cell->background().color()
                                                                 : g.backColor();
    }
};

TEST_F(frmTeamScoresTest, TheGridHasARowAndAColumnPerTeamAndOnlyMatchesTakeScores) {
    const qint64 e = seedTeamsEvent(QStringLiteral("Teams"), 2);
    frmTeamScores* w = open(e);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(eventForm->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Teams Scorecards  -  Club Teams, 2 Mar 2026"));
    Grid& g = *w->fgTeamScores;
    EXPECT_EQ(g.rows(), 4);
    EXPECT_EQ(g.cols(), 4);
    EXPECT_EQ(g.textMatrix(0, 1), QStringLiteral("1"));
    EXPECT_EQ(g.textMatrix(0, 3), QStringLiteral("N/S"));
    EXPECT_EQ(g.textMatrix(3, 0), QStringLiteral("E/W"));
    // The first focus opens the editor on the first match.
    EXPECT_TRUE(g.isEditing());
    EXPECT_EQ(g.row(), 1);
    EXPECT_EQ(g.col(), 2);
    for (int r = 1; r <= 3; ++r) {
        for (int c = 1; c <= 3; ++c) {
            EXPECT_EQ(w->IsTeamScoreCellEditable(r, c), (r == 1 && c == 2) || (r == 2 && c == 1))
                << r << c;
        }
    }
    EXPECT_EQ(backOf(g, 1, 1), kHiddenCellColour);
    EXPECT_EQ(backOf(g, 2, 2), kHiddenCellColour);
    shot(*w, QStringLiteral("team-scores-two-teams"));

    // Right from (2, 1) lands on the diagonal, where the editor stays closed; typing there does
    // nothing.
    openCell(g, 2, 1);
    typeAndLeave(g, QStringLiteral("3"), Qt::Key_Right);
    EXPECT_EQ(g.col(), 2);
    EXPECT_FALSE(g.isEditing());
    QTest::keyClicks(&g, QStringLiteral("9"));
    EXPECT_FALSE(g.isEditing());
    EXPECT_EQ(teamScore(e, 2, 2).isNull(), true);
    EXPECT_EQ(teamScore(e, 2, 1).toInt(), 3);

    // One team: a 3 x 3 grid with nothing to type in.
    w->dbExit = true;
    w->close();
    const qint64 one = seedTeamsEvent(QStringLiteral("Teams"), 1);
    frmTeamScores* single = open(one);
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->fgTeamScores->rows(), 3);
    EXPECT_FALSE(single->fgTeamScores->isEditing());
}

TEST_F(frmTeamScoresTest, KeysAtTheEdgesKeepTheCellAndTheCloseBoxSkipsTheExitSteps) {
    const qint64 e = seedTeamsEvent(QStringLiteral("Teams"), 3);
    frmTeamScores* w = open(e);
    ASSERT_NE(w, nullptr);
    Grid& g = *w->fgTeamScores;
    struct Case {
        int row;
        int col;
        Qt::Key key;
    };
    const Case cases[] = {{1, 3, Qt::Key_Right},
                          {3, 2, Qt::Key_Down},
                          {3, 2, Qt::Key_Return},
                          {2, 1, Qt::Key_Left},
                          {1, 2, Qt::Key_Up}};
    for (const Case& c : cases) {
        typeCell(g, c.row, c.col, QStringLiteral("1"), c.key);
        EXPECT_EQ(g.row(), c.row);
        EXPECT_EQ(g.col(), c.col);
        EXPECT_TRUE(g.isEditing());  // reopened on the same cell
    }
    // The close box ends the program without the Exit steps: no count of missing scores.
    w->close();
    EXPECT_EQ(programEnds, 1);
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(teamScore(e, 1, 3, QStringLiteral("Bds_per_match")).toInt(), 0);
}

TEST_F(frmTeamScoresTest, TypedScoresAreStoredCellByCellAndCrossChecked) {
    const qint64 e = seedTeamsEvent(QStringLiteral("Teams"), 3);
    frmTeamScores* w = open(e);
    ASSERT_NE(w, nullptr);
    Grid& g = *w->fgTeamScores;
    clearDataChanged(e);
    // Leaving a cell whose text was not changed writes nothing.
    openCell(g, 1, 2);
    typeAndLeave(g, QString(), Qt::Key_Escape);  // Esc is no move: the editor stays
    g.commitEditor();
    EXPECT_EQ(eventValue(e, QStringLiteral("Data_changed")).toInt(), 0);

    typeCell(g, 1, 2, QStringLiteral(" 12 "));
    EXPECT_EQ(teamScore(e, 1, 2).toInt(), 12);
    EXPECT_EQ(g.textMatrix(1, 2), QStringLiteral("12"));
    EXPECT_EQ(eventValue(e, QStringLiteral("Data_changed")).toInt(), 1);
    typeCell(g, 2, 1, QStringLiteral("-12"));
    typeCell(g, 1, 3, QStringLiteral("7"));
    typeCell(g, 3, 1, QStringLiteral("-7"));
    ui.answerMessage(MsgResult::Ok, QStringLiteral("All scores cross check OK!"));
    w->cmdCrossCheck->click();

    // IMPs of a match are won by one side and lost by the other: 7 and 7 cannot both be true.
    typeCell(g, 3, 1, QStringLiteral("7"));
    ui.answerMessage(MsgResult::Ok, QStringLiteral("Scores in red do not cross check."));
    w->cmdCrossCheck->click();
    EXPECT_EQ(backOf(g, 3, 1), QColor(255, 0, 0));
    EXPECT_EQ(backOf(g, 1, 3), QColor(255, 0, 0));
    EXPECT_NE(backOf(g, 1, 2), QColor(255, 0, 0));
    shot(*w, QStringLiteral("team-scores-cross-check-red"));
    // One side typed and the other not: fails; neither side typed (2 v 3): passes.
    typeCell(g, 3, 1, QString());
    EXPECT_TRUE(teamScore(e, 3, 1).isNull());
    EXPECT_EQ(g.textMatrix(3, 1), QString());
    ui.answerMessage(MsgResult::Ok, QStringLiteral("Scores in red do not cross check."));
    w->cmdCrossCheck->click();
    EXPECT_NE(backOf(g, 2, 3), QColor(255, 0, 0));
    EXPECT_TRUE(ui.unexpected().isEmpty()) << ui.unexpected().join('|').toStdString();
    EXPECT_TRUE(ui.allAnswersUsed());
}

TEST_F(frmTeamScoresTest, DeletingTheWindowWithTextInItsEditorWritesNothing) {
    const qint64 e = seedTeamsEvent(QStringLiteral("Teams"), 3);
    QPointer<frmTeamScores> w = open(e);
    ASSERT_NE(w, nullptr);
    clearDataChanged(e);
    openCell(*w->fgTeamScores, 1, 2);
    QTest::keyClicks(w->fgTeamScores->editor(), QStringLiteral("12"));
    w->dbExit = true;
    delete w.data();
    EXPECT_TRUE(teamScore(e, 1, 2).isNull());
    EXPECT_EQ(eventValue(e, QStringLiteral("Data_changed")).toInt(), 0);
}

TEST_F(frmTeamScoresTest, AScoreThatCannotBeReadOrSavedIsRefusedAndTheCellShowsWhatIsStored) {
    const qint64 e = seedTeamsEvent(QStringLiteral("Teams"), 2);
    ASSERT_TRUE(ExecuteCommand(
        QStringLiteral("update tblTeamScores set Bds_per_match = 8 where Event_key = ?"), ScoreDb,
        true, {e}));
    frmTeamScores* w = open(e);
    ASSERT_NE(w, nullptr);
    Grid& g = *w->fgTeamScores;
    typeCell(g, 1, 2, QStringLiteral("5"));
    ui.answerMessage(MsgResult::Ok, QStringLiteral("'x' is not a score"));
    typeCell(g, 1, 2, QStringLiteral("x"));
    EXPECT_EQ(teamScore(e, 1, 2).toInt(), 5);
    EXPECT_EQ(g.textMatrix(1, 2), QStringLiteral("5"));

    // Emptied: the same row stays, with its boards and no score.
    typeCell(g, 1, 2, QString());
    EXPECT_TRUE(teamScore(e, 1, 2).isNull());
    EXPECT_EQ(teamScore(e, 1, 2, QStringLiteral("Bds_per_match")).toInt(), 8);
    EXPECT_EQ(DbScalar(QStringLiteral("select count(*) from tblTeamScores where Event_key = ?"),
                       ScoreDb, {e})
                  ->toInt(),
              4);

    // A failed write is reported and the cell shows what the database holds.
    typeCell(g, 2, 1, QStringLiteral("-4"));
    ASSERT_TRUE(ExecuteCommand(
        QStringLiteral("create trigger failScore before update on tblTeamScores when "
                       "new.Team1_no = 2 begin select raise(abort, 'refused'); end"),
        ScoreDb));
    ui.answerMessage(MsgResult::Ok, QStringLiteral("could not be saved"));
    typeCell(g, 2, 1, QStringLiteral("9"));
    EXPECT_EQ(teamScore(e, 2, 1).toInt(), -4);
    EXPECT_EQ(g.textMatrix(2, 1), QStringLiteral("-4"));
    ui.answerMessage(MsgResult::Ok, QStringLiteral("could not be saved"));
    typeCell(g, 2, 1, QString());
    EXPECT_EQ(teamScore(e, 2, 1).toInt(), -4);
    EXPECT_EQ(g.textMatrix(2, 1), QStringLiteral("-4"));
    EXPECT_TRUE(ui.unexpected().isEmpty()) << ui.unexpected().join('|').toStdString();
    EXPECT_TRUE(ui.allAnswersUsed());
}

// Once the session is finished a score typed over another is a correction: the log keeps the
// match, the score before and after in the unit it was typed in and that it was typed. A score
// typed again as it was is none, and a log that cannot be written leaves the score as it was.
TEST_F(frmTeamScoresTest, AMatchScoreChangedAfterFinishingIsInTheCorrectionLog) {
    const qint64 e = seedTeamsEvent(QStringLiteral("Teams"), 3);
    frmTeamScores* w = open(e);
    ASSERT_NE(w, nullptr);
    Grid& g = *w->fgTeamScores;
    typeCell(g, 1, 2, QStringLiteral("7"));
    typeCell(g, 2, 1, QStringLiteral("-7"));
    EXPECT_TRUE(ReadCorrections(e).empty()) << "scores typed before finishing";

    SetClockForTesting(QDateTime(QDate(2026, 3, 2), QTime(22, 40)));
    ASSERT_TRUE(MarkSessionFinished(e));
    SetClockForTesting(QDateTime(QDate(2026, 3, 3), QTime(10, 5)));
    typeCell(g, 1, 2, QStringLiteral("9"));
    typeCell(g, 2, 1, QStringLiteral("-7"));  // as it was
    typeCell(g, 2, 1, QString());
    typeCell(g, 3, 1, QStringLiteral("12"));
    w->optVPs->click();
    typeCell(g, 3, 2, QStringLiteral("15"));
    EXPECT_EQ(CorrectionLines(e),
              QStringList({"2026-03-03T10:05:00 Team 1 v Team 2: +7 IMPs -> +9 IMPs (typed)",
                           "2026-03-03T10:05:00 Team 2 v Team 1: -7 IMPs -> no score (typed)",
                           "2026-03-03T10:05:00 Team 3 v Team 1: no score -> +12 IMPs (typed)",
                           "2026-03-03T10:05:00 Team 3 v Team 2: no score -> 15 VPs (typed)"}));

    ASSERT_TRUE(ExecuteCommand(
        QStringLiteral("create trigger failLog before insert on tblCorrections begin select "
                       "raise(abort, 'refused'); end"),
        ScoreDb));
    ui.answerMessage(MsgResult::Ok, QStringLiteral("could not be saved"));
    typeCell(g, 1, 2, QStringLiteral("4"));
    EXPECT_EQ(teamScore(e, 1, 2).toInt(), 9);
    EXPECT_EQ(g.textMatrix(1, 2), QStringLiteral("9"));
    EXPECT_EQ(ReadCorrections(e).size(), 4u);
    EXPECT_TRUE(ui.allAnswersUsed());
    SetClockForTesting(std::nullopt);
}

TEST_F(frmTeamScoresTest, VictoryPointsCrossCheckAgainstTheMatchTotal) {
    struct Case {
        int scale;
        const char* a;
        const char* b;
        bool pass;
    };
    const Case cases[] = {{0, "12", "8", true},
                          {0, "12", "9", false},
                          {0, "25", "-5", false},
                          {3, "20", "0", true},
                          {1, "10", "10", true}};
    for (const Case& c : cases) {
        const qint64 e = seedTeamsEvent(QStringLiteral("Teams"), 2,
                                        {{QStringLiteral("Event_vpscale"), c.scale}});
        frmTeamScores* w = open(e);
        ASSERT_NE(w, nullptr);
        w->optVPs->setChecked(true);
        typeCell(*w->fgTeamScores, 1, 2, QLatin1String(c.a));
        typeCell(*w->fgTeamScores, 2, 1, QLatin1String(c.b));
        ui.answerMessage(MsgResult::Ok, c.pass
                                            ? QStringLiteral("All scores cross check OK!")
                                            : QStringLiteral("Scores in red do not cross check."));
        w->cmdCrossCheck->click();
        w->dbExit = true;
        w->close();
    }
    // The 30-point scale is not cross checked, whatever the cells hold.
    const qint64 e =
        seedTeamsEvent(QStringLiteral("Teams"), 2, {{QStringLiteral("Event_vpscale"), 5}});
    frmTeamScores* w = open(e);
    ASSERT_NE(w, nullptr);
    typeCell(*w->fgTeamScores, 1, 2, QStringLiteral("7"));
    ui.answerMessage(MsgResult::Ok,
                     QStringLiteral("Cannot cross check this VP scale! Try a different VP scale."));
    w->cmdCrossCheck->click();
    EXPECT_TRUE(ui.unexpected().isEmpty()) << ui.unexpected().join('|').toStdString();
    EXPECT_TRUE(ui.allAnswersUsed());

    // From first principles: a VP table's two sides share the total; IMPs are opposite numbers.
    EXPECT_TRUE(MatchCrossChecks(QStringLiteral("20"), QStringLiteral("0"), true, 20));
    EXPECT_FALSE(MatchCrossChecks(QStringLiteral("15"), QStringLiteral("15"), true, 20));
    EXPECT_TRUE(MatchCrossChecks(QStringLiteral("-32768"), QStringLiteral("32767"), false, 20) ==
                false);
    EXPECT_TRUE(MatchCrossChecks(QStringLiteral(""), QStringLiteral(" "), false, 20));
}

TEST_F(frmTeamScoresTest, TheEntryUnitIsWrittenAndVpsMarkTheEventChanged) {
    const qint64 e = seedTeamsEvent(QStringLiteral("Teams"), 2,
                                    {{QStringLiteral("Event_ovimps"), QStringLiteral("IMPs")}});
    frmTeamScores* w = open(e);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->optIMPs->isChecked());
    clearDataChanged(e);
    w->optVPs->click();
    EXPECT_EQ(eventValue(e, QStringLiteral("Event_ivimps")).toString(), QStringLiteral("VPs"));
    EXPECT_EQ(eventValue(e, QStringLiteral("Event_ovimps")).toString(), QStringLiteral("VPs"));
    EXPECT_EQ(eventValue(e, QStringLiteral("Data_changed")).toInt(), 1);
    w->optIMPs->click();
    EXPECT_EQ(eventValue(e, QStringLiteral("Event_ivimps")).toString(), QStringLiteral("IMPs"));
    EXPECT_EQ(eventValue(e, QStringLiteral("Event_ovimps")).toString(), QStringLiteral("VPs"));
    w->dbExit = true;
    w->close();

    // Opening an event entered in VPs selects VPs and ranks it in VPs too.
    const qint64 f = seedTeamsEvent(QStringLiteral("Teams"), 2,
                                    {{QStringLiteral("Event_ivimps"), QStringLiteral("VPs")},
                                     {QStringLiteral("Event_ovimps"), QStringLiteral("IMPs")}});
    frmTeamScores* v = open(f);
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->optVPs->isChecked());
    EXPECT_EQ(eventValue(f, QStringLiteral("Event_ovimps")).toString(), QStringLiteral("VPs"));
    shot(*v, QStringLiteral("team-scores-vps"));
}

TEST_F(frmTeamScoresTest, DefaultBoardsPerMatchAndExitWithScoresMissing) {
    const qint64 e =
        seedTeamsEvent(QStringLiteral("Teams"), 3, {{QStringLiteral("Boards_per_round"), 0}});
    frmTeamScores* w = open(e);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->txtBoardsPerMatch->text(), QStringLiteral("5"));
    EXPECT_EQ(eventValue(e, QStringLiteral("Boards_per_round")).toInt(), 5);
    Grid& g = *w->fgTeamScores;
    typeCell(g, 1, 2, QStringLiteral("3"));
    typeCell(g, 2, 1, QStringLiteral("-3"));
    typeCell(g, 1, 3, QStringLiteral("10"));

    w->txtBoardsPerMatch->setText(QStringLiteral("13"));
    ui.answerMessage(MsgResult::Ok, QStringLiteral("Boards per Match must be between 1 and 12"));
    w->CheckDefaultBoards();
    EXPECT_EQ(w->txtBoardsPerMatch->text(), QString());
    EXPECT_EQ(eventValue(e, QStringLiteral("Boards_per_round")).toInt(), 5);
    w->txtBoardsPerMatch->setText(QStringLiteral("ab"));
    w->CheckDefaultBoards();
    EXPECT_EQ(w->txtBoardsPerMatch->text(), QString());
    w->txtBoardsPerMatch->setText(QStringLiteral(" 7 "));
    w->CheckDefaultBoards();
    EXPECT_EQ(eventValue(e, QStringLiteral("Boards_per_round")).toInt(), 7);

    // Three cells off the diagonal are empty: (3, 1), (2, 3) and (3, 2).
    ui.answerMessage(MsgResult::Ok, QStringLiteral("3 score(s) missing"));
    w->cmdExit->click();
    EXPECT_TRUE(eventForm->isVisible());
    EXPECT_EQ(programEnds, 0);
    EXPECT_EQ(DbScalar(QStringLiteral("select count(*) from tblTeamScores where Event_key = ? and "
                                      "Team1_no <> Team2_no and Bds_per_match = 7"),
                       ScoreDb, {e})
                  ->toInt(),
              6);
    EXPECT_TRUE(ui.unexpected().isEmpty()) << ui.unexpected().join('|').toStdString();

    // Leaving with the box empty writes no boards into matches at 0.
    ASSERT_TRUE(ExecuteCommand(
        QStringLiteral("update tblTeamScores set Bds_per_match = 0 where Event_key = ?"), ScoreDb,
        true, {e}));
    w = open(e);
    ASSERT_NE(w, nullptr);
    w->txtBoardsPerMatch->clear();
    ui.answerMessage(MsgResult::Ok, QStringLiteral("3 score(s) missing"));
    w->cmdExit->click();
    EXPECT_EQ(
        DbScalar(
            QStringLiteral(
                "select count(*) from tblTeamScores where Event_key = ? and Bds_per_match <> 0"),
            ScoreDb, {e})
            ->toInt(),
        0);
    EXPECT_TRUE(ui.allAnswersUsed());
}

// The boards of a match decide its victory points: once the session is finished, boards typed
// for a match are a correction, in the log with the boards the match played before and after
// (a match without its own boards plays the event's), and a log that cannot be written leaves
// the boards as they were and says so.
TEST_F(frmTeamScoresTest, BoardsPerMatchChangedAfterFinishingAreInTheCorrectionLog) {
    const qint64 e =
        seedTeamsEvent(QStringLiteral("Teams"), 3, {{QStringLiteral("Boards_per_round"), 6}});
    frmTeamScores* w = open(e);
    ASSERT_NE(w, nullptr);
    const auto typeBoards = [&](const std::vector<std::pair<std::pair<int, int>, QString>>& cells) {
        ui.answerDialog([&](QDialog& d) {
            auto& bpm = static_cast<frmBdsPerMatch&>(d);
            d.show();
            for (const auto& cell : cells) {
                typeCell(*bpm.fgBdsPerMatch, cell.first.first, cell.first.second, cell.second);
            }
            bpm.cmdExit->click();
            return d.result();
        });
        w->cmdBdsPerMatch->click();
    };
    typeBoards({{{1, 3}, QStringLiteral("8")}});
    EXPECT_TRUE(ReadCorrections(e).empty()) << "boards typed before finishing";

    SetClockForTesting(QDateTime(QDate(2026, 3, 2), QTime(22, 40)));
    ASSERT_TRUE(MarkSessionFinished(e));
    SetClockForTesting(QDateTime(QDate(2026, 3, 3), QTime(9, 15)));
    typeBoards({{{1, 3}, QStringLiteral("10")},
                {{1, 2}, QStringLiteral("6")},  // the event's boards, typed: no change
                {{2, 3}, QStringLiteral("8")},
                {{1, 3}, QStringLiteral("ab")}});  // unset: back to the event's 6
    EXPECT_EQ(CorrectionLines(e),
              QStringList(
                  {"2026-03-03T09:15:00 Boards of Team 1 v Team 3: 8 boards -> 10 boards (typed)",
                   "2026-03-03T09:15:00 Boards of Team 2 v Team 3: 6 boards -> 8 boards (typed)",
                   "2026-03-03T09:15:00 Boards of Team 1 v Team 3: 10 boards -> 6 boards (typed)"}));

    ASSERT_TRUE(ExecuteCommand(
        QStringLiteral("create trigger failLog before insert on tblCorrections begin select "
                       "raise(abort, 'refused'); end"),
        ScoreDb));
    QString shown;
    ui.answerDialog([&](QDialog& d) {
        auto& bpm = static_cast<frmBdsPerMatch&>(d);
        d.show();
        ui.answerMessage(MsgResult::Ok,
                         QStringLiteral("The boards of team 2 against team 3 could not be saved."));
        typeCell(*bpm.fgBdsPerMatch, 2, 3, QStringLiteral("12"));
        shown = bpm.fgBdsPerMatch->textMatrix(2, 3);
        bpm.cmdExit->click();
        return d.result();
    });
    w->cmdBdsPerMatch->click();
    EXPECT_EQ(shown, QStringLiteral("8"));
    EXPECT_EQ(teamScore(e, 2, 3, QStringLiteral("Bds_per_match")).toInt(), 8);
    EXPECT_EQ(teamScore(e, 3, 2, QStringLiteral("Bds_per_match")).toInt(), 8);
    EXPECT_EQ(ReadCorrections(e).size(), 3u);
    EXPECT_TRUE(ui.allAnswersUsed());
    EXPECT_TRUE(ui.unexpected().isEmpty()) << ui.unexpected().join('|').toStdString();
    SetClockForTesting(std::nullopt);
}

TEST_F(frmTeamScoresTest, BoardsPerMatchAreTypedAboveTheDiagonalAndWrittenToBothRows) {
    const qint64 e =
        seedTeamsEvent(QStringLiteral("Teams"), 3, {{QStringLiteral("Boards_per_round"), 6}});
    frmTeamScores* w = open(e);
    ASSERT_NE(w, nullptr);
    QStringList shownDefaults;
    ui.answerDialog([&](QDialog& d) {
        auto& bpm = static_cast<frmBdsPerMatch&>(d);
        Grid& g = *bpm.fgBdsPerMatch;
        d.show();
        EXPECT_EQ(g.rows(), 4);
        EXPECT_EQ(g.textMatrix(0, 0), QStringLiteral("Team"));
        EXPECT_FALSE(g.isEditing());  // the first focus opens nothing
        for (int r = 1; r <= 3; ++r) {
            for (int c = 1; c <= 3; ++c) {
                EXPECT_EQ(bpm.IsBpmCellEditable(r, c), c > r && r < 3) << r << c;
            }
        }
        shownDefaults << g.textMatrix(1, 2) << g.textMatrix(2, 3);
        shot(d, QStringLiteral("boards-per-match"));
        typeCell(g, 1, 3, QStringLiteral(" 08 "), Qt::Key_Down);
        EXPECT_EQ(g.row(), 2);  // Down from (1, 3) goes to (2, 3)
        typeAndLeave(g, QStringLiteral("12"), Qt::Key_Left);
        EXPECT_EQ(g.col(), 2);  // onto the diagonal: the editor stays closed
        EXPECT_FALSE(g.isEditing());
        typeCell(g, 1, 2, QStringLiteral("13"), Qt::Key_Down);
        EXPECT_EQ(g.row(), 1);  // Down from (1, 2) stays
        EXPECT_EQ(g.textMatrix(1, 2), QStringLiteral("13"));
        typeAndLeave(g, QStringLiteral("1"));  // a match of one board is no match
        EXPECT_EQ(g.row(), 1);
        typeAndLeave(g, QStringLiteral("2"));
        bpm.cmdExit->click();
        return d.result();
    });
    for (int refused = 0; refused < 2; ++refused) {
        ui.answerMessage(MsgResult::Ok,
                         QStringLiteral("Number of boards per match must be between 2 and 12"));
    }
    w->cmdBdsPerMatch->click();
    EXPECT_EQ(shownDefaults, QStringList({QStringLiteral("6"), QStringLiteral("6")}));
    EXPECT_EQ(teamScore(e, 1, 3, QStringLiteral("Bds_per_match")).toInt(), 8);
    EXPECT_EQ(teamScore(e, 3, 1, QStringLiteral("Bds_per_match")).toInt(), 8);
    EXPECT_EQ(teamScore(e, 2, 3, QStringLiteral("Bds_per_match")).toInt(), 12);
    EXPECT_EQ(teamScore(e, 3, 2, QStringLiteral("Bds_per_match")).toInt(), 12);
    EXPECT_EQ(teamScore(e, 1, 2, QStringLiteral("Bds_per_match")).toInt(), 2);
    EXPECT_EQ(teamScore(e, 2, 1, QStringLiteral("Bds_per_match")).toInt(), 2);
    EXPECT_EQ(eventValue(e, QStringLiteral("Data_changed")).toInt(), 1);

    // Letters unset the match again: it takes the default at the next Exit.
    ui.answerDialog([&](QDialog& d) {
        auto& bpm = static_cast<frmBdsPerMatch&>(d);
        d.show();
        typeCell(*bpm.fgBdsPerMatch, 1, 3, QStringLiteral("ab"));
        bpm.cmdExit->click();
        return d.result();
    });
    w->cmdBdsPerMatch->click();
    EXPECT_EQ(teamScore(e, 1, 3, QStringLiteral("Bds_per_match")).toInt(), 0);
    EXPECT_EQ(teamScore(e, 3, 1, QStringLiteral("Bds_per_match")).toInt(), 0);
    EXPECT_TRUE(ui.unexpected().isEmpty()) << ui.unexpected().join('|').toStdString();
    EXPECT_TRUE(ui.allAnswersUsed());
}

}  // namespace

namespace {

class TeamScoreStoreTest : public TeamEntryFixture {};

TEST_F(TeamScoreStoreTest, AScoreWithoutItsRowIsStoredAndAbsentRowsCountAsMissing) {
    const qint64 e = seedTeamsEvent(QStringLiteral("Teams"), 2);
    ASSERT_TRUE(ExecuteCommand(QStringLiteral("delete from tblTeamScores where Event_key = ? and "
                                              "Team1_no = 2 and Team2_no = 1"),
                               ScoreDb, true, {e}));
    // The match counts from both sides: (1, 2) without a score and (2, 1) without a row.
    EXPECT_EQ(CheckBdsPerMatch(e, 0), 2);
    EXPECT_TRUE(SaveTeamScore(e, false, 2, 1, -3, 6));
    EXPECT_EQ(teamScore(e, 2, 1).toInt(), -3);
    EXPECT_EQ(teamScore(e, 2, 1, QStringLiteral("Bds_per_match")).toInt(), 6);
    EXPECT_EQ(CheckBdsPerMatch(e, 4), 1);
    EXPECT_EQ(teamScore(e, 1, 2, QStringLiteral("Bds_per_match")).toInt(), 4);
    // Both rows of a match keep one number of boards.
    EXPECT_EQ(teamScore(e, 2, 1, QStringLiteral("Bds_per_match")).toInt(), 4);
    EXPECT_EQ(teamScore(e, 1, 1, QStringLiteral("Bds_per_match")).toInt(), 0);  // no match
    EXPECT_TRUE(SaveTeamScore(e, true, 2, 1, 0, 6));
    EXPECT_TRUE(teamScore(e, 2, 1).isNull());
    EXPECT_EQ(DbScalar(QStringLiteral("select count(*) from tblTeamScores where Event_key = ?"),
                       ScoreDb, {e})
                  ->toInt(),
              4);
}

}  // namespace
