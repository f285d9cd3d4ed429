// The movement window's controls, loading and screen states. Save and Exit are in
// frmMovementSave.cpp, the handlers of the entry boxes and options in frmMovementEntry.cpp.
#include "movements/frmMovement.h"
#include "core/HookList.h"

#include "core/AppContext.h"
#include "core/EventStore.h"
#include "core/Help.h"
#include "core/TextHelpers.h"
#include "movements/MovementParams.h"
#include "movements/MovementPrintHooks.h"
#include "movements/frmRover.h"
#include "platform/Grid.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>

#include <QStyle>
#include <QToolButton>
#include <QValidator>

#include <algorithm>
#include <type_traits>

namespace {

// These entries stand at the head of the list and all carry key 0, so the key cannot tell them
// apart. The kind is worked out from the list position instead, which makes the order in which
// they are added part of the logic.
const QString kMitchellEntry = QStringLiteral("MITCHELL");
const QString kAwOddEntry = QStringLiteral("American Whist Odd - EBU page 128");
const QString kAwScoreBrEntry = QStringLiteral("American Whist Score Break - EBU Page 130");
const QString kExitColour = QStringLiteral("");
const QString kRed = QStringLiteral("background-color: rgb(255, 0, 0);");

// Hands the same pointer back, so a control can be created, named and assigned in one expression.
template <class T>
T* Named(T* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The starting table of set 1 reads "R" only at 0, where set 1 starts on the relay stand.
class FirstSetTableBox : public QSpinBox {
protected:
    // Display, parsing and validation have to agree on "R". If one of the three lacked the case, 0
    // would show as a letter that could not be typed back in.
    QString textFromValue(int value) const override
    {
        return value == 0 ? QStringLiteral("R") : QSpinBox::textFromValue(value);
    }
    int valueFromText(const QString& text) const override
    {
        return text.trimmed().compare(QLatin1String("R"), Qt::CaseInsensitive) == 0
                   ? 0
                   : QSpinBox::valueFromText(text);
    }
    // The base class accepts nothing but numbers, so without this test it would refuse the letter
    // before valueFromText saw it. Lower case "r" passes as well.
    QValidator::State validate(QString& text, int& pos) const override
    {
        return text.trimmed().compare(QLatin1String("R"), Qt::CaseInsensitive) == 0
                   ? QValidator::Acceptable
                   : QSpinBox::validate(text, pos);
    }
};

// A number box as wide as the digits it takes, not as wide as its column.
template <class Box>
Box* SizedForDigits(Box* box, const QString& widest)
{
    // The width is the widest text in the box's font plus two average characters and the frame on
    // both sides. Spin boxes also get room for their arrows. It is fixed once, so a later change
    // of font would not resize the box.
    const QFontMetrics metrics(box->font());
    int extra = 2 * metrics.averageCharWidth() + 2 * box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    if constexpr (std::is_base_of_v<QAbstractSpinBox, Box>)
        extra += box->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + metrics.averageCharWidth();
    box->setFixedWidth(metrics.horizontalAdvance(widest) + extra);
    return box;
}

// A caller can pass in its own QSpinBox subclass, as the starting table does; otherwise a plain
// one is made. The range is set before the value because setValue clamps to it, and without the
// range a box would keep Qt's default limit of 99.
QSpinBox* UpDown(const char* name, int min, int max, QSpinBox* box = nullptr)
{
    box = Named(box ? box : new QSpinBox, name);
    box->setRange(min, max);
    box->setValue(1);
    return SizedForDigits(box, QStringLiteral("999"));
}

// The movement list, refilled each time the user opens it.
class DropDownList : public QComboBox {
public:
    std::function<void()> onDropDown;

    void showPopup() override
    {
        // The callback runs before the popup opens, so the list the user sees is the refilled one.
        // Refilling afterwards would change the entries under an open list.
        if (onDropDown)
            onDropDown();
        QComboBox::showPopup();
    }
};

QString LibraryEntryText(const MovementInfo& row, bool pairs)
{
    // Numbers are padded to two places so the columns line up: 7 tables and 13 rounds read " 7
    // Tables 13 Rounds" followed by the name. The description goes in last, because a percent sign
    // and digit inside it would otherwise be taken as a placeholder by a later arg.
    return QStringLiteral("%1%2%3 Rounds     %4")
        .arg(row.No_of_tables, 2)
        .arg(pairs ? QStringLiteral(" Tables ") : QStringLiteral(" Teams "))
        .arg(row.No_of_rounds, 2)
        .arg(row.Description);
}

}  // namespace

// clang-format off
VS_DEFINE_HOOKS(MovementWindowHooks, GetMovementWindowHooks,
                VS_HOOK_FIELD(MovementWindowHooks, closeWlControlPanel),
                VS_HOOK_FIELD(MovementWindowHooks, sendMovementToScorers),
                VS_HOOK_FIELD(MovementWindowHooks, refreshEventWindow));
// clang-format on

frmMovement::frmMovement(QWidget* parentForm) : WorkForm(parentForm)
{
    setObjectName(QStringLiteral("frmMovement"));
    // The key is copied from the global once, so the window stays with its own event even if the
    // current event changes later.
    m_eventKey = gCurrentEventKey;
    BuildControls();
    setWindowTitle(GetEventTitle(QStringLiteral("Movement")));
    // Has to be known before either load runs, since AddLibraryEntries and SelectedKind both read
    // m_pairs.
    m_pairs = IsPairsEvent(m_eventKey);
    if (m_pairs) {
        LoadPairsMovement(m_eventKey);
    } else {
        lblNoOfTables->setText(QStringLiteral("Number of Teams"));
        HidePairsOnlyControls();
        LoadTeamsMovement(m_eventKey);
    }
    // Handlers are connected after the load, so values put into the controls from the database do
    // not set them off. m_live turns true last, when the screen is complete.
    ConnectHandlers();
    m_live = true;
}

void frmMovement::BuildControls()
{
    // The selector confines the colour to the window itself; a bare background rule would spread
    // to the controls inside it.
    setStyleSheet(QStringLiteral("frmMovement { background-color: rgb(191, 255, 255); }"));
    auto* movementList = Named(new DropDownList, "cboMovements");
    movementList->onDropDown = [this] { RefillMovementList(); };
    cboMovements = movementList;
    // The padding done by LibraryEntryText lines up only in a font whose characters are equally
    // wide.
    cboMovements->setFont(QFont(QStringLiteral("Monospace")));
    cboWinners = Named(new QComboBox, "cboWinners");
    lblNoOfTables = Named(new QLabel(QStringLiteral("Number of Tables")), "lblNoOfTables");
    txtNoOfTables = Named(new QLineEdit, "txtNoOfTables");
    txtNoOfRounds = Named(new QLineEdit, "txtNoOfRounds");
    txtBoardsPerRound = Named(new QLineEdit, "txtBoardsPerRound");
    lblNoOfBoardsV = Named(new QLabel, "lblNoOfBoardsV");
    lblNoOfBoardsV->setFrameShape(QFrame::Box);
    lblArrowSwitch = Named(new QLabel(QStringLiteral("Arrow Switched Rounds")), "lblArrowSwitch");
    txtArrowSwitch = Named(new QLineEdit, "txtArrowSwitch");
    txtArrowSwitch->setToolTip(QStringLiteral("arrow switched rounds, e.g. 11,12"));

    fraSkipShare = Named(new QGroupBox, "fraSkipShare");
    optSkip = Named(new QRadioButton(QStringLiteral("Skip")), "optSkip");
    optShare = Named(new QRadioButton(QStringLiteral("Share and Relay")), "optShare");
    optSkip->setChecked(true);
    auto* skipLayout = new QVBoxLayout(fraSkipShare);
    skipLayout->addWidget(optSkip);
    skipLayout->addWidget(optShare);
    lblSkipShare = Named(new QLabel(QStringLiteral("Relay After Table No")), "lblSkipShare");
    udSkipRelay = UpDown("udSkipRelay", 1, 150);
    udFirstNS = UpDown("udFirstNS", 1, 150);
    udFirstEW = UpDown("udFirstEW", 1, 150);
    // The range reaches down to 0 for the relay stand, which needs the subclass that shows 0 as
    // "R". SetSkipRelayControls later narrows the range to suit the number of tables.
    udFirstSetTbl = UpDown("udFirstSetTbl", 0, 150, new FirstSetTableBox);

    fraMissRover = Named(new QGroupBox, "fraMissRover");
    optMissingPair = Named(new QRadioButton(QStringLiteral("Missing Pair")), "optMissingPair");
    optRover = Named(new QRadioButton(QStringLiteral("Rover")), "optRover");
    optMissingPair->setChecked(true);
    // Radio buttons with the same parent exclude each other, so the direction pair needs a box of
    // its own inside fraMissRover. Sharing one parent, a click on North/South would clear the
    // choice between missing pair and rover.
    fraMissRoverDir = Named(new QGroupBox, "fraMissRoverDir");
    optMissRoverNS = Named(new QRadioButton(kNorthSouth), "optMissRoverNS");
    optMissRoverEW = Named(new QRadioButton(kEastWest), "optMissRoverEW");
    optMissRoverNS->setChecked(true);
    auto* dirLayout = new QHBoxLayout(fraMissRoverDir);
    dirLayout->addWidget(optMissRoverNS);
    dirLayout->addWidget(optMissRoverEW);
    udMissRover = UpDown("udMissRover", 0, 150);
    // UpDown starts a box at 1, but here 0 is the resting value: it means neither a missing pair
    // nor a rover, and RequestFromScreen then leaves the direction empty.
    udMissRover->setValue(0);
    cmdRover = Named(new QPushButton(QStringLiteral("Rover Path")), "cmdRover");
    auto* missLayout = new QGridLayout(fraMissRover);
    missLayout->addWidget(optMissingPair, 0, 0);
    missLayout->addWidget(optRover, 0, 1);
    missLayout->addWidget(fraMissRoverDir, 1, 0, 1, 2);
    auto* numberRow = new QHBoxLayout;
    lblMissRoverNo = Named(new QLabel(QStringLiteral("Pair No")), "lblMissRoverNo");
    lblMissRoverNo->setBuddy(udMissRover);
    numberRow->addWidget(lblMissRoverNo);
    numberRow->addWidget(udMissRover);
    numberRow->addStretch(1);
    missLayout->addLayout(numberRow, 2, 0);
    missLayout->addWidget(cmdRover, 2, 1);

    fraUpDown = Named(new QGroupBox, "fraUpDown");
    optUp = Named(new QRadioButton(QStringLiteral("Up")), "optUp");
    optDown = Named(new QRadioButton(QStringLiteral("Down")), "optDown");
    optDown->setChecked(true);
    auto* upLayout = new QHBoxLayout(fraUpDown);
    upLayout->addWidget(optUp);
    upLayout->addWidget(optDown);
    fraUpDown->hide();

    fraAwScBrDetails = Named(new QGroupBox(QStringLiteral("Movement Details")), "fraAwScBrDetails");
    fraAwScBrDetails->setStyleSheet(QStringLiteral("QGroupBox { color: blue; }"));
    txtInitEWMove = Named(new QLineEdit(QStringLiteral("0")), "txtInitEWMove");
    lblEWUpDown = Named(new QLabel(QStringLiteral("Up")), "lblEWUpDown");
    lblRndsBefBrkV = Named(new QLabel, "lblRndsBefBrkV");
    lblBdUpDown = Named(new QLabel(QStringLiteral("Up")), "lblBdUpDown");
    lblInitBdMoveV = Named(new QLabel, "lblInitBdMoveV");
    lblBdsAftBrk = Named(new QLabel(QStringLiteral("Down")), "lblBdsAftBrk");
    lblBdsAftBrkV = Named(new QLabel, "lblBdsAftBrkV");
    lblEWAUpDown = Named(new QLabel(QStringLiteral("Up")), "lblEWAUpDown");
    lblEWMoveAftBrkV = Named(new QLabel, "lblEWMoveAftBrkV");
    lblRndsAftBrkV = Named(new QLabel, "lblRndsAftBrkV");
    auto* details = new QGridLayout(fraAwScBrDetails);
    const struct {
        const char* caption;
        QLabel* direction;
        QWidget* value;
    } rows[] = {{"Initial EW Move", lblEWUpDown, txtInitEWMove},
                {"Rounds Before Break", nullptr, lblRndsBefBrkV},
                {"Initial Board Move", lblBdUpDown, lblInitBdMoveV},
                {"Boards Move After Break", lblBdsAftBrk, lblBdsAftBrkV},
                {"EW Move After Break (from the Home Table)", lblEWAUpDown, lblEWMoveAftBrkV},
                {"Rounds After Break", nullptr, lblRndsAftBrkV}};
    int row = 0;
    // The row number moves on with the last widget, so caption, direction and value share one row.
    // Entries without a direction leave the middle column empty.
    for (const auto& r : rows) {
        details->addWidget(new QLabel(QString::fromLatin1(r.caption)), row, 0);
        if (r.direction)
            details->addWidget(r.direction, row, 1);
        details->addWidget(r.value, row++, 2);
    }
    fraAwScBrDetails->hide();

    chkBdsDealtAtTable = Named(new QCheckBox(QStringLiteral("First Round Not Played")), "chkBdsDealtAtTable");
    chkDblHow2Div = Named(new QCheckBox(QStringLiteral("Display as Two Divisions")), "chkDblHow2Div");
    cmdInsertMovement = Named(new QPushButton(QStringLiteral("Save")), "cmdInsertMovement");
    cmdInsertMovement->setToolTip(QStringLiteral("Define or re-define Movement"));
    cmdExit = Named(new QPushButton(QStringLiteral("Exit")), "cmdExit");
    cmdExit->setToolTip(QStringLiteral("Exit to previous screen"));
    cmdViewMovement = Named(new QPushButton(QStringLiteral("View Movement")), "cmdViewMovement");
    cmdViewDescription = Named(new QPushButton(QStringLiteral("View Description")), "cmdViewDescription");
    cmdTableCards = Named(new QPushButton(QStringLiteral("Print Table Cards")), "cmdTableCards");
    cmdTravellers = Named(new QPushButton(QStringLiteral("Print Travellers")), "cmdTravellers");
    // Starting states until an event is loaded: the description button waits for a library
    // movement with text, and the travellers button for a defined pairs movement. Table cards
    // depend just on whether the print hook is set.
    cmdViewDescription->setEnabled(false);
    cmdTableCards->setEnabled(static_cast<bool>(GetMovementPrintHooks().printTableCards));
    cmdTravellers->setEnabled(false);
    // A small question mark beside the movement's name: the row of buttons fills the width.
    picHelp = Named(new QToolButton, "picHelp");
    picHelp->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    picHelp->setIconSize(QSize(16, 16));
    picHelp->setAutoRaise(true);
    picHelp->setToolTip(QStringLiteral("Help"));
    connect(picHelp, &QPushButton::clicked, this, [this] { ShowWindowHelp(this); });

    for (QLineEdit* box : {txtNoOfTables, txtNoOfRounds, txtBoardsPerRound, txtInitEWMove})
        SizedForDigits(box, QStringLiteral("9999"));
    SizedForDigits(txtArrowSwitch, QStringLiteral("99,99,99,99"));
    lblNoOfBoardsV->setFixedWidth(txtNoOfTables->width());
    lblNoOfBoardsV->setAlignment(Qt::AlignCenter);

    // The first pair numbers and the starting table are kept by the window, never shown.
    fraPairNos = Named(new QGroupBox, "fraPairNos");
    auto* pairNos = new QFormLayout(fraPairNos);
    pairNos->addRow(new QLabel(QStringLiteral("First N/S Pair No")), udFirstNS);
    pairNos->addRow(new QLabel(QStringLiteral("First E/W Pair No")), udFirstEW);
    pairNos->addRow(new QLabel(QStringLiteral("Starting Table for Set 1")), udFirstSetTbl);
    // Although hidden, these boxes are in use: ShowPairsEventMovement puts the event's stored
    // numbers in them and RequestFromScreen reads them back. Removing them would lose those
    // numbers on the next save.
    fraPairNos->hide();

    auto* sizes = new QFormLayout;
    sizes->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    sizes->addRow(lblNoOfTables, txtNoOfTables);
    sizes->addRow(new QLabel(QStringLiteral("Number of Rounds")), txtNoOfRounds);
    sizes->addRow(new QLabel(QStringLiteral("Boards per Round")), txtBoardsPerRound);
    sizes->addRow(new QLabel(QStringLiteral("Number of Boards")), lblNoOfBoardsV);
    lblWinners = new QLabel(QStringLiteral("Winners"));
    sizes->addRow(lblWinners, cboWinners);
    sizes->addRow(lblArrowSwitch, txtArrowSwitch);
    auto* skipRow = new QHBoxLayout;
    skipRow->addWidget(lblSkipShare);
    skipRow->addWidget(udSkipRelay);
    skipRow->addStretch(1);
    auto* left = new QVBoxLayout;
    left->addLayout(sizes);
    left->addWidget(fraSkipShare);
    left->addLayout(skipRow);
    left->addWidget(chkBdsDealtAtTable);
    left->addWidget(chkDblHow2Div);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(fraPairNos);
    right->addWidget(fraMissRover);
    right->addWidget(fraUpDown);
    right->addWidget(fraAwScBrDetails);
    right->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right, 1);
    auto* choice = new QFormLayout;
    choice->addRow(new QLabel(QStringLiteral("Movement description")), cboMovements);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdInsertMovement, cmdViewMovement, cmdViewDescription, cmdTableCards,
                           cmdTravellers, cmdExit})
        buttons->addWidget(b);
    auto* heading = new QHBoxLayout;
    heading->addLayout(choice, 1);
    heading->addWidget(picHelp, 0, Qt::AlignTop);
    // Installing this layout gives the controls created without a parent their place in the
    // window. The show calls made while loading must come later, because show on a parentless
    // widget opens it as a separate window.
    auto* top = new QVBoxLayout(this);
    top->addLayout(heading);
    top->addLayout(columns, 1);
    top->addLayout(buttons);
}

