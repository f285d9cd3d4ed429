/*
 * Starts the main window on prepared data and follows it through first start, monthly compaction,
 * help, locking and program end. A test sets up a club with the databases closed, queues its
 * answers in ui, and calls start(), which runs the start-up work at once instead of waiting for
 * the timer. The monthly compaction goes on in the background after that, so tests wait for its
 * effects in the stored date or the log, and one helper holds it back to act in the middle of it.
 * The end of the program is counted in programEnds, which lets a test go on after it.
 */
#include "shell/ShellTestEnvironment.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Database.h"
#include "core/TableServerProgram.h"
#include "core/WindowChain.h"
#include "platform/Settings.h"
#include "shell/BackgroundCompaction.h"
#include "shell/OldScoreDatabase.h"
#include "shell/DatabaseFileSwap.h"
#include "shell/DatabaseMaintenance.h"
#include "shell/ShellHooks.h"
#include "shell/StartUp.h"
#include "shell/frmClub.h"
#include "shell/frmMsgBoxwithChk.h"
#include "shell/frmVelloscribe.h"
#include "support/ReadOnlyAccess.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCryptographicHash>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QLockFile>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QtTest/QTest>
#include <atomic>
#include <functional>
#include <latch>

namespace {
// An upper limit for each wait. The waits return as soon as their condition holds, so a large
// value costs time just when something fails.
constexpr int kCompactionTimeoutMs = 20000;

// An unreadable file gives the same empty array as an empty one, so compare the result with bytes
// that are known not to be empty.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Compacts the live pair as the program does, then holds on, as a large file would, until the
// test lets it go.
class HeldCompaction {
public:
    HeldCompaction() {
        // The compactor captures this object, so the object has to stay alive until the compaction
        // has ended.
        BackgroundCompaction::SetCompactorForTesting([this] {
            // The pair is compacted before started is set. Whatever a test saves after seeing
            // started is therefore missing from the compacted copy.
            const PairCompaction result = CompactLivePair();
            started = true;
            m_release.wait();
            return result;
        });
    }
    ~HeldCompaction() {
        // A compaction still waiting is let go first, and then the override is cleared so that the
        // next test gets the normal compactor.
        release();
        BackgroundCompaction::SetCompactorForTesting({});
    }
    void release() {
        // The latch may be counted down just once. The exchange lets the test and then the
        // destructor both call this, with the second call doing nothing.
        if (!m_released.exchange(true)) {
            m_release.count_down();
        }
    }
    // Atomic because the compaction sets it while the test's thread is reading it in a wait.
    std::atomic<bool> started = false;

private:
    std::latch m_release{1};
    std::atomic<bool> m_released = false;
};

// Takes the help pages the program hands to the desktop, in place of the browser.
class HelpCatcher : public QObject {
    Q_OBJECT
public:
    // Qt calls the handler by the name given here, so the slot must go on being called open.
    HelpCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    // The handler is global to the program and would otherwise point at an object that is gone.
    ~HelpCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QStringList pages;
public slots:
    // Keeps the file name and the fragment, as in club.html#context-1020, and leaves out the
    // folder, which differs from run to run.
    void open(const QUrl& url) { pages << url.fileName() + QLatin1Char('#') + url.fragment(); }
};
}  // namespace

