/*
 * Edits a movement as a grid with one row per round and three columns per table, for NS pair,
 * board set and EW pair. The constructor takes the sizes from the definition window, and
 * LoadMatrixGrid must run afterwards to shape and fill the grid. Typed text passes through
 * StoreCell, while EditorKey stores a cell, moves on and may propose the next value. dbChanged
 * records unsaved cells and decides whether SaveMatrix checks and writes anything; dbExit tells
 * closeEvent that the Exit path has already done the saving. The skip round is kept apart and
 * saved by its own method.
 */
#include "movements/frmMatrix.h"

#include "core/Database.h"
#include "core/Help.h"
#include "core/TextHelpers.h"
#include "core/WindowChain.h"
#include "movements/LibraryState.h"
#include "movements/MovementLibrary.h"
#include "movements/frmMoveDef.h"
#include "movements/frmViewMov.h"
#include "platform/Grid.h"
#include "platform/Messages.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
const QColor kNsColour(255, 191, 191);
const QColor kSetColour(254, 254, 159);
const QColor kEwColour(191, 223, 255);

QString LastTwo(const QString& text) { return (QStringLiteral("  ") + text).right(2); }
}  // namespace

// The sizes are read once from the editor's text boxes, and a text that is no number counts as 0.
// The editor window is kept by pointer and asked again later, so it has to outlive this one.
frmMatrix::frmMatrix(frmMoveDef* editor) : QDialog(editor), m_editor(editor)
{
    setObjectName(QStringLiteral("frmMatrix"));
    setStyleSheet(QStringLiteral("QDialog { background-color: rgb(219, 255, 219); }"));
    m_tables = editor->txtNoOfTables->text().trimmed().toInt();
    m_rounds = editor->txtNoOfRounds->text().trimmed().toInt();
    m_sets = editor->txtNoOfSets->text().trimmed().toInt();
    // Boards are sets times boards per set: 7 sets of 4 give 28 in the title.
    const int boards = m_sets * editor->txtBdsPerSet->text().trimmed().toInt();
    setWindowTitle(QStringLiteral("Movement Matrix - ") + LastTwo(QString::number(m_tables)) +
                   QStringLiteral(" Tables ") + LastTwo(QString::number(m_rounds)) + QStringLiteral(" Rounds ") +
                   LastTwo(QString::number(boards)) + QStringLiteral(" Boards  ") + editor->txtDescription->text());

    fgMatrix = new Grid;
    fgMatrix->setObjectName(QStringLiteral("fgMatrix"));
    txtSkipRound = new QLineEdit;
    txtSkipRound->setObjectName(QStringLiteral("txtSkipRound"));
    // The filter lets eventFilter see the focus leave this box, which is when a changed skip round
    // is stored.
    txtSkipRound->installEventFilter(this);
    txtMaxPairNo = new QLineEdit;
    txtMaxPairNo->setObjectName(QStringLiteral("txtMaxPairNo"));
    lblSkipRound = new QLabel(QStringLiteral("Skip Round"));
    lblPrint = new QLabel(QStringLiteral("For each Table complete the three columns as the table card. BS is Board Set"));
    lblPrint->setStyleSheet(QStringLiteral("color: blue"));
    lblPrint->setWordWrap(true);
    cmdClear = new QPushButton(QStringLiteral("Clear"));
    cmdClear->setObjectName(QStringLiteral("cmdClear"));
    cmdExit = new QPushButton(QStringLiteral("Exit"));
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setToolTip(QStringLiteral("Save and exit to previous screen"));
    picHelp = new QPushButton(QStringLiteral("?"));
    picHelp->setObjectName(QStringLiteral("picHelp"));

    auto* boxes = new QGridLayout;
    boxes->addWidget(lblSkipRound, 0, 0);
    boxes->addWidget(txtSkipRound, 0, 1);
    boxes->addWidget(new QLabel(QStringLiteral("Maximum Pair No")), 1, 0);
    boxes->addWidget(txtMaxPairNo, 1, 1);
    boxes->addWidget(lblPrint, 0, 2, 2, 1);
    boxes->setColumnStretch(2, 1);
    auto* side = new QVBoxLayout;
    side->addStretch();
    side->addWidget(picHelp);
    side->addWidget(cmdClear);
    side->addSpacing(24);
    side->addWidget(cmdExit);
    auto* body = new QHBoxLayout;
    body->addWidget(fgMatrix, 1);
    body->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(boxes);
    layout->addLayout(body, 1);
    resize(kWorkFormSize);
    CentreForm(this);

    if (!editor->IsPairs()) {
        lblSkipRound->hide();
        txtSkipRound->hide();
    }
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    connect(cmdClear, &QPushButton::clicked, this, [this] { cmdClear_Click(); });
    connect(picHelp, &QPushButton::clicked, this, [this] { ShowWindowHelp(this); });
    // textEdited fires for typing but not for setText, so filling the box in LoadMatrixGrid does
    // not count as an edit.
    connect(txtSkipRound, &QLineEdit::textEdited, this, [this] { m_skipEdited = true; });
    connect(fgMatrix, &Grid::cellEdited, this, [this](int, int) { dbChanged = true; });
    // The hook gets the text by reference, so StoreCell can replace what was typed before it
    // reaches the cell.
    fgMatrix->setCommitHook([this](int row, int col, QString& text) { StoreCell(row, col, text); });
    fgMatrix->setEditorKeyHook([this](QKeyEvent* event) { return EditorKey(event->key()); });
}