// --- loading

void frmMovement::LoadPairsMovement(qint64 eventKey)
{
    // Loads in a fixed order: ranges, list, selection, contents, then the lock.
    // SetMovementControls can unlock the screen on its way through SetUnlocked, so
    // LockPairsMovementControls has to come last or a defined movement would be left open to
    // editing.
    const EventRecord event = GetEvent(eventKey);
    InitPairNoUpDowns();
    cboWinners->addItems({kTwoWinners, kOneWinner});
    cboWinners->setCurrentIndex(0);
    cboMovements->addItem(kMitchellEntry, 0);
    AddLibraryEntries(QStringLiteral("Pairs"), 0, false, true);
    // The flag is down only around SelectEntry, marking that selection as made by the load and not
    // by the user.
    dbMovListLoaded = false;
    SelectEntry(event.Movement_Key, 0);
    dbMovListLoaded = true;
    SetMovementControls(event.Movement_type, event.Movement_Key, true);
    LockPairsMovementControls(event.Movement_defined);
}

void frmMovement::LoadTeamsMovement(qint64 eventKey)
{
    const EventRecord event = GetEvent(eventKey);
    const bool league = IsLeagueEvent(eventKey);
    // A league gets no built-in movements, so its list starts with library rows and position 0 is
    // no longer American Whist.
    if (!league) {
        cboMovements->addItem(kAwOddEntry, 0);
        cboMovements->addItem(kAwScoreBrEntry, 0);
    }
    chkBdsDealtAtTable->setText(QStringLiteral("Boards made up in Round 0"));
    AddLibraryEntries(QStringLiteral("Teams"), 0, league, !league ? false : true);
    // Both built-in teams movements have key 0, so the stored type picks the fallback position: 1
    // for the score break movement, otherwise 0. As with pairs, locking comes after the contents
    // are shown.
    SelectEntry(event.Movement_Key, event.Movement_type == kAwScoreBr ? 1 : 0);
    SetMovementControls(event.Movement_type, event.Movement_Key, false);
    LockTeamsMovementControls(event.Movement_type, event.Movement_defined);
}

