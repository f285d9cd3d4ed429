// The pairs and teams window in each of its states, the number of tables dialog and the grading
// exemptions dialog.
#include "PlayersFixture.h"
#include "Shots.h"

#include "core/AppContext.h"
#include "core/WindowChain.h"
#include "players/frmNGSExempt.h"
#include "players/frmPlayers.h"
#include "players/frmPlayersEnq.h"
#include "platform/Ui.h"
#include "support/WaitFor.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTreeWidget>
#include <memory>

namespace {

// Plants players in the score database, makes their event or section the current one, and hands
// the resulting window to Shot with a picture name. Data goes in before open() is called, and
// open() returns once the grid is ready for typing if it was given a single event. The window
// under test lives in the fixture, which deletes it in TearDown, while the dialogs live on the
// stack of their own tests. The tests check a state first where a picture alone could not fail.
class PlayersShots : public PlayersFixture {
protected:
    void SetUp() override
    {
        PlayersFixture::SetUp();
        SetProgramEndForTesting([] {});
        // The windows are made as children of this widget, so it gets its size before any test
        // opens one.
        parent.resize(kWorkFormSize);
    }
    void TearDown() override
    {
        // Goes before the base fixture is torn down. In a test that never called open(), such as
        // the dialog ones, the pointer is null and the delete does nothing.
        delete form.data();
        SetProgramEndForTesting({});
        PlayersFixture::TearDown();
    }
    // Give either an event or a section: the multi-section view passes event 0, and a single event
    // leaves section at 0, which also clears any section set earlier. The caller gets a reference
    // only, as the window stays with the fixture. Call it once in a test, since form remembers
    // just the last window.
    frmPlayers& open(qint64 event, qint64 section = 0)
    {
        gCurrentEventKey = event;
        gCurrentSectionKey = section;
        form = new frmPlayers(&parent);
        form->OpenOver();
        if (section <= 0) {
            // An EXPECT and not an ASSERT, because the function returns a value and a fatal
            // assertion needs a void function. A test that goes on to use the editor has to assert
            // the editing state itself.
            EXPECT_TRUE(WaitFor([this] { return form->fgPlayers->isEditing(); }));  // the first focus opens it
        }
        return *form;
    }
    // A register with names of every length, the longest a scorer is likely to meet.
    void fillRegister()
    {
        addName("John", "Smith", "Johnny");
        addName("Ann", "Smythe", "Annie");
        addName("Bartholomew", "Featherstonehaugh-Smythe", "Barty");
        addName("Zoë", "Müller", "Zoë");
        addName("Seán", "O'Brien", "Seán");
        // Smallwood1 to Smallwood30 share their first letter with Smith and Smythe, so one typed
        // "s" has a long run of surnames to meet.
        for (int i = 1; i <= 30; ++i)
            addName(QStringLiteral("Player%1").arg(i), QStringLiteral("Smallwood%1").arg(i), QStringLiteral("P%1").arg(i));
    }
    // Only updates rows, so storeMitchell must have stored the same tables first. The N and E
    // pairs both carry the table's number, so 7 tables make 14 updates, and every pair gets the
    // same two long names.
    void nameMitchell(qint64 event, int tables)
    {
        for (int t = 1; t <= tables; ++t) {
            for (const char* seat : {"N", "E"}) {
                ExecuteCommand("update tblPlayers set First1=?, Sur1=?, First2=?, Sur2=?, Nick1=?, Nick2=? "
                               "where Event_Key=? and Pair_Number=? and Direction=?",
                               ScoreDb, true,
                               {"Bartholomew", "Featherstonehaugh-Smythe", "Seán", "O'Brien", "Barty", "Seán",
                                event, t, QString::fromLatin1(seat)});
            }
        }
    }
    QWidget parent;
    // Becomes null by itself when the window is destroyed, so TearDown cannot delete it a second
    // time.
    QPointer<frmPlayers> form;
};

TEST_F(PlayersShots, PairsTwoWinners)
{
    const qint64 event = pairsEvent(7);
    storeMitchell(event, 7);
    nameMitchell(event, 7);
    Shot(open(event), QStringLiteral("players-pairs-two-winners"));
}

TEST_F(PlayersShots, PairsOneWinner)
{
    const qint64 event = pairsEvent(4, {{"Winners", "One"}});
    // Pairs are numbered straight through the field: 1 to 4 sit N/S and 5 to 8 E/W. The last
    // argument runs 1 to 4 twice, so pair 5 gives (5 - 1) % 4 + 1 = 1, the same as pair 1, and
    // pair 8 gives 4, the same as pair 4.
    for (int pair = 1; pair <= 8; ++pair)
        storePair(event, pair, pair <= 4 ? "N/S" : "E/W", pair <= 4 ? "N" : "E", (pair - 1) % 4 + 1);
    Shot(open(event), QStringLiteral("players-pairs-one-winner"));
}

TEST_F(PlayersShots, Teams)
{
    const qint64 event = teamsEvent("TeamsT", 4);
    for (int team = 1; team <= 4; ++team)
        storeTeam(event, team);
    Shot(open(event), QStringLiteral("players-teams"));
}

TEST_F(PlayersShots, ResultsOnlyPairs)
{
    const qint64 event = pairsEvent(3, {{"Results_only", 1}, {"Scoring", 0}});
    storeMitchell(event, 3);
    Shot(open(event), QStringLiteral("players-results-only"));
}

TEST_F(PlayersShots, NamesListOpen)
{
    setClub({{"Nick_sur", 0}});
    fillRegister();
    const qint64 event = pairsEvent(7);
    storeMitchell(event, 7);
    frmPlayers& w = open(event);
    // Stops the test here if no editor is open, before editor() is used below.
    ASSERT_TRUE(WaitFor([&] { return w.fgPlayers->isEditing(); }));
    // The event carries the text "s" as well as the key code, because a Qt line editor inserts the
    // text of a key press. sendEvent delivers it before returning, so the list can be checked on
    // the next line.
    QKeyEvent s(QEvent::KeyPress, Qt::Key_S, Qt::NoModifier, QStringLiteral("s"));
    QApplication::sendEvent(w.fgPlayers->editor(), &s);
    ASSERT_TRUE(w.lstNames->isVisible());
    Shot(w, QStringLiteral("players-names-list"));
    // Follows the "s" already typed. No name that fillRegister adds contains "sx", which gives the
    // state without a match.
    QKeyEvent x(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(w.fgPlayers->editor(), &x);
    Shot(w, QStringLiteral("players-names-list-no-match"));
}

// Visitors typed as they were given, not in the register: the warning under the grid.
TEST_F(PlayersShots, NamesNotInTheRegister) {
    const qint64 event = pairsEvent(7);
    storeMitchell(event, 7);
    nameMitchell(event, 7);
    // Runs after nameMitchell, or the long names would overwrite it. The first players of N pairs
    // 1 to 3 become "Visitor 1" to "Visitor 3" with no first name or surname.
    ASSERT_TRUE(
        ExecuteCommand("update tblPlayers set First1='', Sur1='', Nick1='Visitor '||Pair_Number "
                       "where Event_Key=? and Pair_Number<=3 and Direction='N'",
                       ScoreDb, true, {event}));
    frmPlayers& w = open(event);
    ASSERT_TRUE(w.lblNotInRegister->isVisible());
    Shot(w, QStringLiteral("players-not-in-register"));
}

TEST_F(PlayersShots, MultiSectionView)
{
    // The two sections differ in their number of tables, which is how the update below tells them
    // apart: the one with 2 tables becomes A, the other B.
    const qint64 section = multiSectionOfTwoMitchells();
    // Each section with its letter and its own players, as two rooms of a club are.
    ExecuteCommand(
        "update tblEvent set Section_letter = iif(No_of_tables = 2, 'A', 'B') where P_Section_Key "
        "= ?",
        ScoreDb, true, {section});
    // Needs the letters from the update before it, since the subquery picks the section by its B.
    ExecuteCommand(
        "update tblPlayers set Nick1 = 'B-' || Nick1, Nick2 = 'B-' || Nick2 where Event_Key in "
        "(select Event_Key from tblEvent where P_Section_Key = ? and Section_letter = 'B')",
        ScoreDb, true, {section});
    Shot(open(0, section), QStringLiteral("players-multi-section"));
}

TEST_F(PlayersShots, NumberOfTablesDialog)
{
    // The dialog is given no event, so the current key is set before each one is built. All three
    // events start with 0 tables.
    gCurrentEventKey = pairsEvent(0, {{"Results_only", 1}});
    frmPlayersEnq pairs(&parent);
    Shot(pairs, QStringLiteral("number-of-tables-results-only-pairs"));
    gCurrentEventKey = pairsEvent(0);
    frmPlayersEnq plain(&parent);
    Shot(plain, QStringLiteral("number-of-tables-pairs"));
    gCurrentEventKey = teamsEvent("TeamsT", 0, {{"Results_only", 1}});
    frmPlayersEnq teams(&parent);
    Shot(teams, QStringLiteral("number-of-tables-results-only-teams"));
}

TEST_F(PlayersShots, GradingExemptionsDialog)
{
    frmNGSExempt dialog(&parent);
    dialog.addPlayer(QStringLiteral("Bartholomew Featherstonehaugh-Smythe"), true);
    // These names go in with the flag false, against true for the long one above. They are read
    // with fromUtf8 because fromLatin1 would turn each accented letter into two characters.
    for (const char* name : {"John Smith", "Ann Smythe", "Zoë Müller", "Seán O'Brien", "Cy Dee", "Al Able",
                             "Bo Baker", "Di Dunn", "Ed Eyre", "Flo Fox"})
        dialog.addPlayer(QString::fromUtf8(name), false);
    Shot(dialog, QStringLiteral("grading-exemptions"));
}

}  // namespace

// A check message of the pairs window with its Help button.
TEST_F(PlayersShots, PairNumbersInvalidWithHelp)
{
    // The box is built but never run with exec(), so nobody has to answer it and the test does not
    // block.
    const std::unique_ptr<QMessageBox> box =
        MakeMsgBox(QStringLiteral("Invalid/Duplicate pair numbers or player names, pair 7... Click Yes to correct."),
                   MsgStyle::YesNo | MsgStyle::Exclamation, QStringLiteral("Pair Numbers Invalid"), true);
    ASSERT_NE(box->button(QMessageBox::Help), nullptr);
    Shot(*box, QStringLiteral("message-pair-numbers-invalid"));
}
