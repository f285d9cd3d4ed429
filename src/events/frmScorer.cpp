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
#include "events/EventListOrder.h"
#include "events/frmEvent.h"
#include "platform/Db.h"
#include "platform/Grid.h"
#include "platform/ListGrid.h"
#include "platform/Ui.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>
#include <cstdlib>
#include <map>

namespace {
constexpr int kMarkCol = 5;  // the hidden kind column, whose colour says a row is marked
constexpr int kColourCol = 2;
// The most characters a row holds besides its indented name and its event's kind: the six cell
// ends, the day, the date, a type such as "LeagueT", the flag and the node's kind.
constexpr int kRowChars = 6 + 3 + 9 + 7 + 1 + 1;
const QColor kListColour(255, 208, 203);
const QColor kHeaderColour(191, 255, 255);

QString typeText(const EventTreeItem& item)
{
    if (item.NodeKind == QLatin1String("2")) {
        return QStringLiteral("Multi");
    }
    const QString type = item.Event_qual.trimmed();
    if (item.Results_only == 1) {
        return QStringLiteral("RO - ") + type.left(1);
    }
    if (item.League == 1) {
        return type == QLatin1String("Teams") ? QStringLiteral("League")
                                              : QStringLiteral("LeagueT");
    }
    return type;
}

// The list's day and date columns, as the C locale writes "ddd" and "dd MMM yy". Formatting
// through the locale costs more than building a list's row, so the names are taken from the
// locale once and each date put together from them.
class ListDateText {
public:
    ListDateText() {
        const QLocale c = QLocale::c();
        for (int day = 1; day <= 7; ++day) {  // 1 Jan 2024 was a Monday
            m_days[day - 1] = c.toString(QDate(2024, 1, day), QStringLiteral("ddd"));
        }
        for (int month = 1; month <= 12; ++month) {
            m_months[month - 1] = c.toString(QDate(2024, month, 1), QStringLiteral("MMM"));
        }
    }

    // The day and the date of the text's first ten characters; empty when they are no date. The
    // date is written into a text kept for it, so that a long list's rows cost no text of their
    // own: it holds until the next call.
    std::pair<QStringView, QStringView> operator()(QStringView stored) {
        const QDate date = StoredDate(stored);
        if (!date.isValid()) {
            return {};
        }
        const auto twoDigits = [this](int value) {
            m_date.append(QLatin1Char(char('0' + value / 10))).append(QLatin1Char(char('0' + value % 10)));
        };
        m_date.truncate(0);
        twoDigits(date.day());
        m_date.append(QLatin1Char(' ')).append(m_months[date.month() - 1]).append(QLatin1Char(' '));
        twoDigits(std::abs(date.year()) % 100);
        return {m_days[date.dayOfWeek() - 1], m_date};
    }

private:
    std::array<QString, 7> m_days;
    std::array<QString, 12> m_months;
    QString m_date;
};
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
    const EventTreeList tree = GetClubEventTree(gCurrentClubKey);
    const std::vector<EventListRow> rows = OrderEventListRows(tree);
    m_rowGroups.assign(std::max<size_t>(rows.size(), 1), 0);
    // The program's pictures travel inside it, as the front pictures do.
    const QPixmap tick(QStringLiteral(":/graphics/checkmrk1.jpg"));
    const QIcon tickIcon(tick);
    ListDateText dateText;
    // Rows of one kind and one flag look alike, so they share one list of cell styles.
    std::map<std::pair<QString, bool>, QList<ListModel::CellStyle>> looks;
    std::vector<const QList<ListModel::CellStyle>*> rowLooks;
    rowLooks.reserve(rows.size());
    // The rows are laid end to end in one text, and each row's name is put together in one
    // text kept for it: a club's years of events would otherwise cost several texts a row.
    ListModel::RowBlock block;
    qsizetype chars = 0;
    for (const EventTreeItem& item : tree) {
        chars += kRowChars + 5 * item.NodeDepth + item.NodeName.size() + item.Event_qual.size();
    }
    block.reserve(rows.size(), chars);
    QString name;
    for (size_t i = 0; i < rows.size(); ++i) {
        const EventTreeItem& item = tree[rows[i].position];
        const auto [day, date] = dateText(item.NodeDate);
        name.truncate(0);
        name.resize(5 * item.NodeDepth, QLatin1Char(' '));
        name.append(item.NodeName);
        // The tree carries each event's flag, and a multi-section's says whether any member's is set.
        block.append({day, date, name, typeText(item), item.Data_changed ? u"X" : u"", item.NodeKind},
                     item.NodeKey);
        QList<ListModel::CellStyle>& look = looks[{item.NodeKind, item.Data_changed}];
        if (look.isEmpty()) {
            look.resize(fgEvents->cols());
            if (!item.Data_changed && !tick.isNull()) {
                look[4].picture = tickIcon;
            }
            look[kColourCol].back = GetStatusColour(item.NodeKind);
        }
        rowLooks.push_back(&look);
        m_rowGroups[i] = rows[i].groupKey;
    }
    std::vector<ListModel::Row> list = block.takeRows();
    for (size_t i = 0; i < list.size(); ++i) {
        list[i].styles = *rowLooks[i];
    }
    if (list.empty()) {
        list.emplace_back();
    }
    fgEvents->setDataRows(std::move(list));
    // A club's only event is the one to open: it comes marked, as if clicked.
    if (rows.size() == 1) {
        markRow(1);
    }
    fgEvents->setRow(1);
    fgEvents->setCol(kMarkCol);
}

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
