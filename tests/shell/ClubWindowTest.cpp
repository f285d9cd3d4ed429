/*
 * Works the club form as a user would, by filling boxes, leaving them and pressing buttons, and
 * then reads the stored values, the main window and the log. The form learns its club from
 * gCurrentClubKey: an existing key edits that club, and 0 starts a new one. Changes to an existing
 * club are stored as boxes are left or controls change, while a new club is stored by cmdInsert.
 * Replies to message boxes are set on ui before the step that raises them. One test checks the
 * default row alone, without a form.
 */
#include "shell/ShellTestEnvironment.h"

#include "core/AppContext.h"
#include "core/ClubValue.h"
#include "core/DataPath.h"
#include "core/Database.h"
#include "core/EventTree.h"
#include "platform/SecretStore.h"
#include "shell/ClubAdmin.h"
#include "shell/ShellHooks.h"
#include "shell/frmClub.h"
#include "shell/frmVelloscribe.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

class ClubWindowTest : public MainWindowTestEnvironment {
protected:
    void TearDown() override
    {
        // The form was built on the main window, so it goes before the base fixture takes its own
        // objects down.
        club.reset();
        MainWindowTestEnvironment::TearDown();
    }
    // The key is set before the form is built, because the constructor is given only the main
    // window. The returned reference lasts until the next open() or TearDown().
    frmClub& open(qint64 clubKey)
    {
        gCurrentClubKey = clubKey;
        club = std::make_unique<frmClub>(main.get());
        // The unique_ptr owns the form. If closing also deleted it, the pointer would free it a
        // second time, and tests that look at the form after cmdExit would read a dead object.
        club->setAttribute(Qt::WA_DeleteOnClose, false);
        club->show();
        return *club;
    }
    // setText alone does not make a box lose focus, so the FocusOut event is sent by hand to run
    // the code that stores a box on leaving. sendEvent returns only after the event is handled, so
    // the column can be read straight afterwards.
    static void type(QLineEdit* box, const QString& text)
    {
        box->setText(text);
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(box, &out);
    }
    // Uses the key that is current at the time of the call, so after an insert it reads the new
    // club.
    QString value(const QString& column) const { return clubValue(gCurrentClubKey, column); }

    std::unique_ptr<frmClub> club;
};

TEST_F(ClubWindowTest, NewRowHoldsEveryColumnWithItsDefault)
{
    // The apostrophes in the name and the password show that such text reaches the database and
    // comes back unharmed.
    NewClubInput input;
    input.Club_name = QStringLiteral("O'Neill's Club");
    input.Website_pwd = QStringLiteral("s'cret");
    input.Club_country = 5;
    input.Club_union_id = QStringLiteral("1234");
    const ColumnValues row = NewClubRow(input, QStringLiteral("oneills"));
    // The size is asserted first, since front() and back() may not be called on an empty row.
    ASSERT_EQ(row.size(), 37u);
    EXPECT_EQ(row.front().first, QStringLiteral("Club_name"));
    EXPECT_EQ(row.back().first, QStringLiteral("NZB_ftppassword"));
    const std::optional<qint64> key = DbInsert(QStringLiteral("tblClub"), row, ScoreDb);
    ASSERT_TRUE(key);
    // Numbers are compared as text, because clubValue returns a string. Country 5 also has to give
    // the name "Scotland" in Ecats_country.
    const std::vector<std::pair<QString, QString>> expected = {
        {"Club_name", "O'Neill's Club"}, {"Club_country", "5"},
        {"Ecats_country", "Scotland"}, {"Club_county", "0"}, {"CBAI_club_factor", "0"},
        {"Display_events", "50"}, {"Colour_scheme", "2"}, {"ScCard_name_pref", "0"},
        {"Show_travellers", "1"}, {"Nick_sur", "1"}, {"Name_merge", "0"}, {"Club_folder", "oneills"},
        {"Club_scoring", "0"}, {"Enable_smartphones", "0"}, {"Enter_Results_Method", "1"},
        {"Club_union_id", "1234"}, {"EBU_password", ""}, {"Unit_cost", "43"}, {"Last_mp_scale", "1"},
        {"Usebio_12", "1"}, {"Allow_validation", "0"}, {"NZB_ftppassword", ""}, {"Front_picture", "0"}};
    for (const auto& [column, text] : expected) {
        EXPECT_EQ(clubValue(*key, column), text) << column.toStdString();
    }
    // The password is left out of the table above because the column holds a sealed value. It has
    // to be opened before it can be compared with the input.
    const QString storedPassword = clubValue(*key, QStringLiteral("Website_pwd"));
    EXPECT_TRUE(SecretStore::isSealed(storedPassword));
    EXPECT_EQ(SecretStore::open(storedPassword), QStringLiteral("s'cret"));
}

