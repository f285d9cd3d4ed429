/*
 * Runs the editor window for one library movement, with gEditMovementKey deciding the mode: zero
 * means a new movement, any other value a stored one. A stored movement is read into the boxes and
 * its matrix into gMovementArray. Its name and boards per set are then written back one by one as
 * their boxes lose focus. A new movement stays on screen until InsertMovDef stores header and
 * matrix in one transaction and turns the window into an editor of the stored record. m_supplied
 * holds back changes to the name and description, and m_libraryChanged tells the exit to reload
 * the library list.
 */
#include "movements/frmMoveDef.h"

#include "core/Database.h"
#include "core/Help.h"
#include "core/TextHelpers.h"
#include "movements/LibraryState.h"
#include "movements/MovementLibrary.h"
#include "movements/MovementParams.h"
#include "movements/MovementPrintHooks.h"
#include "movements/frmMatrix.h"
#include "movements/frmMovDescr.h"
#include "movements/frmPredMove.h"
#include "movements/frmViewMov.h"
#include "platform/Ui.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QColor kWindowColour(191, 223, 255);
const QString kRedButton = QStringLiteral("background-color: rgb(255, 0, 0);");
const QString kRedLabel = QStringLiteral("color: red");

// Blank or non-numeric text gives 0, since toInt reports failure that way, so the boxes should
// have passed their checks before this is relied on.
int BoxNumber(const QLineEdit* box) { return box->text().trimmed().toInt(); }
}  // namespace

