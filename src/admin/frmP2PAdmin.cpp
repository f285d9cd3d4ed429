/*
 * Runs one administration window in three modes: pay-to-play, masterpoints and handicaps. The
 * constructor builds every control and then hides those the mode does not use, so handlers and
 * layout are common to all. ShowP2PAdmin picks the mode from the club's union, while
 * ShowCalculateHandicaps fixes it. Both load the events before showing the window modally. The
 * mode also decides how loadEvents fills the grid and whether a click on a row is handled by the
 * click hook.
 */
#include "admin/frmP2PAdmin.h"

#include "admin/AdminEvents.h"
#include "admin/AdminGrid.h"
#include "core/AppContext.h"
#include "core/ClubValue.h"
#include "core/ConstantTables.h"
#include "core/Database.h"
#include "core/Help.h"
#include "core/TextHelpers.h"
#include "core/WindowChain.h"
#include "platform/ListGrid.h"
#include "platform/Ui.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
const QColor kWindowColour(254, 254, 159);

// Returns the pointer it was given, so a widget can be created and named within one entry of the
// constructor's initialiser list.
template <typename Widget>
Widget* named(Widget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The handicap mode is tested first because its help page is the same for every body; only the
// other modes look at the union.
int helpContext(frmP2PAdmin::Mode mode, const QString& body) {
    if (mode == frmP2PAdmin::Mode::Handicaps) {
        return 1340;
    }
    return body == QLatin1String("EBU") ? 1260 : 1320;
}

// The comparison is exact, case included. EBU is not in the list because ShowP2PAdmin has already
// sent it to the pay-to-play mode.
bool isMasterPointBody(const QString& body) {
    return QStringList{QStringLiteral("ABF"), QStringLiteral("SBU"), QStringLiteral("WBU"),
                       QStringLiteral("NIBU"), QStringLiteral("CBAI")}
        .contains(body);
}

// Paints each cell in its row's own colours, never in the view's colours for the current row
// or the range being dragged: what looks selected is exactly what the jobs take.
class RowColourDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        // Clearing the flags affects only how this cell is drawn, with no highlight and no focus
        // frame; the view's own selection and current row stay as they are.
        option->state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    }
};

void showModal(frmP2PAdmin& window) {
    // Fits the columns to the loaded rows before the window appears.
    window.FInitialize();
    RunModal(window);
}
}  // namespace

