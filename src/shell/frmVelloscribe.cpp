/*
 * Builds the main window, brings the program up and passes clicks on to the windows and commands
 * of other modules. The constructor makes the buttons and menus, registers callbacks for the
 * database code, prepares the folders and starts a one-shot timer. The timer's handler then
 * readies the databases step by step and gives up at the first step that fails. The global
 * gCurrentClubKey decides what happens next: with no club the club window is opened and the club's
 * own set-up is skipped. Work windows take this window's place on screen, while the monthly
 * compaction runs beside it.
 */
#include "shell/frmVelloscribe.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/ClubValue.h"
#include "core/ConstantTables.h"
#include "core/DataPath.h"
#include "core/Database.h"
#include "core/DatabaseFiles.h"
#include "core/ErrorLog.h"
#include "core/Files.h"
#include "core/Help.h"
#include "core/TableServerProgram.h"
#include "core/WindowChain.h"
#include "core/YesNo.h"
#include "platform/Db.h"
#include "platform/Settings.h"
#include "platform/Ui.h"
#include "shell/BackgroundCompaction.h"
#include "shell/ClubMenu.h"
#include "shell/DatabaseCommands.h"
#include "shell/DatabaseMaintenance.h"
#include "shell/FrontPicture.h"
#include "shell/Housekeeping.h"
#include "shell/OutsideServices.h"
#include "shell/SchemaCheck.h"
#include "shell/SchemaVersion.h"
#include "shell/ShellHooks.h"
#include "shell/StartUp.h"
#include "shell/frmAbout.h"
#include "shell/frmClub.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// Set by the constructor and cleared by the destructor, so instance() gives null when there is no
// main window.
frmVelloscribe* gMainForm = nullptr;

const QString kCaption = QStringLiteral("Velloscribe");
const QString kCaptionSeparator = QStringLiteral("  -  ");

// The button is made hidden; EnableMainMenus shows it once a club is known. The picture argument
// counts only when withPicture is true.
QToolButton* makeButton(QWidget* parent, const char* name, const QString& caption, const QString& tip,
                        QStyle::StandardPixmap picture, bool withPicture)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setToolTip(tip);
    // At least 112 pixels wide, and wider for a long caption: a text of 120 pixels gives a button
    // of 136.
    button->setFixedSize(qMax(112, button->fontMetrics().horizontalAdvance(caption) + 16), 69);
    button->setAutoRaise(false);
    if (withPicture) {
        button->setIcon(parent->style()->standardIcon(picture));
        button->setIconSize(QSize(28, 28));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    } else {
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
    button->setVisible(false);
    return button;
}

QAction* addItem(QMenu* menu, const char* name, const QString& caption)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

// A menu command whose window or work another subsystem supplies.
void bindHook(QAction* action, const std::function<void()>& hook)
{
    // Whether the item is enabled is settled once, when the menus are built, so a hook has to be
    // filled in before the main window is constructed.
    action->setEnabled(bool(hook));
    // The handler captures the hook by reference, so the hook must live as long as the action. A
    // click runs whatever the hook holds at that moment, hence the second test for an empty one.
    QObject::connect(action, &QAction::triggered, action, [&hook] {
        if (hook) {
            hook();
        }
    });
}

// The program's help at its contents or index page; the message when the help cannot be written out.
void openHelp(void (*show)(int helpKind), const QString& caption)
{
    constexpr int kProgramHelp = 1;
    if (GetHelpFilePath(kProgramHelp).isEmpty()) {
        MsgBox(QStringLiteral("Unable to display Help Contents. There is no Help associated with this project."),
               MsgStyle::Information, caption);
        return;
    }
    show(kProgramHelp);
}

QString componentMissingMessage()
{
    // The place to download from is read from the settings; without an entry the message falls
    // back on general words that still fit the sentence.
    const QString site =
        AppSettings::value(QStringLiteral("Components"), QStringLiteral("SmartphoneSiteUrl"),
                           QStringLiteral("the Nimbalink web site")).toString();
    const QString gap = QStringLiteral("\r\n\r\n");
    return QStringLiteral("Software component missing!") + gap +
           QStringLiteral("This release of Velloscribe requires Nimbalink Services") + gap +
           QStringLiteral("version 2.0.0 or later to be installed.") + gap + QStringLiteral("Please go to ") +
           site + QStringLiteral(" and select ") + gap +
           QStringLiteral("'Download PC Components' on the side menu ") + gap +
           QStringLiteral("and then download Nimbalink Services version 2.0.0 or later");
}
}  // namespace

