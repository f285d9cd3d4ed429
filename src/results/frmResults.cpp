/*
 * Calculates the ranking of the current event or multi-section when the window is first shown,
 * displays it as text and offers the menus for printing, preferences, making files and uploading.
 * The constructor builds controls and menus, then loads the club's settings into the ticks; the
 * first show queues FormActivate, which calculates, lists the ranking and starts a short timer
 * that stores the result. Preferences are written straight to the club's record, and those that
 * alter names in the ranking redraw the list. Outputs go through the functions in ResultsHooks,
 * and an entry whose hook is empty stays disabled. The current event and section keys are globals
 * read throughout, with a section key above 0 meaning a multi-section.
 */
#include "results/frmResults.h"

#include "core/AppContext.h"
#include "core/ClubReaders.h"
#include "core/ClubValue.h"
#include "core/ConstantTables.h"
#include "core/Database.h"
#include "core/ErrorLog.h"
#include "core/EventStore.h"
#include "core/Files.h"
#include "core/Help.h"
#include "core/NationalFileCaption.h"
#include "core/ProcessHelpers.h"
#include "core/TextHelpers.h"
#include "events/EventHooks.h"
#include "platform/Messages.h"
#include "results/CalculateResults.h"
#include "results/MissingScoresQuestion.h"
#include "results/RankingDataFile.h"
#include "results/RankingList.h"
#include "results/ResultsContext.h"
#include "results/ResultsHooks.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLocale>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace {

// Returns the widget with its own type, so that creating, naming and assigning fit in one
// expression.
template <typename T>
T* named(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QAction* entry(QMenu* menu, const char* name, const QString& caption, const QKeySequence& keys = {})
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(keys);
    return action;
}

QAction* tickEntry(QMenu* menu, const char* name, const QString& caption)
{
    QAction* action = entry(menu, name, caption);
    action->setCheckable(true);
    return action;
}

// Only "1" and "true" in any case count as on; other text, empty included, reads as off.
bool clubFlag(const QString& column)
{
    const QString value = GetClubValue(gCurrentClubKey, column);
    return value == QLatin1String("1") || value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

int clubNumber(const QString& column) { return GetClubValue(gCurrentClubKey, column).toInt(); }

ResultsHooks& hooks() { return GetResultsHooks(); }

// A menu whose entries are all hidden or disabled leads nowhere.
bool offersAnEntry(const QMenu* menu)
{
    const QList<QAction*> entries = menu->actions();
    return std::any_of(entries.begin(), entries.end(), [](const QAction* a) { return a->isVisible() && a->isEnabled(); });
}

// Asked only for a single event: with a multi-section current the answer is false, so neither the
// wider window nor the second list appears.
bool handicappedEvent() { return gCurrentSectionKey <= 0 && IsHandicappedEvent(gCurrentEventKey); }

}  // namespace

// The order matters: BuildMenus hangs its bar on the layout that BuildControls creates, and
// FormLoad sets ticks and captions on entries that BuildMenus creates. The write-back timer is
// single-shot, so it is already inactive when its handler runs, which IsSettled and FormUnload
// both rely on.
frmResults::frmResults(QWidget* parentForm) : WorkForm(parentForm)
{
    setObjectName(QStringLiteral("frmResults"));
    setWindowTitle(QStringLiteral("Results"));
    BuildControls();
    BuildMenus();
    timWriteBack.setSingleShot(true);
    // The 50 ms pause gives the event loop time to paint the list before the database write holds
    // it up.
    timWriteBack.setInterval(50);
    connect(&timWriteBack, &QTimer::timeout, this, [this] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        WritePendingResults(false);
        QApplication::restoreOverrideCursor();
    });
    timWirelessMonitor.setInterval(1000);
    connect(&timWirelessMonitor, &QTimer::timeout, this, &frmResults::WirelessTick);
    FormLoad();
}

