/*
 * Fills in the name dialog, presses its buttons in code and then reads the register, and where it
 * matters the events, to see what was kept. typed() prepares a new name, while editing() loads a
 * stored one after setting the globals gNameEditMode and gNameEditKey, which TearDown puts back to
 * 0. Messages and nested dialogs are answered through ui, so their answers must be queued before
 * the click or call that brings them up. Whether a press of OK succeeded is judged by the dialog's
 * result together with its dbCancel flag.
 */
#include "NamesFixture.h"

#include "core/AppContext.h"
#include "core/Database.h"
#include "names/NamesHooks.h"
#include "names/frmNameEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
class frmNameEditTest : public NamesFixture {
protected:
    // The mode and key are globals and outlive the dialog. Left at the values editing() sets, they
    // would put the next test's new name in edit mode.
    void TearDown() override
    {
        gNameEditMode = 0;
        gNameEditKey = 0;
        NamesFixture::TearDown();
    }
    // A dialog in add mode with the boxes typed.
    std::unique_ptr<frmNameEdit> typed(const QString& first, const QString& sur,
                                       const QString& nick = QString(),
                                       const QString& playerNo = QString(),
                                       const QString& handicap = QString())
    {
        auto dialog = std::make_unique<frmNameEdit>();
        dialog->txtFirstname->setText(first);
        dialog->txtSurname->setText(sur);
        dialog->txtNickname->setText(nick);
        dialog->txtPlayerNo->setText(playerNo);
        dialog->txtHandicap->setText(handicap);
        return dialog;
    }
    // The mode and key are set before the dialog is made, then the record is loaded by hand and
    // the form marked as loaded. The key must be that of a stored name.
    std::unique_ptr<frmNameEdit> editing(qint64 key)
    {
        gNameEditMode = 1;
        gNameEditKey = key;
        auto dialog = std::make_unique<frmNameEdit>();
        dialog->LoadNamesData(key);
        dialog->dbNamEditFormLoaded = true;
        return dialog;
    }
    // Both signs are needed: the dialog was closed as accepted and its cancel flag is not set.
    bool stored(frmNameEdit& dialog)
    {
        return dialog.result() == QDialog::Accepted && !dialog.dbCancel;
    }
};
}  // namespace

// Blanks around the first name go, an empty nickname becomes the first name, and leading zeros of
// the member number are dropped, in the box as well as in the register.
TEST_F(frmNameEditTest, NewNameGetsTheDefaults)
{
    addName(QStringLiteral("A"), QStringLiteral("B"), QString(), 3);
    auto dialog = typed(QStringLiteral("  Se\u00e1n "), QStringLiteral("O'Brien"), QString(),
                        QStringLiteral(" "), QString());
    dialog->txtEBUNumber->setText(QStringLiteral("00123"));
    dialog->cmdOK->click();
    EXPECT_TRUE(stored(*dialog));
    EXPECT_EQ(dialog->txtEBUNumber->text(), QStringLiteral("123"));
    // Sorted by key downwards, so the name just added comes first and not the one with number 3.
    const NameRecord name = GetNames(gCurrentClubKey, QStringLiteral("Names_key desc")).front();
    EXPECT_EQ(name.Firstname + QLatin1Char('|') + name.Surname + QLatin1Char('|') + name.Nickname,
              QStringLiteral("Se\u00e1n|O'Brien|Se\u00e1n"));
    EXPECT_EQ(name.Player_number, 4);  // the next free number of the club
    // -100 stands for no handicap; the box was left empty.
    EXPECT_EQ(name.Handicap, -100.0f);
    EXPECT_EQ(name.Guest, 1);  // new names are guests until edited
    EXPECT_EQ(name.EBU_no, QStringLiteral("123"));
}

// Rounding to two places comes before the limit check: 48.994 becomes 48.99 and is kept, while
// 48.999 becomes 49.00 and is refused. The limits themselves, 49 and -49, are refused too.
TEST_F(frmNameEditTest, HandicapIsRoundedAndKeptWithin49)
{
    const struct {
        const char* typed;
        // No value means that the dialog must refuse the text.
        std::optional<float> stored;
    } cases[] = {{"48.994", 48.99f},   {"-12.5", -12.5f},     {"48.999", std::nullopt},
                 {"49", std::nullopt}, {"-49", std::nullopt}, {"abc", std::nullopt}};
    int n = 0;
    for (const auto& c : cases) {
        // Each case has its own first name, so that none is refused as a duplicate of an earlier
        // one.
        const QString first = QStringLiteral("P%1").arg(++n);
        auto dialog =
            typed(first, QStringLiteral("H"), QString(), QString(), QString::fromLatin1(c.typed));
        if (!c.stored) {
            ui.answerMessage(
                MsgResult::Ok,
                QStringLiteral("Handicap must be between -49 and +49 or blank if no handicap."));
        }
        dialog->cmdOK->click();
        EXPECT_EQ(stored(*dialog), c.stored.has_value()) << c.typed;
        // handicapOf gives -999 for a name that is not in the register, which tells a refused name
        // from one stored without a handicap (-100).
        EXPECT_EQ(handicapOf(first, QStringLiteral("H")), c.stored.value_or(-999)) << c.typed;
    }
}

