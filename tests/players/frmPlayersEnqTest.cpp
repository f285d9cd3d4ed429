/*
 * Fills in the dialog that asks for an event's size and checks what OK writes: the event's fields
 * and, for a results-only event, its blank pairs or its teams and matches. One test reaches the
 * dialog through the event window; the others build it directly. Either way gCurrentEventKey is
 * set first, since the dialog is given no event of its own. Refused entries are checked as well,
 * both for the box they raise and for leaving the event as it was.
 */
#include "PlayersFixture.h"

#include "core/AppContext.h"
#include "core/WindowChain.h"
#include "events/EventHooks.h"
#include "events/frmEvent.h"
#include "players/PlayersRegistration.h"
#include "players/frmPlayers.h"
#include "players/frmPlayersEnq.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

class frmPlayersEnqTest : public PlayersFixture {
protected:
    void TearDown() override
    {
        // Puts the event hooks back to their defaults so that nothing a test registered stays for
        // the next; the base then does the same for the players hooks.
        GetEventHooks() = EventHooks{};
        PlayersFixture::TearDown();
    }
    // Fills the dialog and presses OK; true when it ended with a result.
    static bool answer(frmPlayersEnq& d, const QString& tables, const QString& winners = QString(),
                       const QString& nsPairs = QString(), const QString& pairs = QString())
    {
        d.txtNoOfTables->setText(tables);
        // An empty argument leaves its box as the dialog set it up, so a test passes only the
        // values it cares about.
        if (!winners.isEmpty()) {
            d.cboWinners->setCurrentText(winners);
        }
        if (!nsPairs.isEmpty()) {
            d.txtNoNSPairs->setText(nsPairs);
        }
        if (!pairs.isEmpty()) {
            d.txtNoPairs->setText(pairs);
        }
        // click runs the OK handler before it returns, so the boxes it raises need their answers
        // queued beforehand. The result alone is not enough, because a number of tables out of
        // range ends in a cancel, which shows in dbCancel.
        d.cmdOK->click();
        return d.result() == QDialog::Accepted && !d.dbCancel;
    }
    static void leaveNumberBox(frmPlayersEnq& d)
    {
        // The dialog is not shown in these tests, so there is no real focus to lose; the event is
        // sent by hand and handled before sendEvent returns.
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(d.txtNoOfTables, &out);
    }
    QStringList pairsBySeat(qint64 event, const QString& seat) const
    {
        // Each entry is number@table, so pair 9 at table 1 is 9@1. A query that fails yields an
        // empty list.
        QStringList numbers;
        auto q = DbSelect("select Pair_Number, Table_no from tblPlayers where Event_Key=? and Direction=? "
                          "order by Pair_Number",
                          ScoreDb, {event, seat});
        while (q && q->next()) {
            numbers << q->value(0).toString() + "@" + q->value(1).toString();
        }
        return numbers;
    }
};

TEST_F(frmPlayersEnqTest, ResultsOnlyPairsEventGetsItsBlankPairsThroughTheEventWindow)
{
    // Has to come before the click, which relies on the registered windows.
    RegisterPlayersWindows();
    const qint64 event = pairsEvent(0, {{"Results_only", 1}, {"P2P_charge_rate", 1}});
    gCurrentEventKey = event;
    QWidget parent;
    QPointer<frmEvent> eventForm = new frmEvent(&parent, nullptr);
    // The click below runs the dialog to its end, so the filling is handed over as a callback. 8
    // N/S pairs out of 15 leave 7 E/W for 8 tables, which makes E/W 8 the missing pair.
    ui.answerDialog([](QDialog& d) {
        return answer(static_cast<frmPlayersEnq&>(d), "8", "Two", "8", "15") ? QDialog::Accepted
                                                                            : QDialog::Rejected;
    });
    eventForm->findChild<QPushButton*>("cmdPlayers")->click();
    EXPECT_EQ(rowCount("tblPlayers", event), 15);
    EXPECT_EQ(eventValue(event, "No_of_tables").toInt(), 8);
    EXPECT_EQ(eventValue(event, "First_NS").toInt(), 1);
    EXPECT_EQ(eventValue(event, "First_EW").toInt(), 1);
    EXPECT_EQ(eventValue(event, "Miss_rover_no").toInt(), 8);
    EXPECT_EQ(eventValue(event, "Miss_rover_dir").toString(), QStringLiteral("E/W"));
    EXPECT_EQ(eventValue(event, "Winners").toString(), QStringLiteral("Two"));
    EXPECT_EQ(eventValue(event, "Scoring").toInt(), 0);
    EXPECT_EQ(pairsBySeat(event, "E").size(), 7);
    EXPECT_FALSE(pairsBySeat(event, "E").contains("8@8"));
    // The test gets no pointer to the window that was opened, so it takes the first frmPlayers
    // among the top-level widgets and deletes it itself.
    frmPlayers* players = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        players = players ? players : qobject_cast<frmPlayers*>(w);
    }
    ASSERT_NE(players, nullptr);
    EXPECT_TRUE(players->isVisible());
    delete players;
    // The QPointer turns null if the form is already gone, and deleting null does nothing.
    delete eventForm.data();
}

