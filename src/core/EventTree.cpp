#include "core/EventTree.h"

#include "core/ColumnReader.h"
#include "core/Database.h"
#include "core/ErrorLog.h"
#include "core/TextHelpers.h"
#include "core/YesNo.h"
#include "platform/MemoryPages.h"

#include <QSqlQuery>
#include <algorithm>
#include <numeric>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

const QString kEventNodeList = QStringLiteral(
    "select Event_Key,Description,Event_Date,P_Section_Key,P_Session_Key,Data_changed,Event_qual,"
    "Results_only,League");
const QString kEventNodeColumns = kEventNodeList + QStringLiteral(" from tblEvent");

// The texts that recur from row to row (an event's kind, the date a multi-section's members
// share) made once and shared: a club's years of events would otherwise cost a text apiece.
class RecurringTexts {
public:
    QString operator()(const DbRow& row, int col)
    {
        const QByteArrayView bytes = row.utf8(col);
        if (bytes.isNull()) {
            return QString();
        }
        const QUtf8StringView utf8(bytes.data(), bytes.size());
        for (const QString& text : m_texts) {
            if (QAnyStringView::equal(text, utf8)) {
                return text;
            }
        }
        // The last few kept: a text seen once in a while costs a look through a short list only.
        if (m_texts.size() == kKept) {
            m_texts.erase(m_texts.begin());
        }
        m_texts.push_back(row.text(col));
        return m_texts.back();
    }

private:
    static constexpr size_t kKept = 4;
    std::vector<QString> m_texts;
};

// Kept apart, so that the many dates never push the few kinds out.
struct EventNodeTexts {
    RecurringTexts dates;
    RecurringTexts kinds;
};

EventTreeItem eventNode(const DbRow& row, int depth, EventNodeTexts& texts)
{
    EventTreeItem node;
    node.NodeKey = row.integer(0);
    node.NodeName = row.text(1);
    node.NodeDate = texts.dates(row, 2);
    node.P_Section_Key = row.integer(3);
    node.P_Session_Key = row.integer(4);
    node.Data_changed = IsYes(row, 5);
    node.Event_qual = texts.kinds(row, 6);
    node.Results_only = int(row.integer(7));
    node.League = int(row.integer(8));
    node.NodeKind = QStringLiteral("1");
    node.NodeDepth = depth;
    return node;
}

void reportReadFailure(const QString& name)
{
    ReportError(name, AppError{QStringLiteral("The events could not be read (see the log)."), 0});
}

// A club's tree is read in three queries (events, multi-sections, sessions) and put together
// here, so that the event list of a club with years of events costs the same few statements.
struct SectionRow {
    qint64 key = 0;
    QString name;
    QString date;
    qint64 session = -1;
    qint64 club = -1;
};

// A session row has the same shape: its parent session stands where a section's session does.
using SessionRow = SectionRow;

struct EventRow {
    EventTreeItem node;
    qint64 club = -1;
};

// A Null key matches no parent, as it matches nothing in a "where" clause.
qint64 keyOrNone(const DbRow& row, int col) { return row.isNull(col) ? -1 : row.integer(col); }

std::vector<SectionRow> readGroupRows(const QString& sql, bool& ok)
{
    std::vector<SectionRow> rows;
    ok = DbReadRows(sql, ScoreDb, {}, [&rows](const DbRow& row) {
             rows.push_back({row.integer(0), row.text(1), row.text(2), keyOrNone(row, 3), keyOrNone(row, 4)});
         }) && ok;
    return rows;
}

// Newest first; on one date by name, as the columns' NOCASE collation orders them.
bool newerThenByName(const QString& dateA, const QString& nameA, const QString& dateB, const QString& nameB)
{
    if (const int order = CompareNoCase(dateA, dateB); order != 0) {
        return order > 0;
    }
    return CompareNoCase(nameA, nameB) < 0;
}

void sortByDateThenName(std::vector<const SectionRow*>& rows)
{
    std::stable_sort(rows.begin(), rows.end(), [](const SectionRow* a, const SectionRow* b) {
        return newerThenByName(a->date, a->name, b->date, b->name);
    });
}

// The positions of the events, newest first; equal dates and names keep their keys' order.
std::vector<size_t> newestFirst(const std::vector<EventRow>& events)
{
    std::vector<size_t> order(events.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&events](size_t a, size_t b) {
        const EventTreeItem& x = events[a].node;
        const EventTreeItem& y = events[b].node;
        return newerThenByName(x.NodeDate, x.NodeName, y.NodeDate, y.NodeName);
    });
    return order;
}