TEST_F(ClubWindowTest, SaveNeedsANameAndKeepsABadClubNumberOut)
{
    const qint64 scottish = addClub(QStringLiteral("Glasgow"), 5);
    ASSERT_TRUE(UpdateSystem({{QStringLiteral("Last_Club_key"), scottish}}));
    frmClub& w = open(0);
    EXPECT_EQ(w.cboCountry->currentIndex(), 5);  // the country of the club used last

    // A name of spaces counts as no name: nothing is stored and no message appears.
    w.txtClubName->setText(QStringLiteral("   "));
    w.cmdInsert->click();
    EXPECT_EQ(gCurrentClubKey, 0);
    EXPECT_TRUE(ui.shown().empty());

    w.txtClubName->setText(QStringLiteral("Dundee"));
    // A bad club number does not stop the save. The user is warned, the club is stored with an
    // empty number, and the folder message follows, so the two replies are set in that order.
    w.txtClubEBUNo->setText(QStringLiteral("12~"));
    ui.answerMessage(MsgResult::Ok, QStringLiteral("Invalid club ID '12~'"))
        .answerMessage(MsgResult::Ok, QStringLiteral("Your Club folder is "));
    w.cmdInsert->click();
    ASSERT_GT(gCurrentClubKey, scottish);
    EXPECT_EQ(value(QStringLiteral("Club_union_id")), QString());
    // No country was picked in the form, so this 5 comes from the club used last.
    EXPECT_EQ(value(QStringLiteral("Club_country")), QStringLiteral("5"));
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Velloscribe  -  Dundee"));
    EXPECT_TRUE(w.fraWirelessScoring->isVisibleTo(&w));
}

TEST_F(ClubWindowTest, AFailedInsertStopsAndNoClubBecomesCurrent)
{
    // The trigger makes the database itself refuse any new row in tblClub, so the insert fails
    // after the form has accepted the name.
    ASSERT_TRUE(ExecuteCommand(QStringLiteral("create trigger refuse before insert on tblClub "
                                              "begin select raise(abort, 'full'); end"),
                               ScoreDb));
    frmClub& w = open(0);
    w.txtClubName->setText(QStringLiteral("Nowhere"));
    ui.answerMessage(MsgResult::Ok, QStringLiteral("InsertClub - the following Error occurred:"));
    w.cmdInsert->click();
    EXPECT_EQ(gCurrentClubKey, 0);
    EXPECT_EQ(systemValue(QStringLiteral("Last_Club_key")), QStringLiteral("0"));
    // The insert button stays, as the form still holds a club that has not been stored.
    EXPECT_TRUE(w.cmdInsert->isVisibleTo(&w));
}

TEST_F(ClubWindowTest, ANameWithoutLettersOrDigitsIsRefusedBeforeAnythingIsStored)
{
    // The earlier club gives the key, the folder and the row count known values. An insert that
    // was refused too late would show up as a change in one of them.
    const qint64 previous = addClub(QStringLiteral("Riverside"));
    ASSERT_TRUE(UpdateSystem({{QStringLiteral("Last_Club_key"), previous}}));
    SetClubFolder(QStringLiteral("riverside"), true);
    const QString previousFolder = gClubFolder;
    frmClub& w = open(0);
    w.txtClubName->setText(QStringLiteral("!!!"));
    ui.answerMessage(MsgResult::Ok, QStringLiteral("has no letters or digits"));
    w.cmdInsert->click();
    EXPECT_EQ(gCurrentClubKey, 0);
    EXPECT_EQ(systemValue(QStringLiteral("Last_Club_key")), QString::number(previous));
    EXPECT_EQ(gClubFolder, previousFolder);
    const auto clubs = DbScalar(QStringLiteral("select count(*) from tblClub"));
    ASSERT_TRUE(clubs);
    EXPECT_EQ(clubs->toInt(), 1);
    EXPECT_FALSE(ui.messages().join('\n').contains(QStringLiteral("Your Club folder is")));
}

