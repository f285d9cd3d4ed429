// A club's events as the event list shows them: stand-alone events, multi-sections with their
// member events, and the contents of sessions, as a flat list of nodes in display order.
#pragma once

#include <QDate>
#include <QString>
#include <vector>

// One node. NodeKind "1" is an event, "2" a multi-section; "3" (a session) is accepted by the
// deletion and by readers that take a kind, but no builder makes one: a session's contents are
// listed one level deeper instead.
struct EventTreeItem {
    qint64 NodeKey = 0;  // Event_Key or Section_Key
    QString NodeName;
    QString NodeDate;
    qint64 P_Section_Key = 0;
    qint64 P_Session_Key = 0;
    QString NodeKind;
    QString Event_qual;  // "Pairs" for a multi-section
    int Results_only = 0;
    int League = 0;
    int NodeDepth = 0;  // indentation, 0 at the top
    bool Data_changed = false;
};

// Lists of nodes are plain vectors indexed from 0: element 0 is the first node.
using EventTreeList = std::vector<EventTreeItem>;

// Stand-alone events (newest first), then each top-level multi-section with its members one
// level deeper, then the contents of each top-level session.
EventTreeList GetClubEventTree(qint64 clubKey);
// A span of days: on or after `from`, and before `before`, each when given.
struct EventDays {
    QDate from;
    QDate before;
};
// The same tree less the events dated outside the days that no multi-section dated within them
// holds: every group the list places within the days is in it whole, with a few other nodes.
EventTreeList GetClubEventTreeWithin(qint64 clubKey, const EventDays& days);
// The stored date of the event the tree takes after its count newest by stored date (of those
// dated before the day, when it is given): where to end a span of about count events. Empty when
// there are no more events than that.
QString EventDateAfterNewest(qint64 clubKey, int count, const QDate& before = QDate());
void AddFreeEventBlobs(qint64 clubKey, EventTreeList& list);

// The club's events with exactly these parent keys, all at the given depth; a failed read is
// reported (not silent) as "GetEvBlobsInfo".
EventTreeList GetEvBlobsInfo(qint64 clubKey, qint64 sectionKey, qint64 sessionKey, int depth);
// The multi-section's node at the depth, then its member events one level deeper; reported as
// "GetSectionInfo".
EventTreeList GetSectionInfo(qint64 sectionKey, int depth);
// The nodes under one session of the club (no node for the session itself).
EventTreeList GetSessionBlobsInfo(qint64 clubKey, qint64 sessionKey, int depth);
// One event node at depth 0; reported as "GetEvBlobInfo".
EventTreeItem GetEvBlobInfo(qint64 eventKey);
void AppendTreeItems(const EventTreeList& source, EventTreeList& target);

// One column of a tblMSections row as text; empty when there is none.
QString GetSectionValue(qint64 sectionKey, const QString& column);
