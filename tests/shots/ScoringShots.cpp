// The team score-entry windows: the team match scores window, the boards per match dialog, the
// Swiss teams match window and the number of boards dialog asking for matches.
#include "EventFixture.h"
#include "Shots.h"

#include "PlantedEvening.h"
#include "app/ProgramWindows.h"
#include "core/AppContext.h"
#include "core/ConstantTables.h"
#include "core/WindowChain.h"
#include "events/EventHooks.h"
#include "movements/EventMovementWriter.h"
#include "movements/MovementGenerators.h"
#include "scoring/SwissEntry.h"
#include "scoring/TravellerGrid.h"
#include "scoring/TravellerSave.h"
#include "scoring/frmBdsPerMatch.h"
#include "scoring/frmSuspiciousScores.h"
#include "scoring/frmSwissTeams.h"
#include "scoring/frmTeamScores.h"
#include "scoring/frmTravelEnq.h"
#include "scoring/frmTraveller.h"
#include "support/WaitFor.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QTest>

namespace {

// Each test seeds its event first and only then builds a window on parent. Windows made with new
// are left for TearDown to delete, while dialogs declared as locals are gone before it runs.
class ScoringShots : public EventFixture {
protected:
    void SetUp() override {
        EventFixture::SetUp();
        BuildConstantTables();
        SetProgramEndForTesting([] {});
        RegisterProgramWindows();  // the traveller's match points come from the program's scorer
        parent.resize(kWorkFormSize);
    }
    void TearDown() override {
        // The windows are collected before any is deleted, because deleting one can take others
        // with it. A QPointer to a window that has gone reads as null, the cast then gives null
        // too, and the loop below skips it.
        std::vector<QPointer<QWidget>> windows;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<WorkForm*>(w))
                windows.emplace_back(w);
        }
        for (const QPointer<QWidget>& w : windows) {
            if (auto* form = qobject_cast<WorkForm*>(w.data())) {
                form->dbExit = true;
                delete form;
            }
        }
        // The do-nothing program end set in SetUp stays in place until the windows are gone, so
        // their destruction still runs with it.
        SetProgramEndForTesting({});
        EventFixture::TearDown();
    }
    // A teams event of the kind with n teams (and its match rows with scorecards).
    qint64 teamsEvent(const QString& kind, int teams) {
        const qint64 e = seedEvent({{"Description", "Thursday Teams"},
                                    {"Event_Date", "2026-12-10"},
                                    {"Event_qual", kind},
                                    {"No_of_tables", teams},
                                    {"Boards_per_round", 8},
                                    {"Event_ivimps", "IMPs"},
                                    {"Event_ovimps", "VPs"}});
        for (int t = 1; t <= teams; ++t) {
            DbInsert("tblTeams", {{"Event_key", e}, {"Team_no", t}}, ScoreDb);
            // Only the kind "Teams" gets match rows; for other kinds the loop ends at once. There
            // is a row for every ordered pair, a team against itself included, so 8 teams give 64
            // rows. The score tests update these rows and insert none.
            for (int u = 1; kind == "Teams" && u <= teams; ++u)
                DbInsert("tblTeamScores",
                         {{"Event_key", e}, {"Team1_no", t}, {"Team2_no", u}, {"Bds_per_match", 0}},
                         ScoreDb);
        }
        // The windows are given only a parent widget, not the event, so the key has to be in this
        // global before one is built.
        gCurrentEventKey = e;
        return e;
    }
    // A pairs event played as a 7-table Mitchell of 14 boards, with its blank travellers.
    qint64 mitchellEvent() {
        const qint64 e = seedEvent({{"Description", "Monday Pairs"},
                                    {"Event_Date", "2026-03-02"},
                                    {"Event_qual", "Pairs"},
                                    {"Winners", "Two"},
                                    {"Sorted_by", "N/S Pair No"},
                                    {"Show_contract", 1},
                                    {"Scoring", 0},
                                    {"No_of_tables", 7},
                                    {"No_of_rounds", 7},
                                    {"No_of_boards", 14},
                                    {"Boards_per_round", 2},
                                    {"Movement_defined", 1}});
        // The movement is worked out from these arguments alone, not from the event row, so tables
        // and rounds must agree with the values seeded above: 7 rounds of 2 boards make the 14
        // boards.
        MitchellArgs args;
        args.tables = 7;
        args.rounds = 7;
        CreateMitchellPlayers(e, "Two", 1, 1, 7, {});
        CreatePairsTravellers(e, 2, GetMitchellMovement(args));
        gCurrentEventKey = e;
        return e;
    }
    // Types into a traveller cell as the scorer does and leaves it with the key.
    static void typeCell(Grid& g, int row, int col, const QString& text, Qt::Key key) {
        // The previous call returns with an editor open on the next cell, so that one is closed
        // before the grid is moved elsewhere.
        g.commitEditor();
        g.setRow(row);
        g.setCol(col);
        QTest::keyClick(&g, Qt::Key_Space);
        // With everything selected, the first typed character replaces whatever the cell or the
        // space key put into the editor.
        g.editor()->selectAll();
        QTest::keyClicks(g.editor(), text);
        QTest::keyClick(g.editor(), key);
        // Leaving a cell has to open an editor in another one, and the wait lets that happen
        // before the caller goes on. A key that leads to no further cell would fail here.
        EXPECT_TRUE(WaitFor([&] { return g.isEditing(); }));
    }
    // The window with a message box drawn where it shows over it.
    static void shotWithMessage(QWidget& window, QMessageBox& box, const QString& name) {
        box.setAttribute(Qt::WA_ShowWithoutActivating);  // the window keeps its open editor
        box.show();
        EXPECT_TRUE(WaitFor([&] { return box.isVisible(); }));
        // Shot saves the window without the box, which is a window of its own. That file is read
        // back, the box is painted in and the result overwrites it, so the line in index.txt still
        // describes the window alone.
        Shot(window, name);
        QPixmap picture(ShotPath(name + ".png"));
        QPainter painter(&picture);
        // The picture starts at the corner of the window's client area, so subtracting that corner
        // turns screen positions into picture positions: a box at 300,200 over a window at 100,50
        // is drawn at 200,150.
        painter.drawPixmap(box.frameGeometry().topLeft() - window.geometry().topLeft(), box.grab());
        painter.end();
        picture.save(ShotPath(name + ".png"));
        box.hide();
    }
    QWidget parent;
};