// leagueOnly: only "LEAGUE" rows; leagueToo: "LEAGUE" rows are listed as well.
void frmMovement::AddLibraryEntries(const QString& qual, int tablesFilter, bool leagueOnly,
                                    bool leagueToo)
{
    for (const MovementInfo& row : GetMovementsInfo()) {
        if (row.Move_qual.compare(qual, Qt::CaseInsensitive) != 0)
            continue;
        // A filter of 0 lets every size through; a filter of 7 keeps only the 7-table rows.
        if (tablesFilter > 0 && row.No_of_tables != tablesFilter)
            continue;
        // The prefix is matched with its case, so a description starting "League" does not count
        // as a league movement.
        const bool isLeague = row.Description.left(6) == QLatin1String("LEAGUE");
        if (!m_pairs) {
            if (leagueOnly)
                chkBdsDealtAtTable->hide();
            // With leagueOnly set, rows without the prefix are dropped and leagueToo plays no
            // part. Otherwise the league rows are the ones dropped, unless leagueToo lets them in.
            // Pairs events skip this test altogether.
            if (leagueOnly ? !isLeague : (isLeague && !leagueToo))
                continue;
        }
        // The key travels as the entry's data, which is how SelectEntry finds a row and
        // SelectedKey reads it back.
        cboMovements->addItem(LibraryEntryText(row, m_pairs), row.Movement_Key);
    }
}

