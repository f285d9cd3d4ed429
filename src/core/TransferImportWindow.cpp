/*
 * Lets the user mark rows of a transfer file's list and copy them into the current database. The
 * arrow button and the grid's keys call importRequested, which the subclass supplies; importMarked
 * counts the marked rows and asks, and importSelected turns them into keys for the subclass's
 * importKeys. A mark is a cell background colour, read back from the design's mark column, and a
 * row's key is its rowData. Exit, Escape and the close box end in closeEvent, which closes the
 * work slot and lets m_exit decide between returning to the owner and ending the program.
 */
#include "core/TransferImportWindow.h"

#include "core/AppContext.h"
#include "core/GridHelpers.h"
#include "core/Help.h"
#include "core/WaitCursor.h"
#include "core/WindowChain.h"
#include "platform/Db.h"
#include "platform/Grid.h"
#include "platform/Messages.h"

#include <QCloseEvent>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
const QColor kWindowColour(191, 223, 255);
}  // namespace

TransferImportWindow::TransferImportWindow(QWidget* owner, const Design& design)
    : QDialog(owner), m_design(design) {
    setObjectName(design.objectName);
    setWindowTitle(design.title);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kWindowColour);
    setPalette(palette);
    resize(660, 477);

    auto label = [this](const char* name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    lblFrom = label("lblFrom", QStringLiteral("From"));
    // The path is read once, here, so the work database's path must be set before the window is
    // built.
    lblFrom1 = label("lblFrom1", QDir::toNativeSeparators(gWorkDatabasePath));
    lblFrom1->setWordWrap(true);
    lblTo = label("lblTo", QStringLiteral("To Current Database"));
    for (QLabel* l : {lblFrom, lblTo}) {
        l->setStyleSheet(QStringLiteral("font-weight: bold"));
    }
    m_fileGrid = new Grid(this);
    m_fileGrid->setObjectName(design.fileGridName);
    m_ownGrid = new Grid(this);
    m_ownGrid->setObjectName(design.ownGridName);
    for (Grid* grid : {m_fileGrid, m_ownGrid}) {
        grid->setReadOnly(true);
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    }
    m_fileGrid->setStyleSheet(
        QStringLiteral("QTableWidget { selection-background-color: rgb(0, 255, 255); "
                       "selection-color: black; }"));
    cmdRight = new QPushButton(style()->standardIcon(QStyle::SP_ArrowRight), QString(), this);
    cmdRight->setObjectName(QStringLiteral("cmdRight"));
    cmdRight->setToolTip(design.rightToolTip);
    cmdRight->setIconSize(QSize(32, 32));
    cmdExit = new QPushButton(QStringLiteral("Exit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setToolTip(QStringLiteral("Exit to previous screen"));
    picHelp = new QPushButton(QStringLiteral("?"), this);
    picHelp->setObjectName(QStringLiteral("picHelp"));

    auto* lists = new QGridLayout;
    auto* fromLine = new QHBoxLayout;
    fromLine->addWidget(lblFrom);
    fromLine->addWidget(lblFrom1, 1);
    lists->addLayout(fromLine, 0, 0);
    lists->addWidget(lblTo, 0, 1);
    lists->addWidget(m_fileGrid, 1, 0);
    lists->addWidget(m_ownGrid, 1, 1);
    lists->setColumnStretch(0, 1);
    lists->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdRight);
    buttons->addStretch();
    buttons->addWidget(picHelp);
    buttons->addWidget(cmdExit);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(lists, 1);
    outer->addLayout(buttons);

    // The lambda puts the virtual call off until a click, when the subclass object is complete; a
    // call from this constructor would reach a pure virtual method.
    connect(cmdRight, &QPushButton::clicked, this, [this] { importRequested(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] {
        // Set before close(), because closeEvent reads it to choose between going back and ending
        // the program.
        m_exit = true;
        close();
    });
    connect(picHelp, &QPushButton::clicked, this,
            [this] { ShowWindowHelp(this); });
    connect(m_fileGrid, &Grid::mouseUp, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers modifiers) {
                if (m_firstClick) {
                    ToggleGridMarks(*m_fileGrid, m_design.markCol, modifiers, 0);
                }
            });
    m_fileGrid->setClickHook([this] {
        // The first click only arms the marking, so the click that brings the window to the
        // front marks nothing.
        if (!m_firstClick) {
            m_fileGrid->setCol(m_design.markCol);
            m_firstClick = true;
        }
    });
    m_fileGrid->setGridKeyHook([this](QKeyEvent* event) {
        switch (event->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Right:
                importRequested();
                return true;
            case Qt::Key_Space:  // the grid's double click
                // Space adds the current row to the marks already there, whereas Enter and the
                // Right arrow go by the existing marks alone.
                markCurrentRow();
                importRequested();
                return true;
            default:
                return false;
        }
    });
    m_ownGrid->setClickHook([this] { m_ownGrid->setCol(m_design.markCol); });

    gGridBackColour = m_fileGrid->backColor();
}

// Parks the current cell in row 1 of the hidden mark column.
void TransferImportWindow::RemoveFocus(Grid& grid) {
    grid.setRow(1);
    grid.setCol(m_design.markCol);
}

// Paints columns 0 to markCol inclusive, so a markCol of 4 colours five cells. The mark column has
// to be among them, since its colour is what importSelected tests.
void TransferImportWindow::markCurrentRow() {
    const int row = m_fileGrid->row();
    for (int col = 0; col <= m_design.markCol; ++col) {
        // The colour goes to the grid's current cell, so the row and column are set before each
        // cell is painted.
        m_fileGrid->setRow(row);
        m_fileGrid->setCol(col);
        m_fileGrid->setCellBackColor(kMarkColour);
    }
}

void TransferImportWindow::importMarked() {
    int first = 0;
    int last = 0;
    const int count = CountMarkedGridRows(*m_fileGrid, m_design.markCol, first, last);
    // The count is tested first, because first names no marked row when it is 0. A first marked
    // row without a positive key is treated as no selection.
    if (count == 0 || m_fileGrid->rowData(first) <= 0) {
        MsgBox(QStringLiteral("Select/highlight ") + m_design.itemsName +
               QStringLiteral(" you want to import"));
    } else {
        // Three marked events, the first named Club Night, give: Do you want to import 3 events
        // starting with "Club Night"? A single one leaves out the number and the noun.
        const QString named = QLatin1Char('"') + rowName(first) + QStringLiteral("\"?");
        const QString question = count == 1 ? QStringLiteral("Do you want to import ") + named
                                            : QStringLiteral("Do you want to import ") +
                                                  QString::number(count) + QLatin1Char(' ') +
                                                  m_design.itemsName +
                                                  QStringLiteral(" starting with ") + named;
        if (MsgBox(question, MsgStyle::YesNo) == MsgResult::Yes) {
            importSelected(first, last);
        }
        // Runs after a No and after a failed import as well, so the right list is read afresh each
        // time the question has been asked.
        reloadOwnList();
    }
    m_fileGrid->setCol(m_design.markCol);
    m_fileGrid->setFocus();
}

void TransferImportWindow::importSelected(int firstRow, int lastRow) {
    // Last row first: the lowest new key goes to the item nearest the bottom of the list.
    std::vector<qint64> keys;
    // The marked rows need not adjoin, so each row in the range is tested again and those without
    // a positive key are passed over. Rows 2, 3 and 5 with keys 12, 13 and 15 give the list 15,
    // 13, 12.
    for (int row = lastRow; row >= firstRow; --row) {
        if (IsGridRowMarked(*m_fileGrid, row, m_design.markCol) && m_fileGrid->rowData(row) > 0) {
            keys.push_back(m_fileGrid->rowData(row));
        }
    }
    AppError error;
    bool imported = false;
    {
        // The inner block ends the hourglass before a failure message can appear.
        WaitCursor wait;
        imported = importKeys(keys, &error);
    }
    if (!imported) {
        // The wording binds each importKeys override: on failure it must leave none of the items
        // behind and put the reason in error.
        MsgBox(QStringLiteral("Nothing has been imported: ") + error.description,
               MsgStyle::Exclamation);
    }
}

void TransferImportWindow::reject() {
    // Escape leaves as Exit does; only the title-bar close box ends the program.
    m_exit = true;
    // QDialog::reject() would hide the dialog without a close event, leaving the work slot open,
    // so the exit goes through close().
    close();
}

// Does not call the base closeEvent, which would call reject() and so close() again. UnloadForm
// comes last because it ends the program when m_exit is false; the slot is closed and the dialog's
// result set by then.
void TransferImportWindow::closeEvent(QCloseEvent* event) {
    Db::close(WorkDb);
    event->accept();
    QDialog::done(QDialog::Rejected);
    UnloadForm(m_exit, this, parentWidget());
}
