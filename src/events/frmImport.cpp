#include "events/frmImport.h"

#include "core/AppContext.h"
#include "core/ErrorLog.h"
#include "core/EventStore.h"
#include "core/GridHelpers.h"
#include "core/Help.h"
#include "core/WindowChain.h"
#include "events/EventTransfer.h"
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
#include <QLocale>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
constexpr int kStatusCol = 2;  // hidden: its colour says whether a row of the file is marked
constexpr int kColourCol = 0;
const QColor kWindowColour(191, 223, 255);

void fillGrid(Grid& grid, const std::vector<EventRecord>& events)
{
    grid.setRows(int(std::max<size_t>(events.size(), 1)) + 1);
    for (size_t i = 0; i < events.size(); ++i) {
        const int row = int(i) + 1;
        const QDate date = QDate::fromString(events[i].Event_Date.left(10), Qt::ISODate);
        grid.setTextMatrix(row, 0, QLocale::c().toString(date, QStringLiteral("dd MMM yy")));
        grid.setTextMatrix(row, 1, events[i].Description);
        grid.setRowData(row, events[i].Event_Key);
    }
}
}  // namespace

frmImport::frmImport(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmImport"));
    setWindowTitle(QStringLiteral("Import/Copy Event"));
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
    fgImpEvents = new Grid(this);
    fgImpEvents->setObjectName(QStringLiteral("fgImpEvents"));
    fgEvents = new Grid(this);
    fgEvents->setObjectName(QStringLiteral("fgEvents"));
    for (Grid* grid : {fgImpEvents, fgEvents}) {
        grid->setReadOnly(true);
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    }
    fgImpEvents->setStyleSheet(QStringLiteral("QTableWidget { selection-background-color: rgb(0, 255, 255); "
                                              "selection-color: black; }"));
    cmdRight = new QPushButton(style()->standardIcon(QStyle::SP_ArrowRight), QString(), this);
    cmdRight->setObjectName(QStringLiteral("cmdRight"));
    cmdRight->setToolTip(QStringLiteral("Move event to current database"));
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
    lists->addWidget(fgImpEvents, 1, 0);
    lists->addWidget(fgEvents, 1, 1);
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

    connect(cmdRight, &QPushButton::clicked, this, &frmImport::ImportEvent);
    connect(cmdExit, &QPushButton::clicked, this, [this] {
        m_exit = true;
        close();
    });
    connect(picHelp, &QPushButton::clicked, this, [] { ShowHelpContext(1140); });
    connect(fgImpEvents, &Grid::mouseUp, this, [this](Qt::MouseButton, Qt::KeyboardModifiers modifiers) {
        if (m_firstClick) {
            ToggleGridMarks(*fgImpEvents, kStatusCol, modifiers, kColourCol);
        }
    });
    fgImpEvents->setClickHook([this] {
        // The first click only arms the marking, so the click that brings the window to the
        // front marks nothing.
        if (!m_firstClick) {
            fgImpEvents->setCol(kStatusCol);
            m_firstClick = true;
        }
    });
    fgImpEvents->setGridKeyHook([this](QKeyEvent* event) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Right: ImportEvent(); return true;
        case Qt::Key_Space:  // the grid's double click
            markCurrentRow();
            ImportEvent();
            return true;
        default: return false;
        }
    });
    fgEvents->setClickHook([this] { fgEvents->setCol(kStatusCol); });

    gGridBackColour = fgImpEvents->backColor();
    InitEvents(*fgImpEvents);
    InitEvents(*fgEvents);
    LoadImpEvents();
    LoadEvents();
    CentreForm(this);
}

void frmImport::InitEvents(Grid& grid)
{
    grid.clear();
    grid.setFixedRows(1);
    grid.setFixedCols(0);
    grid.setCols(3);
    grid.setRows(2);
    SetGridColumn(grid, 0, 1200, Grid::LeftCenter, Grid::LeftCenter, QStringLiteral("Date"));
    SetGridColumn(grid, 1, 3500, Grid::LeftCenter, Grid::LeftCenter, QStringLiteral("Event Name"));
    grid.setColWidth(kStatusCol, 0);
    grid.horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grid.setRowData(1, 0);
}

void frmImport::LoadImpEvents()
{
    InitEvents(*fgImpEvents);
    if (Db::isOpen(WorkDb)) {
        fillGrid(*fgImpEvents, GetEventsInfo(gCurrentClubKey, WorkDb));
    }
    RemoveFocus(*fgImpEvents);
}

void frmImport::LoadEvents()
{
    InitEvents(*fgEvents);
    fillGrid(*fgEvents, GetEventsInfo(gCurrentClubKey, ScoreDb));
    RemoveFocus(*fgEvents);
}

void frmImport::RemoveFocus(Grid& grid)
{
    grid.setRow(1);
    grid.setCol(kStatusCol);
}

void frmImport::markCurrentRow()
{
    const int row = fgImpEvents->row();
    for (int col = 0; col <= kStatusCol; ++col) {
        fgImpEvents->setRow(row);
        fgImpEvents->setCol(col);
        fgImpEvents->setCellBackColor(kMarkColour);
    }
}

void frmImport::ImportEvent()
{
    int first = 0;
    int last = 0;
    const int count = CountMarkedGridRows(*fgImpEvents, kStatusCol, first, last);
    if (count == 0 || fgImpEvents->rowData(first) <= 0) {
        MsgBox(QStringLiteral("Select/highlight events you want to import"));
    } else {
        const QString named = QLatin1Char('"') + fgImpEvents->textMatrix(first, 1).trimmed() +
                              QStringLiteral("  ") + fgImpEvents->textMatrix(first, 0) + QStringLiteral("\"?");
        const QString question = count == 1 ? QStringLiteral("Do you want to import ") + named
                                            : QStringLiteral("Do you want to import ") + QString::number(count) +
                                                  QStringLiteral(" events starting with ") + named;
        if (MsgBox(question, MsgStyle::YesNo) == MsgResult::Yes) {
            ImportSelEvents(first, last);
        }
        LoadEvents();
    }
    fgImpEvents->setCol(kStatusCol);
    fgImpEvents->setFocus();
}

void frmImport::ImportSelEvents(int firstRow, int lastRow)
{
    // Last row first: the lists are newest first, so the oldest event gets the lowest key.
    std::vector<qint64> keys;
    for (int row = lastRow; row >= firstRow; --row) {
        if (IsGridRowMarked(*fgImpEvents, row, kStatusCol) && fgImpEvents->rowData(row) > 0) {
            keys.push_back(fgImpEvents->rowData(row));
        }
    }
    AppError error;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto imported = ImportTransferEvents(keys, &error);
    QApplication::restoreOverrideCursor();
    if (!imported) {
        MsgBox(QStringLiteral("Nothing has been imported: ") + error.description, MsgStyle::Exclamation);
    }
}

void frmImport::reject()
{
    // Escape leaves as Exit does; only the title-bar close box ends the program.
    m_exit = true;
    close();
}

void frmImport::closeEvent(QCloseEvent* event)
{
    Db::close(WorkDb);
    event->accept();
    QDialog::done(QDialog::Rejected);
    UnloadForm(m_exit, this, parentWidget());
}