void frmMovement::SelectEntry(qint64 movementKey, int fallback)
{
    // Key 0 is not searched for, because the first built-in entry would match and the second could
    // never be reached. A key missing from the list gives -1 and ends at the fallback as well.
    const int found = movementKey > 0 ? cboMovements->findData(movementKey) : -1;
    cboMovements->setCurrentIndex(found >= 0 ? found : fallback);
}

void frmMovement::RefillMovementList()
{
    if (IsLeagueEvent(m_eventKey)) {
        // a league lists only its own movements, read once at load
        if (txtNoOfTables->text().trimmed().isEmpty())
            SetMovementControls(SelectedKind(), SelectedKey(), false);
        return;
    }
    QString text = txtNoOfTables->text();
    int tables = 0;
    // a teams count must be odd only while no entry is selected
    const int parityMode = cboMovements->currentIndex() < 0 ? 0 : 1;
    const bool filtered = IsNoOfTablesValid(txtNoOfTables, text, tables, QStringLiteral("Tables"),
                                            true, m_pairs, parityMode);
    // A count that fails its check turns the filter off, so the user gets movements of all sizes
    // instead of an empty list.
    const int filter = filtered ? tables : 0;
    cboMovements->clear();
    if (m_pairs) {
        cboMovements->addItem(kMitchellEntry, 0);
        AddLibraryEntries(QStringLiteral("Pairs"), filter, false, false);
    } else {
        cboMovements->addItem(kAwOddEntry, 0);
        cboMovements->addItem(kAwScoreBrEntry, 0);
        AddLibraryEntries(QStringLiteral("Teams"), filter, false, true);
    }
    // Clearing the list has thrown away the earlier choice, so opening it goes back to the first
    // built-in entry. The click handler is then called directly to bring the rest of the screen
    // into line with that entry.
    cboMovements->setCurrentIndex(0);
    cboMovements_Click();
}