// The club's top-level rows (no parent session) by date, newest first; equal dates keep the
// order of their keys.
std::vector<const SectionRow*> topRows(const std::vector<SectionRow>& all, qint64 clubKey)
{
    std::vector<const SectionRow*> rows;
    for (const SectionRow& row : all) {
        if (row.club == clubKey && row.session == 0) {
            rows.push_back(&row);
        }
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const SectionRow* a, const SectionRow* b) { return a->date > b->date; });
    return rows;
}

std::vector<const SectionRow*> rowsUnder(const std::vector<SectionRow>& all, qint64 sessionKey)
{
    std::vector<const SectionRow*> rows;
    for (const SectionRow& row : all) {
        if (row.session == sessionKey) {
            rows.push_back(&row);
        }
    }
    sortByDateThenName(rows);
    return rows;
}

// The events the club's tree takes: its own, and the members of every multi-section.
const QString kTreeEvents = QStringLiteral("(Club_key = ? or P_Section_key <> 0)");

// Dates as the program stores them; StoredDate reads any other text its own way, so such a date
// is never judged by its text.
const QString kPlainDate = QStringLiteral("[1-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*");

// The condition that keeps the events of a span of days and the members of its multi-sections,
// its values added to `values`. Dates stored plainly are judged by their text; any other, an
// empty one too, is kept for the list to place as it reads it.
QString withinDays(const EventDays& days, QVariantList& values)
{
    QStringList outside;
    QVariantList bounds;
    if (days.from.isValid()) {
        outside << QStringLiteral("%1 < ?");
        bounds << days.from.toString(Qt::ISODate);
    }
    if (days.before.isValid()) {
        outside << QStringLiteral("%1 >= ?");
        bounds << days.before.toString(Qt::ISODate);
    }
    const auto kept = [&outside](const QString& column) {
        return QStringLiteral("not (coalesce(%1,'') glob ? and (").arg(column) +
               outside.join(QStringLiteral(" or ")).arg(column) + QStringLiteral("))");
    };
    values << kPlainDate << bounds << kPlainDate << bounds;
    return QStringLiteral("(") + kept(QStringLiteral("Event_Date")) +
           QStringLiteral(" or P_Section_key in (select Section_Key from tblMSections where ") +
           kept(QStringLiteral("Section_Date")) + QStringLiteral("))");
}

class ClubTreeSnapshot {
public:
    // Within days, the events dated outside them are left out, unless a multi-section dated
    // within them holds them: every group placed within the days comes whole.
    explicit ClubTreeSnapshot(qint64 clubKey, const EventDays& days = {}) : m_club(clubKey)
    {
        // Members of a multi-section are listed whatever their club, so every member is read.
        // The rows are put in order here rather than by the statement: a club's years of events
        // sort faster as values than as the database's records. They are counted first, so that
        // they are laid down once rather than moved as the list grows; a span of days holds
        // fewer of them.
        const bool within = days.from.isValid() || days.before.isValid();
        if (const auto count = within
                                   ? std::optional<QVariant>()
                                   : DbScalar(QStringLiteral("select count(*) from tblEvent"), ScoreDb)) {
            m_events.reserve(size_t(std::max<qint64>(count->toLongLong(), 0)));
            PrefaultForWriting(m_events.data(), qsizetype(m_events.capacity() * sizeof(EventRow)));
        }
        EventNodeTexts texts;
        QString where = kTreeEvents;
        QVariantList values{clubKey};
        if (within) {
            where += QStringLiteral(" and ") + withinDays(days, values);
        }
        m_ok = DbReadRows(kEventNodeList + QStringLiteral(",Club_key from tblEvent where ") + where +
                              QStringLiteral(" order by Event_Key"),
                          ScoreDb, values, [this, &texts](const DbRow& event) {
                              // Null keys are told apart before the values are read as numbers.
                              const qint64 section = keyOrNone(event, 3);
                              const qint64 session = keyOrNone(event, 4);
                              const qint64 club = keyOrNone(event, 9);
                              EventRow& row = m_events.emplace_back();
                              row.node = eventNode(event, 0, texts);
                              row.node.P_Section_Key = section;
                              row.node.P_Session_Key = session;
                              row.club = club;
                          });
        m_order = newestFirst(m_events);
        for (size_t index : m_order) {
            if (const qint64 section = m_events[index].node.P_Section_Key; section > 0) {
                m_members[section].push_back(index);
            }
        }
        m_sections = readGroupRows(QStringLiteral("select Section_Key,Section_Name,Section_Date,P_Session_Key,Club_key "
                                                  "from tblMSections order by Section_Key"),
                                   m_ok);
        m_sessions = readGroupRows(QStringLiteral("select Session_Key,Session_name,Session_Date,P_Session_key,Club_key "
                                                  "from tblMSessions order by Session_Key"),
                                   m_ok);
    }

