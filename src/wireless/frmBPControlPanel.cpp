/*
 * Builds the wireless panel window, fills it from the running session and takes it down again.
 * Construction creates five section tabs, hides them, and then shows one tab for each event of the
 * session. List row, tab and entry in the sections array share one index, and the list row holds
 * the event key that the other methods look up by that index. The first show runs RestartControls,
 * and the poll timer runs only once a session's scorer file has been opened. Closing stops the
 * poll first, then closes the scrolling pages, then the database.
 */
#include "wireless/frmBPControlPanel.h"

#include "core/AppContext.h"
#include "core/ClubValue.h"
#include "core/Database.h"
#include "core/EventStore.h"
#include "core/GridHelpers.h"
#include "core/WindowChain.h"
#include "events/EventHooks.h"
#include "platform/Grid.h"
#include "platform/Messages.h"
#include "wireless/ReceivedResults.h"
#include "wireless/ScorerAccess.h"
#include "wireless/ScorerDatabase.h"
#include "wireless/WirelessPrintHooks.h"
#include "wireless/WlRefusals.h"
#include "wireless/frmBrowserPage.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
const QColor kPanelColour(219, 255, 219);
const QColor kOutstandingColour(184, 134, 11);
// The designed size (5625 x 6555 twips) and what each section beyond two adds to the list.
constexpr QSize kPanelSize(375, 437);
constexpr int kListRowHeight = 18;

// The QPointer turns null by itself when the panel is destroyed, so Loaded() cannot return a
// deleted window. It is handed out by reference because the constructor and closeEvent both assign
// to it.
QPointer<frmBPControlPanel>& openPanel() {
    static QPointer<frmBPControlPanel> panel;
    return panel;
}

QRadioButton* radio(const QString& caption, const QString& name, QWidget* parent) {
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(name);
    return button;
}

QGroupBox* frame(const QString& caption, const QString& name, QWidget* parent) {
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(name);
    return box;
}

// A frame of the two buttons "ON" and "OFF" side by side: fra<name>, opt<name>ON, opt<name>OFF.
QGroupBox* onOffFrame(const QString& caption, const QString& name, const QString& index,
                      QWidget* parent, QRadioButton*& on, QRadioButton*& off) {
    // The index goes on the end of each name: name "Retrieve" with index "0" gives fraRetrieve0,
    // optRetrieveON0 and optRetrieveOFF0. Both buttons have the box as parent, which makes them
    // exclude each other without touching the buttons of other frames.
    QGroupBox* box = frame(caption, QStringLiteral("fra") + name + index, parent);
    on = radio(QStringLiteral("ON"), QStringLiteral("opt") + name + QStringLiteral("ON") + index,
               box);
    off = radio(QStringLiteral("OFF"), QStringLiteral("opt") + name + QStringLiteral("OFF") + index,
                box);
    auto* layout = new QHBoxLayout(box);
    layout->addWidget(on);
    layout->addWidget(off);
    return box;
}

// An invalid back colour, passed as QColor(), leaves the background unfilled so that the page
// shows through. A valid one needs autoFillBackground, since a label does not paint its Window
// colour otherwise.
void colourLabel(QLabel* label, const QColor& text, const QColor& back) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Window, back);
    label->setAutoFillBackground(back.isValid());
    label->setPalette(palette);
}
}  // namespace

// The window has no parent and deletes itself on closing, so nobody else may delete it. It is
// registered before formLoad runs, so code reached while loading already finds it through
// Loaded().
frmBPControlPanel::frmBPControlPanel()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frmBPControlPanel"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Wireless Control Panel"));
    openPanel() = this;
    buildControls();
    formLoad();
}

frmBPControlPanel::~frmBPControlPanel() {
    timRetrieve.stop();
}

frmBPControlPanel* frmBPControlPanel::Loaded() {
    return openPanel().data();
}

// The new panel is not stored here because its constructor registers it; a second call therefore
// finds the same window and only brings it to the front.
void frmBPControlPanel::Show() {
    frmBPControlPanel* panel = Loaded();
    if (!panel) {
        panel = new frmBPControlPanel;
    }
    panel->show();
    panel->raise();
}