class MainWindowTest : public ShellTestEnvironment {
protected:
    void SetUp() override
    {
        ShellTestEnvironment::SetUp();
        CloseDatabases();  // the start-up timer opens them
    }
    void TearDown() override
    {
        // Club windows are top-level and can outlast the main window that opened them, so those
        // still there are removed before the environment is taken down.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<frmClub*>(w)) {
                // With this attribute off, the delete below is the one thing that destroys the
                // window.
                w->setAttribute(Qt::WA_DeleteOnClose, false);
                delete w;
            }
        }
        // The hooks are global, and those a test sets may refer to its local variables, so they
        // are emptied before the next test.
        GetShellHooks() = ShellHooks{};
        ShellTestEnvironment::TearDown();
    }
    // Builds the main window and runs its start-up timer at once.
    std::unique_ptr<frmVelloscribe> start()
    {
        auto window = std::make_unique<frmVelloscribe>();
        window->show();
        // Called directly, so the start-up work has been done when this function returns. A
        // compaction that is due may still be running then.
        window->timCheckTimer();
        return window;
    }
    void openAndSetUpClub(const QString& name, const ColumnValues& options = {})
    {
        ASSERT_TRUE(OpenDatabase());
        const qint64 key = addClub(name);
        ASSERT_TRUE(QDir().mkpath(QDir(gDataPath).filePath(clubValue(key, QStringLiteral("Club_folder")))));
        // The club is made the last one used, so the start opens with it. The compaction date is
        // set to now, which keeps the monthly work from starting in tests that are not about it.
        ASSERT_TRUE(UpdateSystem({{QStringLiteral("Last_Club_key"), key},
                                  {QStringLiteral("Date_compacted"), Now().toString(Qt::ISODate)}}));
        if (!options.empty()) {
            ASSERT_TRUE(UpdateClub(options, key));
        }
        // The start opens the databases itself, so they are left closed as the set-up left them.
        CloseDatabases();
    }
    static frmClub* openClubWindow()
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // The window must be visible, so one that was closed but not yet deleted is not taken
            // for an open one. With no club window the result is null.
            if (auto* club = qobject_cast<frmClub*>(w); club && club->isVisible()) {
                return club;
            }
        }
        return nullptr;
    }
    // A new month for a club with a row in it; the backup offer is answered No, after the
    // answers the test scripts before; the backup reminder's place goes to reminder.
    void newMonthForClub(const std::function<void()>& answersFirst = {},
                         QRect* reminder = nullptr) {
        // The clock stands at 3 January 2025, and the last compaction is put at 31 December. That
        // is 61 hours ago, but one month boundary lies between, so the monthly work is due.
        SetClockForTesting(QDateTime(QDate(2025, 1, 3), QTime(9, 0)));
        openAndSetUpClub(QStringLiteral("Monthly"));
        ASSERT_TRUE(OpenDatabase());
        // The set-up above has just stored today's date, so this has to come after it.
        ASSERT_TRUE(UpdateSystem(
            {{QStringLiteral("Date_compacted"), QStringLiteral("2024-12-31T20:00:00")}}));
        CloseDatabases();
        gSavedFormSize = {};  // no window left yet
        if (answersFirst) {
            answersFirst();
        }
        // The dialog opens later, during start(), so what reminder points to must still exist
        // then. The pointer is captured by value and may be null.
        ui.answerDialog([reminder](QDialog& dialog) {
            if (reminder) {
                *reminder = dialog.geometry();
            }
            dynamic_cast<frmMsgBoxwithChk&>(dialog).cmdNo->click();
            return int(QDialog::Accepted);
        });
    }
    static bool compactionDone(const frmVelloscribe& w) {
        // Without a compaction object the answer is no, so a wait on this cannot end before a
        // compaction was started.
        const auto* compaction = w.findChild<BackgroundCompaction*>();
        return compaction && !compaction->isRunning();
    }
    bool compactedToday() const {
        // The text is the time to which newMonthForClub sets the clock, so this is of use just
        // after that helper.
        return systemValue(QStringLiteral("Date_compacted")) ==
               QStringLiteral("2025-01-03T09:00:00");
    }
    static bool buttonsShown(const frmVelloscribe& w)
    {
        // isVisibleTo asks whether a button would show if the window did, so the answer is right
        // even while the main window is hidden.
        return w.cmdScorer->isVisibleTo(&w) && w.cmdPreDefMovement->isVisibleTo(&w) &&
               w.cmdNames->isVisibleTo(&w) && w.cmdClubAdmin->isVisibleTo(&w) && w.cmdExit->isVisibleTo(&w);
    }
};

TEST_F(MainWindowTest, FirstStartOnAnEmptyDataPathMakesTheDatabasesAndTheFirstClub)
{
    // The environment supplies both files, so they are removed to get the state of a first start.
    QFile::remove(QDir(gDataFolder).filePath(QStringLiteral("velloscribe.mdb")));
    QFile::remove(QDir(gDataFolder).filePath(QStringLiteral("rotaplan.mdb")));
    auto main = start();
    EXPECT_TRUE(Db::isOpen(ScoreDb) && Db::isOpen(MoveDb));
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Velloscribe"));
    EXPECT_TRUE(main->isVisible());
    // There is no club yet, so the main window offers no buttons, and the club window opens ready
    // to enter one.
    EXPECT_FALSE(buttonsShown(*main));
    frmClub* club = openClubWindow();
    ASSERT_NE(club, nullptr);
    EXPECT_TRUE(club->cmdInsert->isVisibleTo(club));
    EXPECT_FALSE(club->fraClubDetails->isVisibleTo(club));

    // The spaces round the name are there on purpose: the stored name must come without them, and
    // the folder becomes riverside.
    club->txtClubName->setText(QStringLiteral("  Riverside Bridge Club "));
    ui.answerMessage(MsgResult::Ok, QStringLiteral("Your Club folder is "));
    club->cmdInsert->click();

    ASSERT_GT(gCurrentClubKey, 0);
    EXPECT_EQ(clubValue(gCurrentClubKey, QStringLiteral("Club_name")), QStringLiteral("Riverside Bridge Club"));
    EXPECT_EQ(clubValue(gCurrentClubKey, QStringLiteral("Club_folder")), QStringLiteral("riverside"));
    EXPECT_EQ(systemValue(QStringLiteral("Last_Club_key")).toLongLong(), gCurrentClubKey);
    const QDir folder(QDir(gDataPath).filePath(QStringLiteral("riverside")));
    for (const char* sub : {"BridgePad", "results", "ecats", "WebPages", "hands", "hands_entered",
                               "MasterPoints", "P2P", "BridgeWebs", "Handicaps"}) {
        EXPECT_TRUE(folder.exists(QString::fromLatin1(sub))) << sub;
    }
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Velloscribe  -  Riverside Bridge Club"));
    EXPECT_TRUE(club->fraClubDetails->isVisibleTo(club));
    EXPECT_FALSE(club->cmdInsert->isVisibleTo(club));

    // Leaving by the button goes back to the main window, which now has a club and so shows its
    // buttons.
    club->cmdExit->click();
    EXPECT_EQ(openClubWindow(), nullptr);
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(buttonsShown(*main));
    EXPECT_TRUE(main->cmdClubAdmin->isEnabled());
    EXPECT_FALSE(main->cmdScorer->isEnabled());  // its window comes with the event list
    EXPECT_TRUE(main->mnuGeneral->isEnabled());
    EXPECT_EQ(programEnds, 0);
}