TEST_F(ClubWindowTest, EachBoxWritesItsOwnColumnWhenLeft)
{
    frmClub& w = open(addClub(QStringLiteral("Edits")));
    EXPECT_EQ(w.txtPassword->echoMode(), QLineEdit::Password);
    type(w.txtClubName, QStringLiteral("  Edited Name "));
    type(w.txtWebsite, QStringLiteral("edits01"));
    type(w.txtPassword, QStringLiteral("it's secret"));
    type(w.txtContactName, QStringLiteral("Ann O'Hara"));
    type(w.txtPhoneNo, QStringLiteral("0123"));
    type(w.txtEmail, QStringLiteral("ann@example.org"));
    EXPECT_EQ(value(QStringLiteral("Club_name")), QStringLiteral("Edited Name"));
    // Renaming a club does not rename its folder, which keeps the value it had before.
    EXPECT_EQ(value(QStringLiteral("Club_folder")), QStringLiteral("edits"));
    EXPECT_EQ(value(QStringLiteral("Website_URL")), QStringLiteral("edits01"));
    // Checked from both sides: the column must not contain the plain text, yet opening it must
    // give back exactly what was typed.
    EXPECT_FALSE(value(QStringLiteral("Website_pwd")).contains(QStringLiteral("secret")));
    EXPECT_EQ(SecretStore::open(value(QStringLiteral("Website_pwd"))), QStringLiteral("it's secret"));
    EXPECT_EQ(value(QStringLiteral("Contact_name")), QStringLiteral("Ann O'Hara"));
    EXPECT_EQ(value(QStringLiteral("Phone_no")), QStringLiteral("0123"));
    EXPECT_EQ(value(QStringLiteral("Contact_email")), QStringLiteral("ann@example.org"));
    EXPECT_TRUE(main->windowTitle().endsWith(QStringLiteral("Edited Name ")));
    for (const QString& line : logLines()) {
        EXPECT_FALSE(line.contains(QStringLiteral("secret"))) << line.toStdString();
    }
    // Leaving a box without a change writes nothing.
    ASSERT_TRUE(UpdateClub({{QStringLiteral("Phone_no"), QStringLiteral("elsewhere")}}, gCurrentClubKey));
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(w.txtPhoneNo, &out);
    EXPECT_EQ(value(QStringLiteral("Phone_no")), QStringLiteral("elsewhere"));
}

TEST_F(ClubWindowTest, WirelessChoiceKeepsAScorerFamily)
{
    frmClub& w = open(addClub(QStringLiteral("Wires")));
    EXPECT_FALSE(w.fraEnableWireless->isEnabled());
    // Wireless scoring with no scorer family chosen would have nothing to work with, so the click
    // also switches smartphones on. Bridgemates can then be added beside them.
    w.optWireless->click();
    EXPECT_EQ(value(QStringLiteral("Club_scoring")), QStringLiteral("1"));
    EXPECT_EQ(value(QStringLiteral("Enable_smartphones")), QStringLiteral("1"));
    EXPECT_TRUE(w.chkSmartPhones->isChecked());
    EXPECT_TRUE(w.fraEnableWireless->isEnabled());
    w.chkBridgeMates->click();
    EXPECT_EQ(value(QStringLiteral("Enable_bridgemates")), QStringLiteral("1"));
    w.optManual->click();
    // Going back to manual clears the scoring mode and all three families, so no family stays
    // enabled in the row while scoring is manual.
    for (const char* column : {"Club_scoring", "Enable_smartphones", "Enable_bridgemates", "Enable_bridgepads"}) {
        EXPECT_EQ(value(QString::fromLatin1(column)), QStringLiteral("0")) << column;
    }
    EXPECT_FALSE(w.chkBridgeMates->isChecked());
    EXPECT_FALSE(w.fraEnableWireless->isEnabled());
}