void frmResults::BuildControls()
{
    QFont boldFont(QStringLiteral("Arial"));
    boldFont.setPointSizeF(9.75);
    boldFont.setBold(true);
    setFont(boldFont);
    // Without this the widget may not paint its own Window colour from the palette set below.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(255, 208, 203));
    setPalette(palette);

    txtRanking = named(new QPlainTextEdit(this), "txtRanking");
    txtRanking->setReadOnly(true);
    txtRanking->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setFixedPitch(true);
    fixed.setPointSizeF(9);
    // The ranking is laid out in columns by character count, so a substitute font of varying
    // widths would break them. When the font really found is not fixed in pitch, the system's
    // fixed font takes its place, and its size has to be set again.
    if (!QFontInfo(fixed).fixedPitch()) {
        fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        fixed.setPointSizeF(9);
    }
    txtRanking->setFont(fixed);
    txtRanking->setVisible(false);
    lblProgress = named(new QLabel(this), "lblProgress");
    lblProgress->setVisible(false);

    cmdExit = named(new QPushButton(QStringLiteral("Exit"), this), "cmdExit");
    cmdExit->setToolTip(QStringLiteral("Exit to previous screen"));
    picHelp = named(new QPushButton(QStringLiteral("?"), this), "picHelp");
    picHelp->setFlat(true);
    picHelp->setToolTip(QStringLiteral("Help"));

    auto* side = new QVBoxLayout;
    side->addStretch();
    side->addWidget(picHelp, 0, Qt::AlignHCenter);
    side->addWidget(cmdExit);
    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(lblProgress);
    left->addWidget(txtRanking, 1);
    body->addLayout(left, 1);
    body->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);

    connect(cmdExit, &QPushButton::clicked, this, &frmResults::ExitClick);
    connect(picHelp, &QPushButton::clicked, this, [this] { ShowWindowHelp(this); });
}