// The drop-down is made wide enough to show each entry whole; its height is Qt's own.
void frmMovement::SizeMovementList()
{
    QAbstractItemView* list = cboMovements->view();
    const QFontMetrics metrics(list->font());
    int widest = 0;
    for (int i = 0; i < cboMovements->count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(cboMovements->itemText(i)));
    // The scroll bar's width is counted even when none is showing, so entries are not cut off once
    // the list grows long enough to need one.
    const int margins = 2 * list->frameWidth() + list->verticalScrollBar()->sizeHint().width() +
                        metrics.averageCharWidth() * 2;
    list->setMinimumWidth(widest + margins);
}

QString frmMovement::SelectedKind() const
{
    // Works from the list position, not the text, so entries may be reworded but not reordered.
    return GetSelectedMovementType(cboMovements->currentIndex(), m_pairs, IsLeagueEvent(m_eventKey));
}

qint64 frmMovement::SelectedKey() const
{
    // With nothing selected the data is an invalid QVariant, which converts to 0, the same value
    // the built-in entries carry.
    return cboMovements->currentData().toLongLong();
}

bool frmMovement::IsMissingPairChosen() const
{
    return optMissingPair->isChecked();
}

// --- screen states

void frmMovement::SetMovementControls(const QString& kind, qint64 movementKey, bool pairs)
{
    // A library key takes precedence over kind: the record decides what is shown and the method
    // returns before the built-in kinds are looked at.
    if (movementKey > 0) {
        const MovementInfo row = GetMovementRecord(movementKey);
        pairs ? ShowPairsLibraryMovement(row) : ShowTeamsLibraryMovement(row);
        m_hasDescription = !row.Full_descr.trimmed().isEmpty();
        // Needs both a text to show and a hook to show it with. m_hasDescription keeps the first
        // half of that answer on its own.
        cmdViewDescription->setEnabled(m_hasDescription && GetMovementPrintHooks().viewDescription);
        return;
    }
    // With key 0 and a kind other than these three, none of the branches applies and the screen
    // stays as it was.
    if (kind == kMitchell || kind == kAwOdd || kind == kAwScoreBr) {
        m_hasDescription = false;
        cmdViewDescription->setEnabled(false);
    }
    if (kind == kMitchell)
        ShowMitchellMovement();
    else if (kind == kAwOdd)
        ShowAwOddMovement();
    else if (kind == kAwScoreBr)
        ShowAwScoreBrMovement();
}

void frmMovement::ShowMitchellMovement()
{
    // The reset comes first because it empties the very boxes that the event's values then fill.
    // An event with no tables stored yet keeps the blank form.
    ResetMitchellControls();
    const EventRecord event = GetEvent(m_eventKey);
    if (event.No_of_tables > 0)
        ShowPairsEventMovement(event);
}

void frmMovement::ResetMitchellControls()
{
    fraSkipShare->show();
    cboWinners->show();
    lblWinners->show();
    cboWinners->setCurrentIndex(0);
    cboWinners->setEnabled(true);
    fraMissRoverDir->show();
    lblArrowSwitch->hide();
    txtArrowSwitch->hide();
    chkDblHow2Div->hide();
    cmdRover->hide();
    SetUnlocked(true);
    ClearMovementSizeBoxes();
    txtArrowSwitch->clear();
    udMissRover->setValue(0);
    ResetRoverControls();
    for (QSpinBox* box : {udFirstEW, udFirstNS, udFirstSetTbl, udSkipRelay})
        box->setValue(1);
    chkBdsDealtAtTable->setChecked(false);
    chkDblHow2Div->setChecked(false);
    // Comes last because it reads the tables box and the skip option, which have to be in their
    // reset state by then.
    SetSkipRelayControls();
}

void frmMovement::ShowPairsEventMovement(const EventRecord& e)
{
    // The table count goes in before SetSkipRelayControls is called below, since that method reads
    // it from this box to decide what to show and which ranges to set.
    txtNoOfTables->setText(QString::number(e.No_of_tables));
    lblNoOfBoardsV->setText(QString::number(e.No_of_boards));
    txtNoOfRounds->setText(QString::number(e.No_of_rounds));
    txtBoardsPerRound->setText(QString::number(e.Boards_per_round));
    txtArrowSwitch->setText(e.Arrow_switch);
    (e.Miss_or_rover ? optMissingPair : optRover)->setChecked(true);
    udMissRover->setValue(e.Miss_rover_no);
    cmdRover->setVisible(e.Miss_rover_no > 0 && !IsMissingPairChosen());
    (e.Miss_rover_dir == kEastWest ? optMissRoverEW : optMissRoverNS)->setChecked(true);
    (e.Skip_ShareRelay == kSkip ? optSkip : optShare)->setChecked(true);
    // Must run after the table count and the skip option are set, but before the stored numbers go
    // in. It resets the ranges and puts udSkipRelay at half the tables, so with 8 tables the box
    // holds 4 until the event's own value replaces it below. Called any later, it would overwrite
    // that value.
    SetSkipRelayControls();
    udFirstEW->setValue(e.First_EW);
    udFirstNS->setValue(e.First_NS);
    udFirstSetTbl->setValue(e.First_set_table);
    udSkipRelay->setValue(e.Skip_relay_table);
    chkBdsDealtAtTable->setChecked(e.Boards_dealt_at_table != 0);
    // One winner and two winners need different controls: arrow-switched rounds belong to the
    // first, the direction of the missing pair or rover to the second, so one group is shown and
    // the other hidden.
    const bool one = e.Winners == kOneWinner;
    cboWinners->setCurrentIndex(one ? 1 : 0);
    lblArrowSwitch->setVisible(one);
    txtArrowSwitch->setVisible(one);
    fraMissRoverDir->setVisible(!one);
}