// Members are initialised in the order the class declares them, not the order written here.
// fraHandparams must therefore be declared before the boxes and the label that take it as their
// parent.
frmP2PAdmin::frmP2PAdmin(QWidget* parent, Mode windowMode, int displayInterval)
    : QDialog(parent),
      mode(windowMode),
      dbCalculateHandicaps(windowMode == Mode::Handicaps),
      diDisplayInterval(displayInterval),
      body(GetClubUnion(gCurrentClubKey)),
      fgP2PEvents(named(new ListGrid(this), "fgP2PEvents")),
      cmdSpread(named(new QPushButton(QStringLiteral("Make Spread Sheet"), this), "cmdSpread")),
      cmdMakeP2PFiles(
          named(new QPushButton(QStringLiteral("Make P2P Files"), this), "cmdMakeP2PFiles")),
      cmdEBULogin(named(
          new QPushButton(ReplaceUnionName(gCurrentClubKey, QStringLiteral("EBU Login")), this),
          "cmdEBULogin")),
      cmdExit(named(new QPushButton(QStringLiteral("Exit"), this), "cmdExit")),
      cmdCalculate(named(new QPushButton(QStringLiteral("Calculate"), this), "cmdCalculate")),
      fraHandparams(
          named(new QGroupBox(QStringLiteral("Selection Criteria"), this), "fraHandparams")),
      txtMaxBestScores(
          named(new QLineEdit(QStringLiteral("ALL"), fraHandparams), "txtMaxBestScores")),
      txtPercExcluded(named(new QLineEdit(QStringLiteral("10"), fraHandparams), "txtPercExcluded")),
      txtMinEvents(named(new QLineEdit(QStringLiteral("1"), fraHandparams), "txtMinEvents")),
      txtScalingFactor(
          named(new QLineEdit(QStringLiteral("0.75"), fraHandparams), "txtScalingFactor")),
      lblScalingFactor(named(new QLabel(fraHandparams), "lblScalingFactor")),
      lblClick(named(
          new QLabel(QStringLiteral("Click on the events you wish to include in the award files"),
                     this),
          "lblClick")),
      lblP2PFee(
          named(new QLabel(ReplaceUnionName(gCurrentClubKey, QStringLiteral("EBU P2P Fee")), this),
                "lblP2PFee")),
      txtP2PFee(named(new QLineEdit(this), "txtP2PFee")),
      picHelp(named(new QToolButton(this), "picHelp")) {
    setObjectName(QStringLiteral("frmP2PAdmin"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    cmdExit->setToolTip(QStringLiteral("Exit to previous screen"));
    cmdExit->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    picHelp->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    picHelp->setIconSize(QSize(24, 24));
    picHelp->setAutoRaise(true);
    QPalette red = lblClick->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    lblClick->setPalette(red);
    lblScalingFactor->setText(QStringList{QStringLiteral("Scaling Factor: -"),
                                          QStringLiteral("     1 = handicap unchanged"),
                                          QStringLiteral("  1.5 = handicap increased by 50%,"),
                                          QStringLiteral("           e.g. from 2 to 3"),
                                          QStringLiteral(" 0.75 = handicap decreased by 25%,"),
                                          QStringLiteral("           e.g. from 2 to 1.5")}
                                  .join(QLatin1Char('\n')));
    txtP2PFee->setText(GetClubValue(gCurrentClubKey, QStringLiteral("Unit_cost")));
    // Room for five digits and a margin of 16 pixels.
    txtP2PFee->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);
    fgP2PEvents->setSelectionBehavior(QAbstractItemView::SelectRows);
    fgP2PEvents->setWordWrap(true);
    // The view does not take ownership of a delegate; making the grid its parent gets it deleted
    // with the grid.
    fgP2PEvents->setItemDelegate(new RowColourDelegate(fgP2PEvents));
    buildLayout();
    SetFormBackColour(this, kWindowColour);
    SetFormBackColour(fraHandparams, kWindowColour);

    // From here the modes differ in what is visible. The spreadsheet button serves both
    // pay-to-play and masterpoints, the click hint serves masterpoints and handicaps, and the fee,
    // the login and the file button belong to pay-to-play alone.
    const bool p2p = mode == Mode::P2P;
    const bool handicaps = mode == Mode::Handicaps;
    cmdCalculate->setVisible(handicaps);
    fraHandparams->setVisible(handicaps);
    cmdSpread->setVisible(!handicaps);
    cmdMakeP2PFiles->setVisible(p2p);
    cmdEBULogin->setVisible(p2p);
    lblP2PFee->setVisible(p2p);
    txtP2PFee->setVisible(p2p);
    lblClick->setVisible(!p2p);
    if (handicaps) {
        setWindowTitle(QStringLiteral("Calculate Handicaps"));
        lblClick->setText(
            QStringLiteral("Click on the events you want to include in handicap calculation"));
    } else if (p2p) {
        setWindowTitle(QStringLiteral("P2P Admin"));
    } else {
        setWindowTitle(QStringLiteral("Master Points Admin"));
        if (body == QLatin1String("ABF")) {
            cmdSpread->setText(QStringLiteral("Make ABF Files"));
        }
    }
    resize(kWorkFormSize);
    CentreForm(this);
    connectHandlers();
}

// Needs every control to exist already, as it only arranges them. A hidden widget takes no room in
// a layout, so this one arrangement serves all three modes.
void frmP2PAdmin::buildLayout() {
    auto* params = new QFormLayout(fraHandparams);
    params->addRow(new QLabel(QStringLiteral("Maximum best scores to be included"), fraHandparams),
                   txtMaxBestScores);
    params->addRow(new QLabel(QStringLiteral("% of highest+lowest scores excluded"), fraHandparams),
                   txtPercExcluded);
    params->addRow(new QLabel(QStringLiteral("Minimum number of events played"), fraHandparams),
                   txtMinEvents);
    params->addRow(lblScalingFactor, txtScalingFactor);
    for (QLineEdit* box : {txtMaxBestScores, txtPercExcluded, txtMinEvents, txtScalingFactor}) {
        box->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);
    }
    auto* top = new QHBoxLayout;
    // The grid has the only stretch in this row, so extra width goes to the events and not to the
    // criteria.
    top->addWidget(fgP2PEvents, 1);
    top->addWidget(fraHandparams);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblClick);
    bottom->addWidget(lblP2PFee);
    bottom->addWidget(txtP2PFee);
    // Pushes the help and action buttons to the right, away from the hint and the fee.
    bottom->addStretch(1);
    bottom->addWidget(picHelp);
    bottom->addWidget(cmdSpread);
    bottom->addWidget(cmdMakeP2PFiles);
    bottom->addWidget(cmdEBULogin);
    bottom->addWidget(cmdCalculate);
    bottom->addWidget(cmdExit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(bottom);
}