void frmResults::BuildMenus()
{
    auto* bar = new QMenuBar(this);
    layout()->setMenuBar(bar);
    mnuPrint = named(bar->addMenu(QStringLiteral("&Print")), "mnuPrint");
    mnuRankingList = entry(mnuPrint, "mnuRankingList", QStringLiteral("&Ranking List"), QKeySequence(QStringLiteral("Ctrl+R")));
    mnuMPChart = entry(mnuPrint, "mnuMPChart", QStringLiteral("M&P Chart"), QKeySequence(QStringLiteral("Ctrl+C")));
    mnuTravellers = entry(mnuPrint, "mnuTravellers", QStringLiteral("&Travellers"), QKeySequence(QStringLiteral("Ctrl+T")));
    mnuFrequencies = entry(mnuPrint, "mnuFrequencies", QStringLiteral("&Frequencies"), QKeySequence(QStringLiteral("Ctrl+F")));
    // The number beside each action is the display code handed to the print preview; the codes do
    // not follow the menu order (the chart is 3, the travellers 2).
    const std::pair<QAction*, int> prints[] = {{mnuRankingList, 1}, {mnuMPChart, 3}, {mnuTravellers, 2}, {mnuFrequencies, 4}};
    for (const auto& [action, display] : prints) {
        // The code is copied into the lambda, because the loop variable is gone by the time the
        // entry is clicked.
        connect(action, &QAction::triggered, this, [this, display = display] {
            if (hooks().showPrintPreview) {
                hooks().showPrintPreview(this, display);
            }
        });
    }

    mnuPrefer = named(bar->addMenu(QStringLiteral("&Preferences")), "mnuPrefer");
    QMenu* name = named(mnuPrefer->addMenu(QStringLiteral("&Ranking Name")), "mnuName");
    mnuFullName = tickEntry(name, "mnuFullName", QStringLiteral("&FullName"));
    mnuNickName = tickEntry(name, "mnuNickName", QStringLiteral("&NickName"));
    mnuHandDiagrams = tickEntry(mnuPrefer, "mnuHandDiagrams", QStringLiteral("&Hand Diagrams"));
    QMenu* web = named(mnuPrefer->addMenu(QStringLiteral("&Webpage")), "mnuWebpage");
    QMenu* scorecard = named(web->addMenu(QStringLiteral("&Scorecard Name")), "mnuScorecardName");
    mnuFullNameSc = tickEntry(scorecard, "mnuFullNameSc", QStringLiteral("&FullName"));
    mnuFirstnameSc = tickEntry(scorecard, "mnuFirstnameSc", QStringLiteral("&FirstName"));
    QMenu* merge = named(web->addMenu(QStringLiteral("&Merge Names")), "mnuMergeNames");
    mnuAlways = tickEntry(merge, "mnuAlways", QStringLiteral("&Always"));
    mnuNever = tickEntry(merge, "mnuNever", QStringLiteral("&Never"));
    QMenu* colour = named(web->addMenu(QStringLiteral("&Colour Scheme")), "mnuColourScheme");
    mnuColourBlue = tickEntry(colour, "mnuColourBlue", QStringLiteral("&Blue"));
    mnuColourGreen = tickEntry(colour, "mnuColourGreen", QStringLiteral("&Green"));
    mnuColourNavy = tickEntry(colour, "mnuColourNavy", QStringLiteral("&Navy"));
    mnuPrintHands = tickEntry(web, "mnuPrintHands", QStringLiteral("&Print Hands"));
    mnuShowTravellers = tickEntry(web, "mnuShowTravellers", QStringLiteral("&ShowTravellers"));
    mnuUsebio12 = tickEntry(mnuPrefer, "mnuUsebio12", QStringLiteral("&Usebio 1.2"));

    // A click on a tickable entry toggles its tick before the handler; the handlers set the
    // ticks themselves from what they wrote.
    const std::vector<QAction*> names{mnuFullName, mnuNickName};
    // The lambdas copy the vector of entries, which is local to this method, along with the this
    // pointer. The number is what goes into the column, and the last argument says whether the
    // ranking on screen has to be drawn again.
    connect(mnuFullName, &QAction::triggered, this, [=, this] { ChooseValue(QStringLiteral("Fullname_pref"), 1, names, mnuFullName, true); });
    connect(mnuNickName, &QAction::triggered, this, [=, this] { ChooseValue(QStringLiteral("Fullname_pref"), 0, names, mnuNickName, true); });
    const std::vector<QAction*> cards{mnuFullNameSc, mnuFirstnameSc};
    // The sense is the reverse of Fullname_pref: here 0 stands for the full name and 1 for the
    // first name. InitMenus reads the column the same way, so the two must change together.
    connect(mnuFullNameSc, &QAction::triggered, this, [=, this] { ChooseValue(QStringLiteral("ScCard_name_pref"), 0, cards, mnuFullNameSc, false); });
    connect(mnuFirstnameSc, &QAction::triggered, this, [=, this] { ChooseValue(QStringLiteral("ScCard_name_pref"), 1, cards, mnuFirstnameSc, false); });
    const std::vector<QAction*> merges{mnuAlways, mnuNever};
    connect(mnuAlways, &QAction::triggered, this, [=, this] { ChooseValue(QStringLiteral("Name_merge"), 1, merges, mnuAlways, true); });
    connect(mnuNever, &QAction::triggered, this, [=, this] { ChooseValue(QStringLiteral("Name_merge"), 0, merges, mnuNever, true); });
    const std::vector<QAction*> colours{mnuColourBlue, mnuColourGreen, mnuColourNavy};
    connect(mnuColourBlue, &QAction::triggered, this, [=, this] { ChooseValue(QStringLiteral("Colour_scheme"), 1, colours, mnuColourBlue, false); });
    connect(mnuColourGreen, &QAction::triggered, this, [=, this] { ChooseValue(QStringLiteral("Colour_scheme"), 2, colours, mnuColourGreen, false); });
    connect(mnuColourNavy, &QAction::triggered, this, [=, this] { ChooseValue(QStringLiteral("Colour_scheme"), 3, colours, mnuColourNavy, false); });
    connect(mnuHandDiagrams, &QAction::triggered, this, [this] { ToggleFlag(mnuHandDiagrams, QStringLiteral("Hand_diagrams"), true); });
    connect(mnuPrintHands, &QAction::triggered, this, [this] { ToggleFlag(mnuPrintHands, QStringLiteral("Hand_records"), true); });
    connect(mnuShowTravellers, &QAction::triggered, this, [this] { ToggleFlag(mnuShowTravellers, QStringLiteral("Show_travellers"), false); });
    connect(mnuUsebio12, &QAction::triggered, this, [this] { ToggleFlag(mnuUsebio12, QStringLiteral("Usebio_12"), false); });

    mnuMake = named(bar->addMenu(QStringLiteral("&Make")), "mnuMake");
    mnuP2PFile = entry(mnuMake, "mnuP2PFile", QStringLiteral("&XML File"), QKeySequence(QStringLiteral("Ctrl+P")));
    mnuMakeWebpage = entry(mnuMake, "mnuMakeWebpage", QStringLiteral("&Web Page"));
    mnuBridgewebsExport = entry(mnuMake, "mnuBridgewebsExport", QStringLiteral("&Bridgewebs Export File"));
    mnuDataFile = entry(mnuMake, "mnuDataFile", QStringLiteral("&Data File"), QKeySequence(QStringLiteral("Ctrl+D")));
    // This and the other direct hook calls do not test the hook first: they depend on the entry
    // being disabled below when its hook is empty, as a disabled action is not triggered by click
    // or shortcut.
    connect(mnuP2PFile, &QAction::triggered, this, [this] { hooks().makeNationalFile(this); });
    connect(mnuMakeWebpage, &QAction::triggered, this, &frmResults::MakeWebPage);
    connect(mnuBridgewebsExport, &QAction::triggered, this, [] { hooks().webServiceUpload(true); });
    connect(mnuDataFile, &QAction::triggered, this, [] { MakeRankingDataFile(); });

    mnuUpload = named(bar->addMenu(QStringLiteral("&Upload")), "mnuUpload");
    mnuNewWebUpload = entry(mnuUpload, "mnuNewWebUpload", QStringLiteral("To &Website"));
    mnuEcatsFiles = entry(mnuUpload, "mnuEcatsFiles", QStringLiteral("&Ecats Files"), QKeySequence(QStringLiteral("Ctrl+E")));
    mnuBridgeWebs = entry(mnuUpload, "mnuBridgeWebs", QStringLiteral("To &BridgeWebs"), QKeySequence(QStringLiteral("Ctrl+B")));
    connect(mnuNewWebUpload, &QAction::triggered, this, [this] { RunUpload(hooks().newWebsiteUpload); });
    connect(mnuEcatsFiles, &QAction::triggered, this, [this] { hooks().showEcats(this); });
    // Wrapped in a lambda because the hook takes an argument: false here for the upload, true
    // under Make for the export file.
    connect(mnuBridgeWebs, &QAction::triggered, this, [this] { RunUpload([] { hooks().webServiceUpload(false); }); });

    // Entries whose output is not part of the program yet lead nowhere: disabled.
    mnuRankingList->setEnabled(bool(hooks().showPrintPreview));
    mnuMPChart->setEnabled(bool(hooks().showPrintPreview));
    mnuTravellers->setEnabled(bool(hooks().showPrintPreview));
    mnuFrequencies->setEnabled(bool(hooks().showPrintPreview));
    mnuP2PFile->setEnabled(bool(hooks().makeNationalFile));
    mnuMakeWebpage->setEnabled(bool(hooks().makeWebPage));
    mnuBridgewebsExport->setEnabled(bool(hooks().webServiceUpload));
    mnuBridgeWebs->setEnabled(bool(hooks().webServiceUpload));
    mnuNewWebUpload->setEnabled(bool(hooks().newWebsiteUpload));
    mnuEcatsFiles->setEnabled(bool(hooks().showEcats));
    // The menus stay off until ShowCommands, reached through InitMenus, decides which of them to
    // open.
    for (QMenu* menu : {mnuPrint, mnuPrefer, mnuMake, mnuUpload}) {
        menu->setEnabled(false);
    }
}