void frmMovement::ShowPairsLibraryMovement(const MovementInfo& row)
{
    txtNoOfTables->setText(QString::number(row.No_of_tables));
    // The total is sets times boards per set, so a movement with 13 sets of 2 boards shows 26.
    lblNoOfBoardsV->setText(QString::number(row.No_of_sets * row.Boards_per_set));
    txtBoardsPerRound->setText(QString::number(row.Boards_per_set));
    txtNoOfRounds->setText(QString::number(row.No_of_rounds));
    const bool dbl = IsDoubleHowell(cboMovements->currentText());
    chkDblHow2Div->setVisible(dbl);
    chkDblHow2Div->setChecked(dbl);
    cmdRover->hide();
    cboWinners->show();
    lblWinners->show();
    // The table count belongs to the library movement and is closed to typing, while the boards
    // per round may still be changed for this event.
    txtNoOfTables->setEnabled(false);
    txtBoardsPerRound->setEnabled(true);
    const bool one = row.Winners == kOneWinner;
    cboWinners->setCurrentIndex(one ? 1 : 0);
    fraMissRoverDir->setVisible(!one);
    lblArrowSwitch->hide();
    txtArrowSwitch->hide();
    cboWinners->setEnabled(false);
    SetSkipRelayControls();
    const EventRecord e = GetEvent(m_eventKey);
    // Once the event has a defined movement, its own rounds, boards and missing pair settings
    // replace the library figures just shown. This block must therefore stay below the lines that
    // fill in the record.
    if (e.Movement_defined) {
        txtNoOfRounds->setText(QString::number(e.No_of_rounds));
        txtBoardsPerRound->setText(QString::number(e.Boards_per_round));
        lblNoOfBoardsV->setText(QString::number(e.No_of_boards));
        (e.Miss_rover_dir == kEastWest ? optMissRoverEW : optMissRoverNS)->setChecked(true);
        udMissRover->setValue(e.Miss_rover_no);
        (e.Miss_or_rover ? optMissingPair : optRover)->setChecked(true);
        chkDblHow2Div->setChecked(e.DblHow_2Div != 0);
        chkBdsDealtAtTable->setChecked(e.Boards_dealt_at_table != 0);
    }
    // Left to the end because the number and the choice between missing pair and rover may both
    // have just been changed from the event.
    cmdRover->setVisible(udMissRover->value() > 0 && !IsMissingPairChosen());
}

void frmMovement::ShowAwOddMovement()
{
    fraUpDown->show();
    fraAwScBrDetails->hide();
    ClearMovementSizeBoxes();
    SetUnlocked(true);
    fraUpDown->setEnabled(true);
    const EventRecord e = GetEvent(m_eventKey);
    // Stored values are shown only if the event has a table count; otherwise the boxes stay
    // cleared for a fresh entry.
    if (e.No_of_tables > 0)
        ShowTeamsEventMovement(e);
}

void frmMovement::ShowAwScoreBrMovement()
{
    fraUpDown->show();
    fraAwScBrDetails->show();
    ClearMovementSizeBoxes();
    SetUnlocked(true);
    fraUpDown->setEnabled(true);
    fraAwScBrDetails->setEnabled(true);
    const EventRecord e = GetEvent(m_eventKey);
    if (e.No_of_tables > 0) {
        ShowTeamsEventMovement(e);
        // Follows ShowTeamsEventMovement because the initial board move depends on
        // chkBdsDealtAtTable, which that method has just set from the event.
        ShowAwScoreBrDetails(QString::number(e.Init_EW_move), e.No_of_rounds, e.Aw_down);
    }
}

void frmMovement::ShowTeamsEventMovement(const EventRecord& e)
{
    txtNoOfTables->setText(QString::number(e.No_of_tables));
    lblNoOfBoardsV->setText(QString::number(e.No_of_boards));
    txtNoOfRounds->setText(QString::number(e.No_of_rounds));
    txtBoardsPerRound->setText(QString::number(e.Boards_per_round));
    (e.Aw_down ? optDown : optUp)->setChecked(true);
    chkBdsDealtAtTable->setChecked(e.Boards_dealt_at_table != 0);
}

void frmMovement::ShowTeamsLibraryMovement(const MovementInfo& row)
{
    fraUpDown->hide();
    fraAwScBrDetails->hide();
    txtNoOfTables->setText(QString::number(row.No_of_tables));
    lblNoOfBoardsV->setText(QString::number(row.No_of_sets * row.Boards_per_set));
    txtBoardsPerRound->setText(QString::number(row.Boards_per_set));
    txtNoOfRounds->setText(QString::number(row.No_of_rounds));
    // Rounds and tables are both fixed by the teams library movement, leaving boards per round as
    // the one size that can be typed.
    txtNoOfRounds->setEnabled(false);
    txtNoOfTables->setEnabled(false);
    txtBoardsPerRound->setEnabled(true);
    chkBdsDealtAtTable->setEnabled(false);
    const EventRecord e = GetEvent(m_eventKey);
    // A defined event's own figures win over the library's, so they are written after them.
    if (e.Movement_defined) {
        txtNoOfRounds->setText(QString::number(e.No_of_rounds));
        txtBoardsPerRound->setText(QString::number(e.Boards_per_round));
        lblNoOfBoardsV->setText(QString::number(e.No_of_boards));
    }
}

void frmMovement::HidePairsOnlyControls()
{
    for (QWidget* w : std::initializer_list<QWidget*>{fraSkipShare, udSkipRelay, lblSkipShare, cboWinners,
                                                      lblWinners, txtArrowSwitch, lblArrowSwitch, fraMissRover,
                                                      chkDblHow2Div})
        w->hide();
    // LockTeamsMovementControls does not touch this button, unlike its pairs counterpart, so it is
    // switched off here.
    cmdTravellers->setEnabled(false);
}