TEST_F(frmPlayersEnqTest, OneWinnerResultsOnlyLeavesOutTheLastPair)
{
    const qint64 event = pairsEvent(0, {{"Results_only", 1}});
    gCurrentEventKey = event;
    frmPlayersEnq dialog(nullptr);
    dialog.optIMPs->setChecked(true);
    // 15 pairs at 8 tables: N/S takes 1 to 8, E/W runs from 9 to 15, so 16 is missing at table 8.
    ASSERT_TRUE(answer(dialog, "8", "One", QString(), "15"));
    EXPECT_EQ(eventValue(event, "Miss_rover_no").toInt(), 16);
    EXPECT_EQ(eventValue(event, "Miss_rover_dir").toString(), QStringLiteral("N/E"));
    EXPECT_EQ(eventValue(event, "First_EW").toInt(), 9);
    EXPECT_EQ(eventValue(event, "Scoring").toInt(), 1);
    EXPECT_EQ(pairsBySeat(event, "N"),
              QStringList({"1@1", "2@2", "3@3", "4@4", "5@5", "6@6", "7@7", "8@8"}));
    EXPECT_EQ(pairsBySeat(event, "E"), QStringList({"9@1", "10@2", "11@3", "12@4", "13@5", "14@6", "15@7"}));
}

TEST_F(frmPlayersEnqTest, PairCountsThatDoNotFitTheTablesKeepTheDialogOpen)
{
    const qint64 event = pairsEvent(0, {{"Results_only", 1}});
    gCurrentEventKey = event;
    frmPlayersEnq dialog(nullptr);
    // 7 N/S pairs out of 16 leave 9 E/W, more than 8 tables can seat.
    ui.answerMessage(MsgResult::Ok, QStringLiteral("Number of pairs must be between 7 and 8"));
    EXPECT_FALSE(answer(dialog, "8", "Two", "7", "16"));
    // The refusal is not a cancel, so the same dialog can be filled in again, this time with a
    // count that is no number.
    EXPECT_FALSE(dialog.dbCancel);
    ui.answerMessage(MsgResult::Ok, QStringLiteral("Invalid number of pairs"));
    EXPECT_FALSE(answer(dialog, "8", "Two", "x", "16"));
    EXPECT_EQ(rowCount("tblPlayers", event), 0);
    EXPECT_EQ(eventValue(event, "No_of_tables").toInt(), 0);
}

TEST_F(frmPlayersEnqTest, ANumberOutsideTwoToFiftyIsReportedAndCancelsOnOk)
{
    const qint64 event = pairsEvent(0);
    gCurrentEventKey = event;
    frmPlayersEnq dialog(nullptr);
    // 51 is just above the range and 1 just below it; the first is caught on leaving the box, the
    // second on OK.
    dialog.txtNoOfTables->setText("51");
    ui.answerMessage(MsgResult::Ok, QStringLiteral("Number of Tables must be between 2 and 50"));
    leaveNumberBox(dialog);
    ui.answerMessage(MsgResult::Ok, QStringLiteral("Number of Tables must be between 2 and 50"));
    EXPECT_FALSE(answer(dialog, "1"));
    EXPECT_TRUE(dialog.dbCancel);
    EXPECT_EQ(eventValue(event, "No_of_tables").toInt(), 0);

    // A fresh dialog, as the first one has been cancelled. Without Results_only, OK stores the
    // table count but no pairs.
    frmPlayersEnq plain(nullptr);
    ASSERT_TRUE(answer(plain, "6"));
    EXPECT_EQ(eventValue(event, "No_of_tables").toInt(), 6);
    EXPECT_EQ(rowCount("tblPlayers", event), 0);  // pairs come from the pairs window
}

TEST_F(frmPlayersEnqTest, TeamsEventsGetTheirSizeAndResultsOnlyTeamsTheirMatches)
{
    const qint64 swiss = teamsEvent("SwissT", 0);
    gCurrentEventKey = swiss;
    frmPlayersEnq swissDialog(nullptr);
    EXPECT_EQ(swissDialog.lblNoOfTables->text(), QStringLiteral("No. of Teams"));
    // An odd number of teams brings a note, not a refusal: 7 is accepted and stored afterwards.
    swissDialog.txtNoOfTables->setText("7");
    ui.answerMessage(MsgResult::Ok, QStringLiteral("Please note that only long triples are supported"));
    leaveNumberBox(swissDialog);
    ASSERT_TRUE(answer(swissDialog, "7"));
    EXPECT_EQ(eventValue(swiss, "No_of_tables").toInt(), 7);
    EXPECT_EQ(rowCount("tblTeams", swiss), 0);

    RegisterPlayersWindows();  // the movement writer's teams get their matches through it
    // Unlike the Swiss event above, this one has Results_only set, so OK writes the teams and
    // their matches at once: 4 x 4 = 16, with each team also against itself.
    const qint64 teams = teamsEvent("Teams", 0, {{"Results_only", 1}});
    gCurrentEventKey = teams;
    frmPlayersEnq teamsDialog(nullptr);
    teamsDialog.optVPs->setChecked(true);
    ASSERT_TRUE(answer(teamsDialog, "4"));
    EXPECT_EQ(rowCount("tblTeams", teams), 4);
    EXPECT_EQ(rowCount("tblTeamScores", teams), 16);
    EXPECT_EQ(DbScalar("select count(*) from tblTeamScores where Event_key=? and Team1_no=1 and Team2_no=1",
                       ScoreDb, {teams})
                  .value_or(0)
                  .toInt(),
              1);
    // The event was seeded with IMPs, so VPs here shows that the chosen option was stored.
    EXPECT_EQ(eventValue(teams, "Event_ovimps").toString(), QStringLiteral("VPs"));
    EXPECT_EQ(eventValue(teams, "Scoring").toInt(), 3);
}

TEST_F(frmPlayersEnqTest, EscapeActsAsOk)
{
    const qint64 event = pairsEvent(0);
    gCurrentEventKey = event;
    frmPlayersEnq dialog(nullptr);
    dialog.txtNoOfTables->setText("5");
    // QDialog by itself rejects on Escape; here the key has to take the OK path and store the 5.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(eventValue(event, "No_of_tables").toInt(), 5);
}