void frmP2PAdmin::connectHandlers() {
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    connect(cmdSpread, &QPushButton::clicked, this, [this] { cmdSpread_Click(); });
    connect(cmdMakeP2PFiles, &QPushButton::clicked, this, [this] { cmdMakeP2PFiles_Click(); });
    connect(cmdEBULogin, &QPushButton::clicked, this, [this] { cmdEBULogin_Click(); });
    connect(cmdCalculate, &QPushButton::clicked, this, [this] { cmdCalculate_Click(); });
    // Relies on mode and body, both set in the initialiser list before this is called.
    SetWindowHelpContext(this, helpContext(mode, body));
    connect(picHelp, &QToolButton::clicked, this, [this] { ShowWindowHelp(this); });
    // textEdited is sent for the user's typing but not for setText, so filling the box in the
    // constructor does not count as an edit.
    connect(txtP2PFee, &QLineEdit::textEdited, this, [this] { m_feeEdited = true; });
    // This signal comes on Return and on leaving the box, even with nothing changed; the flag set
    // above tells a real edit from a mere visit.
    connect(txtP2PFee, &QLineEdit::editingFinished, this, [this] { saveFeeIfEdited(); });
    connect(fgP2PEvents->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int col) { clickHeading(col); });
    // A release over the headings or below the last row is over no event row.
    fgP2PEvents->setClickHook([this] {
        // In handicap mode the hook ignores the click, while the release handler connected below
        // is active in every mode.
        if (mode != Mode::Handicaps) {
            clickRow(fgP2PEvents->mouseRow());
        }
    });
    connect(fgP2PEvents, &ListGrid::mouseUp, this, [this] { MouseUpP2P(); });
    // Widgets have no signal for gaining the focus, so the grid's events are watched through
    // eventFilter.
    fgP2PEvents->installEventFilter(this);
}

// False can come only from the pay-to-play load, which ShowP2PAdmin takes as working offline; the
// other modes always give true. The display interval counts only in those other modes. The columns
// are fitted after the load because their widths depend on the new rows.
bool frmP2PAdmin::loadEvents() {
    bool online = true;
    if (mode == Mode::P2P) {
        online = LoadP2PAdminEvents(*fgP2PEvents, parentWidget(), gUnsentEventCount);
    } else {
        LoadMasterPointAdminEvents(*fgP2PEvents, mode == Mode::Handicaps, diDisplayInterval,
                                   gUnsentEventCount);
    }
    FInitialize();
    return online;
}

// Gives the name column whatever width is left and leaves the others for the user to drag. It runs
// after each load, before showing and on every resize, and does nothing while the window is
// minimized.
void frmP2PAdmin::FInitialize() {
    if (isMinimized()) {
        return;
    }
    QHeaderView* header = fgP2PEvents->horizontalHeader();
    for (int col = 0; col < fgP2PEvents->cols(); ++col) {
        header->setSectionResizeMode(
            col, col == kNameCol ? QHeaderView::Stretch : QHeaderView::Interactive);
        // Headings and ids are read whole: a shown column is never narrower than its contents.
        if (col != kNameCol && fgP2PEvents->colWidth(col) > 0) {
            // A column of width 0 never gets here, since fitting it to its contents would open it.
            // For the rest the larger width wins: at 80, contents needing 95 widen it to 95, and
            // contents needing 60 leave it at 80. As the present width is the starting point,
            // repeated calls never narrow a column.
            const int designed = fgP2PEvents->columnWidth(col);
            fgP2PEvents->resizeColumnToContents(col);
            fgP2PEvents->setColumnWidth(col, std::max(designed, fgP2PEvents->columnWidth(col)));
        }
    }
}