void frmMatrix::LoadMatrixGrid()
{
    m_readOnly = m_editor->IsReadOnly();
    fgMatrix->setFixedRows(1);
    fgMatrix->setFixedCols(1);
    fgMatrix->setRows(m_rounds + 1);
    fgMatrix->setCols(3 * m_tables + 1);
    fgMatrix->setTextMatrix(0, 0, QStringLiteral("Round"));
    fgMatrix->setColWidth(0, 600);
    for (int t = 1; t <= m_tables; ++t) {
        const QColor colours[] = {kNsColour, kSetColour, kEwColour};
        const char* const heads[] = {"NS", "BS", "EW"};
        for (int k = 0; k < 3; ++k) {
            // Table t owns columns 3t - 2 to 3t, after the round column 0: table 3 has NS in 7,
            // the board set in 8 and EW in 9.
            const int col = 3 * t - 2 + k;
            // the table number heads its NS column; a two-line heading keeps every column narrow
            fgMatrix->setTextMatrix(0, col, (k == 0 ? QStringLiteral("T%1").arg(t) : QString()) +
                                                QLatin1Char('\n') + QString::fromLatin1(heads[k]));
            fgMatrix->setColWidth(col, k == 1 ? 400 : 450);
            fgMatrix->setColAlignment(col, Qt::AlignCenter);
            for (int r = 1; r <= m_rounds; ++r) {
                fgMatrix->setRow(r);
                fgMatrix->setCol(col);
                fgMatrix->setCellBackColor(colours[k]);
            }
        }
    }
    for (int r = 1; r <= m_rounds; ++r) {
        fgMatrix->setTextMatrix(r, 0, QString::number(r));
    }
    // With one winner the pairs are numbered through both directions, so 7 tables give 14;
    // otherwise each direction has its own numbers and the limit is 7. An existing movement
    // replaces this default below with the figure from its own cells.
    const bool oneWinner = m_editor->cboWinners->currentText() == QLatin1String("One");
    txtMaxPairNo->setText(QString::number(oneWinner ? 2 * m_tables : m_tables));
    // A key of 0 or less means that no stored movement is being edited, so the cells stay as they
    // are and the skip round starts at 0.
    if (gEditMovementKey <= 0) {
        txtSkipRound->setText(QStringLiteral("0"));
    } else {
        if (m_readOnly) {
            txtSkipRound->setEnabled(false);
            cmdClear->setEnabled(false);
            txtMaxPairNo->setEnabled(false);
        }
        txtSkipRound->setText(QString::number(GetMovementSkipRound(gEditMovementKey)));
        const MatrixTexts texts = MatrixTextsFromArray(gMovementArray);
        // The stored movement and the sizes typed in the editor can differ, so only the rounds and
        // tables that both have are copied.
        for (int r = 1; r <= std::min(m_rounds, texts.rounds); ++r) {
            for (int c = 1; c <= 3 * std::min(m_tables, texts.tables); ++c) {
                fgMatrix->setTextMatrix(r, c, texts.at(r, c));
            }
        }
        txtMaxPairNo->setText(QString::number(GetMatrixMaxPairNo(gMovementArray)));
    }
    fgMatrix->setReadOnly(m_readOnly);
    fgMatrix->setRow(1);
    fgMatrix->setCol(1);
}

// Gives none when the box does not hold a whole number of 0 or more. The callers then warn the
// scorer and do not go on with a guessed limit.
std::optional<int> frmMatrix::MaxPairNo() const
{
    const QString text = txtMaxPairNo->text().trimmed();
    if (!IsNonNegativeInteger(text)) {
        return std::nullopt;
    }
    return text.toInt();
}

