#include "events/frmScorer.h"
#include "core/HookList.h"

#include "core/AppContext.h"
#include "core/ErrorLog.h"
#include "core/EventDeletion.h"
#include "core/EventStore.h"
#include "core/EventTree.h"
#include "core/Files.h"
#include "core/Help.h"
#include "core/TextHelpers.h"
#include "core/ListGridHelpers.h"
#include "core/ListRest.h"
#include "events/EventListRows.h"
#include "events/frmEvent.h"
#include "platform/Db.h"
#include "platform/Grid.h"
#include "platform/ListGrid.h"
#include "platform/Messages.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
constexpr int kMarkCol = 5;  // the hidden kind column, whose colour says a row is marked
constexpr int kColourCol = EventListRows::kColourCol;
// The first rows come with the window, enough for the tallest screen and a page down; the rest
// follow in slices after the first paint.
constexpr int kScreenRows = 100;  // more than the tallest screen shows
constexpr int kSliceRows = 1000;
const QColor kListColour(255, 208, 203);
const QColor kHeaderColour(191, 255, 255);

}  // namespace

// clang-format off
VS_DEFINE_HOOKS(ScorerHooks, GetScorerHooks,
                VS_HOOK_FIELD(ScorerHooks, showMultiSection));
// clang-format on

void ClearCurrentKeys()
{
    gCurrentEventKey = 0;
    gCurrentSectionKey = 0;
}

frmScorer::frmScorer(QWidget* parentForm) : WorkForm(parentForm)
{
    setObjectName(QStringLiteral("frmScorer"));
    setWindowTitle(QStringLiteral("List of Events"));
    fgEvents = new ListGrid(this);
    fgEvents->setObjectName(QStringLiteral("fgEvents"));
    fgEvents->setReadOnly(true);
    fgEvents->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto button = [this](const char* name, const char* caption, const char* tip) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(QString::fromLatin1(tip));
        return b;
    };
    cmdNewEvent = button("cmdNewEvent", "New Event", "");
    cmdOpenEvent = button("cmdOpenEvent", "Open Event", "");
    cmdImport = button("cmdImport", "Import", "Import Event Data");
    cmdExport = button("cmdExport", "Export", "Export Event Data");
    cmdExit = button("cmdExit", "Exit", "Exit to previous screen");
    picHelp = button("picHelp", "?", "");
    picHelp->setFixedWidth(picHelp->sizeHint().height());  // an icon-sized help button
    lblDblclick = new QLabel(QStringLiteral("Press Enter or Double Click to Open"), this);
    lblDelete = new QLabel(QStringLiteral("Press Delete to delete an event"), this);
    for (QLabel* hint : {lblDblclick, lblDelete}) {
        hint->setStyleSheet(QStringLiteral("color: blue; font-weight: bold"));
        hint->setWordWrap(true);  // the list keeps its designed width on a narrow screen too
    }

    auto* hints = new QVBoxLayout;
    hints->addWidget(lblDblclick);
    hints->addWidget(lblDelete);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdNewEvent);
    buttons->addWidget(cmdOpenEvent);
    buttons->addWidget(cmdImport);
    buttons->addLayout(hints, 1);
    buttons->addStretch();
    buttons->addWidget(picHelp);
    buttons->addWidget(cmdExport);
    buttons->addWidget(cmdExit);
    fgEvents->viewport()->installEventFilter(this);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(fgEvents, 1);
    outer->addLayout(buttons);

    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kListColour);
    setPalette(palette);
    fgEvents->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: %1 }").arg(kHeaderColour.name()));
    gGridBackColour = fgEvents->backColor();

    connect(cmdNewEvent, &QPushButton::clicked, this, &frmScorer::NewEvent);
    connect(cmdOpenEvent, &QPushButton::clicked, this, &frmScorer::OpenMarkedEvent);
    connect(cmdExit, &QPushButton::clicked, this, &WorkForm::ExitForm);
    connect(picHelp, &QPushButton::clicked, this, [this] { ShowWindowHelp(this); });
    connect(cmdImport, &QPushButton::clicked, this, [this] {
        ClearCurrentKeys();
        ImportEventFile();
        fgEvents->setFocus();
    });
    connect(cmdExport, &QPushButton::clicked, this, &frmScorer::ExportEvents);
    connect(fgEvents, &ListGrid::mouseUp, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers modifiers) {
                ToggleGridMarks(*fgEvents, kMarkCol, modifiers, kColourCol);
            });
    fgEvents->setGridKeyHook([this](QKeyEvent* event) {
        // A key may move to the list's end, find an event by its name or act on the marked
        // rows: the whole list is in before it does.
        ReadWholeList();
        switch (event->key()) {
        case Qt::Key_Delete: DeleteEvents(); return true;
        case Qt::Key_Return:
        case Qt::Key_Enter: OpenMarkedEvent(); return true;
        case Qt::Key_Space:  // the grid's double click
            LoadEvent(fgEvents->textMatrix(fgEvents->row(), kMarkCol));
            return true;
        default: return false;
        }
    });
    fgEvents->setClickHook([] {});
    m_rest = new ListRest(this, kSliceRows);

    cmdNewEvent->setEnabled(false);
    cmdImport->setEnabled(false);
    PurgeOldFiles(gClubFolder + QLatin1Char('/'), QStringLiteral("event*.otx"), 7);
    PurgeOldFiles(gClubFolder + QLatin1Char('/'), QStringLiteral("event*.zip"), 7);
    dbExit = false;
    LoadEvents();
    FInitialize();
    cmdNewEvent->setEnabled(true);
    cmdImport->setEnabled(true);
}