void frmBPControlPanel::buildControls() {
    auto* menus = new QMenuBar(this);
    QMenu* restart = menus->addMenu(QStringLiteral("Restart"));
    mnuRestartServer = restart->addAction(QStringLiteral("Restart Wireless Server"));
    mnuRestartServer->setObjectName(QStringLiteral("mnuRestartServer"));
    QMenu* phones = menus->addMenu(QStringLiteral("Phones"));
    mnuPhoneTables = phones->addAction(QStringLiteral("Address and Table Codes"));
    mnuPhoneTables->setObjectName(QStringLiteral("mnuPhoneTables"));
    mnuPhoneTableCodes = phones->addAction(QStringLiteral("Print Table QR Codes..."));
    mnuPhoneTableCodes->setObjectName(QStringLiteral("mnuPhoneTableCodes"));
    // Looked up once while the panel is being built: a print hook set later does not enable the
    // item in a panel that is already open.
    mnuPhoneTableCodes->setEnabled(bool(GetWirelessPrintHooks().printQrCards));
    mnuDirectorCode = phones->addAction(QStringLiteral("Director's Code..."));
    mnuDirectorCode->setObjectName(QStringLiteral("mnuDirectorCode"));

    lstSections = new QListWidget(this);
    lstSections->setObjectName(QStringLiteral("lstSections"));
    QFont bold = lstSections->font();
    bold.setPointSizeF(9.75);
    bold.setBold(true);
    lstSections->setFont(bold);
    QPalette listPalette = lstSections->palette();
    listPalette.setColor(QPalette::Base, Qt::black);
    listPalette.setColor(QPalette::Text, Qt::green);
    lstSections->setPalette(listPalette);
    // Room for two rows: 2 * 18 + 4 = 40 pixels. InitControlPanelSections enlarges it for longer
    // sessions.
    lstSections->setFixedHeight(2 * kListRowHeight + 4);

    tbdSections = new QTabWidget(this);
    tbdSections->setObjectName(QStringLiteral("tbdSections"));
    // Five sections' tabs all stay in view: the panel widens for them rather than scroll.
    tbdSections->setUsesScrollButtons(false);
    // All five sections get their controls whatever the session holds. Later code only shows and
    // hides tabs, so the pointers in sections stay set for as long as the panel lives.
    for (int i = 0; i < kMaxSections; ++i) {
        buildSection(i);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menus);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(lstSections);
    layout->addWidget(tbdSections, 1);

    // The list only shows the sections: a click chooses nothing.
    connect(lstSections, &QListWidget::itemSelectionChanged, lstSections,
            &QListWidget::clearSelection);
    // Connected after the tabs were added, because adding the first tab changes the current one
    // and would otherwise run the handler in the middle of building.
    connect(tbdSections, &QTabWidget::currentChanged, this, &frmBPControlPanel::tbdSectionsClick);
    connect(mnuRestartServer, &QAction::triggered, this, &frmBPControlPanel::mnuRestartServerClick);
    connect(mnuPhoneTables, &QAction::triggered, this, &frmBPControlPanel::mnuPhoneTablesClick);
    connect(mnuDirectorCode, &QAction::triggered, this, &frmBPControlPanel::mnuDirectorCodeClick);
    connect(mnuPhoneTableCodes, &QAction::triggered, this,
            &frmBPControlPanel::mnuPhoneTableCodesClick);
    connect(&timRetrieve, &QTimer::timeout, this, &frmBPControlPanel::timRetrieveTimer);
    for (int i = 0; i < kMaxSections; ++i) {
        connectSection(i);
    }
}