frmVelloscribe* frmVelloscribe::instance() { return gMainForm; }

frmVelloscribe::frmVelloscribe(QWidget* parent)
    : QMainWindow(parent)
    , timCheck(new QTimer(this))
    , picPretty(new QLabel)
{
    gMainForm = this;
    setObjectName(QStringLiteral("frmVelloscribe"));
    // The help belongs to the program's main window: from now on F1 opens the page of whichever
    // window it is pressed in.
    InstallHelpKey();
    setWindowTitle(kCaption);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    font.setBold(true);
    setFont(font);
    timCheck->setObjectName(QStringLiteral("timCheck"));
    // The event loop runs the handler, so the start-up work begins after the constructor has
    // returned and not from inside it.
    timCheck->setSingleShot(true);
    timCheck->setInterval(2);
    connect(timCheck, &QTimer::timeout, this, &frmVelloscribe::timCheckTimer);
    buildButtons();
    buildMenus();
    // The database code can reach this window through these two callbacks without knowing its
    // class. Both capture the window's pointer, so the destructor has to take them out again.
    GetDatabaseHooks().initMainForm = [this] { InitMainForm(); };
    GetDatabaseHooks().disableMainMenus = [this] { DisableMainMenus(); };
    SetDialogParent(this);
    // Comes last because it starts timCheck, whose handler needs the menus and hooks set up above.
    formLoad();
}

frmVelloscribe::~frmVelloscribe()
{
    // Emptying the hooks and the dialog parent keeps other code from calling into a window that is
    // gone.
    GetDatabaseHooks() = DatabaseHooks{};
    SetDialogParent(nullptr);
    // The test leaves the pointer alone if another main window has registered itself since.
    if (gMainForm == this) {
        gMainForm = nullptr;
    }
}

void frmVelloscribe::buildButtons()
{
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("frmVelloscribeArea"));
    picPretty->setObjectName(QStringLiteral("picPretty"));
    // The label was created without a parent; from here the central widget owns and deletes it.
    picPretty->setParent(central);
    picPretty->setAlignment(Qt::AlignCenter);
    // QLabel has no double-click signal, so eventFilter watches for the event instead.
    picPretty->installEventFilter(this);
    cmdScorer = makeButton(central, "cmdScorer", QStringLiteral("Scorer"), QStringLiteral("Pair Scoring"),
                           QStyle::SP_FileDialogDetailedView, true);
    cmdPreDefMovement = makeButton(central, "cmdPreDefMovement", QStringLiteral("Movement Library"),
                                   QStringLiteral("Movement Editor"), QStyle::SP_FileDialogListView, true);
    // Names and Club Admin show text only, so the icon passed for them is not used.
    cmdNames = makeButton(central, "cmdNames", QStringLiteral("Names"), QStringLiteral("Edit club player's names"),
                          QStyle::SP_FileIcon, false);
    cmdClubAdmin = makeButton(central, "cmdClubAdmin", QStringLiteral("Club Admin"), QString(),
                              QStyle::SP_FileIcon, false);
    cmdExit = makeButton(central, "cmdExit", QStringLiteral("Exit"), QStringLiteral("Exit this program"),
                         QStyle::SP_BrowserStop, true);
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    // A stretch before each button and one after the last make six equal gaps around the five
    // buttons, whatever the width of the window.
    for (QToolButton* button : {cmdScorer, cmdPreDefMovement, cmdNames, cmdClubAdmin, cmdExit}) {
        row->addStretch(1);
        row->addWidget(button);
    }
    row->addStretch(1);
    auto* layout = new QVBoxLayout(central);
    layout->addStretch(1);
    layout->addWidget(picPretty, 0, Qt::AlignCenter);
    layout->addStretch(1);
    layout->addLayout(row);
    layout->addSpacing(36);
    setCentralWidget(central);

    // The factory gets this window as its argument and the result goes to openWorkWindow. An empty
    // factory does nothing, so this window stays on screen. The click handlers hold their own
    // copies of this lambda, because the local one ends with buildButtons.
    auto openWith = [this](const WorkWindowFactory& factory) {
        if (factory) {
            openWorkWindow(factory(this));
        }
    };
    // The hook is looked up at the click, not when the button is made, so a factory filled in
    // later is still found.
    connect(cmdScorer, &QToolButton::clicked, this, [openWith] { openWith(GetShellHooks().openScorer); });
    connect(cmdPreDefMovement, &QToolButton::clicked, this,
            [openWith] { openWith(GetShellHooks().openMovementLibrary); });
    connect(cmdNames, &QToolButton::clicked, this, [openWith] { openWith(GetShellHooks().openNames); });
    connect(cmdClubAdmin, &QToolButton::clicked, this, [this] { openWorkWindow(new frmClub(this)); });
    connect(cmdExit, &QToolButton::clicked, this, [] {
        WriteLog(QStringLiteral(" Velloscribe front screen cmdExit_Click"));
        EndProgram();
    });
}

