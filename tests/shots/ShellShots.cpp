// The main window and the club window.
#include "Shots.h"
#include "ShellTestEnvironment.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Database.h"
#include "shell/StartUp.h"
#include "shell/frmClub.h"

#include <QApplication>
#include <QDir>

namespace {

class ShellShots : public ShellTestEnvironment {
protected:
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<frmClub*>(w)) {
                w->setAttribute(Qt::WA_DeleteOnClose, false);
                delete w;
            }
        }
        main.reset();
        ShellTestEnvironment::TearDown();
    }
    // The main window after its start-up timer, on the databases as they stand.
    frmVelloscribe& start()
    {
        CloseDatabases();
        main = std::make_unique<frmVelloscribe>();
        main->show();
        main->timCheckTimer();
        return *main;
    }
    void clubIsSetUp()
    {
        const qint64 key = addClub(QStringLiteral("Riverside Bridge Club"));
        QDir().mkpath(QDir(gDataPath).filePath(clubValue(key, QStringLiteral("Club_folder"))));
        UpdateSystem({{QStringLiteral("Last_Club_key"), key},
                      {QStringLiteral("Date_compacted"), Now().toString(Qt::ISODate)}});
    }
    static frmClub* clubWindow()
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* club = qobject_cast<frmClub*>(w); club && club->isVisible())
                return club;
        }
        return nullptr;
    }
    std::unique_ptr<frmVelloscribe> main;
};

TEST_F(ShellShots, MainWindowWithAClub)
{
    clubIsSetUp();
    Shot(start(), QStringLiteral("main-window"));
}

TEST_F(ShellShots, FirstStartAsksForTheFirstClub)
{
    start();
    frmClub* club = clubWindow();
    ASSERT_NE(club, nullptr);
    Shot(*club, QStringLiteral("club-window-new"));
}

TEST_F(ShellShots, ClubWindowOfTheClub)
{
    clubIsSetUp();
    frmVelloscribe& window = start();
    window.cmdClubAdmin->click();
    frmClub* club = clubWindow();
    ASSERT_NE(club, nullptr);
    Shot(*club, QStringLiteral("club-window"));
}

}  // namespace

// The About window over the main window, opened from the Help menu.
TEST_F(ShellShots, AboutWindow)
{
    clubIsSetUp();
    frmVelloscribe& window = start();
    ui.answerDialog([](QDialog& dialog) {
        Shot(dialog, QStringLiteral("about"));
        return int(QDialog::Accepted);
    });
    window.mnuHelpAbout->trigger();
}