void frmMovement::ClearMovementSizeBoxes()
{
    txtNoOfTables->clear();
    txtNoOfRounds->clear();
    txtBoardsPerRound->clear();
    lblNoOfBoardsV->clear();
}

void frmMovement::InitPairNoUpDowns()
{
    // Opens the boxes to their full limits before loading. SetSkipRelayControls narrows two of
    // them to the table count, and a value outside the current range would be clamped without
    // notice.
    udFirstNS->setRange(1, 150);
    udFirstEW->setRange(1, 150);
    udFirstSetTbl->setRange(0, 150);
    udSkipRelay->setRange(1, 150);
}

bool frmMovement::CheckNoOfTables(int& tables, bool rangeOnly, int parityMode)
{
    // The check works on a copy of the text that is not written back here; callers get the count
    // through tables and should use it only when the result is true.
    QString text = txtNoOfTables->text();
    return IsNoOfTablesValid(txtNoOfTables, text, tables, QStringLiteral("Tables"), true,
                             rangeOnly, parityMode);
}

void frmMovement::SetSkipRelayControls()
{
    // Asks with pairs true and league false whatever the event is, so the answer is meaningful for
    // the pairs list only.
    const QString kind = GetSelectedMovementType(cboMovements->currentIndex(), true, false);
    const auto showSkip = [this](bool show) {
        for (QWidget* w : std::initializer_list<QWidget*>{fraSkipShare, udSkipRelay, lblSkipShare})
            w->setVisible(show);
    };
    // The skip and relay controls start hidden and come back only for an even number of tables, so
    // each early return below leaves them out of sight.
    showSkip(false);
    // A library movement has its path laid down already: a missing pair can still be entered, but
    // a rover and a different starting table cannot.
    if (kind == kPreDef) {
        fraMissRover->show();
        optRover->setEnabled(false);
        udFirstSetTbl->setEnabled(false);
        return;
    }
    fraMissRover->hide();
    optRover->setEnabled(true);
    udFirstSetTbl->setEnabled(true);
    int tables = 0;
    if (!CheckNoOfTables(tables, true, 0))
        return;
    udFirstSetTbl->setMaximum(tables);
    fraMissRover->show();
    // With an odd count, such as 7, there is no skip or relay to set up. The starting table begins
    // at 1, since 0 stands for the relay stand.
    if (tables % 2 == 1) {
        udFirstSetTbl->setMinimum(1);
        return;
    }
    showSkip(true);
    const bool skip = optSkip->isChecked();
    lblSkipShare->setText(skip ? QStringLiteral("Skip After Round No") : QStringLiteral("Relay After Table No"));
    // With 8 tables, a skip may range from 1 to 4 and a relay from 1 to 8, and both start at 4.
    // The range is set before the value so that a narrower one left from an earlier count cannot
    // clamp it.
    udSkipRelay->setRange(1, skip ? tables / 2 : tables);
    udSkipRelay->setValue(tables / 2);
    // For a skip the number stays at half the tables and is shown but not editable. With share and
    // relay the user may choose the table.
    udSkipRelay->setEnabled(!skip);
    // Starting at the relay stand, shown as "R", makes sense only when there is a relay, so 0 is
    // allowed for share and not for skip.
    udFirstSetTbl->setMinimum(skip ? 1 : 0);
}

void frmMovement::SetUnlocked(bool unlocked)
{
    // For a wireless event the button disappears while the movement is locked, so there is no way
    // to re-define from here. Other events keep it under a different caption.
    if (IsWirelessEvent(m_eventKey)) {
        cmdInsertMovement->setVisible(unlocked);
    } else {
        cmdInsertMovement->setText(unlocked ? QStringLiteral("Save") : QStringLiteral("Re-define"));
    }
    cmdInsertMovement->setStyleSheet(unlocked ? kRed : kExitColour);
    for (QWidget* w : std::initializer_list<QWidget*>{cboMovements, txtNoOfTables, txtBoardsPerRound,
                                                      txtNoOfRounds, chkBdsDealtAtTable})
        w->setEnabled(unlocked);
}

void frmMovement::LockPairsMovementControls(bool locked)
{
    // SetUnlocked deals with the controls common to pairs and teams; the loop below adds those
    // that only pairs use.
    SetUnlocked(!locked);
    for (QWidget* w : std::initializer_list<QWidget*>{fraSkipShare, udSkipRelay, udFirstNS, udFirstEW,
                                                      udFirstSetTbl, cboWinners, txtArrowSwitch,
                                                      fraMissRover, fraMissRoverDir})
        w->setEnabled(!locked);
    // blank travellers are printed only for a defined movement
    cmdTravellers->setEnabled(locked && GetMovementPrintHooks().preTravelPrint);
    // A rover is in play when its number is at least 1 and Missing Pair is not chosen. Its window
    // has to be loaded before the grid in it can be locked or opened with the rest.
    if (udMissRover->value() >= 1 && !IsMissingPairChosen()) {
        LoadRoverWindow();
        m_rover->fgRover->setEnabled(!locked);
    }
    // Has to follow SetUnlocked and the loop, which have just enabled both of these boxes.
    if (!locked && SelectedKey() > 0) {
        // a library movement keeps its own size and winners
        txtNoOfTables->setEnabled(false);
        cboWinners->setEnabled(false);
    }
}

void frmMovement::LockTeamsMovementControls(const QString& kind, bool locked)
{
    SetUnlocked(!locked);
    // The two American Whist kinds have direction and break settings of their own to lock. They
    // come with key 0, so the library branch below is for the other teams movements.
    if (kind == kAwOdd || kind == kAwScoreBr) {
        fraUpDown->setEnabled(!locked);
        fraAwScBrDetails->setEnabled(!locked);
    } else if (SelectedKey() > 0) {
        // These stay closed whether or not the event is locked, undoing what SetUnlocked may have
        // just enabled.
        txtNoOfTables->setEnabled(false);
        txtNoOfRounds->setEnabled(false);
        chkBdsDealtAtTable->setEnabled(false);
    }
}