// Resets the activation flags, so the next FormActivate calculates, and then fits the window to
// the current event. The idle countdown runs only while the control panel is loaded: 300 ticks of
// one second give five minutes.
void frmResults::FormLoad()
{
    m_activated = false;
    m_shown = false;
    dbExit = false;
    resize(handicappedEvent() ? 713 : 660, 477);
    mnuP2PFile->setText(
        NationalFileCaption(GetClubUnion(gCurrentClubKey), HasClubUnionId(gCurrentClubKey)));
    if (IsControlPanelLoaded()) {
        timWirelessMonitor.start();
        idleCountdown = 300;
    }
    InitMenus();
    setWindowTitle(GetEventTitle(QStringLiteral("Results")));
    // A multi-section keeps only the ranking list to print. This overrides the enabling by hook in
    // BuildMenus, so it has to come later.
    if (gCurrentSectionKey > 0) {
        mnuMPChart->setEnabled(false);
        mnuFrequencies->setEnabled(false);
        mnuTravellers->setEnabled(false);
    }
}

// Sets ticks from the stored club values and hides entries that do not suit the event. The event
// tests below only ever hide and do not show an entry again, so they count on entries that start
// visible. ShowCommands comes last because it looks at which entries are left.
void frmResults::InitMenus()
{
    const bool fullName = clubFlag(QStringLiteral("Fullname_pref"));
    mnuFullName->setChecked(fullName);
    mnuNickName->setChecked(!fullName);
    const bool firstNames = clubFlag(QStringLiteral("ScCard_name_pref"));
    mnuFirstnameSc->setChecked(firstNames);
    mnuFullNameSc->setChecked(!firstNames);
    const int colour = clubNumber(QStringLiteral("Colour_scheme"));
    mnuColourBlue->setChecked(colour == 1);
    mnuColourGreen->setChecked(colour == 2);
    // Navy is the fallback: a stored 3 ticks it, and so does an empty value, which reads as 0.
    mnuColourNavy->setChecked(colour != 1 && colour != 2);
    mnuHandDiagrams->setChecked(clubFlag(QStringLiteral("Hand_diagrams")));
    const int merge = clubNumber(QStringLiteral("Name_merge"));
    // Any other stored number leaves both ticks as they are; an empty value reads as 0 and ticks
    // Never.
    if (merge == 1 || merge == 0) {
        mnuAlways->setChecked(merge == 1);
        mnuNever->setChecked(merge == 0);
    }
    mnuPrintHands->setChecked(clubFlag(QStringLiteral("Hand_records")));
    mnuShowTravellers->setChecked(clubFlag(QStringLiteral("Show_travellers")));
    const qint64 event = gCurrentEventKey;
    const bool single = gCurrentSectionKey <= 0;
    // Teams, Swiss teams and results-only events lose all four entries, while the teams type
    // tested next keeps travellers and frequencies. A multi-section skips both tests.
    if (single && (IsSwissTeamsEvent(event) || IsTeamsEvent(event) || IsResultsOnly(event))) {
        for (QAction* a : {mnuMPChart, mnuTravellers, mnuFrequencies, mnuEcatsFiles}) {
            a->setVisible(false);
        }
    } else if (single && IsTeamsTEvent(event)) {
        mnuMPChart->setVisible(false);
        mnuEcatsFiles->setVisible(false);
    }
    const QString body = GetClubUnion(gCurrentClubKey);
    mnuUsebio12->setVisible(body == QLatin1String("SBU") || body == QLatin1String("WBU"));
    mnuUsebio12->setChecked(clubFlag(QStringLiteral("Usebio_12")));
    mnuNewWebUpload->setVisible(GetClubValue(gCurrentClubKey, QStringLiteral("Club_folder")) ==
                                QLatin1String("wendlecombe"));
    ShowCommands();
}