frmScorer::~frmScorer() = default;

void frmScorer::InitEvents()
{
    fgEvents->clear();
    fgEvents->setFixedCols(0);
    fgEvents->setFixedRows(1);
    fgEvents->setCols(6);
    fgEvents->setRows(2);
    const int left = Grid::LeftCenter;
    const int centre = Grid::CenterCenter;
    SetGridColumn(*fgEvents, 0, 600, left, centre, QStringLiteral("Day"));
    SetGridColumn(*fgEvents, 1, 1100, left, centre, QStringLiteral("Date"));
    SetGridColumn(*fgEvents, 2, 3000, left, left, QStringLiteral("Event Name"));
    SetGridColumn(*fgEvents, 3, 1000, left, left, QString());
    SetGridColumn(*fgEvents, 4, 800, left, left, QStringLiteral("Cls"));
    fgEvents->setColWidth(5, 0);
    FInitialize();
    for (int col = 0; col < fgEvents->cols(); ++col) {
        fgEvents->setTextMatrix(1, col, QString());
    }
    fgEvents->setRowData(1, 0);
}

void frmScorer::LoadEvents()
{
    InitEvents();
    // Nothing of an earlier reading may come in while this one starts (a failed read reports
    // in a message box, whose event loop runs).
    m_rest->stop();
    m_unread = std::make_unique<EventListRows>(gCurrentClubKey);
    EventListRows::Slice first = m_unread->first(kScreenRows);
    m_rowGroups = std::move(first.groups);
    if (first.rows.empty()) {
        first.rows.emplace_back();
        m_rowGroups.push_back(0);
    }
    fgEvents->setDataRows(std::move(first.rows));
    // A club's only event is the one to open: it comes marked, as if clicked.
    if (m_unread->atEnd() && fgEvents->rows() == 2 && fgEvents->rowData(1) > 0) {
        markRow(1);
    }
    fgEvents->setRow(1);
    fgEvents->setCol(kMarkCol);
    if (m_unread->atEnd()) {
        return;
    }
    m_rest->start([this](int count) {
        EventListRows::Slice more = m_unread->next(count);
        m_rowGroups.insert(m_rowGroups.end(), more.groups.begin(), more.groups.end());
        fgEvents->appendDataRows(std::move(more.rows));
        return m_unread->atEnd();
    });
}