void frmMovement::ResetRoverControls()
{
    // Number 0 with Missing Pair chosen is the state without a rover, the one in which the other
    // methods also keep cmdRover hidden.
    cmdRover->hide();
    delete m_rover;
    udMissRover->setValue(0);
    optMissingPair->setChecked(true);
}

// Fills the break details from the initial E/W move and returns the text it worked with, so the
// caller can see a proposed or rejected value. Text that is no whole number is returned before any
// label changes.
QString frmMovement::ShowAwScoreBrDetails(const QString& initEWMove, int rounds, bool down)
{
    QString text = initEWMove.trimmed();
    if (text.isEmpty()) {
        // A blank move gets a proposal: half the rounds, less 1 if that half is odd. 8 rounds give
        // 4, and 6 rounds give 3 - 1 = 2. An odd number of rounds leaves a fraction, 3.5 for 7,
        // which the next test turns away.
        const double half = rounds / 2.0;
        text = QString::number(half - (qRound(half) % 2));
    }
    if (!IsNonNegativeInteger(text))
        return text;
    const int ew = text.toInt();
    // The E/W moves and the first board move all go the same way, and the boards reverse after the
    // break. Changing down flips all four labels together.
    lblEWUpDown->setText(down ? QStringLiteral("Up") : QStringLiteral("Down"));
    lblBdUpDown->setText(down ? QStringLiteral("Up") : QStringLiteral("Down"));
    lblBdsAftBrk->setText(down ? QStringLiteral("Down") : QStringLiteral("Up"));
    lblEWAUpDown->setText(down ? QStringLiteral("Up") : QStringLiteral("Down"));
    txtInitEWMove->setText(QString::number(ew));
    // The break falls after an even number of rounds, so an odd move is raised by one: 3 gives 4
    // rounds before the break.
    const int before = ew % 2 == 0 ? ew : ew + 1;
    lblRndsBefBrkV->setText(QString::number(before));
    // Half the rounds before the break when the box is ticked, otherwise 0; with 4 rounds before
    // the break a ticked box shows 2.
    lblInitBdMoveV->setText(chkBdsDealtAtTable->isChecked() ? QString::number(before / 2) : QStringLiteral("0"));
    lblRndsAftBrkV->setText(QString::number(rounds - before));
    // Uses the move as entered, not the evened figure: with 8 rounds, a move of 4 gives 8 - 4 - 1
    // = 3, while a move of 3 gives 4, though both have 4 rounds before the break.
    lblEWMoveAftBrkV->setText(QString::number(rounds - ew - 1));
    lblBdsAftBrkV->setText(QStringLiteral("1"));
    return text;
}

// Returns 0 when the table count fails its check, so a caller must not take 0 for a real limit. A
// library movement is limited by its own stored rounds, a built-in one by a rule for its kind and
// table count.
int frmMovement::GetMaxRounds(qint64 movementKey, bool pairs, int listIndex)
{
    int tables = 0;
    // listIndex does double duty: here it is the parity mode for the table check, further down it
    // selects the kind of movement.
    if (!CheckNoOfTables(tables, pairs, listIndex))
        return 0;
    if (movementKey != 0)
        return GetMovementValue(movementKey, QStringLiteral("No_of_rounds")).toInt();
    return MaxRoundsForKind(GetSelectedMovementType(listIndex, pairs, IsLeagueEvent(m_eventKey)),
                            tables, pairs && optSkip->isChecked());
}

// Gathers the screen into one request without changing any control. Blank or bad numbers turn into
// 0 without complaint, so the boxes should be checked beforehand. firstRoundFlag is taken from the
// caller and not read from the tick box.
MovementRequest frmMovement::RequestFromScreen(const QString& kind, qint64 key, bool firstRoundFlag) const
{
    MovementRequest r;
    r.eventKey = m_eventKey;
    r.kind = kind;
    r.movementKey = key;
    r.tables = txtNoOfTables->text().trimmed().toInt();
    r.rounds = txtNoOfRounds->text().trimmed().toInt();
    r.boardsPerRound = txtBoardsPerRound->text().trimmed().toInt();
    r.boards = lblNoOfBoardsV->text().trimmed().toInt();
    r.firstRoundFlag = firstRoundFlag;
    if (m_pairs) {
        // The direction is filled in only when a number is set; with 0 it stays an empty string,
        // so no side is reported for a pair that does not exist.
        r.missRover = MissRoverSetting{IsMissingPairChosen(), udMissRover->value(),
                                       udMissRover->value() > 0
                                           ? (optMissRoverNS->isChecked() ? kNorthSouth : kEastWest)
                                           : QString()};
        r.firstSetTable = udFirstSetTbl->value();
        r.skipRelay = udSkipRelay->value();
        r.firstNS = udFirstNS->value();
        r.firstEW = udFirstEW->value();
        r.skipOrShare = GetSkipOrShare(optSkip->isChecked());
        // The combo box was filled from the same winner constants used for comparison elsewhere,
        // so its text can be passed on as it stands.
        r.winners = cboWinners->currentText();
        r.arrowSwitch = txtArrowSwitch->text();
    } else {
        // The pairs-only controls are hidden for teams but still hold their starting values, so
        // fixed neutral values go into the request instead of whatever those boxes contain.
        r.firstSetTable = 0;
        r.skipRelay = 0;
        r.firstNS = 0;
        r.firstEW = 0;
        r.skipOrShare = kSkip;
        r.winners = kTwoWinners;
        r.missRover = MissRoverSetting{false, 0, kNorthSouth};
        // The initial E/W move and the direction are read for teams alone; a pairs request keeps
        // the defaults of MovementRequest for both.
        r.initEWMove = txtInitEWMove->text().trimmed().toInt();
        r.down = optDown->isChecked();
    }
    return r;
}