TEST_F(MainWindowTest, TheStartRemovesWhatKilledWorkLeftAndFinishesANotedSetOfFiles) {
    openAndSetUpClub(QStringLiteral("Hilltop"));
    const QDir previous(PreviousDatabaseFolder());
    const QDir xdb(gDataFolder);
    const QDir club(QDir(gDataPath).filePath(QStringLiteral("hilltop")));
    ASSERT_TRUE(QDir().mkpath(previous.filePath(QStringLiteral("layout-x1Yz2a"))));
    ASSERT_TRUE(club.mkpath(QStringLiteral("ecats")) && club.mkpath(QStringLiteral("P2P")));
    // The default contents do for files that must vanish. The files of the set get their own
    // bytes, so that new and old can be told apart.
    const auto plant = [](const QString& path, const QByteArray& bytes = "left") {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(bytes);
    };
    // These have no note beside them and must go. The last one has the same ending as the parts
    // planted below, which are kept because a note names their files.
    const QStringList stale = {
        previous.filePath(QStringLiteral("velloscribec.mdb")),
        previous.filePath(QStringLiteral("rotaplanc.mdb.copy")),
        previous.filePath(QStringLiteral("velloscribec.mdb-journal")),
        previous.filePath(QStringLiteral("layout-x1Yz2a/fresh.mdb")),
        xdb.filePath(QStringLiteral("velloscribe.mdb.restore")),
        club.filePath(QStringLiteral("P2P/Handicaps.txt.vs-part")),
    };
    for (const QString& path : stale) {
        ASSERT_NO_FATAL_FAILURE(plant(path));
    }
    // a set whose note was written: the start puts it in place
    ASSERT_NO_FATAL_FAILURE(plant(club.filePath(QStringLiteral("ecats/p.txt.vs-part")), "p 2"));
    ASSERT_NO_FATAL_FAILURE(plant(club.filePath(QStringLiteral("ecats/e.txt.vs-part")), "End"));
    // The old p.txt is already in place, so finishing the set has to replace a file and not merely
    // rename into a gap. e.txt has no earlier version.
    ASSERT_NO_FATAL_FAILURE(plant(club.filePath(QStringLiteral("ecats/p.txt")), "p 1"));
    // The note names the files of the set one to a line, by their final names. It marks the set as
    // completely written, so the start goes forward with it instead of throwing the parts away.
    ASSERT_NO_FATAL_FAILURE(
        plant(club.filePath(QStringLiteral("ecats/.vs-fileset")), "p.txt\ne.txt"));

    auto main = start();
    EXPECT_TRUE(Db::isOpen(ScoreDb));
    for (const QString& path : stale) {
        EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
    }
    EXPECT_FALSE(previous.exists(QStringLiteral("layout-x1Yz2a")));
    // Hidden files are listed too, so the note .vs-fileset and any part left over would show up
    // here.
    EXPECT_EQ(QDir(club.filePath(QStringLiteral("ecats")))
                  .entryList(QDir::Files | QDir::Hidden, QDir::Name)
                  .join(QLatin1Char(' ')),
              QStringLiteral("e.txt p.txt"));
    EXPECT_EQ(fileBytes(club.filePath(QStringLiteral("ecats/p.txt"))), QByteArray("p 2"));
}

