// A start on an old score database: the upgrade runs on a thread beside the window, on the
// score database's connection, and what a scorer clicks before the progress window shows reaches
// no window and no database until the upgrade has ended. The windows behind the main window's
// buttons are the ones the program's own start-up registers.
#include "shell/OldScoreDatabase.h"
#include "shell/ShellTestEnvironment.h"
#include "support/ProgramRegistration.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Database.h"
#include "shell/SchemaUpgrade.h"
#include "shell/SchemaVersion.h"
#include "shell/frmClub.h"
#include "shell/frmUpgradeProgress.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>
#include <atomic>
#include <latch>

namespace {

// A click on a button of the main window, or on a menu of its bar and then on an item of it.
struct Click {
    const char* what;
    std::function<void(frmVelloscribe&)> click;
};

void clickMenuItem(frmVelloscribe& window, QMenu* menu, QAction* item) {
    QMenuBar* bar = window.menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    if (menu->isVisible()) {
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    }
}

const std::vector<Click>& clicks() {
    static const std::vector<Click> all = {
        {"Scorer", [](frmVelloscribe& w) { QTest::mouseClick(w.cmdScorer, Qt::LeftButton); }},
        {"Movement Library",
         [](frmVelloscribe& w) { QTest::mouseClick(w.cmdPreDefMovement, Qt::LeftButton); }},
        {"Names", [](frmVelloscribe& w) { QTest::mouseClick(w.cmdNames, Qt::LeftButton); }},
        {"Club Admin",
         [](frmVelloscribe& w) { QTest::mouseClick(w.cmdClubAdmin, Qt::LeftButton); }},
        {"Exit", [](frmVelloscribe& w) { QTest::mouseClick(w.cmdExit, Qt::LeftButton); }},
        {"General, Compact Database",
         [](frmVelloscribe& w) { clickMenuItem(w, w.mnuGeneral, w.mnuCompDbase); }},
        {"General, Backup Database",
         [](frmVelloscribe& w) { clickMenuItem(w, w.mnuGeneral, w.mnuBackDbase); }},
        {"Club, Change Club",
         [](frmVelloscribe& w) { clickMenuItem(w, w.mnuClub, w.mnuChangeClub); }},
        {"Help, About", [](frmVelloscribe& w) { clickMenuItem(w, w.mnuHelp, w.mnuHelpAbout); }},
        {"Alt+G, Enter",
         [](frmVelloscribe& w) {
             QTest::keyClick(&w, Qt::Key_G, Qt::AltModifier);
             QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w,
                             Qt::Key_Return);
         }},
    };
    return all;
}

// Every window a click opened: visible top-level windows other than the main window and the
// upgrade's own, and the main window itself when a work window hid it.
QStringList openedWindows(const frmVelloscribe& window) {
    QStringList opened;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != &window && w->isVisible() && !qobject_cast<frmUpgradeProgress*>(w) &&
            w->windowType() != Qt::ToolTip) {
            opened << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                 : w->objectName());
        }
    }
    if (!window.isVisible()) {
        opened << QStringLiteral("(main window hidden)");
    }
    return opened;
}

void closeOpenedWindows(frmVelloscribe& window) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != &window && w->isVisible()) {
            w->hide();
        }
    }
    window.show();
}

}  // namespace

class UpgradeAtStartTest : public ShellTestEnvironment {
protected:
    void TearDown() override {
        SetUpgradeWatcherForTesting({});
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<frmClub*>(w)) {
                w->setAttribute(Qt::WA_DeleteOnClose, false);
                delete w;
            }
        }
        ShellTestEnvironment::TearDown();
    }
    // A club with one event in a score database of version 20, compacted today.
    void oldClubDatabase() {
        ASSERT_TRUE(MakeOldScoreDatabase(20));
        const qint64 club = InsertOldRow(QStringLiteral("tblClub"),
                                         {{"Club_name", "Ashford"}, {"Club_folder", "ashford"}});
        ASSERT_GT(club, 0);
        ASSERT_GT(InsertOldRow(QStringLiteral("tblEvent"), {{"Club_key", club},
                                                            {"Description", "Monday Pairs"},
                                                            {"Event_Date", "2012-01-05"},
                                                            {"Event_qual", "Pairs"},
                                                            {"No_of_tables", 3}}),
                  0);
        ASSERT_TRUE(ExecuteCommand(
            QStringLiteral("update tblSystem set Last_Club_key = ?, Date_compacted = ?"), ScoreDb,
            true, {club, Now().toString(Qt::ISODate)}));
        ASSERT_TRUE(QDir().mkpath(QDir(gDataPath).filePath(QStringLiteral("ashford"))));
        CloseDatabases();
    }
};

TEST_F(UpgradeAtStartTest, ClicksBeforeTheProgressWindowShowsOpenNothingAndTheUpgradeEndsWhole) {
    const ProgramRegistration registration;
    ASSERT_NO_FATAL_FAILURE(oldClubDatabase());
    frmVelloscribe window;
    window.timCheck->stop();
    window.show();
    // At the first table the upgrade rewrites, with its transaction open on the score database,
    // it waits until the window thread has taken every click.
    std::map<std::string, QStringList> openedDuringUpgrade;
    QStringList buttonsLive;
    std::atomic<bool> posted{false};
    std::latch clicked(1);
    SetUpgradeWatcherForTesting([&](const UpgradeProgress& progress) {
        if (!progress.stage.startsWith(QLatin1String("Rewriting")) || posted.exchange(true)) {
            return;
        }
        QMetaObject::invokeMethod(
            &window,
            [&] {
                for (QToolButton* button : window.findChildren<QToolButton*>()) {
                    if (button->isVisible() && button->isEnabled()) {
                        buttonsLive << button->objectName();
                    }
                }
                for (const Click& c : clicks()) {
                    c.click(window);
                    openedDuringUpgrade[c.what] = openedWindows(window);
                    closeOpenedWindows(window);
                }
                clicked.count_down();
            },
            Qt::QueuedConnection);
        clicked.wait();
    });
    window.timCheckTimer();
    SetUpgradeWatcherForTesting({});

    ASSERT_TRUE(posted);
    // The buttons were there to be clicked: only the hold kept the clicks from them.
    buttonsLive.sort();
    EXPECT_EQ(buttonsLive.join(QLatin1Char(' ')).toStdString(),
              "cmdClubAdmin cmdExit cmdNames cmdPreDefMovement cmdScorer");
    for (const Click& c : clicks()) {
        EXPECT_EQ(openedDuringUpgrade[c.what].join(QStringLiteral(", ")).toStdString(), "")
            << "clicked during the upgrade: " << c.what;
    }
    EXPECT_EQ(ui.shownTexts().join(QStringLiteral(" | ")).toStdString(), "");
    EXPECT_EQ(programEnds, 0);
    EXPECT_EQ(systemValue(QStringLiteral("Db_version")).toInt(), kCurrentSchemaVersion);

    // Once the upgrade has ended, the same clicks reach their windows.
    clicks()[0].click(window);
    EXPECT_TRUE(openedWindows(window).contains(QStringLiteral("(main window hidden)")));
    closeOpenedWindows(window);
    ui.answerMessage(MsgResult::No, QStringLiteral("Do you wish to compact the database?"));
    clicks()[5].click(window);
    EXPECT_TRUE(ui.allAnswersUsed());
    EXPECT_TRUE(ui.unexpected().isEmpty()) << ui.unexpected().join(QLatin1Char('\n')).toStdString();
}
