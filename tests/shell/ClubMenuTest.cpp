/*
 * Runs the club commands against a main window and a club table, then checks the current club key,
 * the stored values, the window title and the folders. Replies to the dialogs, messages and inputs
 * a command raises are set on ui before the call, in the order they will be needed. The tests set
 * gCurrentClubKey directly, and the commands read or replace it. Functions put into
 * GetShellHooks() count calls in place of the real work.
 */
#include "shell/ShellTestEnvironment.h"

#include "core/AppContext.h"
#include "core/Database.h"
#include "shell/ClubMenu.h"
#include "shell/ShellHooks.h"
#include "shell/frmChangeClub.h"
#include "shell/frmClub.h"
#include "shell/frmVelloscribe.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

class ClubMenuTest : public MainWindowTestEnvironment {};

TEST_F(ClubMenuTest, ChangeClubMakesTheChosenClubCurrentAndRemakesAMissingFolder)
{
    // South is made current below, so that picking index 0 in the dialog is a real change.
    // Starting from North would let the key check pass with nothing done.
    const qint64 north = addClub(QStringLiteral("North Club"), 0, QStringLiteral("north"));
    const qint64 south = addClub(QStringLiteral("South Club"), 5, QStringLiteral("south"));
    gCurrentClubKey = south;
    int loads = 0;
    GetShellHooks().loadUnionFiles = [&loads](bool, bool) { ++loads; };
    QStringList listed;
    int selected = -1;
    ui.answerDialog([&](QDialog& dialog) {
        // The cast to a reference throws if another kind of dialog opens. The selected index has
        // to be read before setCurrentIndex(0) overwrites it.
        auto& change = dynamic_cast<frmChangeClub&>(dialog);
        for (int i = 0; i < change.cboChangeClub->count(); ++i) {
            listed << change.cboChangeClub->itemText(i);
        }
        selected = change.cboChangeClub->currentIndex();
        change.cboChangeClub->setCurrentIndex(0);
        change.cmdOK->click();
        return change.result();
    });
    ui.answerMessage(MsgResult::Ok, QStringLiteral("Cannot find folder "));
    ChangeClubCommand(main.get());

    EXPECT_EQ(listed, (QStringList{QStringLiteral("North Club"), QStringLiteral("South Club")}));
    EXPECT_EQ(selected, 1);  // the current club
    EXPECT_EQ(gCurrentClubKey, north);
    EXPECT_EQ(systemValue(QStringLiteral("Last_Club_key")).toLongLong(), north);
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Velloscribe  -  North Club"));
    EXPECT_TRUE(QDir(QDir(gDataPath).filePath(QStringLiteral("north"))).exists(QStringLiteral("BridgeWebs")));
    EXPECT_FALSE(main->picPretty->pixmap().isNull());
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(logLines().filter(QStringLiteral(" frmChangeClub cmdOK_click - Club=north")).isEmpty());

    // Cancel changes nothing.
    ui.answerDialog([](QDialog& dialog) {
        auto& change = dynamic_cast<frmChangeClub&>(dialog);
        // Index 1 is South, so a Cancel that still took the selection would move the key away from
        // north.
        change.cboChangeClub->setCurrentIndex(1);
        change.cmdCancel->click();
        return change.result();
    });
    ChangeClubCommand(main.get());
    EXPECT_EQ(gCurrentClubKey, north);
}

TEST_F(ClubMenuTest, ChangeClubFolderTakesOnlyAValidNewName)
{
    gCurrentClubKey = addClub(QStringLiteral("Folders"), 0, QStringLiteral("folders"));
    auto folder = [this] { return clubValue(gCurrentClubKey, QStringLiteral("Club_folder")); };
    // The same question fits all five rounds, because the first four leave the folder alone: No,
    // the unchanged name, a cancelled input and a refused name.
    const QString question = QStringLiteral("Current Club folder is \"folders\".\r\n\r\nDo you wish to change it?");

    ui.answerMessage(MsgResult::No, question);
    ChangeClubFolderCommand();
    ui.answerMessage(MsgResult::Yes, question).answerInput(QStringLiteral("folders"));
    ChangeClubFolderCommand();
    ui.answerMessage(MsgResult::Yes, question).cancelInput();
    ChangeClubFolderCommand();
    ui.answerMessage(MsgResult::Yes, question)
        .answerInput(QStringLiteral("bad_name"))
        .answerMessage(MsgResult::Ok, QStringLiteral("The folder name 'bad_name' is invalid."));
    ChangeClubFolderCommand();
    EXPECT_EQ(folder(), QStringLiteral("folders"));

    // The name is trimmed first and then cut to 25 characters, which ends at the "n" of "name".
    // Cutting first would spend one place on the leading space and lose that "n".
    ui.answerMessage(MsgResult::Yes, question).answerInput(QStringLiteral(" A very long club folder name 123 "));
    ChangeClubFolderCommand();
    EXPECT_EQ(folder(), QStringLiteral("A very long club folder n"));
    EXPECT_EQ(gClubFolder, QDir(gDataPath).filePath(QStringLiteral("A very long club folder n")));
    EXPECT_TRUE(QDir(gClubFolder).exists(QStringLiteral("results")));
}

