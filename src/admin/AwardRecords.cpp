/*
 * Reads who won points in the selected events and turns the rows into award records for the
 * masterpoint files. GetPlayersWithPoints fills the rows, ConvertP2PAll makes one record of each,
 * SortPlayerAwards brings a player's records together, and AccumulatePlayerTotals then sums each
 * run. The last two need that order, because totals are taken over neighbouring records only.
 * GetMissingNamesForAwards stands apart and looks for winners the register does not know. The
 * queries take the club from gCurrentClubKey, so it must be set before they run.
 */
#include "admin/AwardRecords.h"

#include "admin/AdminGrid.h"
#include "core/AppContext.h"
#include "core/Database.h"
#include "core/EventStore.h"

#include <QDate>
#include <algorithm>

namespace {
// Matches a register row to either partner by exact first name and surname. It serves as the join
// that finds players and, inside "not exists", as the test that finds missing ones, so both agree
// on who is registered.
const QString kPairsNames = QStringLiteral(
    "((n.Firstname = p.First1 and n.Surname = p.Sur1) or (n.Firstname = p.First2 and n.Surname = "
    "p.Sur2))");
const QString kTeamsNames = QStringLiteral(
    "((n.Firstname = t.FirstNS1 and n.Surname = t.SurNS1) or (n.Firstname = t.FirstNS2 and "
    "n.Surname = t.SurNS2) "
    "or (n.Firstname = t.FirstEW1 and n.Surname = t.SurEW1) or (n.Firstname = t.FirstEW2 and "
    "n.Surname = t.SurEW2))");

// The club key, then the event keys, as the statements' placeholders stand.
SqlParams clubThenKeys(const std::vector<qint64>& keys) {
    SqlParams params{gCurrentClubKey};
    for (qint64 key : keys) {
        params << key;
    }
    return params;
}

// The missing-name statements have their "in (...)" list before "Club_key = ?", so the club is
// bound last here. Swapping this with clubThenKeys would bind the club as an event.
SqlParams keysThenClub(const std::vector<qint64>& keys) {
    SqlParams params;
    for (qint64 key : keys) {
        params << key;
    }
    return params << gCurrentClubKey;
}

QString line(const QSqlQuery& q, int first, int sur) {
    return q.value(first).toString() + QStringLiteral(" ") + q.value(sur).toString();
}

// The value numbers follow the select list in GetPlayersWithPoints: 0 first name, 1 surname, 2
// EBU_no, 3 guest, 4 event, 5 points, 6 green points. Rows are appended, so a second call adds to
// the first; a failed query adds nothing.
void readPointRows(const QString& sql, const std::vector<qint64>& keys,
                   std::vector<PlayerPointsRow>& rows) {
    auto q = DbSelect(sql, ScoreDb, clubThenKeys(keys));
    while (q && q->next()) {
        rows.push_back({q->value(4).toLongLong(), q->value(0).toString(), q->value(1).toString(),
                        q->value(2).toString(), q->value(3).toInt(), q->value(5).toLongLong(),
                        q->value(6).toLongLong()});
    }
}

// Fixed width keeps the joined key comparable field by field: a short surname cannot run into the
// first name behind it.
QString padded(const QString& text) {
    return text.left(25).leftJustified(25, QLatin1Char(' '));
}

QString sortKey(const PlayerAwardRecord& record) {
    const QDate date = QDate::fromString(record.eventDate.left(10), Qt::ISODate);
    // Counted from the event back to 1900, so later dates give larger negative numbers: 1 Jan 2024
    // is -45290 and 2 Jan is -45291. Compared as text with equally many digits, the earlier date
    // comes first. A date that cannot be read counts as 0 days.
    const qint64 days = date.daysTo(QDate(1900, 1, 1));
    return padded(record.number) + padded(record.surname) + padded(record.firstname) +
           padded(QString::number(days));
}
}  // namespace

// A pair or team is reported only when no member is registered, and then all its members are
// listed. A pair with one registered partner gives no line, and a pair missing in two events is
// listed twice.
QString GetMissingNamesForAwards(const std::vector<qint64>& eventKeys) {
    if (eventKeys.empty()) {
        return QString();
    }
    const QString in = KeyPlaceholders(eventKeys);
    QStringList lines;
    auto pairs = DbSelect(
        QStringLiteral(
            "select p.First1, p.Sur1, p.First2, p.Sur2 from tblPlayers p where p.Event_Key in (") +
            in +
            QStringLiteral(") and p.Master_points > 0 and not exists (select 1 from tblNames n "
                           "where n.Club_key = ? and ") +
            kPairsNames + QStringLiteral(")"),
        ScoreDb, keysThenClub(eventKeys));
    while (pairs && pairs->next()) {
        lines << line(*pairs, 0, 1) << line(*pairs, 2, 3);
    }
    auto teams = DbSelect(QStringLiteral("select t.FirstNS1, t.SurNS1, t.FirstNS2, t.SurNS2, "
                                         "t.FirstEW1, t.SurEW1, t.FirstEW2, t.SurEW2 "
                                         "from tblTeams t where t.Event_key in (") +
                              in +
                              QStringLiteral(") and t.Master_points > 0 and not exists (select 1 "
                                             "from tblNames n where n.Club_key = ? and ") +
                              kTeamsNames + QStringLiteral(")"),
                          ScoreDb, keysThenClub(eventKeys));
    while (teams && teams->next()) {
        lines << line(*teams, 0, 1) << line(*teams, 2, 3) << line(*teams, 4, 5)
              << line(*teams, 6, 7);
    }
    return lines.join(QStringLiteral("\r\n"));
}

