#include "movements/frmImportMov.h"

#include "core/AppContext.h"
#include "core/GridHelpers.h"
#include "core/Help.h"
#include "core/MovementReaders.h"
#include "core/WindowChain.h"
#include "movements/MovementTransfer.h"
#include "platform/Db.h"
#include "platform/Grid.h"
#include "platform/Ui.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
constexpr int kMarkCol = 1;  // hidden: its colour says whether a row of the file is marked
const QColor kWindowColour(191, 223, 255);

QString TwoDigits(int number) {
    return (QStringLiteral("  ") + QString::number(number)).right(2);
}
}  // namespace

frmImportMov::frmImportMov(QWidget* owner, bool teams) : QDialog(owner), m_teams(teams) {
    setObjectName(QStringLiteral("frmImportMov"));
    setWindowTitle(QStringLiteral("Import Copy Movement"));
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
    lblFrom1 = label("lblFrom1", QDir::toNativeSeparators(gWorkDatabasePath));
    lblFrom1->setWordWrap(true);
    lblTo = label("lblTo", QStringLiteral("To Current Database"));
    for (QLabel* l : {lblFrom, lblTo}) {
        l->setStyleSheet(QStringLiteral("font-weight: bold"));
    }
    fgImpPredMov = new Grid(this);
    fgImpPredMov->setObjectName(QStringLiteral("fgImpPredMov"));
    fgPredMov = new Grid(this);
    fgPredMov->setObjectName(QStringLiteral("fgPredMov"));
    for (Grid* grid : {fgImpPredMov, fgPredMov}) {
        grid->setReadOnly(true);
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    }
    fgImpPredMov->setStyleSheet(
        QStringLiteral("QTableWidget { selection-background-color: rgb(0, 255, 255); "
                       "selection-color: black; }"));
    cmdRight = new QPushButton(style()->standardIcon(QStyle::SP_ArrowRight), QString(), this);
    cmdRight->setObjectName(QStringLiteral("cmdRight"));
    cmdRight->setToolTip(QStringLiteral("Move movement definition to current database"));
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
    lists->addWidget(fgImpPredMov, 1, 0);
    lists->addWidget(fgPredMov, 1, 1);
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

    connect(cmdRight, &QPushButton::clicked, this, &frmImportMov::ImportMovement);
    connect(cmdExit, &QPushButton::clicked, this, [this] {
        m_exit = true;
        close();
    });
    connect(picHelp, &QPushButton::clicked, this, [] { ShowHelpContext(1220); });
    connect(fgImpPredMov, &Grid::mouseUp, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers modifiers) {
                if (m_firstClick) {
                    ToggleGridMarks(*fgImpPredMov, kMarkCol, modifiers, 0);
                }
            });
    fgImpPredMov->setClickHook([this] {
        // The first click only arms the marking, so the click that brings the window to the
        // front marks nothing.
        if (!m_firstClick) {
            fgImpPredMov->setCol(kMarkCol);
            m_firstClick = true;
        }
    });
    fgImpPredMov->setGridKeyHook([this](QKeyEvent* event) {
        switch (event->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Right:
                ImportMovement();
                return true;
            case Qt::Key_Space:  // the grid's double click
                markCurrentRow();
                ImportMovement();
                return true;
            default:
                return false;
        }
    });
    fgPredMov->setClickHook([this] { fgPredMov->setCol(kMarkCol); });

    gGridBackColour = fgImpPredMov->backColor();
    LoadImpPredMove();
    LoadPredMove();
    CentreForm(this);
}

void frmImportMov::InitPredMove(Grid& grid) {
    grid.clear();
    grid.setFixedRows(1);
    grid.setFixedCols(0);
    grid.setCols(2);
    grid.setRows(2);
    SetGridColumn(grid, 0, 6500, Grid::LeftCenter, Grid::LeftCenter,
                  QStringLiteral("Movement Description"));
    grid.setColWidth(kMarkCol, 0);
    grid.horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grid.setRowData(1, 0);
}

void frmImportMov::fill(Grid& grid, int slot) {
    InitPredMove(grid);
    if (!Db::isOpen(slot)) {
        return;
    }
    const QString qual = m_teams ? QStringLiteral("Teams") : QStringLiteral("Pairs");
    const QString kind = m_teams ? QStringLiteral(" Teams ") : QStringLiteral(" Tables ");
    int row = 0;
    for (const MovementInfo& m : GetMovementsInfo(slot)) {
        if (m.Move_qual.compare(qual, Qt::CaseInsensitive) != 0) {
            continue;
        }
        ++row;
        grid.setRows(row + 1);
        grid.setTextMatrix(row, 0,
                           TwoDigits(m.No_of_tables) + kind + TwoDigits(m.No_of_rounds) +
                               QStringLiteral(" Rounds     ") + m.Description);
        grid.setRowData(row, m.Movement_Key);
    }
    if (row > 0) {
        RemoveFocus(grid);
    }
}

void frmImportMov::LoadImpPredMove() {
    fill(*fgImpPredMov, WorkDb);
}

void frmImportMov::LoadPredMove() {
    fill(*fgPredMov, MoveDb);
}

void frmImportMov::RemoveFocus(Grid& grid) {
    grid.setRow(1);
    grid.setCol(kMarkCol);
}

void frmImportMov::markCurrentRow() {
    const int row = fgImpPredMov->row();
    for (int col = 0; col <= kMarkCol; ++col) {
        fgImpPredMov->setRow(row);
        fgImpPredMov->setCol(col);
        fgImpPredMov->setCellBackColor(kMarkColour);
    }
}

void frmImportMov::ImportMovement() {
    QApplication::processEvents();
    int first = 0;
    int last = 0;
    const int count = CountMarkedGridRows(*fgImpPredMov, kMarkCol, first, last);
    if (count == 0 || fgImpPredMov->rowData(first) <= 0) {
        MsgBox(QStringLiteral("Select/highlight movements you want to import"));
    } else {
        const QString named =
            QLatin1Char('"') + fgImpPredMov->textMatrix(first, 0).trimmed() + QStringLiteral("\"?");
        const QString question =
            count == 1 ? QStringLiteral("Do you want to import ") + named
                       : QStringLiteral("Do you want to import ") + QString::number(count) +
                             QStringLiteral(" movements starting with ") + named;
        if (MsgBox(question, MsgStyle::YesNo) == MsgResult::Yes) {
            ImportSelMovements(first, last);
        }
        LoadPredMove();
    }
    fgImpPredMov->setCol(kMarkCol);
    fgImpPredMov->setFocus();
}

void frmImportMov::ImportSelMovements(int firstRow, int lastRow) {
    // From the bottom up: the movement nearest the bottom gets the lowest new key.
    std::vector<qint64> keys;
    for (int row = lastRow; row >= firstRow; --row) {
        if (IsGridRowMarked(*fgImpPredMov, row, kMarkCol) && fgImpPredMov->rowData(row) > 0) {
            keys.push_back(fgImpPredMov->rowData(row));
        }
    }
    AppError error;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto imported = ImportTransferMovements(keys, &error);
    QApplication::restoreOverrideCursor();
    if (!imported) {
        MsgBox(QStringLiteral("Nothing has been imported: ") + error.description,
               MsgStyle::Exclamation);
    }
}

void frmImportMov::reject() {
    // Escape leaves as Exit does; only the title-bar close box ends the program.
    m_exit = true;
    close();
}

void frmImportMov::closeEvent(QCloseEvent* event) {
    Db::close(WorkDb);
    event->accept();
    QDialog::done(QDialog::Rejected);
    UnloadForm(m_exit, this, parentWidget());
}