    bool isRead() const { return m_ok; }
    const std::vector<SectionRow>& sections() const { return m_sections; }
    const std::vector<SessionRow>& sessions() const { return m_sessions; }
    qint64 club() const { return m_club; }

    // The most nodes the club's tree can hold: each event and multi-section at most once.
    size_t nodeCount() const { return m_events.size() + m_sections.size(); }

    // The club's events with these parent keys, newest first.
    void addEvents(qint64 sectionKey, qint64 sessionKey, int depth, EventTreeList& list) const
    {
        for (size_t index : m_order) {
            const EventRow& row = m_events[index];
            if (row.club == m_club && row.node.P_Section_Key == sectionKey && row.node.P_Session_Key == sessionKey) {
                list.push_back(row.node);
                list.back().NodeDepth = depth;
            }
        }
    }

    // The multi-section's node at the depth, then its members one level deeper; the node is
    // marked changed when any member is.
    EventTreeList section(const SectionRow& row, int depth) const
    {
        EventTreeList list;
        EventTreeItem head;
        head.NodeKey = row.key;
        head.NodeName = row.name;
        head.NodeDate = row.date;
        head.P_Session_Key = std::max<qint64>(row.session, 0);
        head.NodeKind = QStringLiteral("2");
        head.NodeDepth = depth;
        head.Event_qual = QStringLiteral("Pairs");
        list.push_back(head);
        const auto members = m_members.find(row.key);
        if (members == m_members.end()) {
            return list;
        }
        for (size_t index : members->second) {
            EventTreeItem node = m_events[index].node;
            // Results_only and League are not shown for members.
            node.Results_only = 0;
            node.League = 0;
            node.P_Session_Key = 0;
            node.NodeDepth = depth + 1;
            list.front().Data_changed = list.front().Data_changed || node.Data_changed;
            list.push_back(node);
        }
        return list;
    }

    // Sessions nest through P_Session_key; `open` holds the sessions being listed, so that a
    // session that (through a damaged row) contains itself is not walked for ever.
    EventTreeList sessionContents(qint64 sessionKey, int depth, std::set<qint64>& open) const
    {
        EventTreeList list;
        if (!open.insert(sessionKey).second) {
            return list;
        }
        addEvents(0, sessionKey, depth + 1, list);
        for (const SectionRow* row : rowsUnder(m_sections, sessionKey)) {
            AppendTreeItems(section(*row, depth + 1), list);
        }
        for (const SessionRow* row : rowsUnder(m_sessions, sessionKey)) {
            AppendTreeItems(sessionContents(row->key, depth + 1, open), list);
        }
        open.erase(sessionKey);
        return list;
    }

private:
    qint64 m_club;
    bool m_ok = false;
    std::vector<EventRow> m_events;
    // The positions in m_events, newest first.
    std::vector<size_t> m_order;
    // The positions of each multi-section's members, newest first.
    std::unordered_map<qint64, std::vector<size_t>> m_members;
    std::vector<SectionRow> m_sections;
    std::vector<SessionRow> m_sessions;
};

void addFree(const ClubTreeSnapshot& snapshot, EventTreeList& list) { snapshot.addEvents(0, 0, 0, list); }

void addTopSections(const ClubTreeSnapshot& snapshot, EventTreeList& list)
{
    for (const SectionRow* row : topRows(snapshot.sections(), snapshot.club())) {
        AppendTreeItems(snapshot.section(*row, 0), list);
    }
}

void addTopSessions(const ClubTreeSnapshot& snapshot, EventTreeList& list)
{
    for (const SessionRow* row : topRows(snapshot.sessions(), snapshot.club())) {
        std::set<qint64> open;
        AppendTreeItems(snapshot.sessionContents(row->key, 0, open), list);
    }
}

ClubTreeSnapshot readSnapshot(qint64 clubKey, const EventDays& days = {})
{
    ClubTreeSnapshot snapshot(clubKey, days);
    if (!snapshot.isRead()) {
        reportReadFailure(QStringLiteral("GetClubEventTree"));
    }
    return snapshot;
}

}  // namespace

EventTreeList GetClubEventTree(qint64 clubKey) { return GetClubEventTreeWithin(clubKey, {}); }

EventTreeList GetClubEventTreeWithin(qint64 clubKey, const EventDays& days)
{
    const ClubTreeSnapshot snapshot = readSnapshot(clubKey, days);
    EventTreeList list;
    list.reserve(snapshot.nodeCount());
    PrefaultForWriting(list.data(), qsizetype(list.capacity() * sizeof(EventTreeItem)));
    addFree(snapshot, list);
    addTopSections(snapshot, list);
    addTopSessions(snapshot, list);
    return list;
}

