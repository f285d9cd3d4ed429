/*
 * Deletes events and tree nodes from the score database inside a transaction that is committed
 * only when the statements before it succeeded; leaving early without the commit gives up the
 * whole change. Statements are chained with &&, so the first failure stops the rest. Rows that
 * depend on a node are deleted or moved while the node's own row still exists, because both the
 * parent look-up and the scorer hook read it.
 */
#include "core/EventDeletion.h"
#include "core/HookList.h"

#include "core/Database.h"

#include <QStringList>

namespace {

ProgramHook<DeleteWlSectionHook> deleteWlSection("DeleteWlSectionHook");

DeleteWlSectionHook& wlHook()
{
    return deleteWlSection;
}

// The match is exact, including case. A kind not listed gives no tables, so DeleteEventData then
// runs no delete of its own and still succeeds.
QStringList tablesOfKind(const QString& kind)
{
    if (kind == QLatin1String("Pairs")) {
        return {QStringLiteral("tblTravellers"), QStringLiteral("tblPlayers"), QStringLiteral("tblRover")};
    }
    if (kind == QLatin1String("Teams") || kind == QLatin1String("League")) {
        return {QStringLiteral("tblTeamScores"), QStringLiteral("tblTeams")};
    }
    if (kind == QLatin1String("TeamsT") || kind == QLatin1String("LeagueT")) {
        return {QStringLiteral("tblTravellers"), QStringLiteral("tblTeamScores"), QStringLiteral("tblTeams")};
    }
    if (kind == QLatin1String("SwissT")) {
        return {QStringLiteral("tblTeams"), QStringLiteral("tblSwissTeams")};
    }
    return {};
}

bool run(const QString& sql, const SqlParams& params) { return ExecuteCommand(sql, ScoreDb, true, params); }

// The rows that point at a deleted multi-section or session move up to its own parent.
bool detachMembers(const QString& nodeKind, qint64 key)
{
    // An event in multi-section 7, whose own parent is session 3, ends with P_Session_Key 3 and
    // P_Section_Key 0. The parent is read by subquery from the row about to go, so this must run
    // before its delete; coalesce turns a Null parent or a missing row into 0.
    if (nodeKind == QLatin1String("2")) {
        const QString parent = QStringLiteral("coalesce((select P_Session_Key from tblMSections where Section_Key = ?), 0)");
        return run(QStringLiteral("update tblEvent set P_Session_Key = ") + parent +
                       QStringLiteral(", P_Section_Key = 0 where P_Section_Key = ?"),
                   {key, key});
    }
    // Three kinds of member can hang from a session: events outside a multi-section,
    // multi-sections and other sessions. The session's own row is kept out of the last update.
    const QString parent = QStringLiteral("coalesce((select P_Session_key from tblMSessions where Session_Key = ?), 0)");
    return run(QStringLiteral("update tblEvent set P_Session_Key = ") + parent +
                   QStringLiteral(" where P_Session_Key = ? and P_Section_Key = 0"),
               {key, key}) &&
           run(QStringLiteral("update tblMSections set P_Session_Key = ") + parent +
                   QStringLiteral(" where P_Session_Key = ?"),
               {key, key}) &&
           run(QStringLiteral("update tblMSessions set P_Session_key = ") + parent +
                   QStringLiteral(" where P_Session_key = ? and Session_Key <> ?"),
               {key, key, key});
}

}  // namespace

void SetDeleteWlSectionHook(DeleteWlSectionHook hook) { wlHook() = std::move(hook); }

// DeleteTreeItem calls this with its own transaction already open, so DbTransaction has to accept
// one inside another.
bool DeleteEventData(qint64 eventKey, const QString& eventKind, bool wireless)
{
    DbTransaction transaction(ScoreDb);
    if (!transaction.isActive()) {
        return false;
    }
    for (const QString& table : tablesOfKind(eventKind)) {
        if (!run(QStringLiteral("delete from ") + table + QStringLiteral(" where Event_Key = ?"), {eventKey})) {
            return false;
        }
    }
    // Inside the transaction: the scorer databases are looked up through the event's row.
    if (wireless && wlHook()) {
        wlHook()(eventKey);
    }
    return transaction.commit();
}

bool DeleteTreeItem(qint64 nodeKey, const QString& nodeKind, const QString& eventKind)
{
    DbTransaction transaction(ScoreDb);
    if (!transaction.isActive()) {
        return false;
    }
    bool done = false;
    if (nodeKind == QLatin1String("1")) {
        // The tblEvent row goes last, since the scorer hook called by DeleteEventData still needs
        // it.
        done = DeleteEventData(nodeKey, eventKind, true) &&
               run(QStringLiteral("delete from tblCorrections where Event_Key = ?"), {nodeKey}) &&
               run(QStringLiteral("delete from tblSentRanking where Event_Key = ?"), {nodeKey}) &&
               run(QStringLiteral("delete from tblEvent where Event_Key = ?"), {nodeKey});
    } else if (nodeKind == QLatin1String("2")) {
        done = detachMembers(nodeKind, nodeKey) &&
               run(QStringLiteral("delete from tblMSections where Section_Key = ?"), {nodeKey});
    } else if (nodeKind == QLatin1String("3")) {
        done = detachMembers(nodeKind, nodeKey) &&
               run(QStringLiteral("delete from tblMSessions where Session_Key = ?"), {nodeKey});
    } else {
        // An unknown kind counts as success with nothing deleted.
        return true;
    }
    return done && transaction.commit();
}