TEST_F(ClubWindowTest, ClubFactorAcceptsFourToSix)
{
    frmClub& w = open(addClub(QStringLiteral("Cork"), 2));
    EXPECT_TRUE(w.txtCBAIClubFactor->isVisibleTo(&w));
    EXPECT_EQ(w.cmdP2PAdmin->text(), QStringLiteral("CBAI Admin"));
    EXPECT_EQ(w.lblCounty->text(), QStringLiteral("Region/County"));
    // Each case holds the typed text, the stored value and whether a warning appears. "4.6" is
    // rounded to 5, an empty box stores 0 silently, and "3", "7" and "x" store 0 with a warning.
    // The empty text has to follow an accepted value: a warning empties the box, and setting the
    // same text again sends no change signal.
    const std::vector<std::tuple<QString, QString, bool>> cases = {
        {"4.6", "5", false}, {"3", "0", true}, {"6", "6", false}, {"", "0", false}, {"x", "0", true}, {"7", "0", true}};
    for (const auto& [text, stored, warned] : cases) {
        // 9 is never an expected result, so a case that stores nothing is caught. Without it, a 0
        // left by one case could pass for the 0 of the next.
        ASSERT_TRUE(UpdateClub({{QStringLiteral("CBAI_club_factor"), 9}}, gCurrentClubKey));
        if (warned) {
            // The warning appears inside setText, because this box is stored as its text changes
            // and not when it is left. The reply must therefore be set first.
            ui.answerMessage(MsgResult::Ok, QStringLiteral("Invalid CBAI Club Factor.\r\n\r\n Should be 4, 5 or 6"));
        }
        w.txtCBAIClubFactor->setText(text);
        EXPECT_EQ(value(QStringLiteral("CBAI_club_factor")), stored) << text.toStdString();
        if (warned) {
            EXPECT_TRUE(w.txtCBAIClubFactor->text().isEmpty());
        }
    }
}

TEST_F(ClubWindowTest, ChangingTheCountryClearsTheClubNumber)
{
    int loads = 0;
    // Both hooks are set before the form opens, since opening it fills the county list. The 1
    // returned by fillCountyCombo becomes the selected index and is stored in Club_county.
    GetShellHooks().loadUnionFiles = [&loads](bool, bool) { ++loads; };
    GetShellHooks().fillCountyCombo = [](QComboBox* list) {
        list->addItems({QStringLiteral("North"), QStringLiteral("South")});
        return 1;
    };
    const qint64 key = addClub(QStringLiteral("Movers"));
    ASSERT_TRUE(UpdateClub({{QStringLiteral("Club_union_id"), QStringLiteral("777")}}, key));
    frmClub& w = open(key);
    EXPECT_EQ(w.cmdP2PAdmin->text(), QStringLiteral("EBU Admin"));
    EXPECT_EQ(w.cboClubCounty->currentIndex(), 1);
    EXPECT_EQ(value(QStringLiteral("Club_county")), QStringLiteral("1"));
    // The new country brings its own name, caption and number of displayed events. The club number
    // is emptied in both the row and the box, because 777 was given under the previous country.
    w.cboCountry->setCurrentIndex(6);
    EXPECT_EQ(value(QStringLiteral("Club_country")), QStringLiteral("6"));
    EXPECT_EQ(value(QStringLiteral("Ecats_country")), QStringLiteral("Wales"));
    EXPECT_EQ(value(QStringLiteral("Club_union_id")), QString());
    EXPECT_EQ(value(QStringLiteral("Display_events")), QStringLiteral("365"));
    EXPECT_TRUE(w.txtClubEBUNo->text().isEmpty());
    EXPECT_EQ(w.cmdP2PAdmin->text(), QStringLiteral("WBU Admin"));
    EXPECT_EQ(w.lblCounty->text(), QStringLiteral("Region/Area"));
    EXPECT_EQ(loads, 1);
    // The counter that replaces the loader does not set this flag, so it stays false after the
    // change.
    EXPECT_FALSE(gUnionFilesLoaded);

    // An English club without a number has no administration button until one is typed.
    w.cboCountry->setCurrentIndex(0);
    EXPECT_FALSE(w.cmdP2PAdmin->isVisibleTo(&w));
    type(w.txtClubEBUNo, QStringLiteral("  4321 "));
    EXPECT_EQ(value(QStringLiteral("Club_union_id")), QStringLiteral("4321"));
    EXPECT_TRUE(w.cmdP2PAdmin->isVisibleTo(&w));
    EXPECT_EQ(w.cmdP2PAdmin->text(), QStringLiteral("EBU Admin"));
}