QString EventDateAfterNewest(qint64 clubKey, int count, const QDate& before)
{
    QString where = kTreeEvents;
    QVariantList values{clubKey};
    if (before.isValid()) {
        where += QStringLiteral(" and Event_Date < ?");
        values << before.toString(Qt::ISODate);
    }
    values << count;
    QString date;
    DbReadRows(QStringLiteral("select Event_Date from tblEvent where ") + where +
                   QStringLiteral(" order by Event_Date desc limit 1 offset ?"),
               ScoreDb, values, [&date](const DbRow& row) { date = row.text(0); });
    return date;
}

void AddFreeEventBlobs(qint64 clubKey, EventTreeList& list) { addFree(readSnapshot(clubKey), list); }

EventTreeList GetEvBlobsInfo(qint64 clubKey, qint64 sectionKey, qint64 sessionKey, int depth)
{
    EventTreeList list;
    EventNodeTexts texts;
    if (!DbReadRows(kEventNodeColumns + QStringLiteral(" where P_Session_key = ? and P_Section_key = ? and "
                                                       "Club_key = ? order by Event_Date desc, Description asc"),
                    ScoreDb, {sessionKey, sectionKey, clubKey},
                    [&list, &texts, depth](const DbRow& row) { list.push_back(eventNode(row, depth, texts)); })) {
        reportReadFailure(QStringLiteral("GetEvBlobsInfo"));
    }
    return list;
}

EventTreeList GetSectionInfo(qint64 sectionKey, int depth)
{
    EventTreeList list;
    EventTreeItem& section = list.emplace_back();
    section.NodeKey = sectionKey;
    section.NodeKind = QStringLiteral("2");
    section.NodeDepth = depth;
    section.Event_qual = QStringLiteral("Pairs");
    auto header = DbSelect(QStringLiteral("select Section_Name,Section_Date,P_Session_Key from tblMSections "
                                          "where Section_key = ?"),
                           ScoreDb, {sectionKey});
    if (header && header->next()) {
        section.NodeName = header->value(0).toString();
        section.NodeDate = header->value(1).toString();
        section.P_Session_Key = header->value(2).toLongLong();
    } else {
        ReportError(QStringLiteral("GetSectionInfo"),
                    AppError{QStringLiteral("The multi-section could not be read."), 0});
    }
    // Members of any club and any session; Results_only and League are not shown for them.
    auto members = DbSelect(QStringLiteral("select Event_Key,Description,Event_Date,Data_changed,Event_qual from "
                                           "tblEvent where P_Section_key = ? order by Event_Date desc, Description asc"),
                            ScoreDb, {sectionKey});
    if (!members) {
        reportReadFailure(QStringLiteral("GetSectionInfo"));
        return list;
    }
    while (members->next()) {
        EventTreeItem& node = list.emplace_back();
        node.NodeKey = members->value(0).toLongLong();
        node.NodeName = members->value(1).toString();
        node.NodeDate = members->value(2).toString();
        node.Data_changed = IsYes(members->value(3));
        node.Event_qual = members->value(4).toString();
        node.P_Section_Key = sectionKey;
        node.NodeKind = QStringLiteral("1");
        node.NodeDepth = depth + 1;
    }
    return list;
}

EventTreeList GetSessionBlobsInfo(qint64 clubKey, qint64 sessionKey, int depth)
{
    std::set<qint64> open;
    return readSnapshot(clubKey).sessionContents(sessionKey, depth, open);
}

EventTreeItem GetEvBlobInfo(qint64 eventKey)
{
    std::optional<EventTreeItem> node;
    EventNodeTexts texts;
    DbReadRows(kEventNodeColumns + QStringLiteral(" where Event_key = ?"), ScoreDb, {eventKey},
               [&node, &texts](const DbRow& row) { node = eventNode(row, 0, texts); });
    if (!node) {
        reportReadFailure(QStringLiteral("GetEvBlobInfo"));
        EventTreeItem blank;
        blank.NodeKind = QStringLiteral("1");
        return blank;
    }
    return *node;
}

void AppendTreeItems(const EventTreeList& source, EventTreeList& target)
{
    target.insert(target.end(), source.begin(), source.end());
}

QString GetSectionValue(qint64 sectionKey, const QString& column)
{
    const auto value = ReadKeyedColumn(QStringLiteral("tblMSections"), QStringLiteral("Section_key"), sectionKey,
                                       column, ScoreDb);
    return value ? value->toString() : QString();
}