// Print and Preferences are opened regardless, but Make and Upload need the control panel to be
// absent and at least one entry that can be used. Make always passes the second test, as its Data
// File entry depends on no hook; Upload fails it when each entry is hidden or lacks its hook.
void frmResults::ShowCommands()
{
    mnuPrint->setEnabled(true);
    mnuPrefer->setEnabled(true);
    const bool panel = IsControlPanelLoaded();
    mnuMake->setEnabled(!panel && offersAnEntry(mnuMake));
    mnuUpload->setEnabled(!panel && offersAnEntry(mnuUpload));
}

void frmResults::showEvent(QShowEvent* event)
{
    WorkForm::showEvent(event);
    if (!m_activated) {
        // Once the window is on the screen, so that "Please wait..." is seen.
        QTimer::singleShot(0, this, &frmResults::FormActivate);
    }
}

void frmResults::closeEvent(QCloseEvent* event)
{
    // The upload's handler is still running below this one: the window goes when it returns.
    if (m_uploading) {
        m_closeAfterUpload = true;
        event->ignore();
        return;
    }
    WorkForm::closeEvent(event);
}

// The hook may keep the event loop turning, so clicks and close requests can arrive while upload()
// is still on the stack. The flag and the disabled controls hold them off, and closeEvent records
// a close for later. The function must not be empty, as calling an empty std::function throws.
void frmResults::RunUpload(const std::function<void()>& upload)
{
    if (m_uploading) {
        MsgBox(QStringLiteral("An upload is still waiting for its reply. Please try again when it has finished."),
               MsgStyle::Exclamation);
        return;
    }
    m_uploading = true;
    for (QMenu* menu : {mnuPrint, mnuPrefer, mnuMake, mnuUpload}) {
        menu->setEnabled(false);
    }
    cmdExit->setEnabled(false);
    upload();
    // Has to be cleared before the close() below, or closeEvent would put the close off again.
    m_uploading = false;
    cmdExit->setEnabled(true);
    ShowCommands();
    // The exchange clears the request as it reads it, so one postponed close is carried out once.
    if (std::exchange(m_closeAfterUpload, false)) {
        close();
    }
}