TEST_F(ClubMenuTest, ClearPasswordFollowsTheNationalBody)
{
    gCurrentClubKey = addClub(QStringLiteral("English"), 0);
    ASSERT_TRUE(UpdateClub({{QStringLiteral("EBU_password"), QStringLiteral("pw")}}, gCurrentClubKey));
    // Called again after each change of gCurrentClubKey, so that the item is set for the new club:
    // country 0 clears a stored password, 3 goes through the hook, 5 hides the item.
    main->SetPasswordMenu();
    EXPECT_TRUE(main->mnuClearEBUPwd->isVisible());
    EXPECT_EQ(main->mnuClearEBUPwd->text(), QStringLiteral("C&lear EBU password"));
    ui.answerMessage(MsgResult::Ok, QStringLiteral("Previously stored EBU member area password has been cleared."));
    ClearPasswordCommand(main.get());
    EXPECT_EQ(clubValue(gCurrentClubKey, QStringLiteral("EBU_password")), QString());

    gCurrentClubKey = addClub(QStringLiteral("Kiwi"), 3);
    int dialogs = 0;
    GetShellHooks().resetNzbCredentials = [&dialogs](QWidget*) { ++dialogs; };
    main->SetPasswordMenu();
    EXPECT_EQ(main->mnuClearEBUPwd->text(), QStringLiteral("&Reset NZB password"));
    ClearPasswordCommand(main.get());
    EXPECT_EQ(dialogs, 1);

    gCurrentClubKey = addClub(QStringLiteral("Scots"), 5);
    main->SetPasswordMenu();
    EXPECT_FALSE(main->mnuClearEBUPwd->isVisible());
}

TEST_F(ClubMenuTest, NewClubOpensTheClubWindowEmptyOverTheHiddenMainWindow)
{
    const qint64 before = addClub(QStringLiteral("Before"));
    // The command sets the current key to 0, so the stored Last_Club_key is what leads Exit back
    // to this club.
    ASSERT_TRUE(UpdateSystem({{QStringLiteral("Last_Club_key"), before}}));
    gCurrentClubKey = before;
    main->show();
    NewClubCommand(main.get());
    EXPECT_FALSE(main->isVisible());
    EXPECT_EQ(gCurrentClubKey, 0);
    frmClub* club = nullptr;
    // The command hands back no window, so it is looked up among the top-level widgets. The
    // visibility test passes over a form that is already closed.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* c = qobject_cast<frmClub*>(w); c && c->isVisible()) {
            club = c;
        }
    }
    ASSERT_NE(club, nullptr);
    EXPECT_TRUE(club->txtClubName->text().isEmpty());
    EXPECT_TRUE(club->cmdInsert->isVisibleTo(club));
    club->cmdExit->click();
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(gCurrentClubKey, before);
}

// Alt and a letter reach one item: no two shown items of a menu, nor two menus, share their
// access key, whichever body's password item the club shows.
TEST_F(ClubMenuTest, NoTwoItemsOfAMenuShareAnAccessKey) {
    // Gives the lower-case letter after the first ampersand, so "C&lear EBU password" yields l. A
    // caption without one yields a null QChar, which the check below skips.
    const auto accessKey = [](const QString& caption) {
        const qsizetype at = caption.indexOf(QLatin1Char('&'));
        return at >= 0 && at + 1 < caption.size() ? caption.at(at + 1).toLower() : QChar();
    };
    const auto expectUnique = [&](const QList<QAction*>& actions, const QString& where) {
        QMap<QChar, QString> taken;
        for (const QAction* action : actions) {
            const QChar key = accessKey(action->text());
            if (!action->isVisible() || key.isNull()) {
                continue;
            }
            EXPECT_FALSE(taken.contains(key))
                << where.toStdString() << ": " << action->text().toStdString() << " and "
                << taken.value(key).toStdString();
            taken.insert(key, action->text());
        }
    };
    for (const auto& [name, country] : {std::pair{"English", 0}, std::pair{"Kiwi", 3}}) {
        gCurrentClubKey = addClub(QLatin1String(name), country);
        main->SetPasswordMenu();
        // A hidden item is skipped by expectUnique, so without this the password item could drop
        // out of the check unnoticed.
        ASSERT_TRUE(main->mnuClearEBUPwd->isVisible());
        expectUnique(main->menuBar()->actions(), QStringLiteral("menu bar"));
        for (const QMenu* menu : main->menuBar()->findChildren<QMenu*>()) {
            expectUnique(menu->actions(), menu->title());
        }
    }
}