TEST_F(MainWindowTest, StartWithAClubShowsItsCaptionButtonsAndPicture)
{
    openAndSetUpClub(QStringLiteral("Hilltop"));
    // The hook opens nothing, but its presence is enough to enable the scorer button. No hook is
    // set for the names window, so that button stays disabled.
    GetShellHooks().openScorer = [](QWidget*) -> QWidget* { return nullptr; };
    int unionLoads = 0;
    // The start must load these files quietly and not the members, and the counter shows that it
    // does so once.
    GetShellHooks().loadUnionFiles = [&unionLoads](bool members, bool silent) {
        EXPECT_FALSE(members);
        EXPECT_TRUE(silent);
        ++unionLoads;
    };
    auto main = start();
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Velloscribe  -  Hilltop"));
    EXPECT_TRUE(buttonsShown(*main));
    EXPECT_TRUE(main->cmdScorer->isEnabled());
    EXPECT_FALSE(main->cmdNames->isEnabled());
    EXPECT_FALSE(main->picPretty->pixmap().isNull());
    EXPECT_FALSE(main->mnuUpgradeNimbalink->isVisible());
    EXPECT_FALSE(main->mnuNimbalinkEnhancements->isVisible());
    EXPECT_EQ(unionLoads, 1);
    EXPECT_EQ(openClubWindow(), nullptr);
    // The set-up made just the club's folder, so this sub-folder was added by the start.
    EXPECT_TRUE(QDir(QDir(gDataPath).filePath(QStringLiteral("hilltop"))).exists(QStringLiteral("Handicaps")));
    EXPECT_FALSE(logLines().filter(QStringLiteral(" InitMainForm - Club=hilltop")).isEmpty());
}

TEST_F(MainWindowTest, NewMonthPurgesCompactsAndOffersABackup)
{
    QRect reminder;
    newMonthForClub({}, &reminder);
    auto main = start();
    // The start-up itself ends without compacting: the window is ready first.
    EXPECT_EQ(systemValue(QStringLiteral("Date_compacted")), QStringLiteral("2024-12-31T20:00:00"));
    // With the old date still stored, the buttons show already: the user need not wait for the
    // compaction.
    EXPECT_TRUE(buttonsShown(*main));
    // The wait runs the event loop, which the background work needs to get its result back to the
    // window.
    EXPECT_TRUE(QTest::qWaitFor([&] { return compactedToday(); }, kCompactionTimeoutMs));
    // The log is set aside under the name of the month before, written in the system's locale, so
    // the expected name is made the same way.
    const QString december = QLocale::system().toString(QDate(2024, 12, 1), QStringLiteral("MMM"));
    EXPECT_TRUE(QFile::exists(QDir(gDataPath).filePath(QStringLiteral("xlogs/velloscribe") + december +
                                                       QStringLiteral(".txt"))));
    EXPECT_FALSE(logLines().filter(QStringLiteral("successfully compacted")).isEmpty());
    EXPECT_TRUE(buttonsShown(*main));
    // The backup reminder opens over the main window, not at the screen's corner.
    EXPECT_EQ(reminder.center(), main->geometry().center()) << reminder.x() << "," << reminder.y();

    // The same month again: nothing.
    main.reset();
    // The files the swap replaced were freed beside the window, the kept pair and its stamp
    // alone left.
    EXPECT_EQ(QDir(PreviousDatabaseFolder())
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
              QStringList({QStringLiteral("rotaplan.mdb"), QStringLiteral("velloscribe.mdb"),
                           kPairStampName}));
    EXPECT_EQ(CheckPairStamp(PreviousDatabaseFolder()), PairStamp::Matches);
    CloseDatabases();
    // The window is a temporary and goes at the end of this statement. The stored date now lies in
    // the same month, so no second compaction may be started.
    start();
    QCoreApplication::processEvents();
    EXPECT_EQ(logLines().filter(QStringLiteral("successfully compacted")).size(), 1);
}