// The box takes every number the names file carries, eight-digit national numbers among them,
// shows it whole, and keeps it as it is; a number beyond what the register keeps is refused.
TEST_F(frmNameEditTest, PlayerNumbersOfTenDigitsAreTypedShownAndKept) {
    // The largest value of a signed 32-bit whole number, and so the highest player number the
    // register can keep.
    const qint64 key = addName(QStringLiteral("Ann"), QStringLiteral("Lee"), QString(), 2147483647);
    auto edited = editing(key);
    EXPECT_EQ(edited->txtPlayerNo->text(), QStringLiteral("2147483647"));
    // The dialog has to be shown before its boxes have their real widths.
    edited->show();
    const QLineEdit& box = *edited->txtPlayerNo;
    // Room for ten digits in the font in use, with 8 pixels to spare for the frame and margins.
    EXPECT_GE(box.width(), box.fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 8);
    // OK with nothing changed must keep the number and not take it as already used by the same
    // person.
    edited->cmdOK->click();
    EXPECT_EQ(GetName(gCurrentClubKey, key).Player_number, 2147483647);

    // Back to add mode; the edit above left both globals set, and the next dialog is for a new
    // name.
    gNameEditMode = 0;
    gNameEditKey = 0;
    auto added =
        typed(QStringLiteral("Bob"), QStringLiteral("Kerr"), QString(), QStringLiteral("12345678"));
    added->cmdOK->click();
    EXPECT_TRUE(stored(*added));
    EXPECT_EQ(GetNames(gCurrentClubKey, QStringLiteral("Names_key desc")).front().Player_number,
              12345678);

    // One more than the largest number, so it must be refused with a message and not wrap round to
    // a negative one.
    auto beyond =
        typed(QStringLiteral("Cy"), QStringLiteral("Day"), QString(), QStringLiteral("2147483648"));
    ui.answerMessage(MsgResult::Ok,
                     QStringLiteral("Player ID must be a whole number from 1 to 2147483647."));
    beyond->cmdOK->click();
    EXPECT_FALSE(stored(*beyond));
    // Ann and Bob only; the refused name left nothing behind.
    EXPECT_EQ(GetNames(gCurrentClubKey, QStringLiteral("Names_key")).size(), 2u);
    EXPECT_TRUE(ui.allAnswersUsed());
}

// A member look-up fills the rank and club boxes; however long their texts, the dialog and its
// boxes keep their size.
TEST_F(frmNameEditTest, LookedUpRankAndClubLeaveTheDialogsSizeAlone) {
    auto dialog = editing(addName(QStringLiteral("Ann"), QStringLiteral("Lee")));
    dialog->show();
    // Lets the pending layout work finish, so that the sizes noted next are the settled ones.
    QApplication::processEvents();
    const QSize before = dialog->size();
    const QSize rankBefore = dialog->lblEBURankText->size();
    dialog->lblEBURankText->setText(QStringLiteral("Premier Grand Tournament Master of the Year"));
    dialog->lblClubName->setText(
        QStringLiteral("The Long Named Duplicate Bridge Club of Somewhere"));
    // A longer text changes the layout only when events are handled. Without this the old sizes
    // would be compared with themselves.
    QApplication::processEvents();
    EXPECT_EQ(dialog->size(), before);
    EXPECT_EQ(dialog->lblEBURankText->size(), rankBefore);
}

// Each case breaks one rule and leaves the other boxes harmless, so that its own message is the
// one that appears. The surname is Smith throughout.
TEST_F(frmNameEditTest, RefusalsKeepTheDialogOpen)
{
    addName(QStringLiteral("John"), QStringLiteral("Smith"), QString(), 7);
    const QStringList before = storedNames();
    struct Case {
        QString first;
        QString number;
        QString player;
        QString message;
    };
    // The player number 7 belongs to John Smith. In the last case the name differs from his only
    // in case and the player number is left empty, so the clash is one of names alone.
    const Case cases[] = {
        {QStringLiteral("Ann"), QStringLiteral("12A"), QString(),
         QStringLiteral("Invalid/non-numeric NBU number.")},
        {QStringLiteral("Ann"), QString(), QStringLiteral("7"),
         QStringLiteral("Player number 7 Ann Smith is already used by John Smith.")},
        // A duplicate is refused too (not closed as if saved), so the typing is not lost.
        {QStringLiteral("john"), QString(), QString(),
         QStringLiteral("Duplicate name - john Smith already exists in the database.")},
    };
    for (const Case& c : cases) {
        auto dialog = typed(c.first, QStringLiteral("Smith"), QString(), c.player);
        dialog->txtEBUNumber->setText(c.number);
        ui.answerMessage(MsgResult::Ok, c.message);
        dialog->cmdOK->click();
        EXPECT_NE(dialog->result(), QDialog::Accepted) << c.message.toStdString();
        // What was typed must still be in the box after the refusal.
        EXPECT_EQ(dialog->txtFirstname->text(), c.first);
    }
    EXPECT_EQ(storedNames(), before);
}