TEST_F(ScoringShots, TeamMatchScores) {
    const qint64 e = teamsEvent("Teams", 8);
    // Each entry is a team, its opponent and the score from the team's side. Teams 1-2 and 1-3
    // have rows that mirror each other with the sign turned, 2-3 has 30 against 3, and 4-5 is
    // written from one side only, so CrossCheck runs over both matching and unmatched scores.
    const int scores[][3] = {{1, 2, 12}, {2, 1, -12}, {1, 3, 5},  {3, 1, -5},
                             {2, 3, 30}, {3, 2, 3},   {4, 5, -18}};
    for (const auto& s : scores)
        ExecuteCommand(
            "update tblTeamScores set Team12_score = ? where Event_key = ? and Team1_no = ? and "
            "Team2_no = ?",
            ScoreDb, true, {s[2], e, s[0], s[1]});
    auto* w = new frmTeamScores(&parent);
    w->OpenOver();
    Shot(*w, QStringLiteral("team-scores"));
    // The answer is queued first, because a message is answered while CrossCheck is still running.
    ui.answerMessage(MsgResult::Ok);
    w->CrossCheck();
    w->fgTeamScores->commitEditor();
    Shot(*w, QStringLiteral("team-scores-cross-check"));
}

TEST_F(ScoringShots, BoardsPerMatch) {
    teamsEvent("Teams", 8);
    frmBdsPerMatch dialog(&parent);
    Shot(dialog, QStringLiteral("boards-per-match"));
}