void frmScorer::ReadWholeList() { m_rest->readAll(); }

bool frmScorer::WholeListRead() const { return m_rest->done(); }

// The Event Name column takes what the other columns leave of the grid's inside, so the list
// never needs a horizontal scroll bar of its own making.
void frmScorer::FInitialize()
{
    if (isMinimized() || height() <= 2500 / 15 || width() <= 2500 / 15) {
        return;
    }
    int others = 0;
    for (int col : {0, 1, 3, 4}) {
        others += fgEvents->columnWidth(col);
    }
    const int inside = fgEvents->viewport()->width();
    if (inside > others) {
        fgEvents->setColumnWidth(2, inside - others);
    }
}

bool frmScorer::eventFilter(QObject* watched, QEvent* event)
{
    // the inside narrows when the vertical scroll bar comes with a longer list
    if (watched == fgEvents->viewport() && event->type() == QEvent::Resize) {
        FInitialize();
    }
    return WorkForm::eventFilter(watched, event);
}

void frmScorer::resizeEvent(QResizeEvent* event)
{
    WorkForm::resizeEvent(event);
    FInitialize();
}

QString frmScorer::rowKind(int row) const { return fgEvents->textMatrix(row, kMarkCol); }

void frmScorer::NewEvent()
{
    ClearGridMarks(*fgEvents, kMarkCol, kColourCol);
    ClearCurrentKeys();
    auto* event = new frmEvent(this, this);
    event->OpenOver();
}

void frmScorer::OpenMarkedEvent()
{
    const int current = fgEvents->row();
    int first = 0;
    int last = 0;
    const int marked = CountMarkedGridRows(*fgEvents, kMarkCol, first, last);
    if (marked == 1) {
        LoadEvent(rowKind(first));
        return;
    }
    // Nothing marked: the event the cursor stands on is the one meant.
    if (marked == 0 && current >= 1 && current < fgEvents->rows() &&
        fgEvents->rowData(current) > 0) {
        fgEvents->setRow(current);
        LoadEvent(rowKind(current));
        return;
    }
    MsgBox(QStringLiteral("Select/highlight event you want to open/edit"));
}

void frmScorer::LoadEvent(const QString& kind)
{
    ClearCurrentKeys();
    const qint64 key = fgEvents->rowData(fgEvents->row());
    if (key <= 0) {
        return;
    }
    if (kind == QLatin1String("1")) {
        gCurrentEventKey = key;
        auto* event = new frmEvent(this, this);
        event->OpenOver();
    } else if (kind == QLatin1String("2")) {
        gCurrentSectionKey = key;
        if (const auto& show = GetScorerHooks().showMultiSection) {
            setVisible(false);
            show(this);
        }
    }
}

void frmScorer::markRow(int row)
{
    for (int col = 0; col <= kMarkCol; ++col) {
        fgEvents->setRow(row);
        fgEvents->setCol(col);
        fgEvents->setCellBackColor(kMarkColour);
    }
}

int frmScorer::MultiSpread(int& firstRow, int& lastRow)
{
    // Groups are found by the multi-section each row belongs to, so that marking one section's
    // event never reaches into a neighbouring group or a session's plain events.
    std::vector<qint64> groups;
    for (int row = firstRow; row <= lastRow; ++row) {
        const qint64 group = m_rowGroups[size_t(row - 1)];
        if (group > 0 && IsGridRowMarked(*fgEvents, row, kMarkCol)) {
            groups.push_back(group);
        }
    }
    for (int row = 1; row < fgEvents->rows(); ++row) {
        const qint64 group = m_rowGroups[size_t(row - 1)];
        if (group > 0 && std::find(groups.begin(), groups.end(), group) != groups.end()) {
            markRow(row);
            firstRow = std::min(firstRow, row);
            lastRow = std::max(lastRow, row);
        }
    }
    int count = 0;
    for (int row = firstRow; row <= lastRow; ++row) {
        count += IsGridRowMarked(*fgEvents, row, kMarkCol) ? 1 : 0;
    }
    return count;
}