void frmP2PAdmin::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    FInitialize();
}

// The flag is up only while the window is being hidden and finished. A close event arriving in
// that time finds it set and does not end the program.
void frmP2PAdmin::cmdExit_Click() {
    m_hiding = true;
    hide();
    done(QDialog::Accepted);
    m_hiding = false;
}

// Escape comes here too, so it leaves the window just as the Exit button does.
void frmP2PAdmin::reject() {
    cmdExit_Click();
}

void frmP2PAdmin::closeEvent(QCloseEvent* event) {
    // For the close box of a visible window the base class calls reject, so cmdExit_Click runs
    // inside this call and has lowered m_hiding again by the time it is tested. That is why the
    // close box reaches EndProgram while the Exit button does not. Leaving the flag set after an
    // exit would break this.
    QDialog::closeEvent(event);
    if (!m_hiding) {
        EndProgram();  // the close box ends the program, as for a work window
    }
}

// Only looks on: the event is passed to the base class, so the grid still receives its focus.
bool frmP2PAdmin::eventFilter(QObject* watched, QEvent* event) {
    if (watched == fgP2PEvents && event->type() == QEvent::FocusIn) {
        fgP2PEvents_GotFocus();
    }
    return QDialog::eventFilter(watched, event);
}

// The result is at least 1. Text that is not a whole number, such as "abc", is replaced by 1 in
// the box itself; 0 is accepted as text but comes back as 1, and 25 stays 25.
int frmP2PAdmin::ValidateP2PFee() {
    const QString text = txtP2PFee->text().trimmed();
    if (!IsNonNegativeInteger(text)) {
        txtP2PFee->setText(QStringLiteral("1"));
    }
    const int fee = txtP2PFee->text().trimmed().toInt();
    return fee > 0 ? fee : 1;
}

// Return followed by leaving the box sends the signal twice, but the lowered flag lets only the
// first one write. Without a current club nothing is stored and the edit is forgotten.
void frmP2PAdmin::saveFeeIfEdited() {
    if (m_feeEdited && gCurrentClubKey > 0) {
        UpdateClub({{QStringLiteral("Unit_Cost"), ValidateP2PFee()}}, gCurrentClubKey);
    }
    m_feeEdited = false;
}

// A club whose body is neither EBU nor in isMasterPointBody gets no window at all.
void ShowP2PAdmin(QWidget* owner) {
    const QString body = GetClubUnion(gCurrentClubKey);
    if (body == QLatin1String("EBU")) {
        // The interval of 0 has no effect, since loadEvents does not use it in this mode.
        frmP2PAdmin window(owner, frmP2PAdmin::Mode::P2P, 0);
        // Working offline still opens the window with its events, but the login and the file
        // making are switched off.
        if (!window.loadEvents()) {
            window.cmdEBULogin->setEnabled(false);
            window.cmdMakeP2PFiles->setEnabled(false);
            window.dbWorkingOffline = true;
        }
        showModal(window);
    } else if (isMasterPointBody(body)) {
        frmP2PAdmin window(owner, frmP2PAdmin::Mode::MasterPoints, ClubDisplayInterval());
        window.loadEvents();
        showModal(window);
    }
}

void ShowCalculateHandicaps(QWidget* owner) {
    // Handicaps look back 365 days and not the club's own interval, and open whatever body the
    // club belongs to. The display-interval dialog can change the number while the window is open.
    frmP2PAdmin window(owner, frmP2PAdmin::Mode::Handicaps, 365);
    window.loadEvents();
    showModal(window);
}