bool GetPlayersWithPoints(std::vector<PlayerPointsRow>& rows, const std::vector<qint64>& eventKeys,
                          const QString& pairsOrder) {
    if (eventKeys.empty()) {
        return false;
    }
    // The order becomes part of the SQL text and cannot be bound, so only an order from this list
    // is used; other text falls back to the first entry.
    static const QStringList kOrders{QStringLiteral("EBU_no asc, Surname asc, Firstname asc ")};
    const QString order = kOrders.contains(pairsOrder) ? pairsOrder : kOrders.first();
    const QString in = KeyPlaceholders(eventKeys);
    // %1 is the table's alias, %2 the table and %3 the name match, so pairs and teams share one
    // select list and readPointRows can read both. The club's placeholder stands before the event
    // list, as clubThenKeys binds them.
    const QString columns = QStringLiteral(
        "select distinct n.Firstname, n.Surname, n.EBU_no, n.Guest, %1.Event_Key, "
        "%1.Master_points, "
        "%1.Green_points from tblNames n, %2 %1 where n.Club_key = ? and %3 and %1.Master_points > "
        "0 "
        "and %1.Event_Key in (");
    // Cleared once here, because both reads below append.
    rows.clear();
    readPointRows(columns.arg(QStringLiteral("p"), QStringLiteral("tblPlayers"), kPairsNames) + in +
                      QStringLiteral(") order by ") + order,
                  eventKeys, rows);
    readPointRows(columns.arg(QStringLiteral("t"), QStringLiteral("tblTeams"), kTeamsNames) + in +
                      QStringLiteral(") order by Surname asc, Firstname asc"),
                  eventKeys, rows);
    return true;
}

// Looks up the event's date in the store for each row. The totals stay 0 until
// AccumulatePlayerTotals fills them.
AwardRecords ConvertP2PAll(const std::vector<PlayerPointsRow>& rows) {
    AwardRecords records;
    records.reserve(rows.size());
    for (const PlayerPointsRow& row : rows) {
        PlayerAwardRecord record;
        record.fullName = row.firstname + QStringLiteral(" ") + row.surname;
        record.firstname = row.firstname;
        record.surname = row.surname;
        record.number = row.number;
        // A number decides before the guest mark: a guest with a number is "Sent", a guest without
        // one "Visitor", and anyone else without one "Unissued".
        record.status = !row.number.isEmpty() ? QStringLiteral("Sent")
                        : row.guest > 0       ? QStringLiteral("Visitor")
                                              : QStringLiteral("Unissued");
        record.award = row.points;
        record.greenAward = row.greenPoints;
        record.eventDate = GetEventValue(row.eventKey, QStringLiteral("Event_Date"));
        record.eventKey = row.eventKey;
        records.push_back(record);
    }
    return records;
}

AwardRecords SortPlayerAwards(const AwardRecords& records) {
    // Each key is built once and carries its record's index, so sorting moves small pairs and the
    // records are copied only at the end.
    std::vector<std::pair<QString, size_t>> keyed;
    for (size_t i = 0; i < records.size(); ++i) {
        keyed.emplace_back(sortKey(records[i]).toCaseFolded(), i);
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        return QString::localeAwareCompare(a.first, b.first) < 0;
    });
    AwardRecords sorted;
    sorted.reserve(records.size());
    for (const auto& [key, index] : keyed) {
        sorted.push_back(records[index]);
    }
    return sorted;
}

AwardRecords AccumulatePlayerTotals(const AwardRecords& records) {
    AwardRecords out = records;
    size_t start = 0;
    while (start < out.size()) {
        size_t end = start;
        qint64 total = 0;
        qint64 green = 0;
        // The record at start equals itself, so each pass takes at least one record and the outer
        // loop ends. A name that turns up again after another player starts a new run with its own
        // total.
        while (end < out.size() && out[end].fullName == out[start].fullName) {
            total += out[end].award;
            green += out[end].greenAward;
            out[end].total = 0;
            out[end].greenTotal = 0;
            ++end;
        }
        // Awards of 30, 20 and 10 in one run give totals of 60, 0 and 0. The file builders take a
        // total above 0 as the sign of a player's first record.
        out[start].total = total;
        out[start].greenTotal = green;
        start = end;
    }
    return out;
}