TEST_F(MainWindowTest,
       TheWindowAnswersWhileTheMonthlyCompactionRunsAndTheSwapWaitsForOtherWindows) {
    // The answers are queued before the window starts, because the backup offer comes up during
    // start().
    newMonthForClub();
    HeldCompaction held;
    auto main = start();
    // From here on the compaction has done its work but cannot finish, so the checks below surely
    // fall in the middle of it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.started.load(); }, kCompactionTimeoutMs));

    bool answered = false;
    // A timer of zero fires when the event loop next comes round, so it shows that the window's
    // thread is not blocked by the compaction.
    QTimer::singleShot(0, main.get(), [&] { answered = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return answered; }, kCompactionTimeoutMs));
    EXPECT_TRUE(main->cmdClubAdmin->isEnabled() && main->mnuGeneral->isEnabled());
    // Compacting or restoring now would work on the same files as the compaction in progress, so
    // both entries are disabled until the swap is done.
    EXPECT_FALSE(main->mnuCompDbase->isEnabled() || main->mnuRestDBase->isEnabled());
    EXPECT_TRUE(Db::isOpen(ScoreDb));

    // A work window holds the databases: the compacted pair waits until it is closed.
    QWidget workWindow;
    // Any visible top-level window besides the main one is enough to hold the swap back, so a
    // plain widget serves.
    workWindow.show();
    held.release();
    // The compaction has ended by now, and still neither the date nor the log may show it, since
    // the pair has not been swapped in.
    ASSERT_TRUE(QTest::qWaitFor([&] { return compactionDone(*main); }, kCompactionTimeoutMs));
    QCoreApplication::processEvents();
    EXPECT_FALSE(compactedToday());
    EXPECT_TRUE(logLines().filter(QStringLiteral("successfully compacted")).isEmpty());

    // Hiding the window is enough, and nothing else is done: the waiting swap has to notice it by
    // itself.
    workWindow.hide();
    ASSERT_TRUE(QTest::qWaitFor([&] { return compactedToday(); }, kCompactionTimeoutMs));
    EXPECT_EQ(logLines().filter(QStringLiteral("successfully compacted")).size(), 1);
    EXPECT_TRUE(main->mnuCompDbase->isEnabled() && main->mnuRestDBase->isEnabled());
    EXPECT_TRUE(
        QFile::exists(QDir(PreviousDatabaseFolder()).filePath(QStringLiteral("velloscribe.mdb"))));
    EXPECT_EQ(DbScalar(QStringLiteral("select count(*) from tblClub"))->toInt(), 1);
}

TEST_F(MainWindowTest, WhatIsSavedDuringTheCompactionIsKeptAndTheProgramsEndCompactsAgain) {
    newMonthForClub();
    HeldCompaction held;
    auto main = start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.started.load(); }, kCompactionTimeoutMs));
    // The compacted copy exists already and lacks this club, so swapping it in would lose what was
    // saved.
    addClub(QStringLiteral("Saved meanwhile"));
    held.release();

    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // The log line shows that the program saw the change and gave the copy up. The checks
            // after it would mean nothing before that.
            return !logLines().filter(QStringLiteral("changed while it was compacted")).isEmpty();
        },
        kCompactionTimeoutMs));
    EXPECT_FALSE(compactedToday());
    EXPECT_EQ(DbScalar(QStringLiteral("select count(*) from tblClub"))->toInt(), 2);
    // The outdated copy is removed, so it cannot be put in place later.
    EXPECT_FALSE(QFile::exists(CompactionWorkPair().score));

    // The month's compaction is still outstanding, so the end of the program does it, and it is
    // finished when this call returns.
    EndProgram();
    EXPECT_EQ(programEnds, 1);
    EXPECT_EQ(logLines().filter(QStringLiteral("successfully compacted")).size(), 1);
    // The program's end has closed the databases, so they are opened again to see that the late
    // club came through the second compaction.
    ASSERT_TRUE(OpenDatabase());
    EXPECT_EQ(
        DbScalar(QStringLiteral("select count(*) from tblClub where Club_name = 'Saved meanwhile'"))
            ->toInt(),
        1);
    EXPECT_TRUE(compactedToday());
}

TEST_F(MainWindowTest, AFailedMonthlyCompactionLeavesTheLiveFilesAsTheyWere) {
    newMonthForClub([this] {
        ui.answerMessage(MsgResult::Ok, QStringLiteral("CompactDatabase - compact to "));
    });
    const auto hash = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly)
                   ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                   : QByteArray();
    };
    const DatabasePair live = DatabasePair::in(gDataFolder);
    // The library alone is compared byte for byte, because storing the date changes the score
    // database even when the compaction fails.
    const QByteArray movement = hash(live.movement);
    // A folder where the compacted library would go makes its compaction fail.
    ASSERT_TRUE(QDir().mkpath(CompactionWorkPair().movement));

    auto main = start();
    // The date is stored after a failure too, so this wait ends although nothing was compacted.
    ASSERT_TRUE(QTest::qWaitFor([&] { return compactedToday(); }, kCompactionTimeoutMs));
    EXPECT_EQ(logLines().filter(QStringLiteral("CompactDatabase - compact to ")).size(), 1);
    EXPECT_TRUE(logLines().filter(QStringLiteral("successfully compacted")).isEmpty());
    // The score file was to be compacted as well, and its work file must not be left once the pair
    // has failed as a whole.
    EXPECT_FALSE(QFile::exists(CompactionWorkPair().score));
    EXPECT_EQ(DbScalar(QStringLiteral("select count(*) from tblClub"))->toInt(), 1);
    EXPECT_EQ(hash(live.movement), movement);

    // Nothing is left for the program's end to do.
    EndProgram();
    // The count stays at one, so the program's end made no second attempt.
    EXPECT_EQ(logLines().filter(QStringLiteral("CompactDatabase - compact to ")).size(), 1);
}