void frmResults::FormUnload()
{
    // Closed before the write-back ran: the calculation is stored now rather than lost.
    if (timWriteBack.isActive()) {
        timWriteBack.stop();
        WritePendingResults(false);
    }
}

void frmResults::FormActivate()
{
    if (m_activated) {
        return;
    }
    // Set before the calculation, because the progress callback processes events and a queued
    // second call could otherwise start another calculation inside this one.
    m_activated = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The callback turns the event loop by hand so that each progress text is painted while the
    // calculation occupies this thread.
    const bool calculated = CalculateResultsAsking(gCurrentEventKey, gCurrentSectionKey, [this](const QString& text) {
        lblProgress->setText(text);
        lblProgress->setVisible(true);
        QCoreApplication::processEvents();
    });
    lblProgress->setVisible(false);
    QApplication::restoreOverrideCursor();
    if (calculated) {
        ShowCommands();
        if (gCurEventIsPairs) {
            const bool resultsOnly = gCurrentSectionKey <= 0 && IsResultsOnly(gCurrentEventKey);
            // Only this first listing can ask for the warning, and only for pairs: either a
            // results-only event outside a multi-section or a board top above 1. Later redraws
            // from ChooseValue pass false.
            ShowResultsList(resultsOnly || gBoardTop > 1);
        } else {
            ShowResultsList(false);
        }
        if (gPendingResultsWrite) {
            timWriteBack.start();
        }
    } else if (!IsControlPanelLoaded()) {
        MsgBox(QStringLiteral("Results not available!?!"));
    }
    // Set even when the calculation failed, so that IsSettled can become true after the message as
    // well.
    m_shown = true;
}

