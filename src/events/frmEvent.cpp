/*
 * Builds the event window with its settings grid, event type frame, buttons and menu bar, and
 * connects them to the handlers. The constructor makes the controls first, because the menu bar is
 * hung in the layout they create, and calls FormLoad last, when the widgets and their connections
 * exist. Edits are noted in shared flags such as dbEventDataChanged and dbReloadList. Whether the
 * event already has a row is read from the global gCurrentEventKey, which the delayed wireless
 * start uses too.
 */
#include "events/frmEvent.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/ClubReaders.h"
#include "core/ConstantTables.h"
#include "core/ErrorLog.h"
#include "core/EventStore.h"
#include "core/Help.h"
#include "events/EventHooks.h"
#include "events/EventLists.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
const QColor kFormColour(191, 223, 255);

// Returns the widget with its own type, so that creating, naming and assigning it to a member fit
// in one expression. The object name is what findChild and style sheets go by.
template <typename T>
T* named(T* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

}  // namespace

frmEvent::frmEvent(QWidget* parentForm, frmScorer* eventList)
    : WorkForm(parentForm), m_eventList(eventList) {
    setObjectName(QStringLiteral("frmEvent"));
    setWindowTitle(QStringLiteral("Event"));
    BuildControls();
    BuildMenus();
    timThings.setSingleShot(true);
    timThings.setInterval(100);
    // Each start of the timer gives one call about 100 ms later. The key is read when the timer
    // fires, so it is the event current at that moment and not the one at the time of the start.
    connect(&timThings, &QTimer::timeout, this, [this] { StartWireless(gCurrentEventKey); });
    // The signals are connected by now, so a control that FormLoad changes runs its handler unless
    // its signals are blocked.
    FormLoad();
}

// A key of 0 or below means an event without a row yet. The answer follows the global, so it
// changes for this window as soon as other code sets another key.
bool frmEvent::isSaved() const {
    return gCurrentEventKey > 0;
}