TEST_F(MainWindowTest, SmartphoneScoringNeedsItsTableServer)
{
    AppSettings::setValue(QStringLiteral("Wireless"), QStringLiteral("SmartphoneFolder"),
                          tempPath(QStringLiteral("no/server")));
    // Smartphones are enabled but the club does not score with them, so the missing table server
    // is no hindrance and the start goes through.
    openAndSetUpClub(QStringLiteral("Phones"), {{QStringLiteral("Enable_smartphones"), 1},
                                                {QStringLiteral("Club_scoring"), 0}});
    auto manual = start();
    EXPECT_EQ(programEnds, 0);
    EXPECT_TRUE(manual->mnuUpgradeNimbalink->isVisible());
    manual.reset();
    CloseDatabases();

    ASSERT_TRUE(OpenDatabase());
    // The global still holds the club of the start before, and this one option is what turns the
    // same missing folder into a reason to stop.
    ASSERT_TRUE(UpdateClub({{QStringLiteral("Club_scoring"), 1}}, gCurrentClubKey));
    CloseDatabases();
    ui.answerMessage(MsgResult::Ok, QStringLiteral("Software component missing!\r\n\r\nThis release of Velloscribe"));
    start();
    EXPECT_EQ(programEnds, 1);
    CloseDatabases();

    // With the table server where the setting names it, the same club starts.
    const QString folder = tempPath(QStringLiteral("server/"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // An empty file is enough, since the check is for the program's name in the folder and nothing
    // is run here.
    QFile server(folder + TableServerProgramName());
    ASSERT_TRUE(server.open(QIODevice::WriteOnly));
    server.close();
    AppSettings::setValue(QStringLiteral("Wireless"), QStringLiteral("SmartphoneFolder"), folder);
    start();
    // The counter keeps the one end from before; a refused start would have made it two.
    EXPECT_EQ(programEnds, 1);
}

TEST_F(MainWindowTest, ANewerDatabaseEndsTheStart)
{
    openAndSetUpClub(QStringLiteral("Future"));
    ASSERT_TRUE(OpenDatabase());
    // Version 60 lies above the program's 58. The start must end without changing the file, so the
    // version reads 60 afterwards as well.
    ASSERT_TRUE(UpdateSystem({{QStringLiteral("Db_version"), QStringLiteral("60")}}));
    CloseDatabases();
    ui.answerMessage(MsgResult::Ok, QStringLiteral("older than the database file"));
    start();
    EXPECT_EQ(programEnds, 1);
    EXPECT_EQ(systemValue(QStringLiteral("Db_version")), QStringLiteral("60"));
}

TEST_F(MainWindowTest, ExitButtonAndCloseBoxEndTheProgramWithTheirLogLines)
{
    openAndSetUpClub(QStringLiteral("Leaving"));
    auto main = start();
    main->cmdExit->click();
    EXPECT_EQ(programEnds, 1);
    EXPECT_TRUE(logLines().last().endsWith(QStringLiteral(" Velloscribe front screen cmdExit_Click")));

    // The window is still there because the end was just counted, so the close box can be tried on
    // it as the second way out.
    main->close();
    EXPECT_EQ(programEnds, 2);
    EXPECT_TRUE(logLines().last().endsWith(QStringLiteral(" Velloscribe exit via UnloadForm")));
    EXPECT_FALSE(Db::isOpen(ScoreDb));
    EXPECT_FALSE(main->mnuGeneral->isEnabled());
}

TEST_F(MainWindowTest, ClubAdminOpensOverTheHiddenMainWindowAndExitComesBack)
{
    openAndSetUpClub(QStringLiteral("Chain"));
    auto main = start();
    main->cmdClubAdmin->click();
    frmClub* club = openClubWindow();
    ASSERT_NE(club, nullptr);
    EXPECT_FALSE(main->isVisible());
    EXPECT_EQ(club->txtClubName->text(), QStringLiteral("Chain"));
    club->cmdExit->click();
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(programEnds, 0);

    // Closing the club window by its close box ends the program.
    main->cmdClubAdmin->click();
    // The close box is not the same as the exit button: the button went back to the main window,
    // while this ends the program.
    openClubWindow()->close();
    EXPECT_EQ(programEnds, 1);
}

TEST_F(MainWindowTest, ASecondCopyIsRefusedAndTheFirstKeepsItsLock)
{
    auto first = LockSingleCopy(gDataPath);
    ASSERT_NE(first, nullptr);
    ui.answerMessage(MsgResult::Ok, QStringLiteral("Velloscribe is already running. Cannot start second copy!"));
    // The refused attempt gives null and must not disturb the lock that is held already.
    EXPECT_EQ(LockSingleCopy(gDataPath), nullptr);
    EXPECT_TRUE(first->isLocked());
    first.reset();
    // Destroying the first lock frees the folder, so a new one can be had. It is a temporary and
    // is released again at once.
    EXPECT_NE(LockSingleCopy(gDataPath), nullptr);
}

TEST_F(MainWindowTest, TheStartReadsTheDataPathOnceForTheLockAndEveryFolder)
{
    const QString chosen = tempPath(QStringLiteral("ChosenData"));
    AppSettings::setValue(QStringLiteral("Application"), QStringLiteral("DataPath"), chosen);
    // Reads the setting, takes the lock and sets the folder globals in one step, so the three
    // cannot disagree. The lock must be held for as long as the program runs.
    const auto lock = TakeDataPath();
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(gDataPath, chosen);
    EXPECT_EQ(gDataFolder, QDir(chosen).filePath(QStringLiteral("xdb")));
    ui.answerMessage(MsgResult::Ok, QString::fromLatin1(kSecondCopyMessage));
    // Being refused here shows that the lock lies on the chosen folder and not on some other one.
    EXPECT_EQ(LockSingleCopy(chosen), nullptr);

    // The main window works in the folder the start locked, whatever the setting says by then.
    const QString changed = tempPath(QStringLiteral("ChangedLater"));
    AppSettings::setValue(QStringLiteral("Application"), QStringLiteral("DataPath"), changed);
    auto main = start();
    EXPECT_EQ(gDataPath, chosen);
    EXPECT_TRUE(QFile::exists(QDir(gDataFolder).filePath(QStringLiteral("velloscribe.mdb"))));
    // The later setting must not even lead to an empty folder being made.
    EXPECT_FALSE(QFileInfo::exists(changed));
}

// An older database has the index of surnames and first names that the names list's index
// replaced, and none of the later ones.
TEST_F(MainWindowTest, StartUpGivesAnOlderDatabaseTheLookUpIndexesOfLaterVersions) {
    const QStringList later{
        QStringLiteral("idx_tblMSections_Session"), QStringLiteral("idx_tblMSessions_Session"),
        QStringLiteral("idx_tblNames_Number"), QStringLiteral("idx_tblNames_EbuNo"),
        QStringLiteral("idx_tblNames_List")};
    openAndSetUpClub(QStringLiteral("Indexed"));
    ASSERT_TRUE(OpenDatabase());
    // Dropping the later indexes and adding the old one turns a current database into one like
    // those of earlier versions.
    for (const QString& index : later) {
        ASSERT_TRUE(ExecuteCommand(QStringLiteral("drop index ") + index, ScoreDb))
            << qPrintable(index);
    }
    ASSERT_TRUE(ExecuteCommand(kOldNamesIndexSql, ScoreDb));
    CloseDatabases();
    auto main = start();
    const auto count = [](const QString& index) {
        return DbScalar(
                   QStringLiteral("select count(*) from sqlite_master where type = 'index' and "
                                  "name = ?"),
                   ScoreDb, {index})
            .value_or(-1)
            .toInt();
    };
    for (const QString& index : later) {
        EXPECT_EQ(count(index), 1) << qPrintable(index);
    }
    EXPECT_EQ(count(QStringLiteral("idx_tblNames_Club")), 0);
}

TEST_F(MainWindowTest, ADataPathThatCannotBeWrittenIsNotTakenForASecondCopy)
{
    {
        // The folder is read-only for as long as this object lives, so the block ends before the
        // next part of the test needs to write.
        ReadOnlyAccess access(m_dir.path(), {gDataPath});
        // If the protection did not take hold, the lock would succeed and the test would fail for
        // the wrong reason.
        ASSERT_TRUE(access.isActive());
        ui.answerMessage(MsgResult::Ok, QStringLiteral("cannot be written"));
        EXPECT_EQ(LockSingleCopy(gDataPath), nullptr);
    }
    // A data path that is a plain file is the second way a lock file cannot be made, and it must
    // give the same message.
    const QString notAFolder = tempPath(QStringLiteral("plain-file"));
    QFile file(notAFolder);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ui.answerMessage(MsgResult::Ok, QStringLiteral("cannot be written"));
    EXPECT_EQ(LockSingleCopy(notAFolder), nullptr);
    EXPECT_FALSE(ui.messages().join('\n').contains(QStringLiteral("already running")));
}

TEST_F(MainWindowTest, TheServerSettingsFileIsKeptOnlyWhileTheServerRuns)
{
    const QString ini = QDir(WorkFolder()).filePath(QStringLiteral("Nimbalink.ini"));
    auto writeIni = [&ini] {
        QFile file(ini);
        return QDir().mkpath(WorkFolder()) && file.open(QIODevice::WriteOnly) && file.write("[Server]\n") > 0;
    };
    ASSERT_TRUE(writeIni());
    // A stand-in server: a copy of sleep under the server's name.
    const QString server = tempPath(QStringLiteral("Nimbalink.exe"));
    ASSERT_TRUE(QFile::copy(QStringLiteral("/usr/bin/sleep"), server));
    QFile::setPermissions(server, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcess running;
    // The program runs for 60 seconds unless it is killed, so it is there while the first window
    // looks for it.
    running.start(server, {QStringLiteral("60")});
    ASSERT_TRUE(running.waitForStarted());
    {
        // The window is neither shown nor started. Constructing it is enough for the check to run.
        const frmVelloscribe window;  // its load looks for the server
    }
    EXPECT_TRUE(QFile::exists(ini));

    running.kill();
    // The kill is just a request, so the process has to be waited for, or the second window might
    // still find it.
    running.waitForFinished();
    {
        const frmVelloscribe window;
    }
    EXPECT_FALSE(QFile::exists(ini));
}

TEST_F(MainWindowTest, HelpOpensAtItsPageOrSaysThereIsNone)
{
    openAndSetUpClub(QStringLiteral("Helpful"));
    auto main = start();
    HelpCatcher browser;
    main->mnuHelpContents->trigger();
    main->mnuHelpIndex->trigger();
    main->cmdClubAdmin->click();
    frmClub* club = openClubWindow();
    club->picHelp->click();
    // F1, wherever it is pressed in the window, opens the same page: the main window set it up.
    QTest::keyClick(club->txtContactName, Qt::Key_F1);
    // The last two entries are the help button and F1 in a text field, which have to lead to the
    // same page.
    EXPECT_EQ(browser.pages, QStringList({QStringLiteral("velloscribe.html#contents"),
                                          QStringLiteral("index.html#index"),
                                          QStringLiteral("club.html#context-1020"),
                                          QStringLiteral("club.html#context-1020")}));

    // A work folder the help page cannot be written into.
    QFile blocker(tempPath(QStringLiteral("not-a-folder")));
    // A plain file takes the place of the work folder, so no page can be written below it.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    SetWorkFolderForTesting(blocker.fileName());
    ui.answerMessage(MsgResult::Ok,
                     QStringLiteral("Unable to display Help Contents. There is no Help associated with this project."));
    main->mnuHelpIndex->trigger();
    // The count is still four, so no page was handed over after the message.
    EXPECT_EQ(browser.pages.size(), 4);
}

TEST_F(MainWindowTest, FirstStartMessagesBelongToTheClubWindowNotTheHiddenMainWindow) {
    QFile::remove(QDir(gDataFolder).filePath(QStringLiteral("velloscribe.mdb")));
    // The start-up work can run before the window system has put the main window on screen.
    frmVelloscribe main;
    // start() is not used because it shows the window first, and here the work has to run while
    // the window is not on screen.
    main.timCheckTimer();
    ASSERT_FALSE(main.isVisible());
    frmClub* club = openClubWindow();
    ASSERT_NE(club, nullptr);

    club->txtClubName->setText(QStringLiteral("Riverside Bridge Club"));
    ui.answerMessage(MsgResult::Ok, QStringLiteral("Your Club folder is "));
    club->cmdInsert->click();

    ASSERT_EQ(ui.shown().size(), 1u);
    // A message owned by the hidden window would belong to something the user cannot see, so the
    // owner has to be the club window.
    EXPECT_EQ(ui.shown().front().owner.data(), club);
    club->cmdExit->click();
    EXPECT_EQ(programEnds, 0);
}

TEST_F(MainWindowTest, HelpSaysSoWhenNoBrowserCanOpenItsPage) {
    openAndSetUpClub(QStringLiteral("Helpful"));
    auto main = start();
    // No browser is registered with this desktop: opening the page fails.
    ui.answerMessage(MsgResult::Ok,
                     QStringLiteral("could not be shown: no program is set up to open it."));
    main->mnuHelpContents->trigger();
    ASSERT_EQ(ui.messages().size(), 1);
    // The message names the page, so the user knows which file to open by hand.
    EXPECT_TRUE(ui.messages().first().contains(QStringLiteral("velloscribe.html")));
}

#include "MainWindowTest.moc"