// Runs as a cell is committed and leaves in text what the cell is to hold. When the maximum pair
// number is unusable, the cell's former text is put back and the typed one is lost.
void frmMatrix::StoreCell(int row, int col, QString& text)
{
    const auto kept = MatrixCellText(GetMatrixColKind(col), text, MaxPairNo(), m_sets);
    if (!kept) {
        MsgBox(QStringLiteral("Maximum Pair No must be a whole number."), MsgStyle::Exclamation);
        text = fgMatrix->textMatrix(row, col);
        return;
    }
    text = *kept;
}

void frmMatrix::OpenCellEditor(const QString& proposed)
{
    if (m_readOnly) {
        return;
    }
    // Without a proposal the editor opens on the cell's present text, so moving through filled
    // cells does not change them.
    if (proposed.isEmpty()) {
        fgMatrix->openEditor(fgMatrix->textMatrix(fgMatrix->row(), fgMatrix->col()), false);
    } else {
        fgMatrix->openEditor(proposed, true);
    }
}

// The moves of the matrix editor's keys; each stores the open cell first and proposes the next
// pair number or set letter for an empty cell.
bool frmMatrix::EditorKey(int key)
{
    const int lastCol = 3 * m_tables;
    const int typed = key;
    // Returning false leaves other keys, digits and letters among them, to the cell editor.
    if (typed != Qt::Key_Down && typed != Qt::Key_Up && typed != Qt::Key_Left && typed != Qt::Key_Right &&
        typed != Qt::Key_Return && typed != Qt::Key_Enter && typed != Qt::Key_Period && typed != Qt::Key_Comma) {
        return false;
    }
    // The raw text is taken before the commit because StoreCell may change it. Enter needs to know
    // whether the scorer had left the cell blank.
    const QString previous = fgMatrix->editor()->text();
    fgMatrix->commitEditor();
    const QString stored = fgMatrix->textMatrix(fgMatrix->row(), fgMatrix->col());
    int row = fgMatrix->row();
    int col = fgMatrix->col();
    enum class Propose { None, Next, Carry, CarryAlways } propose = Propose::None;
    switch (typed) {
    // Below the last round the move goes on at round 1 of the next column, without a proposal,
    // since a new column starts its own sequence. With 7 rounds, Down from round 7 in column 4
    // lands on round 1 in column 5.
    case Qt::Key_Down:
        if (row == m_rounds) {
            col = std::min(col + 1, lastCol);
            row = 1;
        } else {
            ++row;
            propose = Propose::Next;
        }
        break;
    // Going up past round 1 also moves to the next column, not the previous one, and lands on its
    // last round, so a column can be typed from the bottom.
    case Qt::Key_Up:
        if (row == 1) {
            col = std::min(col + 1, lastCol);
            row = m_rounds;
        } else {
            --row;
            propose = Propose::Next;
        }
        break;
    case Qt::Key_Left: col = std::max(col - 1, 1); break;
    case Qt::Key_Right:
        col = std::min(col + 3, lastCol);
        propose = Propose::Next;
        break;
    // Goes one table up and one round down with the same value, for a pair or set that moves up a
    // table each round: a 5 in column 4, round 1, is offered in column 7, round 2. The comma does
    // the same towards the lower tables.
    case Qt::Key_Period:
        col = std::min(col + 3, lastCol);
        row = std::min(row + 1, m_rounds);
        propose = Propose::Carry;
        break;
    case Qt::Key_Comma:
        col = std::max(col - 3, 1);
        row = std::min(row + 1, m_rounds);
        propose = Propose::Carry;
        break;
    // Enter offers the stored value to the cell below even when that one is filled, so a
    // stationary pair can be typed down a column. A cell left blank offers nothing.
    default:  // Enter
        row = std::min(row + 1, m_rounds);
        propose = Propose::CarryAlways;
        break;
    }
    fgMatrix->setRow(row);
    fgMatrix->setCol(col);
    fgMatrix->setRowSel(row);
    fgMatrix->setColSel(col);
    const QString target = fgMatrix->textMatrix(row, col);
    QString value;
    // The proposal follows from the value just stored, the target cell and the limits. After a
    // warning the value is empty, so the cell opens on its own text.
    if (propose == Propose::Next) {
        const auto next = GetNextCellValue(GetMatrixColKind(col), stored, target, MaxPairNo(), m_sets);
        if (!next) {
            MsgBox(QStringLiteral("Maximum Pair No must be a whole number."), MsgStyle::Exclamation);
        }
        value = next.value_or(QString());
    } else if (propose == Propose::Carry) {
        // A filled target keeps its text; the value is carried into empty cells only.
        value = target.trimmed().isEmpty() ? stored : QString();
    } else if (propose == Propose::CarryAlways) {
        value = previous.trimmed().isEmpty() ? QString() : stored;
    }
    OpenCellEditor(value);
    return true;
}