void frmVelloscribe::buildMenus()
{
    mnuGeneral = menuBar()->addMenu(QStringLiteral("&General"));
    mnuGeneral->setObjectName(QStringLiteral("mnuGeneral"));
    mnuBackDbase = addItem(mnuGeneral, "mnuBackDbase", QStringLiteral("&Backup Database"));
    mnuRestDBase = addItem(mnuGeneral, "mnuRestDBase", QStringLiteral("&Restore Database"));
    mnuCompDbase = addItem(mnuGeneral, "mnuCompDbase", QStringLiteral("&Compact Database"));
    connect(mnuBackDbase, &QAction::triggered, this, [this] { BackupDatabaseQ(this); });
    connect(mnuRestDBase, &QAction::triggered, this, [] { RestoreDatabaseCommand(); });
    connect(mnuCompDbase, &QAction::triggered, this, [] { CompactDatabaseCommand(); });

    mnuClub = menuBar()->addMenu(QStringLiteral("&Club"));
    mnuClub->setObjectName(QStringLiteral("mnuClub"));
    mnuChangeClub = addItem(mnuClub, "mnuChangeClub", QStringLiteral("&Change Club"));
    mnuNewClub = addItem(mnuClub, "mnuNewClub", QStringLiteral("&New Club"));
    mnuChangeClubFolder =
        addItem(mnuClub, "mnuChangeClubFolder", QStringLiteral("Change Club &Folder"));
    mnuClearEBUPwd = addItem(mnuClub, "mnuClearEBUPwd", QStringLiteral("C&lear EBU Password"));
    mnuClearEBUPwd->setVisible(false);  // shown once the national lists say which body
    connect(mnuChangeClub, &QAction::triggered, this, [this] { ChangeClubCommand(this); });
    connect(mnuNewClub, &QAction::triggered, this, [this] { NewClubCommand(this); });
    connect(mnuChangeClubFolder, &QAction::triggered, this, [] { ChangeClubFolderCommand(); });
    connect(mnuClearEBUPwd, &QAction::triggered, this, [this] { ClearPasswordCommand(this); });

    // Items bound to a hook stay visible but disabled when no module has supplied the work behind
    // them.
    const ShellHooks& hooks = GetShellHooks();
    mnuUpgradeSoftware = menuBar()->addMenu(QStringLiteral("&Upgrade"));
    mnuUpgradeSoftware->setObjectName(QStringLiteral("mnuUpgradeSoftware"));
    mnuReleaseNotes = addItem(mnuUpgradeSoftware, "mnuReleaseNotes", QStringLiteral("&View Latest Velloscribe Enhancements"));
    mnuUpgrade = addItem(mnuUpgradeSoftware, "mnuUpgrade", QStringLiteral("&Upgrade Velloscribe"));
    mnuNimbalinkEnhancements =
        addItem(mnuUpgradeSoftware, "mnuNimbalinkEnhancements",
                QStringLiteral("View Latest &Nimbalink server Enhancements"));
    mnuUpgradeNimbalink = addItem(mnuUpgradeSoftware, "mnuUpgradeNimbalink", QStringLiteral("&Install Latest Nimbalink Server"));
    bindHook(mnuReleaseNotes, hooks.releaseNotes);
    bindHook(mnuUpgrade, hooks.upgradeProgram);
    bindHook(mnuNimbalinkEnhancements, hooks.nimbalinkEnhancements);
    bindHook(mnuUpgradeNimbalink, hooks.upgradeNimbalink);

    mnuHands = menuBar()->addMenu(QStringLiteral("H&ands"));
    mnuHands->setObjectName(QStringLiteral("mnuHands"));
    mnuDealBoards = addItem(mnuHands, "mnuDealBoards", QStringLiteral("&Deal Boards..."));
    mnuExportHands = addItem(mnuHands, "mnuExportHands",
                             QStringLiteral("&Export Hand Records with Analysis..."));
    bindHook(mnuDealBoards, hooks.dealBoards);
    bindHook(mnuExportHands, hooks.exportHandRecords);

    mnuHelp = menuBar()->addMenu(QStringLiteral("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    mnuHelpContents = addItem(mnuHelp, "mnuHelpContents", QStringLiteral("&Contents..."));
    mnuHelpIndex = addItem(mnuHelp, "mnuHelpIndex", QStringLiteral("&Index..."));
    mnuHelpAbout = addItem(mnuHelp, "mnuHelpAbout", QStringLiteral("&About"));
    connect(mnuHelpContents, &QAction::triggered, this, [this] { openHelp(ShowHelpContents, windowTitle()); });
    connect(mnuHelpIndex, &QAction::triggered, this, [this] { openHelp(ShowHelpIndex, windowTitle()); });
    connect(mnuHelpAbout, &QAction::triggered, this, [this] { ShowAbout(this); });
}

void frmVelloscribe::formLoad()
{
    // The colour is tied to the window, its central area and the picture, so the buttons keep
    // their own look.
    setStyleSheet(QStringLiteral("frmVelloscribe, #frmVelloscribeArea, #picPretty "
                                 "{ background-color: rgb(219, 255, 219); }"));
    InitGlobalData();
    LayoutMainWindow();
    QString workProblem;
    const QString workFolder = WorkFolder(&workProblem);
    // The tests run from left to right, so the reference folder is not created when the work
    // folder or data path is empty. mkpath also succeeds when the folder already exists.
    const bool folders = !workFolder.isEmpty() && !gDataPath.isEmpty() && QDir().mkpath(gReferenceFolder);
    if (!folders) {
        // A missing work folder is reported with the problem WorkFolder gave; either of the other
        // failures is reported against the reference folder.
        const AppError error = workFolder.isEmpty()
                                   ? AppError{workProblem, 76}
                                   : AppError{QStringLiteral("Path not found: ") +
                                                  QDir::toNativeSeparators(gReferenceFolder), 76};
        ReportError(QStringLiteral("Form_load - error in creating folder ") +
                        (workFolder.isEmpty() ? QStringLiteral("(the work folder)")
                                              : QDir::toNativeSeparators(gReferenceFolder)) +
                        QStringLiteral(" - Velloscribe will terminate"),
                    error);
        WriteLog(QStringLiteral(" Form_load"), error);
        EndProgram();
        // Returning here keeps timCheck from being started, so no database is touched without the
        // folders.
        return;
    }
    if (gLoggingEnabled) {
        WriteLog(QStringLiteral(" Velloscribe started"));
    }
    RemoveStaleServerSettings();
    timCheck->start();
}

// The order matters: the files must be in place before they are opened, and the databases open and
// converted before the steps that follow use them. A failure at any of these three stages ends the
// start-up here.
void frmVelloscribe::timCheckTimer()
{
    timCheck->stop();
    RemoveStaleWorkFiles();
    AppError error;
    if (!EnsureDatabaseFiles(&error)) {
        ReportError(QStringLiteral("OpenDatabase"), error);
        // Without database files the General and Club menus and the work buttons have nothing to
        // work on.
        DisableMainMenus();
        return;
    }
    if (!OpenDatabase()) {
        return;
    }
    if (!ConvertDatabase()) {
        return;
    }
    // These steps do not depend on a current club, so they come before the test of
    // gCurrentClubKey.
    FinishStoppedFileSets();
    EnsureLookupIndexes();
    CompleteOutsideServicesSave();
    monthlyHousekeeping();
    // A key of zero or less means that no club is current, so there is no club folder to set and
    // the rest is skipped.
    if (gCurrentClubKey <= 0) {
        return;
    }
    // Checked before the club's folder is set: when the component is missing, the program ends
    // after the message.
    if (smartphoneComponentMissing()) {
        MsgBox(componentMissingMessage(), MsgStyle::Critical);
        EndProgram();
        return;
    }
    SetClubFolder(GetClubValue(gCurrentClubKey, QStringLiteral("Club_folder")), false);
    const bool smartphones = IsSmartphonesEnabled();
    // The two Nimbalink items in the Upgrade menu are of use only with smartphone scoring, so they
    // follow that setting.
    mnuUpgradeNimbalink->setVisible(smartphones);
    mnuNimbalinkEnhancements->setVisible(smartphones);
    if (GetShellHooks().loadUnionFiles) {
        GetShellHooks().loadUnionFiles(false, true);
    }
}

// A hidden main window counts as busy, because openWorkWindow hides it while a work window is in
// use. Open dialogs, menus and drop-down lists count as busy too.
bool frmVelloscribe::holdsNoOtherWindow() const {
    if (!isVisible() || QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
        return false;
    }
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::none_of(windows.cbegin(), windows.cend(), [this](const QWidget* window) {
        // Tooltips are top-level widgets in Qt, so they are left out; otherwise resting the mouse
        // on a button would make the window look busy.
        return window != this && window->isVisible() && window->windowType() != Qt::ToolTip;
    });
}

void frmVelloscribe::startMonthlyCompaction() {
    // This runs from a queued call, so the database may have been closed in the meantime.
    // m_compaction is not reset when the work finishes, so one main window starts at most one
    // compaction.
    if (!Db::isOpen(ScoreDb) || m_compaction) {
        return;
    }
    // The test is passed as a function because its answer changes as the user opens and closes
    // windows.
    m_compaction = new BackgroundCompaction([this] { return holdsNoOtherWindow(); }, this);
    // Restoring or compacting replaces the files the compaction works on: not until it is done.
    mnuRestDBase->setEnabled(false);
    mnuCompDbase->setEnabled(false);
    // Connected before start, so that the signal cannot be missed and leave Restore and Compact
    // disabled.
    connect(m_compaction, &BackgroundCompaction::finished, this, [this] {
        mnuRestDBase->setEnabled(true);
        mnuCompDbase->setEnabled(true);
        // The reminder waits for the compaction to finish, so the backup does not run at the same
        // time as it.
        if (IsYes(GetSystemValue(QStringLiteral("Backup_reminder")))) {
            BackupDatabaseQ(this);
        }
    });
    m_compaction->start();
}

void frmVelloscribe::monthlyHousekeeping()
{
    const QDateTime now = Now();
    // A result of zero or less means nothing is due, and both the log purge and the compaction are
    // skipped; from 1 upwards they go ahead.
    if (MonthsSinceCompaction(GetSystemValue(QStringLiteral("Date_compacted")), now) <= 0) {
        return;
    }
    PurgeLogFiles(PreviousMonthName(now));
    // The old logs are purged in any case, but compaction is started only when a club has been
    // recorded.
    if (GetSystemValue(QStringLiteral("Last_Club_key")).toLongLong() > 0) {
        // Compaction takes longer the larger the database: it runs beside the window, which
        // answers meanwhile, once the start-up is done.
        QTimer::singleShot(0, this, [this] { startMonthlyCompaction(); });
    }
}


bool frmVelloscribe::smartphoneComponentMissing()
{
    // The program file matters only when smartphones are enabled and the scoring is for a club;
    // otherwise the disk is not looked at and nothing counts as missing.
    if (!IsSmartphonesEnabled() || !IsClubScoring()) {
        return false;
    }
    // Folder and name are joined as they stand, so TableServerFolder has to end with a separator.
    return !IsFilePresent(TableServerFolder() + TableServerProgramName());
}

void frmVelloscribe::InitMainForm()
{
    // The key is set first because the caption, the log line and the front picture below all
    // depend on it.
    gCurrentClubKey = GetSystemValue(QStringLiteral("Last_Club_key")).toLongLong();
    // With no club recorded the club window is opened, and the caption, menus and picture are left
    // as they were.
    if (gCurrentClubKey <= 0) {
        ShowForm(this, new frmClub(this), QString(), 0);
        return;
    }
    setWindowTitle(kCaption + kCaptionSeparator + GetClubValue(gCurrentClubKey, QStringLiteral("Club_name")));
    WriteLog(QStringLiteral(" InitMainForm - Club=") + GetClubValue(gCurrentClubKey, QStringLiteral("Club_folder")));
    EnableMainMenus();
    ShowFrontPicture();
}

// Changes the caption and nothing else: a club named Riverside gives "Velloscribe  -  Riverside".
void frmVelloscribe::SetClubCaption(const QString& clubName) { setWindowTitle(kCaption + kCaptionSeparator + clubName); }

void frmVelloscribe::EnableMainMenus()
{
    // Waiting events are handled first, so other handlers may run at this point, before the menus
    // and buttons are enabled.
    QCoreApplication::processEvents();
    mnuGeneral->setEnabled(true);
    mnuClub->setEnabled(true);
    const ShellHooks& hooks = GetShellHooks();
    for (QToolButton* button : {cmdScorer, cmdNames, cmdPreDefMovement, cmdClubAdmin, cmdExit}) {
        button->setVisible(true);
    }
    // These three depend on a window from another module and stay grey without one, which matches
    // the click handlers, where an empty hook does nothing.
    cmdScorer->setEnabled(bool(hooks.openScorer));
    cmdNames->setEnabled(bool(hooks.openNames));
    cmdPreDefMovement->setEnabled(bool(hooks.openMovementLibrary));
    cmdClubAdmin->setEnabled(true);
}

void frmVelloscribe::DisableMainMenus()
{
    // Stopping the timer cancels a start-up that is still waiting to run.
    timCheck->stop();
    mnuGeneral->setEnabled(false);
    mnuClub->setEnabled(false);
    // Exit is left out on purpose of this list, so the user can still leave the program; the
    // Upgrade, Hands and Help menus are not touched either.
    for (QToolButton* button : {cmdScorer, cmdNames, cmdPreDefMovement, cmdClubAdmin}) {
        button->setEnabled(false);
    }
}

void frmVelloscribe::LayoutMainWindow()
{
    // A minimised or maximised window keeps its state; the fixed size is applied only to a normal
    // one.
    if (isMinimized() || isMaximized()) {
        return;
    }
    setFixedSize(kWorkFormSize);
}

void frmVelloscribe::ShowFrontPicture()
{
    // The picture is chosen by gCurrentClubKey, so the key must be up to date before this is
    // called.
    picPretty->setPixmap(LoadFrontPicture(FrontPictureName(gCurrentClubKey)));
    picPretty->adjustSize();
}

void frmVelloscribe::SetPasswordMenu()
{
    // Only two bodies have a password item: "EBU" offers to clear the password and "NZB" to reset
    // it. For any other value the old text stays, unseen, because the item is hidden.
    const QString body = GetClubUnion(gCurrentClubKey);
    if (body == QLatin1String("EBU")) {
        mnuClearEBUPwd->setText(QStringLiteral("C&lear EBU password"));
    } else if (body == QLatin1String("NZB")) {
        mnuClearEBUPwd->setText(QStringLiteral("&Reset NZB password"));
    }
    mnuClearEBUPwd->setVisible(body == QLatin1String("EBU") || body == QLatin1String("NZB"));
}

void frmVelloscribe::openWorkWindow(QWidget* child)
{
    // Tested before hiding, since otherwise a factory that returned null would leave the user with
    // no window at all.
    if (!child) {
        return;
    }
    setVisible(false);
    ShowForm(this, child, QString(), 0);
}

void frmVelloscribe::closeEvent(QCloseEvent* event)
{
    event->accept();
    // The databases are closed before the window is unloaded.
    CloseDatabases();
    UnloadForm(false, this, nullptr);
}

void frmVelloscribe::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The first time it is centred on the screen; afterwards it comes back where the work
    // window was.
    if (m_shownOnce) {
        CentreForm(this);
    } else {
        CentreOnScreen(this);
    }
    // Each return from a work window shows this window again, so the flag tells the first showing
    // from the later ones.
    m_shownOnce = true;
}

bool frmVelloscribe::eventFilter(QObject* watched, QEvent* event)
{
    // A double-click on the picture moves on to the next one, but only with a current club, since
    // pictures are chosen by club. Returning true ends the event here; everything else goes to the
    // base class.
    if (watched == picPretty && event->type() == QEvent::MouseButtonDblClick && gCurrentClubKey > 0) {
        NextFrontPicture(true);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}