// Creates the widgets, lays them out and connects most handlers at the very end. Starting values
// set on the way, such as the spin box range and the checked Pairs button, therefore run none of
// those handlers; keep new starting values above the connections.
void frmEvent::BuildControls() {
    auto* settings = new QWidget(this);
    m_settingsGrid = new QGridLayout(settings);
    auto* grid = m_settingsGrid;
    // The window is only the first parent: adding a widget to a layout moves it to the widget that
    // owns the layout, here the settings panel or the event type frame.
    auto label = [this](const char* text) { return new QLabel(QString::fromLatin1(text), this); };

    txtDescription = named(new QLineEdit(this), "txtDescription");
    txtDescription->setMaxLength(40);
    ctlEventDate = named(new QDateEdit(this), "ctlEventDate");
    ctlEventDate->setCalendarPopup(true);
    ctlEventDate->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    cboScoring = named(new QComboBox(this), "cboScoring");
    chkRankByVPs = named(new QCheckBox(QStringLiteral("Rank by VPs"), this), "chkRankByVPs");
    lblScoreOmit = named(label("Scores Omitted"), "lblScoreOmit");
    udScoreOmit = named(new QSpinBox(this), "udScoreOmit");
    // A spin box holds values to its range, so setting 12 from code would show 9.
    udScoreOmit->setRange(0, 9);
    lblVPScale = named(label("VP Scale"), "lblVPScale");
    cboVPScale = named(new QComboBox(this), "cboVPScale");
    lblMPScale = named(label("Master Points Scale"), "lblMPScale");
    cboMPScale = named(new QComboBox(this), "cboMPScale");
    cboMPColour = named(new QComboBox(this), "cboMPColour");
    lblP2PFee = named(label("EBU Charge Code"), "lblP2PFee");
    cboP2PFee = named(new QComboBox(this), "cboP2PFee");
    lblMasterFactor = named(label("Master Factor"), "lblMasterFactor");
    txtMasterFactor = named(new QLineEdit(this), "txtMasterFactor");
    chkRestricted = named(new QCheckBox(QStringLiteral("Restricted"), this), "chkRestricted");
    lblNGSEventExempt = named(label("NGS Exempt"), "lblNGSEventExempt");

    grid->addWidget(label("Event Name"), 0, 0);
    grid->addWidget(txtDescription, 0, 1, 1, 3);
    grid->addWidget(lblNGSEventExempt, 1, 3);
    grid->addWidget(label("Event Date"), 1, 0);
    grid->addWidget(ctlEventDate, 1, 1);
    grid->addWidget(label("Scoring Type"), 2, 0);
    grid->addWidget(cboScoring, 2, 1);
    grid->addWidget(chkRankByVPs, 2, 2);
    // Label and spin box share one cell, which keeps the grid at four columns.
    auto* omit = new QHBoxLayout;
    omit->addWidget(lblScoreOmit);
    omit->addWidget(udScoreOmit);
    grid->addLayout(omit, 2, 3);
    // The VP scale row sits between the scoring and the masterpoint rows; showing it moves the
    // rows below down by one, hiding it moves them back.
    grid->addWidget(lblVPScale, 3, 0);
    grid->addWidget(cboVPScale, 3, 1);
    grid->addWidget(lblMPScale, 4, 0);
    grid->addWidget(cboMPScale, 4, 1);
    grid->addWidget(cboMPColour, 4, 2);
    grid->addWidget(lblP2PFee, 5, 0);
    grid->addWidget(cboP2PFee, 5, 1, 1, 2);
    grid->addWidget(lblMasterFactor, 6, 0);
    grid->addWidget(txtMasterFactor, 6, 1);
    grid->addWidget(chkRestricted, 6, 2);
    // Row numbers are fixed by hand and the hand-records row follows row 6. A row inserted above
    // means renumbering the rows below it and this argument.
    BuildHandRecordsRow(7);

    fraEventQual = named(new QGroupBox(QStringLiteral("Event Type"), this), "fraEventQual");
    auto* kinds = new QGridLayout(fraEventQual);
    optPairs = named(new QRadioButton(QStringLiteral("Pairs"), this), "optPairs");
    optTeams = named(new QRadioButton(QStringLiteral("Teams with Scorecards"), this), "optTeams");
    optTeamsT = named(new QRadioButton(QStringLiteral("Teams with Travellers"), this), "optTeamsT");
    optSwissT = named(new QRadioButton(QStringLiteral("Swiss Teams"), this), "optSwissT");
    chkLeague = named(new QCheckBox(QStringLiteral("League / KO Teams"), this), "chkLeague");
    // Being placed in this layout makes the four radio buttons children of the frame, and buttons
    // with the same parent exclude each other. Checking one unchecks the previous one, and both
    // send toggled.
    kinds->addWidget(optPairs, 0, 0);
    kinds->addWidget(optTeams, 1, 0);
    kinds->addWidget(optTeamsT, 2, 0);
    kinds->addWidget(optSwissT, 3, 0);
    kinds->addWidget(chkLeague, 1, 1);
    optPairs->setChecked(true);
    // League / KO Teams sits beside whichever teams kind is chosen.
    for (QRadioButton* teams : {optTeams, optTeamsT}) {
        // Only the button being switched on moves the box. Choosing Pairs or Swiss Teams has no
        // such connection and leaves the box in its last row.
        connect(teams, &QRadioButton::toggled, this, [this, kinds, teams](bool on) {
            if (!on) {
                return;
            }
            int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
            // The row is looked up in the layout and not written out, so the box still follows if
            // the buttons are rearranged: optTeams gives row 1, optTeamsT gives row 2.
            kinds->getItemPosition(kinds->indexOf(teams), &row, &column, &rowSpan, &columnSpan);
            // This takes the box out of the grid only; it keeps its parent and its checked state.
            kinds->removeWidget(chkLeague);
            kinds->addWidget(chkLeague, row, 1);
        });
    }

    cmdInsert = named(new QPushButton(QStringLiteral("Save"), this), "cmdInsert");
    cmdInsert->setToolTip(QStringLiteral("Create New Event"));
    picHelp = named(new QPushButton(QStringLiteral("?"), this), "picHelp");
    picHelp->setToolTip(QStringLiteral("Help"));
    cmdLoadHandRecords =
        named(new QPushButton(QStringLiteral("Load Hand Records"), this), "cmdLoadHandRecords");
    cmdCheckScores = named(new QPushButton(QStringLiteral("Check Scores"), this), "cmdCheckScores");
    chkResultsOnly = named(new QCheckBox(QStringLiteral("Results Only"), this), "chkResultsOnly");
    chkUseWireless =
        named(new QCheckBox(QStringLiteral("Use Wireless Scoring"), this), "chkUseWireless");
    auto* side = new QVBoxLayout;
    side->addWidget(cmdInsert);
    side->addWidget(picHelp, 0, Qt::AlignRight);  // a help mark, not a command across the column
    side->addStretch();
    side->addWidget(cmdLoadHandRecords);
    auto* resultsOnlyRow = new QHBoxLayout;
    resultsOnlyRow->addWidget(chkResultsOnly);
    resultsOnlyRow->addWidget(cmdCheckScores);
    side->addLayout(resultsOnlyRow);
    side->addWidget(chkUseWireless);
    // The window keeps its arrangement while the event's state shows and hides these.
    for (QWidget* w :
         std::initializer_list<QWidget*>{cmdInsert, picHelp, cmdLoadHandRecords, chkResultsOnly,
                                         cmdCheckScores, chkUseWireless}) {
        // sizePolicy returns a copy, so the change counts only once it is set back on the widget.
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }

    auto button = [this](const char* name, const char* caption, const char* tip) {
        auto* b = named(new QPushButton(QString::fromLatin1(caption), this), name);
        b->setToolTip(QString::fromLatin1(tip));
        b->setMinimumSize(80, 80);
        return b;
    };
    cmdMovement = button("cmdMovement", "Define Movement", "Define Movement");
    cmdPlayers = button("cmdPlayers", "Players", "Define Pairs/Teams");
    cmdEnterScores = button("cmdEnterScores", "Enter Scores", "Enter Scores");
    cmdScoreAndDisplay = button("cmdScoreAndDisplay", "Results", "Calculate/Display Result");
    cmdExit = button("cmdExit", "Exit", "Exit to previous screen");
    auto* bottom = new QHBoxLayout;
    for (QPushButton* b : {cmdMovement, cmdPlayers, cmdEnterScores, cmdScoreAndDisplay, cmdExit}) {
        bottom->addWidget(b);
    }

    auto* top = new QHBoxLayout;
    auto* leftColumn = new QVBoxLayout;
    leftColumn->addWidget(settings);
    leftColumn->addWidget(fraEventQual);
    // The stretch of 1 gives the left column the spare width, while the side column stays as wide
    // as its buttons need. Further down, the upper part takes the spare height in the same way and
    // the bottom buttons keep theirs.
    top->addLayout(leftColumn, 1);
    top->addLayout(side);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(top, 1);
    outer->addLayout(bottom);

    // A widget that is not a window of its own paints its palette's background only with this
    // switched on.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kFormColour);
    setPalette(palette);
    // Taken after the window's palette is set, so the frame's copy already carries the form
    // colour. Widgets inside the frame inherit the blue text unless they set their own.
    QPalette frame = fraEventQual->palette();
    frame.setColor(QPalette::WindowText, Qt::blue);
    fraEventQual->setPalette(frame);

    // Events of these three fields now pass through the window's eventFilter before the fields get
    // them.
    txtDescription->installEventFilter(this);
    ctlEventDate->installEventFilter(this);
    txtMasterFactor->installEventFilter(this);
    // textChanged and dateChanged also fire when code sets the field. Code that fills the window
    // has to block the signals or reset the flags afterwards if the event is not to count as
    // edited.
    connect(txtDescription, &QLineEdit::textChanged, this,
            [this] { m_nameEdited = dbEventDataChanged = dbReloadList = true; });
    connect(ctlEventDate, &QDateEdit::dateChanged, this,
            [this] { m_dateEdited = dbEventDataChanged = dbReloadList = true; });
    // textEdited comes from typing and not from setText, so filling the field leaves
    // m_factorEdited alone. Unlike the name and the date, the factor does not ask for the list to
    // be reloaded.
    connect(txtMasterFactor, &QLineEdit::textEdited, this, [this] {
        m_factorEdited = true;
        if (dbFormLoaded) {
            dbEventDataChanged = true;
        }
    });
    // toggled is sent by the button going off as well as the one going on; the test lets only the
    // latter through, so changing from Pairs to Teams runs optTeamsClick alone. For the two teams
    // kinds that move chkLeague, the move was connected earlier and so runs before the handler.
    auto onChecked = [this](QRadioButton* option, void (frmEvent::*handler)()) {
        connect(option, &QRadioButton::toggled, this, [this, handler](bool on) {
            if (on) {
                (this->*handler)();
            }
        });
    };
    onChecked(optPairs, &frmEvent::optPairsClick);
    onChecked(optTeams, &frmEvent::optTeamsClick);
    onChecked(optTeamsT, &frmEvent::optTeamsTClick);
    onChecked(optSwissT, &frmEvent::optSwissTClick);
    // toggled fires for a change made by setChecked too, not only for a click, but not when the
    // state stays the same.
    connect(chkLeague, &QCheckBox::toggled, this, &frmEvent::chkLeagueClick);
    connect(chkResultsOnly, &QCheckBox::toggled, this, &frmEvent::chkResultsOnlyClick);
    connect(chkUseWireless, &QCheckBox::toggled, this, &frmEvent::chkUseWirelessClick);
    connect(chkRankByVPs, &QCheckBox::toggled, this, &frmEvent::chkRankByVPsClick);
    connect(chkRestricted, &QCheckBox::toggled, this, &frmEvent::chkRestrictedClick);
    // The index also changes while a box is being filled: the first item added to an empty box
    // moves it from -1 to 0 and runs the handler. Clearing the box sends -1, so block the signals
    // when refilling it.
    connect(cboScoring, &QComboBox::currentIndexChanged, this, &frmEvent::cboScoringClick);
    connect(cboVPScale, &QComboBox::currentIndexChanged, this, &frmEvent::cboVPScaleClick);
    connect(cboMPScale, &QComboBox::currentIndexChanged, this, &frmEvent::cboMPScaleClick);
    connect(cboMPColour, &QComboBox::currentIndexChanged, this, &frmEvent::cboMPColourClick);
    connect(cboP2PFee, &QComboBox::currentIndexChanged, this, &frmEvent::cboP2PFeeClick);
    connect(udScoreOmit, &QSpinBox::valueChanged, this, &frmEvent::udScoreOmitChange);
    connect(cmdInsert, &QPushButton::clicked, this, &frmEvent::cmdInsertClick);
    connect(cmdMovement, &QPushButton::clicked, this, &frmEvent::cmdMovementClick);
    connect(cmdPlayers, &QPushButton::clicked, this, &frmEvent::cmdPlayersClick);
    connect(cmdEnterScores, &QPushButton::clicked, this, &frmEvent::cmdEnterScoresClick);
    connect(cmdScoreAndDisplay, &QPushButton::clicked, this, &frmEvent::cmdScoreAndDisplayClick);
    connect(cmdCheckScores, &QPushButton::clicked, this, &frmEvent::cmdCheckScoresClick);
    connect(cmdExit, &QPushButton::clicked, this, &frmEvent::cmdExitClick);
    // The Hand Records entry of the wireless menu runs the same handler, so a change to it affects
    // both.
    connect(cmdLoadHandRecords, &QPushButton::clicked, this, &frmEvent::HandRecordsClick);
    connect(picHelp, &QPushButton::clicked, this, [this] { ShowWindowHelp(this); });
}