MatrixTexts frmMatrix::GridTexts() const
{
    MatrixTexts texts(m_rounds, m_tables);
    for (int r = 1; r <= m_rounds; ++r) {
        for (int c = 1; c <= 3 * m_tables; ++c) {
            texts.set(r, c, fgMatrix->textMatrix(r, c));
        }
    }
    return texts;
}

// True means that SaveMatrix may go on, not that the cells are right: answering No also returns
// true, but clears dbChanged so that nothing is written.
bool frmMatrix::IsMatrixValid()
{
    const bool oneWinnerPairs =
        m_editor->cboWinners->currentText() == QLatin1String("One") && m_editor->IsPairs();
    const auto fault = CheckMatrixCells(GridTexts(), oneWinnerPairs);
    if (!fault) {
        return true;
    }
    const MsgResult answer =
        MsgBoxWithHelp(QStringLiteral("Invalid data - ") + fault->reason + QStringLiteral("... Click Yes to correct."),
                       MsgStyle::YesNo | MsgStyle::Exclamation, QStringLiteral("Matrix Invalid"), 1100);
    if (answer == MsgResult::No) {
        dbChanged = false;
        return true;
    }
    fgMatrix->setFocus();
    // The fault's round and column count as the grid's do, because GridTexts copies the cells
    // under the same indexes.
    fgMatrix->setRow(fault->round);
    fgMatrix->setCol(fault->col);
    fgMatrix->setRowSel(fault->round);
    fgMatrix->setColSel(fault->col);
    return false;
}

// An open cell is committed first, or its text would be missing from the check and from the stored
// rows. Without changes nothing is checked or written, and the window may close.
bool frmMatrix::SaveMatrix()
{
    if (fgMatrix->isEditing()) {
        fgMatrix->commitEditor();
    }
    if (!dbChanged) {
        return true;
    }
    if (!IsMatrixValid()) {
        return false;
    }
    // dbChanged has to be tested again here, as IsMatrixValid may have cleared it.
    if (!dbChanged) {
        return true;  // the scorer dropped the changes
    }
    const MovementArray array = GetMatrixFromTexts(GridTexts());
    // With a key the stored rows are replaced, and the shared array follows only once that has
    // worked, so it keeps matching the library after a failure. Key 0 is a new movement, which the
    // definition window inserts together with its skip round.
    if (gEditMovementKey != 0) {
        if (!ReplaceMatrixRows(gEditMovementKey, array)) {
            MsgBox(QStringLiteral("The matrix could not be saved."), MsgStyle::Exclamation);
            return false;
        }
        gMovementArray = array;
        return true;
    }
    return m_editor->InsertMovDef(array, txtSkipRound->text());
}

// The edit flag is cleared at once, so leaving the box and then pressing Exit writes a value only
// once. Values from 0 to one more than the number of rounds are taken, so up to 8 for 7 rounds;
// others are passed over without a message. A movement without a key has no row to update yet.
void frmMatrix::SaveSkipRound()
{
    const bool edited = m_skipEdited;
    m_skipEdited = false;
    const QString text = txtSkipRound->text().trimmed();
    if (!edited || !IsNonNegativeInteger(text) || text.toInt() > m_rounds + 1 || gEditMovementKey <= 0) {
        return;
    }
    UpdateMovement({{QStringLiteral("Skip_round"), text.toInt()}}, gEditMovementKey);
}

bool frmMatrix::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtSkipRound && event->type() == QEvent::FocusOut) {
        SaveSkipRound();
    }
    // The event is only observed here; the box still handles its own loss of focus.
    return QDialog::eventFilter(watched, event);
}

// Empties the cells on screen only. The library keeps its rows until the matrix is saved.
void frmMatrix::cmdClear_Click()
{
    for (int r = 1; r <= m_rounds; ++r) {
        for (int c = 1; c <= 3 * m_tables; ++c) {
            fgMatrix->setTextMatrix(r, c, QString());
        }
    }
    dbChanged = true;
}

// dbExit is set before the save so that a close event during or after it passes straight through.
// A failed save resets it, otherwise the next close would skip the saving.
void frmMatrix::cmdExit_Click()
{
    SaveSkipRound();
    dbExit = true;
    if (SaveMatrix()) {
        QDialog::accept();
    } else {
        dbExit = false;
    }
}

void frmMatrix::reject() { cmdExit_Click(); }

// Closing the window without Exit saves in the same way and then ends the program. A failed save
// ignores the event and keeps the window open.
void frmMatrix::closeEvent(QCloseEvent* event)
{
    if (dbExit) {
        event->accept();
        return;
    }
    if (!SaveMatrix()) {
        event->ignore();
        return;
    }
    event->accept();
    EndProgram();
}