// OK to the first message and Cancel to the second: the name is stored all the same, but without
// the number.
TEST_F(frmNameEditTest, CbaiNumberWithTheWrongLetterIsAskedTwice)
{
    setUnion(QStringLiteral("CBAI"), false);
    auto dialog = typed(QStringLiteral("Pat"), QStringLiteral("Byrne"));
    dialog->txtEBUNumber->setText(QStringLiteral("12C345"));
    ui.answerMessage(MsgResult::Ok,
                     QStringLiteral("Third character in the CBAI number should match"))
        .answerMessage(MsgResult::Cancel,
                       QStringLiteral("The letter in the CBAI number should match"));
    dialog->cmdOK->click();
    EXPECT_TRUE(stored(*dialog));
    EXPECT_EQ(GetNames(gCurrentClubKey, QStringLiteral("Names_key asc")).front().EBU_no, QString());
    // The dialog is never shown here, so isVisible would be false for each of its parts.
    // isVisibleTo tells whether a part would appear along with the dialog.
    EXPECT_FALSE(dialog->cmdGetEBUNo->isVisibleTo(dialog.get()));
    EXPECT_TRUE(dialog->cboCBAIRanks->isVisibleTo(dialog.get()));
}

// The register takes the new surname whichever answer is given; the answer decides only about the
// events.
TEST_F(frmNameEditTest, EditedSurnameRenamesEventsOnlyOnYes)
{
    const qint64 key =
        addName(QStringLiteral("John"), QStringLiteral("Smyth"), QStringLiteral("Jo"), 1, 4.5f);
    const qint64 event = addEvent(QStringLiteral("2026-02-01"));
    addPair(event, 1, QStringLiteral("JOHN"), QStringLiteral("smyth"), QStringLiteral("A"),
            QStringLiteral("B"));
    // Reads the surname from the event's pair afresh on each call, giving an empty text if there
    // is no such row.
    const auto sur1 = [event] {
        return DbScalar(QStringLiteral("select Sur1 from tblPlayers where Event_Key = ?"), ScoreDb,
                        {event})
            .value_or(QVariant())
            .toString();
    };
    const QString question = QStringLiteral(
        "The name in this record has changed. Do you want to change/correct the "
        "same name in all events lists of players?");
    // No comes first because it leaves the event at smyth, which the second round still needs to
    // find. After a Yes the event would already hold Smith.
    for (const MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
        // Puts the old surname back for the second round; in the first it changes nothing.
        UpdateName({{QStringLiteral("Surname"), QStringLiteral("Smyth")}}, key);
        auto dialog = editing(key);
        EXPECT_EQ(dialog->dstrOldSur, QStringLiteral("Smyth"));
        EXPECT_EQ(dialog->txtHandicap->text(), QStringLiteral("4.5"));
        dialog->txtSurname->setText(QStringLiteral("Smith"));
        ui.answerMessage(answer, question);
        dialog->cmdOK->click();
        EXPECT_TRUE(stored(*dialog));
        EXPECT_EQ(GetName(gCurrentClubKey, key).Surname, QStringLiteral("Smith"));
        // After No the event keeps its own spelling, smyth in small letters. After Yes it has the
        // new surname exactly as typed, so the old name was found without regard to case.
        EXPECT_EQ(sur1(),
                  answer == MsgResult::No ? QStringLiteral("smyth") : QStringLiteral("Smith"));
    }
    // A change of nickname alone asks nothing.
    auto nickOnly = editing(key);
    // No answer is queued for this press of OK, since the first name and surname stay the same.
    nickOnly->txtNickname->setText(QStringLiteral("Johnny"));
    nickOnly->cmdOK->click();
    EXPECT_EQ(GetName(gCurrentClubKey, key).Nickname, QStringLiteral("Johnny"));
}