// Creates the controls of tab i, with i at the end of their object names. Sections must be built
// in order from 0, because addTab appends and the tab's index has to equal i. Signals are
// connected later by connectSection.
void frmBPControlPanel::buildSection(int i) {
    Section& s = sections[size_t(i)];
    s.page = new QWidget(tbdSections);
    const QString n = QString::number(i);
    s.lblEventName = new QLabel(s.page);
    s.lblEventName->setObjectName(QStringLiteral("lblEventName") + n);
    s.lblEventName->setAlignment(Qt::AlignCenter);
    QFont heading = s.lblEventName->font();
    heading.setPointSize(12);
    heading.setBold(true);
    s.lblEventName->setFont(heading);
    colourLabel(s.lblEventName, Qt::black, Qt::green);
    s.lblOutstandingScores = new QLabel(s.page);
    s.lblOutstandingScores->setObjectName(QStringLiteral("lblOutstandingScores") + n);
    colourLabel(s.lblOutstandingScores, kOutstandingColour, QColor());
    s.fgBridgePads = new Grid(s.page);
    s.fgBridgePads->setObjectName(QStringLiteral("fgBridgePads") + n);
    s.fgBridgePads->setEditTriggers(QAbstractItemView::NoEditTriggers);

    s.fraRetrieve = onOffFrame(QStringLiteral("Reading Scores"), QStringLiteral("Retrieve"), n,
                               s.page, s.optRetrieveON, s.optRetrieveOFF);
    s.fraScroll = onOffFrame(QStringLiteral("Scrolling Results"), QStringLiteral("Scroll"), n,
                             s.page, s.optScrollON, s.optScrollOFF);

    s.fraAllowRank =
        frame(QStringLiteral("Nimbalink Ranking"), QStringLiteral("fraAllowRank") + n, s.page);
    s.optRankEnable =
        radio(QStringLiteral("Enable"), QStringLiteral("optRankEnable") + n, s.fraAllowRank);
    s.optRankDisable =
        radio(QStringLiteral("Disable"), QStringLiteral("optRankDisable") + n, s.fraAllowRank);
    // Radio buttons with the same parent exclude each other. ON and OFF need this inner frame of
    // their own, or choosing ON would clear Enable or Disable in the outer one.
    s.fraRankOnOff = frame(QString(), QStringLiteral("fraRankOnOff") + n, s.fraAllowRank);
    s.fraRankOnOff->setFlat(true);
    s.optRankON = radio(QStringLiteral("ON"), QStringLiteral("optRankON") + n, s.fraRankOnOff);
    s.optRankOFF = radio(QStringLiteral("OFF"), QStringLiteral("optRankOFF") + n, s.fraRankOnOff);
    auto* onOff = new QVBoxLayout(s.fraRankOnOff);
    onOff->setContentsMargins(0, 0, 0, 0);
    onOff->addWidget(s.optRankON);
    onOff->addWidget(s.optRankOFF);
    auto* enable = new QVBoxLayout;
    enable->addWidget(s.optRankEnable);
    enable->addWidget(s.optRankDisable);
    auto* rank = new QHBoxLayout(s.fraAllowRank);
    rank->addLayout(enable);
    rank->addWidget(s.fraRankOnOff);

    s.cmdReadAllScores = new QPushButton(QStringLiteral("Read All Scores"), s.page);
    s.cmdReadAllScores->setObjectName(QStringLiteral("cmdReadAllScores") + n);
    s.cmdReadPlayerNames = new QPushButton(QStringLiteral("Read Player Names"), s.page);
    s.cmdReadPlayerNames->setObjectName(QStringLiteral("cmdReadPlayerNames") + n);
    // Made without a caption: showRefusals sets the text and decides whether the button is seen.
    s.cmdRefusedResults = new QPushButton(s.page);
    s.cmdRefusedResults->setObjectName(QStringLiteral("cmdRefusedResults") + n);
    s.lblScorerFile = new QLabel(s.page);
    s.lblScorerFile->setObjectName(QStringLiteral("lblScorerFile") + n);
    s.lblScorerFile->setWordWrap(true);
    colourLabel(s.lblScorerFile, Qt::red, QColor());

    auto* right = new QVBoxLayout;
    right->addWidget(s.fraRetrieve);
    right->addWidget(s.fraScroll);
    right->addWidget(s.fraAllowRank);
    right->addStretch();
    right->addWidget(s.cmdReadAllScores);
    right->addWidget(s.cmdReadPlayerNames);
    auto* grid = new QGridLayout(s.page);
    grid->addWidget(s.lblEventName, 0, 0, 1, 2, Qt::AlignHCenter);
    grid->addWidget(s.lblOutstandingScores, 1, 0, 1, 2);
    grid->addWidget(s.fgBridgePads, 2, 0);
    grid->addLayout(right, 2, 1);
    grid->addWidget(s.cmdRefusedResults, 3, 0, 1, 2);
    grid->addWidget(s.lblScorerFile, 4, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    // The caption stays empty until InitControlPanelSections knows the section's letter.
    tbdSections->addTab(s.page, QString());
}

void frmBPControlPanel::connectSection(int i) {
    const Section& s = sections[size_t(i)];
    // A handler runs when its button becomes chosen, by the user or by the poll, as a click
    // on an option button does.
    auto on = [this, i](QRadioButton* button, void (frmBPControlPanel::*handler)(int)) {
        // A change of choice toggles two buttons, and only the one that became checked may act.
        // Choosing OFF under Reading Scores toggles optRetrieveON to false, which is ignored, and
        // optRetrieveOFF to true, which runs optRetrieveOFFClick(i). Clicking a button that is
        // already chosen toggles nothing. The index and the handler are captured by value because
        // the connection outlives this function.
        connect(button, &QRadioButton::toggled, this, [this, i, handler](bool checked) {
            if (checked) {
                (this->*handler)(i);
            }
        });
    };
    on(s.optRetrieveON, &frmBPControlPanel::optRetrieveONClick);
    on(s.optRetrieveOFF, &frmBPControlPanel::optRetrieveOFFClick);
    on(s.optScrollON, &frmBPControlPanel::optScrollONClick);
    on(s.optScrollOFF, &frmBPControlPanel::optScrollOFFClick);
    on(s.optRankON, &frmBPControlPanel::optRankONClick);
    on(s.optRankOFF, &frmBPControlPanel::optRankOFFClick);
    on(s.optRankEnable, &frmBPControlPanel::optRankEnableClick);
    on(s.optRankDisable, &frmBPControlPanel::optRankDisableClick);
    connect(s.cmdReadAllScores, &QPushButton::clicked, this,
            [this, i] { cmdReadAllScoresClick(i); });
    connect(s.cmdReadPlayerNames, &QPushButton::clicked, this,
            [this, i] { cmdReadPlayerNamesClick(i); });
    connect(s.cmdRefusedResults, &QPushButton::clicked, this,
            [this, i] { cmdRefusedResultsClick(i); });
}

// Brings the panel to its starting state and attaches it to the current event's session. The order
// matters: the tabs are reset before the early return, the database is opened before the sections
// are filled, and the timer starts last.
void frmBPControlPanel::formLoad() {
    m_activated = false;
    gWlRankingDirty = true;
    // This flag is global and outlives the panel, so a pause left over from an earlier panel must
    // be cleared.
    gWlReadingPaused = false;
    SetFormBackColour(this, kPanelColour);
    ResetControlPanelTabs();
    resize(kPanelSize);
    PlaceFormTopRight(this);
    const int sectionId = GetWlSectionId(gCurrentEventKey);
    // Without a section ID or a scorer file the panel stays open with no tabs and an empty list,
    // and the poll is not started.
    if (sectionId == 0 || !WlDatabaseExists(gCurrentEventKey)) {
        return;
    }
    OpenWlDatabase(GetActiveWlDbName(gCurrentEventKey));
    // Must come before InitControlPanelSections, which rechecks the refusals of each section and
    // shows what it finds.
    ForgetWlRefusals();
    InitControlPanelSections();
    if (!IsSmartphonesEnabled()) {
        // SectionCount() is the number of list rows, so this works only after
        // InitControlPanelSections has filled the list.
        for (int i = 0; i < SectionCount(); ++i) {
            sections[size_t(i)].fraAllowRank->setVisible(false);
        }
    }
    // Placed a second time because more than two sections make the window taller.
    PlaceFormTopRight(this);
    timRetrieve.start(kTickMs);
}

// Puts all five tabs back to their unused state: an empty grid with its headings, the default
// choices, and the tab itself hidden. InitControlPanelSections calls it before showing the tabs it
// needs, so nothing of a former session remains on them.
void frmBPControlPanel::ResetControlPanelTabs() {
    for (int i = 0; i < kMaxSections; ++i) {
        Section& s = sections[size_t(i)];
        Grid& grid = *s.fgBridgePads;
        grid.clear();
        grid.setRows(2);
        grid.setCols(3);
        grid.setFixedRows(1);
        grid.setFixedCols(0);
        SetGridColumn(grid, 0, 700, Grid::CenterCenter, Grid::CenterCenter,
                      QStringLiteral("Table"));
        SetGridColumn(grid, 1, 700, Grid::CenterCenter, Grid::CenterCenter,
                      QStringLiteral("Round"));
        SetGridColumn(grid, 2, 1100, Grid::LeftCenter, Grid::CenterCenter,
                      QStringLiteral("Boards"));
        for (QWidget* w : std::initializer_list<QWidget*>{
                 s.lblEventName, s.lblOutstandingScores, s.fgBridgePads, s.fraRetrieve, s.fraScroll,
                 s.cmdRefusedResults, s.lblScorerFile}) {
            w->setVisible(false);
        }
        // Keeps the reset from running the click handlers as if the user had chosen these buttons.
        // Blocking the four buttons that become checked is enough, since connectSection ignores
        // the false signal of their partners.
        const QSignalBlocker blockRetrieve(s.optRetrieveON);
        const QSignalBlocker blockScroll(s.optScrollOFF);
        const QSignalBlocker blockEnable(s.optRankEnable);
        const QSignalBlocker blockRank(s.optRankOFF);
        s.optRetrieveON->setChecked(true);
        s.optScrollOFF->setChecked(true);
        s.optRankEnable->setChecked(true);
        s.optRankOFF->setChecked(true);
        // ON and OFF are usable again, matching the choice of Enable just made.
        s.fraRankOnOff->setEnabled(true);
        tbdSections->setTabVisible(i, false);
    }
}

// Rebuilds the list and the tabs from the session's event keys. Key number i goes to list row i,
// tab i and sections[i], and the rest of the class relies on these staying in step.
void frmBPControlPanel::InitControlPanelSections() {
    const std::vector<qint64> keys = GetWlSessionEventKeys();
    lstSections->clear();
    // Showing tabs and setting the current one would otherwise run tbdSectionsClick while the list
    // is only partly filled.
    const QSignalBlocker blockTabs(tbdSections);
    ResetControlPanelTabs();
    const int n = int(keys.size());
    // By now the list is empty and the tabs are hidden, so after the message SectionCount() is 0
    // rather than a first five of the sections.
    if (n > kMaxSections) {
        MsgBox(QStringLiteral("Maximum number of sections is 5."),
               MsgStyle::OkOnly | MsgStyle::Critical);
        return;
    }
    if (n > 2) {
        // With four sections extra is 2 * 18 = 36: the list grows from 40 to 76 pixels and the
        // window by the same 36, so the tabs do not lose height to the list.
        const int extra = (n - 2) * kListRowHeight;
        lstSections->setFixedHeight(2 * kListRowHeight + 4 + extra);
        resize(width(), height() + extra);
    }
    // The first tab is chosen when the current event is not among the session's events.
    int current = 0;
    for (int i = 0; i < n; ++i) {
        Section& s = sections[size_t(i)];
        const qint64 key = keys[size_t(i)];
        tbdSections->setTabVisible(i, true);
        tbdSections->setTabText(i,
                                QStringLiteral("Section ") + GetSectionLetter(GetWlSectionId(key)));
        QString description;
        QString date;
        GetEventInfo(key, description, date, QStringLiteral("1"));
        auto* item =
            new QListWidgetItem(QStringLiteral("Section ") + GetSectionLetter(GetWlSectionId(key)) +
                                QStringLiteral("     ") + description);
        // The key stored here is what sectionKey(i) returns, so the row must be in the list before
        // showRefusals(i) is called below.
        item->setData(Qt::UserRole, key);
        lstSections->addItem(item);
        s.lblEventName->setText(QStringLiteral("  ") + description + QStringLiteral("  "));
        // One row more than there are tables, for the heading: 12 tables need 13 rows.
        s.fgBridgePads->setRows(GetEventValue(key, QStringLiteral("No_of_tables")).toInt() + 1);
        s.fgBridgePads->setRow(1);
        s.fgBridgePads->setCol(0);
        // The button for refused results and the file label are left out on purpose: showRefusals
        // shows them only when they have something to say.
        for (QWidget* w :
             std::initializer_list<QWidget*>{s.lblEventName, s.lblOutstandingScores, s.fgBridgePads,
                                             s.fraRetrieve, s.fraScroll}) {
            w->setVisible(true);
        }
        if (key == gCurrentEventKey) {
            current = i;
        }
        // The recheck comes first so that the caption read by showRefusals reflects its outcome.
        RecheckWlRefusals(key, GetWlSectionId(key));
        showRefusals(i);
    }
    tbdSections->setCurrentIndex(current);
    lstSections->clearSelection();
}

// An empty text means there is nothing to report and hides the control. Both are set on each call,
// so a problem that has gone also disappears from the tab.
void frmBPControlPanel::showRefusals(int i) {
    const Section& s = sections[size_t(i)];
    const qint64 key = sectionKey(i);
    const QString caption = WlRefusalsCaption(key);
    s.cmdRefusedResults->setText(caption);
    s.cmdRefusedResults->setVisible(!caption.isEmpty());
    const QString problems = GetWlFileProblems(key);
    s.lblScorerFile->setText(problems);
    s.lblScorerFile->setVisible(!problems.isEmpty());
}

std::vector<qint64> frmBPControlPanel::SectionKeys() const {
    std::vector<qint64> keys;
    for (int i = 0; i < lstSections->count(); ++i) {
        keys.push_back(sectionKey(i));
    }
    return keys;
}

int frmBPControlPanel::SectionCount() const {
    return lstSections->count();
}

// An index without a row gives 0 instead of failing, so callers can get 0 as an event key when the
// list is empty or shorter than they expect.
qint64 frmBPControlPanel::sectionKey(int i) const {
    const QListWidgetItem* item = lstSections->item(i);
    return item ? item->data(Qt::UserRole).toLongLong() : 0;
}

// Read from the event each time; the text of the list row cannot serve, as it has the section
// letter in front.
QString frmBPControlPanel::sectionDescription(int i) const {
    return GetEventValue(sectionKey(i), QStringLiteral("Description"));
}

// The restart belongs to the first show only; hiding and showing the panel again does not repeat
// it. The flag is set before RestartControls, so a show event arriving during that call does not
// start it a second time.
void frmBPControlPanel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_activated) {
        m_activated = true;
        // Its size is final only once the window system has laid it out on screen.
        QTimer::singleShot(0, this, [this] { PlaceFormTopRight(this); });
        RestartControls();
    }
}

void frmBPControlPanel::closeEvent(QCloseEvent* event) {
    // Stopped first, so that no further tick starts while the pages and the database are being
    // closed.
    timRetrieve.stop();
    // The pages window calls ChooseAllScrollOff on the loaded panel as it closes. That needs the
    // panel still registered, and it happens before the database is closed below.
    if (frmBrowserPage* pages = frmBrowserPage::Loaded()) {
        pages->close();
    }
    CloseWlDatabase();
    event->accept();
    // Gone for every caller from now on, though deleted only when the event loop next turns.
    openPanel() = nullptr;
}