TEST_F(ScoringShots, SwissTeamsMatch) {
    const qint64 e = teamsEvent("SwissT", 8);
    ExecuteCommand("update tblEvent set No_of_rounds = 3 where Event_Key = ?", ScoreDb, true, {e});
    // The updates below only change rows of round 1, so the rows must exist by then. The round
    // count matches the one just stored in the event.
    InsertSwissRounds(e, 3, 8);
    auto* w = new frmSwissTeams(&parent);
    w->OpenOver();
    Shot(*w, QStringLiteral("swiss-match-blank"));
    const int pairs[][4] = {{1, 2, 14, 6}, {3, 4, 10, 10}, {5, 6, 2, 18}, {7, 8, 20, 0}};
    for (const auto& p : pairs) {
        for (int side = 0; side < 2; ++side) {
            // Every match is written twice, once from each team's row. For {1, 2, 14, 6}, side 0
            // stores opponent 2, 14-6 and a win of 1 to 0 for team 1; side 1 stores opponent 1,
            // 6-14 and 0 to 1 for team 2. A 10-10 match gives 0.5 to both.
            const double wd = p[2 + side] > 10 ? 1 : p[2 + side] == 10 ? 0.5 : 0;
            ExecuteCommand(
                "update tblSwissTeams set Team2_no = ?, Team1_score = ?, Team2_score = ?, "
                "Wins_draws1 = ?, Wins_draws2 = ? where Event_key = ? and Round_no = 1 and "
                "Team1_no = ?",
                ScoreDb, true, {p[1 - side], p[2 + side], p[3 - side], wd, 1 - wd, e, p[side]});
        }
    }
    // The first window was opened on blank rows, so it is removed and a new one opened to show the
    // scores written since.
    w->dbExit = true;
    delete w;
    auto* typed = new frmSwissTeams(&parent);
    typed->OpenOver();
    Shot(*typed, QStringLiteral("swiss-match-typed"));
}

TEST_F(ScoringShots, NumberOfMatchesDialog) {
    teamsEvent("SwissT", 8);
    frmTravelEnq dialog(&parent);
    dialog.txtNoOfBoards->setText(QStringLiteral("3"));
    dialog.txtBoardsPerRound->setText(QStringLiteral("8"));
    Shot(dialog, QStringLiteral("number-of-matches"));
}

TEST_F(ScoringShots, TravellerEntry) {
    mitchellEvent();
    auto* w = new frmTraveller(&parent);
    w->OpenOver();
    Grid& g = *w->fgTraveller;
    EXPECT_TRUE(WaitFor([&] { return g.isEditing(); }));
    // Entry row - 1 belongs to grid row 1 to 3. The right arrow moves along the row, and Return
    // after the tricks leaves the row.
    const char* lines[][3] = {{"4s", "n", "10"}, {"4s", "n", "11"}, {"3n", "s", "9"}};
    for (int row = 1; row <= 3; ++row) {
        typeCell(g, row, kTrContract, lines[row - 1][0], Qt::Key_Right);
        typeCell(g, row, kTrBy, lines[row - 1][1], Qt::Key_Right);
        typeCell(g, row, kTrTricks, lines[row - 1][2], Qt::Key_Return);
    }
    // Row 4 is offered the tricks of row 3, with its contract.
    Shot(*w, "traveller-typing");

    // The refusal comes up while typeCell is still sending keys, so its answer must be waiting
    // beforehand.
    ui.answerMessage(MsgResult::Ok);
    typeCell(g, 5, kTrContract, "4SN", Qt::Key_Right);
    ui.answerMessage(MsgResult::Ok);  // leaving the refused contract says so again
    // The scripted user has already answered the real message, so a box with the recorded text is
    // built again for the picture.
    QMessageBox refused(QMessageBox::Warning, "Contract Not Accepted", ui.messages().last(),
                        QMessageBox::Ok, w);
    shotWithMessage(*w, refused, "traveller-refused-contract");

    // Row 6 retyped with row 2's pairs: the question stands clear of the row it is about.
    typeCell(g, 6, kTrNS, g.textMatrix(2, kTrNS), Qt::Key_Right);
    typeCell(g, 6, kTrEW, g.textMatrix(2, kTrEW), Qt::Key_Right);
    // typeCell left an editor open; it is closed before the grid is checked.
    g.commitEditor();
    // The callback runs inside IsTravelValid below, while the question is pending. It pictures the
    // box and then answers Yes; the result of the check itself is not used.
    ui.inspectMessage([w](QMessageBox& question) {
        shotWithMessage(*w, question, "traveller-pairs-question");
        return MsgResult::Yes;
    });
    IsTravelValid(g, gCurrentEventKey, true);
}

TEST_F(ScoringShots, SuspiciousScores) {
    // The planted evening brings its own event, so the current key is taken from its result and
    // not from the helpers above.
    gCurrentEventKey = SeedPlantedEvening(tempPath(QStringLiteral("hands.pbn"))).eventKey;
    auto* list = new frmSuspiciousScores(&parent);
    list->OpenOver();
    Shot(*list, QStringLiteral("suspicious-scores"));
}

}  // namespace