// With this union a click on the guest box goes to the register at once, without waiting for OK.
TEST_F(frmNameEditTest, GuestBoxStoresAtOnceOutsideTheEnglishBody)
{
    setUnion(QStringLiteral("SBU"), true);
    const qint64 key = addName(QStringLiteral("Ann"), QStringLiteral("Lee"), QString(), 1, -100, 0);
    auto dialog = editing(key);
    // A click on a disabled box does nothing in Qt, so the box is enabled by hand first.
    dialog->chkGuest->setEnabled(true);
    dialog->chkGuest->click();
    EXPECT_EQ(GetName(gCurrentClubKey, key).Guest, 1);
    dialog->cmdCancel->click();
    EXPECT_TRUE(dialog->dbCancel);
    EXPECT_EQ(GetName(gCurrentClubKey, key).Guest, 1);  // Cancel does not undo it
}

// Here the change goes to the online member list through a hook, and the register follows only
// when something could be sent.
TEST_F(frmNameEditTest, GuestBoxGoesOnlineForEnglishClubs)
{
    setUnion(QStringLiteral("EBU"), true);
    const qint64 key = addName(QStringLiteral("Ann"), QStringLiteral("Lee"), QString(), 1, -100, 0);
    QStringList sent;
    // Stands in for the online service: it notes what would be sent and reports success. Becoming
    // a guest means leaving the member list, hence the word remove for true.
    GetNamesHooks().updateOnlineMemberList = [&sent](QWidget*, const QString& number, bool guest) {
        sent << number + (guest ? QStringLiteral(" remove") : QStringLiteral(" add"));
        return true;
    };
    auto dialog = editing(key);
    dialog->chkGuest->setEnabled(true);
    dialog->chkGuest->click();  // no member number: nothing sent, nothing stored
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(GetName(gCurrentClubKey, key).Guest, 0);
    dialog->chkGuest->click();
    dialog->txtEBUNumber->setText(QStringLiteral("123"));
    dialog->chkGuest->click();
    // One entry for three clicks: the first two came before there was a number. The number 123 is
    // sent filled up with zeros to eight digits.
    EXPECT_EQ(sent, QStringList{QStringLiteral("00000123 remove")});
    EXPECT_EQ(GetName(gCurrentClubKey, key).Guest, 1);
    // The online change is already made, so Cancel is closed off and OK remains.
    EXPECT_FALSE(dialog->cmdCancel->isEnabled());
    EXPECT_TRUE(dialog->cmdOK->isEnabled());
}

// Three runs of the add dialog as called from elsewhere: a name already there, a new name, and
// Cancel. The names go in and come back through the same variables, and the result tells whether
// the caller may use them.
TEST_F(frmNameEditTest, PairsWindowAddNameDialog)
{
    addName(QStringLiteral("John"), QStringLiteral("Smith"));
    // A name already in the register closes the dialog with the names as they stand.
    ui.answerDialog([](QDialog& d) {
          auto& dialog = static_cast<frmNameEdit&>(d);
          EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Add Name to Database"));
          EXPECT_EQ(dialog.cmdOK->text(), QStringLiteral("Add"));
          EXPECT_EQ(dialog.txtSurname->text(), QStringLiteral("SMITH"));
          dialog.cmdOK->click();
          // Passes on the dialog's own result, so the return value of ShowAddNameDialog reflects
          // what the press of OK led to.
          return dialog.result();
      })
        .answerMessage(
            MsgResult::Ok,
            QStringLiteral("Duplicate name - john SMITH already exists in the database."));
    QString first = QStringLiteral("john");
    QString sur = QStringLiteral("SMITH");
    QString nick;
    EXPECT_TRUE(ShowAddNameDialog(nullptr, QStringLiteral("Add Name to Database"),
                                  QStringLiteral("Add"), first, sur, nick));
    // The nickname follows the first name as typed, john, and not the register's John. No second
    // record is made.
    EXPECT_EQ(nick, QStringLiteral("john"));
    EXPECT_EQ(storedNames().size(), 1);

    ui.answerDialog([](QDialog& d) {
        auto& dialog = static_cast<frmNameEdit&>(d);
        dialog.txtNickname->setText(QStringLiteral("Mags"));
        dialog.cmdOK->click();
        return dialog.result();
    });
    first = QStringLiteral("Mary");
    sur = QStringLiteral("Lee");
    EXPECT_TRUE(ShowAddNameDialog(nullptr, QStringLiteral("Add Name to Database"),
                                  QStringLiteral("Add"), first, sur, nick));
    // A nickname typed in the dialog comes back to the caller and is stored with the new name.
    EXPECT_EQ(nick, QStringLiteral("Mags"));
    EXPECT_TRUE(storedNames().contains(QStringLiteral("Mary Lee Mags")));

    ui.answerDialog([](QDialog& d) {
        static_cast<frmNameEdit&>(d).cmdCancel->click();
        return QDialog::Rejected;
    });
    // Mary Lee is in the register by now, but Cancel ends the dialog before that matters, and the
    // answer is false.
    EXPECT_FALSE(ShowAddNameDialog(nullptr, QStringLiteral("Add Name to Database"),
                                   QStringLiteral("Add"), first, sur, nick));
}
