#include "core/EventTree.h"

#include "core/ColumnReader.h"
#include "core/Database.h"
#include "core/ErrorLog.h"

#include <QSqlQuery>
#include <set>

namespace {

const QString kEventNodeColumns = QStringLiteral(
    "select Event_Key,Description,Event_Date,P_Section_Key,P_Session_Key,Data_changed,Event_qual,"
    "Results_only,League from tblEvent");

EventTreeItem eventNode(const QSqlQuery& q, int depth)
{
    EventTreeItem node;
    node.NodeKey = q.value(0).toLongLong();
    node.NodeName = q.value(1).toString();
    node.NodeDate = q.value(2).toString();
    node.P_Section_Key = q.value(3).toLongLong();
    node.P_Session_Key = q.value(4).toLongLong();
    node.Data_changed = q.value(5).toInt() == 1;
    node.Event_qual = q.value(6).toString();
    node.Results_only = q.value(7).toInt();
    node.League = q.value(8).toInt();
    node.NodeKind = QStringLiteral("1");
    node.NodeDepth = depth;
    return node;
}

void reportReadFailure(const QString& name)
{
    ReportError(name, AppError{QStringLiteral("The events could not be read (see the log)."), 0});
}

std::vector<qint64> keysOf(const QString& sql, const SqlParams& params)
{
    std::vector<qint64> keys;
    if (auto query = DbSelect(sql, ScoreDb, params)) {
        while (query->next()) {
            keys.push_back(query->value(0).toLongLong());
        }
    }
    return keys;
}

// Sessions nest through P_Session_key; `open` holds the sessions being listed, so that a
// session that (through a damaged row) contains itself is not walked for ever.
EventTreeList sessionContents(qint64 clubKey, qint64 sessionKey, int depth, std::set<qint64>& open)
{
    EventTreeList list;
    if (!open.insert(sessionKey).second) {
        return list;
    }
    list = GetEvBlobsInfo(clubKey, 0, sessionKey, depth + 1);
    for (qint64 section : keysOf(QStringLiteral("select Section_Key from tblMSections where P_Session_key = ? "
                                                "order by Section_Date desc, Section_Name asc"),
                                 {sessionKey})) {
        AppendTreeItems(GetSectionInfo(section, depth + 1), list);
    }
    for (qint64 inner : keysOf(QStringLiteral("select Session_Key from tblMSessions where P_Session_key = ? "
                                              "order by Session_Date desc, Session_name asc"),
                               {sessionKey})) {
        AppendTreeItems(sessionContents(clubKey, inner, depth + 1, open), list);
    }
    open.erase(sessionKey);
    return list;
}

}  // namespace

EventTreeList GetClubEventTree(qint64 clubKey)
{
    EventTreeList list;
    AddFreeEventBlobs(clubKey, list);
    AddTopSectionBlobs(clubKey, list);
    AddTopSessionBlobs(clubKey, list);
    return list;
}

void AddFreeEventBlobs(qint64 clubKey, EventTreeList& list) { list = GetEvBlobsInfo(clubKey, 0, 0, 0); }

void AddTopSectionBlobs(qint64 clubKey, EventTreeList& list)
{
    for (qint64 section : keysOf(QStringLiteral("select Section_Key from tblMSections where P_Session_Key = 0 "
                                                "and Club_key = ? order by Section_Date desc"),
                                 {clubKey})) {
        AppendTreeItems(GetSectionInfo(section, 0), list);
    }
}

void AddTopSessionBlobs(qint64 clubKey, EventTreeList& list)
{
    for (qint64 session : keysOf(QStringLiteral("select Session_Key from tblMSessions where P_Session_key = 0 "
                                                "and Club_key = ? order by Session_Date desc"),
                                 {clubKey})) {
        AppendTreeItems(GetSessionBlobsInfo(clubKey, session, 0), list);
    }
}

EventTreeList GetEvBlobsInfo(qint64 clubKey, qint64 sectionKey, qint64 sessionKey, int depth)
{
    EventTreeList list;
    auto query = DbSelect(kEventNodeColumns + QStringLiteral(" where P_Session_key = ? and P_Section_key = ? and "
                                                             "Club_key = ? order by Event_Date desc, Description asc"),
                          ScoreDb, {sessionKey, sectionKey, clubKey});
    if (!query) {
        reportReadFailure(QStringLiteral("GetEvBlobsInfo"));
        return list;
    }
    while (query->next()) {
        list.push_back(eventNode(*query, depth));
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
        node.Data_changed = members->value(3).toInt() == 1;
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
    return sessionContents(clubKey, sessionKey, depth, open);
}

EventTreeItem GetEvBlobInfo(qint64 eventKey)
{
    auto query = DbSelect(kEventNodeColumns + QStringLiteral(" where Event_key = ?"), ScoreDb, {eventKey});
    if (!query || !query->next()) {
        reportReadFailure(QStringLiteral("GetEvBlobInfo"));
        EventTreeItem blank;
        blank.NodeKind = QStringLiteral("1");
        return blank;
    }
    return eventNode(*query, 0);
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