TEST_F(ClubWindowTest, EmptyNameAndExitDeletesTheClubWithItsData)
{
    // Zebra is added first and Alpha last, so choosing the next club by key would give Zebra and
    // choosing by name gives Alpha.
    const qint64 other = addClub(QStringLiteral("Zebra Club"), 0, QStringLiteral("zebra"));
    const qint64 doomed = addClub(QStringLiteral("Doomed"), 0, QStringLiteral("doomed"));
    const qint64 keeper = addClub(QStringLiteral("Alpha Club"), 0, QStringLiteral("alpha"));
    // Both clubs get one row in each related table. The rows of the other club prove that the
    // delete is limited to one key.
    for (qint64 key : {doomed, other}) {
        ASSERT_TRUE(DbInsert(QStringLiteral("tblNames"), {{QStringLiteral("Club_key"), key}}, ScoreDb));
        ASSERT_TRUE(DbInsert(QStringLiteral("tblEvent"), {{QStringLiteral("Club_key"), key}}, ScoreDb));
        ASSERT_TRUE(DbInsert(QStringLiteral("tblMSections"), {{QStringLiteral("Club_key"), key}}, ScoreDb));
        ASSERT_TRUE(DbInsert(QStringLiteral("tblMSessions"), {{QStringLiteral("Club_key"), key}}, ScoreDb));
    }
    ASSERT_TRUE(QDir().mkpath(QDir(gDataPath).filePath(QStringLiteral("doomed"))));
    frmClub& w = open(doomed);
    // The name is only cleared in the box. Exit with an empty name is what asks about deletion,
    // and after No the form stays open and the stored name is still "Doomed".
    w.txtClubName->clear();
    ui.answerMessage(MsgResult::No, QStringLiteral("Do you want to delete club doomed and related names and events?"));
    w.cmdExit->click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(clubValue(doomed, QStringLiteral("Club_name")), QStringLiteral("Doomed"));

    ui.answerMessage(MsgResult::Yes, QStringLiteral("will not be deleted and you can do this yourself"));
    w.cmdExit->click();
    EXPECT_FALSE(w.isVisible());
    for (const char* table : {"tblClub", "tblNames", "tblEvent", "tblMSections", "tblMSessions"}) {
        // A placeholder can bind a value but not a table name, so the table is put into the text
        // and the key is bound.
        const QString sql = QStringLiteral("select count(*) from %1 where Club_key = ?").arg(QLatin1String(table));
        EXPECT_EQ(DbScalar(sql, ScoreDb, {doomed})->toInt(), 0) << table;
        EXPECT_EQ(DbScalar(sql, ScoreDb, {other})->toInt(), 1) << table;
    }
    EXPECT_EQ(gCurrentClubKey, keeper);  // the first remaining club by name
    EXPECT_EQ(systemValue(QStringLiteral("Last_Club_key")).toLongLong(), keeper);
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Velloscribe  -  Alpha Club"));
    // Only database rows are deleted. The folder on disk stays, as the message tells the user.
    EXPECT_TRUE(QDir(QDir(gDataPath).filePath(QStringLiteral("doomed"))).exists());
    EXPECT_FALSE(logLines().filter(QStringLiteral(" frmClub cmdExit_Click, delete clubdoomed - Current Club=alpha")).isEmpty());
}

TEST_F(ClubWindowTest, DeletingTheOnlyClubLeavesNoClubAndNoMenus)
{
    frmClub& w = open(addClub(QStringLiteral("Only")));
    // The menus are switched on first, so that finding them disabled afterwards shows the effect
    // of the delete.
    main->EnableMainMenus();
    w.txtClubName->clear();
    ui.answerMessage(MsgResult::Yes, QStringLiteral("Do you want to delete club only"));
    w.cmdExit->click();
    EXPECT_EQ(gCurrentClubKey, 0);
    EXPECT_EQ(systemValue(QStringLiteral("Last_Club_key")), QStringLiteral("0"));
    EXPECT_FALSE(main->mnuGeneral->isEnabled());
    EXPECT_FALSE(main->cmdClubAdmin->isEnabled());
}

TEST_F(ClubWindowTest, ExitFromAnUnsavedNewClubReturnsToTheLastClub)
{
    const qint64 last = addClub(QStringLiteral("Last Used"), 0, QStringLiteral("lastused"));
    ASSERT_TRUE(UpdateSystem({{QStringLiteral("Last_Club_key"), last}}));
    frmClub& w = open(0);
    w.txtClubName->setText(QStringLiteral("Never Saved"));
    // With key 0 there is no row to delete, so Exit asks nothing and drops the typed name. The key
    // and the folder come back from Last_Club_key, and the count of 1 shows that nothing was
    // stored.
    w.cmdExit->click();
    EXPECT_EQ(gCurrentClubKey, last);
    EXPECT_EQ(gClubFolder, QDir(gDataPath).filePath(QStringLiteral("lastused")));
    EXPECT_TRUE(main->mnuGeneral->isEnabled());
    EXPECT_EQ(DbScalar(QStringLiteral("select count(*) from tblClub"))->toInt(), 1);
}