void frmResults::ShowResultsList(bool warning)
{
    // Only the date part counts: "2024-03-05 00:00:00" is cut to "2024-03-05" and shown as "5 Mar
    // 2024". The English locale keeps the month name the same on every computer.
    const QDate date = QDate::fromString(gEventDate.left(10), Qt::ISODate);
    QString text = QStringLiteral(" ") + gEventDescription + QStringLiteral(", ") +
                   QLocale(QLocale::English).toString(date, QStringLiteral("d MMM yyyy"));
    // The text is handed on as the heading and built up across the calls; a handicapped event runs
    // the list a second time with the last argument true, below its own caption.
    ShowRankingList(text, warning, false);
    if (handicappedEvent()) {
        text += QStringLiteral("\r\n\r\n-----HANDICAPPED RESULTS-----");
        ShowRankingList(text, warning, true);
    }
    // The list is built with CR LF line ends, which are reduced to the single LF that the text box
    // uses for a new line.
    txtRanking->setPlainText(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    txtRanking->setVisible(true);
    ShowCommands();
}

// Writes one choice of a group and ticks only that entry. The steps after the write have an order:
// the names in memory are updated before the list is redrawn from them, or it would still show the
// old merging.
void frmResults::ChooseValue(const QString& column, int value, const std::vector<QAction*>& entries,
                             QAction* chosen, bool reshow)
{
    // These two columns may hold "true" as well as "1", and toInt would turn "true" into 0, so
    // they are read as flags and the rest as numbers.
    const int current = column == QLatin1String("Fullname_pref") || column == QLatin1String("ScCard_name_pref")
                            ? int(clubFlag(column))
                            : clubNumber(column);
    if (current == value) {
        // Already the club's choice: the click only undid the tick.
        chosen->setChecked(true);
        return;
    }
    UpdateClub({{column, value}}, gCurrentClubKey);
    for (QAction* a : entries) {
        a->setChecked(a == chosen);
    }
    idleCountdown = 300;
    if (column == QLatin1String("Name_merge")) {
        UpdateNamMerge(value == 1, value);
    }
    if (column == QLatin1String("Fullname_pref")) {
        gWlRankingDirty = true;
    }
    // A click can arrive during the calculation, while progress events are processed; m_shown is
    // still false then, so no half-made ranking is drawn. A list that was never shown is not
    // redrawn either.
    if (reshow && m_shown && txtRanking->isVisible()) {
        ShowResultsList(false);
    }
}

// The new state comes from the stored value, not from the tick, which the click has already turned
// over. With "1" stored, the flag is written as false and the tick is cleared.
void frmResults::ToggleFlag(QAction* entry, const QString& column, bool resetsCountdown)
{
    const bool now = !clubFlag(column);
    UpdateClub({{column, now}}, gCurrentClubKey);
    entry->setChecked(now);
    if (resetsCountdown) {
        idleCountdown = 300;
    }
}

// Keeps the score database and the results in memory in step, so a redraw needs no new
// calculation. Both arguments carry the same choice, the number for the SQL and the bool for the
// records. Team events hold it for both pairs of a team and return before the player tables are
// touched.
void frmResults::UpdateNamMerge(bool merge, int value)
{
    if (gCurEventIsTeams || gCurEventIsTeamsT || gCurEventIsSwiss) {
        ExecuteCommand(QStringLiteral("update tblTeams set Nam_merge_NS=?,Nam_merge_EW=? where Event_Key=?"),
                       ScoreDb, true, {value, value, gCurrentEventKey});
        for (TeamRecord& t : gTeamResults) {
            t.NS_pair.Nam_merge = merge;
            t.EW_pair.Nam_merge = merge;
        }
        return;
    }
    // A multi-section spreads its pairs over several events, so each of their keys is updated; a
    // single event gives a list of one.
    const std::vector<qint64> keys = gCurrentSectionKey > 0 ? GetEventKeys(0, gCurrentSectionKey)
                                                            : std::vector<qint64>{gCurrentEventKey};
    for (qint64 key : keys) {
        ExecuteCommand(QStringLiteral("update tblPlayers set Nam_merge=? where Event_key=?"), ScoreDb,
                       true, {value, key});
    }
    for (PairRecord& p : gPairResults) {
        p.Names.Nam_merge = merge;
    }
}

// Counts down before testing: from 300, the first 299 ticks return and the 300th closes the
// window. Most preference changes put the count back to 300, but choosing the value already stored
// does not.
void frmResults::WirelessTick()
{
    if (--idleCountdown > 0) {
        return;
    }
    // Stopped before leaving, so that no further tick can ask for the exit again.
    timWirelessMonitor.stop();
    WriteLog(QStringLiteral(" Results - Wireless monitor timer expired, user timed out"));
    ExitClick();
}

// Shared by the Exit button and the idle timeout. The log entry and the stopping of the timer
// apply only with the control panel loaded, the same condition under which FormLoad started it.
void frmResults::ExitClick()
{
    if (IsControlPanelLoaded()) {
        WriteLog(QStringLiteral(" frmResults - cmdExit_click, Event Name=") +
                 (gCurrentSectionKey > 0 ? gEventDescription
                                         : GetEventValue(gCurrentEventKey, QStringLiteral("Description"))));
        timWirelessMonitor.stop();
    }
    if (hooks().bridgePadsEnable) {
        hooks().bridgePadsEnable();
    }
    ExitForm();
}

// The outcome's words serve both as the error and as the success message. The file is opened only
// after a step that was done.
void frmResults::MakeWebPage()
{
    if (!hooks().makeWebPage) {
        return;
    }
    const StepOutcome made = hooks().makeWebPage(false);
    if (!made.IsDone()) {
        MsgBox(made.words, MsgStyle::Exclamation, QStringLiteral("Web Page"));
        return;
    }
    // The page is made on this computer, not uploaded: the title says what was made.
    MsgBox(made.words, MsgStyle::OkOnly, QStringLiteral("Web Page"));
    ShellOpen(made.file);
}