frmMoveDef::frmMoveDef(QWidget* parentForm, frmPredMove* library)
    : WorkForm(parentForm), m_library(library)
{
    setObjectName(QStringLiteral("frmMoveDef"));
    setWindowTitle(QStringLiteral("Movement Editor"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kWindowColour);
    setPalette(palette);

    // The event filter brings each box's loss of focus to eventFilter, which starts the check or
    // save for that box. A box made without this helper would not save itself.
    auto box = [this](const char* name) {
        auto* b = new QLineEdit;
        b->setObjectName(QLatin1String(name));
        b->installEventFilter(this);
        return b;
    };
    txtDescription = box("txtDescription");
    txtDescription->setMaxLength(50);
    txtDescription->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    txtNoOfTables = box("txtNoOfTables");
    txtNoOfRounds = box("txtNoOfRounds");
    txtNoOfSets = box("txtNoOfSets");
    txtBdsPerSet = box("txtBdsPerSet");
    cboWinners = new QComboBox;
    cboWinners->setObjectName(QStringLiteral("cboWinners"));
    cboWinners->setEditable(true);
    cboWinners->addItems({QStringLiteral("Two"), QStringLiteral("One")});
    cboWinners->setCurrentIndex(1);
    auto button = [](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromLatin1(caption));
        b->setObjectName(QLatin1String(name));
        return b;
    };
    cmdFullDescr = button("cmdFullDescr", "View Description");
    cmdTableCards = button("cmdTableCards", "Table Cards");
    cmdTravellers = button("cmdTravellers", "Travellers");
    cmdMatrix = button("cmdMatrix", "Matrix");
    cmdExit = button("cmdExit", "Exit");
    cmdExit->setToolTip(QStringLiteral("Save and exit to previous screen"));
    picHelp = button("picHelp", "?");
    cmdTableCards->setEnabled(false);
    cmdTravellers->setEnabled(false);

    lblTables = new QLabel(QStringLiteral("Number of Tables"));
    lblRounds = new QLabel(QStringLiteral("Number  of Rounds"));
    lblSets = new QLabel(QStringLiteral("Number of Sets"));
    lblWinners = new QLabel(QStringLiteral("Winners"));
    auto* header = new QGridLayout;
    header->addWidget(new QLabel(QStringLiteral("Movement Name")), 0, 0);
    header->addWidget(txtDescription, 0, 1, 1, 3);
    header->addWidget(lblTables, 1, 0);
    header->addWidget(txtNoOfTables, 1, 1);
    header->addWidget(lblRounds, 2, 0);
    header->addWidget(txtNoOfRounds, 2, 1);
    header->addWidget(lblSets, 3, 0);
    header->addWidget(txtNoOfSets, 3, 1);
    header->addWidget(new QLabel(QStringLiteral("Boards Per Set")), 4, 0);
    header->addWidget(txtBdsPerSet, 4, 1);
    header->addWidget(lblWinners, 5, 0);
    header->addWidget(cboWinners, 5, 1);
    header->setColumnStretch(3, 1);
    auto* print = new QHBoxLayout;
    print->addWidget(new QLabel(QStringLiteral("Print")));
    print->addWidget(cmdTableCards);
    print->addWidget(cmdTravellers);
    print->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdMatrix);
    buttons->addWidget(cmdFullDescr);
    buttons->addStretch();
    buttons->addWidget(picHelp);
    buttons->addWidget(cmdExit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addStretch();
    layout->addLayout(print);
    layout->addLayout(buttons);
    resize(kWorkFormSize);

    // Without a library window to ask, the movement is taken to be for pairs. The answer is fixed
    // here and later decides the Move_qual that InsertMovDef stores.
    m_pairs = !m_library || m_library->PairsChosen();
    if (!m_pairs) {
        lblWinners->hide();
        cboWinners->hide();
        lblTables->setText(QStringLiteral("Number of Teams"));
    }
    if (gEditMovementKey != 0) {
        const MovementInfo m = GetMovementRecord(gEditMovementKey);
        m_supplied = m.Supplied;
        txtDescription->setText(m.Description);
        txtNoOfTables->setText(QString::number(m.No_of_tables));
        txtNoOfRounds->setText(QString::number(m.No_of_rounds));
        txtNoOfSets->setText(QString::number(m.No_of_sets));
        txtBdsPerSet->setText(QString::number(m.Boards_per_set));
        // The index follows the order of addItems above, Two at 0 and One at 1. Any stored text
        // other than exactly "One" shows as Two.
        cboWinners->setCurrentIndex(m.Winners == QLatin1String("One") ? 1 : 0);
        // PrintTableCards passes this global array on, so it has to match the movement in the
        // boxes. InsertMovDef refreshes it for a new one.
        gMovementArray = GetMoveMatrix(gEditMovementKey);
        DisableControls();
        // A supplied movement without text has nothing to view. One of the club's own keeps the
        // button, because the description window is also where its text gets written.
        if (m.Supplied && m.Full_descr.trimmed().isEmpty()) {
            cmdFullDescr->setEnabled(false);
        }
    } else {
        cmdMatrix->setText(QStringLiteral("Define Matrix"));
        cmdMatrix->setStyleSheet(kRedButton);
    }

    // textEdited reports typing but not setText, so filling the boxes from the record does not
    // count as an edit. A new movement needs no flag here because InsertMovDef reads the name
    // straight from the box.
    connect(txtDescription, &QLineEdit::textEdited, this, [this] {
        if (gEditMovementKey != 0 && !m_supplied) {
            m_edited = true;
            m_libraryChanged = true;
        }
    });
    connect(txtBdsPerSet, &QLineEdit::textEdited, this, [this] { m_edited = true; });
    connect(cmdMatrix, &QPushButton::clicked, this, [this] { cmdMatrix_Click(); });
    connect(cmdFullDescr, &QPushButton::clicked, this, [this] { ViewDescription(); });
    connect(cmdTableCards, &QPushButton::clicked, this, [this] { PrintTableCards(); });
    connect(cmdTravellers, &QPushButton::clicked, this, [this] { PrintTravellers(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    connect(picHelp, &QPushButton::clicked, this, [this] { ShowWindowHelp(this); });
}

// A new movement is never read-only, since no stored record stands behind it yet.
bool frmMoveDef::IsReadOnly() const { return gEditMovementKey != 0 && m_supplied; }

bool frmMoveDef::eventFilter(QObject* watched, QEvent* event)
{
    // Qt has already moved the focus when FocusOut arrives, so focusWidget names the control being
    // entered, not the one being left. The event still goes on to the base class, which the box
    // needs for its own focus handling.
    if (event->type() == QEvent::FocusOut) {
        auto* box = qobject_cast<QLineEdit*>(watched);
        // leaving a box for Exit runs no check
        if (box && QApplication::focusWidget() != cmdExit) {
            BoxLeft(box);
        }
    }
    return WorkForm::eventFilter(watched, event);
}

// Sends the box just left to its own check or save. The size boxes count only while enabled, so
// once DisableControls has run they fall through to the last branch and nothing happens. The
// tables and rounds checks can change text through the reference, which is why it is put back in
// the box at the end; the other branches handle their own box and return early.
void frmMoveDef::BoxLeft(QLineEdit* box)
{
    QString text = box->text();
    int value = 0;
    if (box == txtNoOfTables && box->isEnabled()) {
        IsNoOfTablesValid(box, text, value, QStringLiteral("Tables"), false, true, 0);
    } else if (box == txtNoOfRounds && box->isEnabled()) {
        IsNoOfRoundsValid(box, text, 26, value, false, true, 0);
    } else if (box == txtNoOfSets && box->isEnabled()) {
        IsNoOfSetsValid(value);
        return;
    } else if (box == txtDescription) {
        SaveName();
        return;
    } else if (box == txtBdsPerSet) {
        SaveBoardsPerSet();
        return;
    } else {
        return;
    }
    box->setText(text);
}

void frmMoveDef::SaveName()
{
    // The flag is taken and cleared in one go, so passing through the box again without typing
    // causes no second write. A new movement has no record to update, and a supplied one keeps its
    // name.
    const bool edited = m_edited;
    m_edited = false;
    if (!edited || gEditMovementKey == 0 || m_supplied) {
        return;
    }
    if (IsMoveNameValid()) {
        UpdateMovement({{QStringLiteral("Description"), txtDescription->text()}}, gEditMovementKey);
    }
}

void frmMoveDef::SaveBoardsPerSet()
{
    const bool edited = m_edited;
    m_edited = false;
    // Unlike SaveName there is no test of m_supplied, so the boards per set of a supplied movement
    // can be changed too.
    if (!edited || gEditMovementKey == 0) {
        return;
    }
    QString text = txtBdsPerSet->text();
    int count = 0;
    if (IsBoardsPerRoundValid(txtBdsPerSet, text, count, QStringLiteral("Set"), false)) {
        txtBdsPerSet->setText(text);
        UpdateMovement({{QStringLiteral("Boards_per_set"), count}}, gEditMovementKey);
    }
}

bool frmMoveDef::IsMoveNameValid()
{
    // The trimmed name goes back into the box before the tests, so what SaveName stores is the
    // text that was checked. An empty name returns the focus without a message, an invalid one
    // after a message.
    const QString name = txtDescription->text().trimmed();
    txtDescription->setText(name);
    if (name.isEmpty()) {
        txtDescription->setFocus();
        return false;
    }
    if (!IsValidText(name)) {
        MsgBox(QStringLiteral("This string '") + name + QStringLiteral("' is invalid."));
        txtDescription->setFocus();
        return false;
    }
    return true;
}

bool frmMoveDef::IsNoOfSetsValid(int& sets)
{
    const QString text = txtNoOfSets->text().trimmed();
    txtNoOfSets->setText(text);
    // Text that is no whole number, or longer than five characters, fails without a message and
    // leaves sets untouched. The length limit also keeps toInt within the range of an int.
    if (!IsNonNegativeInteger(text) || text.size() > 5) {
        return false;
    }
    const int value = text.toInt();
    if (value < 2 || value > 26) {
        // the message names the bounds the check applies
        MsgBox(QStringLiteral("Number of Sets must be between 2 and 26"), MsgStyle::Exclamation);
        txtNoOfSets->setFocus();
        return false;
    }
    sets = value;
    return true;
}

// The checks stop at the first failure, so the user deals with one box at a time. Each text is
// written back before its result is looked at, so a corrected form shows even when the check
// fails. value is scratch space here; callers learn just whether the sizes pass.
bool frmMoveDef::IsMoveDefDataValid()
{
    int value = 0;
    QString text = txtNoOfTables->text();
    const bool tables = IsNoOfTablesValid(txtNoOfTables, text, value, QStringLiteral("Tables"), false, true, 0);
    txtNoOfTables->setText(text);
    if (!tables) {
        return false;
    }
    text = txtNoOfRounds->text();
    const bool rounds = IsNoOfRoundsValid(txtNoOfRounds, text, 26, value, false, true, 0);
    txtNoOfRounds->setText(text);
    if (!rounds || !IsNoOfSetsValid(value)) {
        return false;
    }
    text = txtBdsPerSet->text();
    const bool boards = IsBoardsPerRoundValid(txtBdsPerSet, text, value, QStringLiteral("Set"), false);
    txtBdsPerSet->setText(text);
    return boards;
}

void frmMoveDef::cmdMatrix_Click()
{
    // The matrix editor does not open until tables, rounds, sets and boards per set have all
    // passed.
    if (!IsMoveDefDataValid()) {
        return;
    }
    frmMatrix matrix(this);
    matrix.LoadMatrixGrid();
    RunModal(matrix);
    QApplication::processEvents();
}

bool frmMoveDef::InsertMovDef(const MovementArray& matrix, const QString& skipRound)
{
    // Tested before the transaction opens, so a bad skip round costs no database work and leaves
    // the window in its new-movement state.
    const QString skip = skipRound.trimmed();
    if (!IsNonNegativeInteger(skip)) {
        MsgBox(QStringLiteral("Skip Round must be a whole number. The movement has not been saved."),
               MsgStyle::Exclamation);
        return false;
    }
    DbTransaction transaction(MoveDb);
    // Full_descr starts as a single space, which the trimmed tests elsewhere count as no
    // description. Supplied is 0, marking the movement as the club's own and so open to later
    // edits.
    const auto key = DbMovInsert(QStringLiteral("tblMovement"),
                                 {{QStringLiteral("Description"), txtDescription->text().trimmed()},
                                  {QStringLiteral("Winners"), cboWinners->currentText()},
                                  {QStringLiteral("Move_qual"), m_pairs ? QStringLiteral("Pairs") : QStringLiteral("Teams")},
                                  {QStringLiteral("No_of_tables"), BoxNumber(txtNoOfTables)},
                                  {QStringLiteral("No_of_rounds"), BoxNumber(txtNoOfRounds)},
                                  {QStringLiteral("No_of_sets"), BoxNumber(txtNoOfSets)},
                                  {QStringLiteral("Boards_per_set"), BoxNumber(txtBdsPerSet)},
                                  {QStringLiteral("Skip_round"), skip.toInt()},
                                  {QStringLiteral("Supplied"), 0},
                                  {QStringLiteral("Full_descr"), QStringLiteral(" ")}});
    // The order matters: the matrix rows need the new header's key, and commit is reached only
    // when the rows are in. A failure at any step returns before the window or the globals change.
    if (!key || !SaveMatrixRows(*key, matrix) || !transaction.commit()) {
        MsgBox(QStringLiteral("The movement could not be saved."), MsgStyle::Exclamation);
        return false;
    }
    // From here the window edits a stored movement: SaveName and SaveBoardsPerSet write to this
    // key and the print methods accept it. Setting it before the commit could leave it pointing at
    // a record that does not exist.
    gEditMovementKey = *key;
    gMovementArray = matrix;
    txtDescription->setText(txtDescription->text().trimmed());
    m_libraryChanged = true;
    cmdMatrix->setText(QStringLiteral("Matrix"));
    cmdMatrix->setStyleSheet(QString());
    DisableControls();
    return true;
}

// Fixes the sizes and winners once a matrix is stored for them, while the name and boards per set
// stay open. Printing becomes possible at the same moment, but each button also needs its hook to
// be set.
void frmMoveDef::DisableControls()
{
    for (QWidget* w : {static_cast<QWidget*>(txtNoOfTables), static_cast<QWidget*>(txtNoOfRounds),
                       static_cast<QWidget*>(txtNoOfSets), static_cast<QWidget*>(cboWinners)}) {
        w->setEnabled(false);
    }
    for (QLabel* l : {lblTables, lblRounds, lblSets, lblWinners}) {
        l->setStyleSheet(kRedLabel);
    }
    const MovementPrintHooks& hooks = GetMovementPrintHooks();
    cmdTableCards->setEnabled(bool(hooks.printTableCards));
    cmdTravellers->setEnabled(bool(hooks.preTravelPrint));
}

void frmMoveDef::ViewDescription()
{
    frmMovDescr window(this);
    // A new movement has no key to read a description by, so the window then opens as constructed.
    // For a stored one, saving depends on m_supplied.
    if (gEditMovementKey != 0) {
        window.SetDescription(GetMovementValue(gEditMovementKey, QStringLiteral("Full_descr")));
        window.cmdSave->setEnabled(!m_supplied);
    }
    RunModal(window);
}

void frmMoveDef::PrintTableCards()
{
    const auto& print = GetMovementPrintHooks().printTableCards;
    if (gEditMovementKey == 0 || !print) {
        return;
    }
    TableCardsRequest request;
    request.fullDescription = GetMovementValue(gEditMovementKey, QStringLiteral("Full_descr"));
    request.title = txtDescription->text().trimmed();
    request.boardsPerRound = BoxNumber(txtBdsPerSet);
    // The total is sets times boards per set, so 13 sets of 2 boards give 26. Both come from the
    // boxes, so boards per set is the number on screen.
    request.boards = BoxNumber(txtNoOfSets) * BoxNumber(txtBdsPerSet);
    request.winners = cboWinners->currentText();
    request.pairs = m_pairs;
    request.skipRound = GetMovementSkipRound(gEditMovementKey);
    request.movement = gMovementArray;
    print(request, this);
}

void frmMoveDef::PrintTravellers()
{
    const MovementPrintHooks& hooks = GetMovementPrintHooks();
    if (gEditMovementKey == 0 || !hooks.preTravelPrint) {
        return;
    }
    // hasPrinter is optional: when that hook is not set, the check is skipped and the question is
    // asked straight away.
    if (hooks.hasPrinter && !hooks.hasPrinter()) {
        MsgBox(QStringLiteral("There are no printers installed on this system"));
        return;
    }
    // The second button, No, is the default, so pressing Enter by habit prints nothing.
    if (MsgBox(QStringLiteral("Do you wish to print blank travellers for this movement?"),
               MsgStyle::YesNo | MsgStyle::Question | MsgStyle::DefaultButton2) == MsgResult::Yes) {
        hooks.preTravelPrint(BoxNumber(txtNoOfSets) * BoxNumber(txtBdsPerSet), this);
    }
}

void frmMoveDef::cmdExit_Click()
{
    // The key is shared by the whole program and zero stands for no stored movement, so it is
    // cleared before control goes back. The library list is reloaded only after a typed name
    // change or an insert, and only if a library window was given.
    gEditMovementKey = 0;
    if (m_libraryChanged && m_library) {
        m_library->LoadPredMove();
    }
    ExitForm();
}