// Needs the layout made by BuildControls, so it cannot run before it.
void frmEvent::BuildMenus() {
    auto* bar = new QMenuBar(this);
    // The layout reserves room for the bar above its contents, so the bar is not added as an
    // ordinary row.
    layout()->setMenuBar(bar);
    QMenu* wireless = bar->addMenu(QStringLiteral("&Wireless Options"));
    // This is the menu's own entry in the bar. Hiding or disabling that action does so for the
    // whole menu, which is why the action is kept and not the QMenu.
    mnuWireless = named(wireless->menuAction(), "mnuWireless");
    auto entry = [](QMenu* menu, const char* name, const char* caption) {
        QAction* action = named(menu->addAction(QString::fromLatin1(caption)), name);
        // A checkable action changes its tick before it sends triggered, so a handler that asks
        // isChecked gets the new state.
        action->setCheckable(true);
        return action;
    };
    mnuAllowParallel = entry(wireless, "mnuAllowParallel", "&Allow Parallel Events");
    mnuShowCrossImps = entry(wireless, "mnuShowCrossImps", "&Show Cross-Imps");
    mnuShowTravellers = entry(wireless, "mnuShowTravellers", "S&how Travellers");
    mnuHandRecords = named(wireless->addAction(QStringLiteral("&Hand Records")), "mnuHandRecords");
    QMenu* ngs = bar->addMenu(QStringLiteral("&NGS"));
    mnuNGS = named(ngs->menuAction(), "mnuNGS");
    mnuNGSEventExempt = entry(ngs, "mnuNGSEventExempt", "&NGS Exempt");
    // setChecked does not send triggered, so this default runs no handler.
    mnuNGSEventExempt->setChecked(true);
    // No greyed "..." entry after it: a menu that can never be opened only puzzles the scorer.
    mnuHandicap = named(bar->addAction(QStringLiteral("&Handicaps")), "mnuHandicap");
    // Like Handicaps, this entry and the three after it are plain actions on the bar: a click acts
    // at once and opens no menu.
    mnuSuspiciousScores =
        named(bar->addAction(QStringLiteral("&Suspicious Scores")), "mnuSuspiciousScores");
    mnuFinishSession = named(bar->addAction(QStringLiteral("&Finish Session")), "mnuFinishSession");
    mnuSendAgain = named(bar->addAction(QStringLiteral("Send &Again")), "mnuSendAgain");
    mnuCorrections = named(bar->addAction(QStringLiteral("Correction &Log")), "mnuCorrections");
    // The bar keeps its height while the event's state hides every entry, so that the controls
    // below it never move when the entries come.
    bar->setMinimumHeight(bar->sizeHint().height());
    // The two entries are complete and get their connections below, so showing them later takes no
    // more than setVisible.
    mnuShowCrossImps->setVisible(false);
    mnuShowTravellers->setVisible(false);
    // triggered comes from the user's choice or from trigger(), not from setChecked. Code can
    // therefore set the ticks to match a stored event without running these handlers, unlike the
    // check boxes connected through toggled.
    connect(mnuAllowParallel, &QAction::triggered, this, &frmEvent::mnuAllowParallelClick);
    connect(mnuShowCrossImps, &QAction::triggered, this, &frmEvent::mnuShowCrossImpsClick);
    connect(mnuShowTravellers, &QAction::triggered, this, &frmEvent::mnuShowTravellersClick);
    connect(mnuHandRecords, &QAction::triggered, this, &frmEvent::HandRecordsClick);
    connect(mnuNGSEventExempt, &QAction::triggered, this, &frmEvent::mnuNGSEventExemptClick);
    connect(mnuHandicap, &QAction::triggered, this, &frmEvent::mnuHandicapClick);
    connect(mnuSuspiciousScores, &QAction::triggered, this, &frmEvent::mnuSuspiciousScoresClick);
    connect(mnuFinishSession, &QAction::triggered, this, &frmEvent::mnuFinishSessionClick);
    connect(mnuSendAgain, &QAction::triggered, this, &frmEvent::mnuSendAgainClick);
    connect(mnuCorrections, &QAction::triggered, this, &frmEvent::mnuCorrectionsClick);
}