void frmScorer::DeleteEvents()
{
    // A multi-section's rows are marked and deleted together: all of them must be in the list.
    ReadWholeList();
    int first = 0;
    int last = 0;
    int count = CountMarkedGridRows(*fgEvents, kMarkCol, first, last);
    if (count == 0 || fgEvents->rowData(first) <= 0) {
        MsgBox(QStringLiteral("Select/highlight events you want to delete"));
        fgEvents->setCol(kMarkCol);
        fgEvents->setFocus();
        return;
    }
    count = MultiSpread(first, last);
    const QString named = QStringLiteral("\"") + fgEvents->textMatrix(first, 2).trimmed() +
                          QLatin1Char(' ') + fgEvents->textMatrix(first, 1) +
                          QStringLiteral("\"?");
    const QString question =
        count == 1 ? QStringLiteral("Do you want to delete event ") + named
                   : QStringLiteral("Do you want to delete ") + QString::number(count) +
                         QStringLiteral(" events starting with ") + named;
    if (MsgBox(question, MsgStyle::YesNo | MsgStyle::DefaultButton2) == MsgResult::Yes) {
        BackupAndDeleteEventRows(first, last);
    }
    fgEvents->setCol(kMarkCol);
    fgEvents->setFocus();
}

bool frmScorer::DeleteEventRows(int firstRow, int lastRow)
{
    std::vector<int> marked;
    for (int row = firstRow; row <= lastRow && row < fgEvents->rows(); ++row) {
        if (IsGridRowMarked(*fgEvents, row, kMarkCol)) {
            marked.push_back(row);
        }
    }
    // All marked rows go in one transaction: a failure leaves every event in place, and the
    // list keeps its rows, so what the scorer sees is what the database holds.
    DbTransaction transaction(ScoreDb);
    bool deleted = transaction.isActive();
    for (int row : marked) {
        deleted = deleted && DeleteEventRow(row);
    }
    deleted = deleted && transaction.commit();
    if (!deleted) {
        transaction.rollback();
        ReportError(QStringLiteral("DeleteEventRows"),
                    AppError{QStringLiteral("The events could not be deleted: the score database could not be "
                                            "written (it may be read-only or in use by another program). "
                                            "Nothing was deleted."),
                             0});
        return false;
    }
    for (int row : marked) {
        WriteLog(QStringLiteral(" DeleteEventRow ") + fgEvents->textMatrix(row, 2) + QLatin1Char(' ') +
                 fgEvents->textMatrix(row, 1));
    }
    // From the bottom up, so that the rows still to go keep their numbers.
    for (auto it = marked.rbegin(); it != marked.rend(); ++it) {
        removeDeletedRow(*it);
    }
    return true;
}

bool frmScorer::DeleteEventRow(int row)
{
    const qint64 key = fgEvents->rowData(row);
    if (key > 0) {
        const QString kind = rowKind(row);
        const QString eventType = kind == QLatin1String("1")
                                      ? GetEventValue(key, QStringLiteral("Event_qual")).trimmed()
                                      : QString();
        if (!DeleteTreeItem(key, kind, eventType)) {
            return false;
        }
    }
    return true;
}

void frmScorer::removeDeletedRow(int row)
{
    if (fgEvents->rows() > 2) {
        fgEvents->removeGridRow(row);
        m_rowGroups.erase(m_rowGroups.begin() + (row - 1));
        return;
    }
    for (int col = 0; col < fgEvents->cols(); ++col) {
        fgEvents->setRow(1);
        fgEvents->setCol(col);
        fgEvents->setCellBackColor(gGridBackColour);
        fgEvents->setTextMatrix(1, col, QString());
    }
    fgEvents->setRowData(1, 0);
    m_rowGroups.assign(1, 0);
}
