/*
 * Fills the pair list from tblPlayers with one query over the event keys that GetEventKeys
 * returns, and reads the columns by position. Loading leaves handicap, boards played, place and
 * tie at their defaults, so CountScoredPairs gives 0 until something has filled Boards_played.
 * CountEWPairs needs only the loaded direction and can be used straight away.
 */
#include "core/PairLoader.h"

#include "core/ColumnReader.h"
#include "core/Database.h"
#include "core/EventStore.h"

#include <QSqlQuery>

namespace {
template <class T>
T orDefault(const QVariant& value, T fallback)
{
    return value.isNull() ? fallback : value.value<T>();
}
}  // namespace

PairList LoadEventPlayers(qint64 eventKey, qint64 sectionKey, const QString& winners, int slot)
{
    PairList pairs;
    // Below schema 35 the two NGS_exempt columns are left out of the select, and both fields keep
    // their default 0.
    const bool exemptions = GetSystemValue(QStringLiteral("Db_version"), slot).toInt() >= 35;
    const std::vector<qint64> keys = GetEventKeys(eventKey, sectionKey);
    if (keys.empty()) {
        return pairs;
    }
    auto query = DbSelect(
        QStringLiteral("select Event_key,Pair_Number,Pair_direction,Direction,Table_no,Nick1,Nick2,First1,Sur1,"
                       "First2,Sur2,") +
            (exemptions ? QStringLiteral("NGS_exempt1,NGS_exempt2,") : QString()) +
            QStringLiteral("Total_percent,Total_MPs,Master_points,Green_points from tblPlayers where Event_key ") +
            SqlInList(keys.size()) +
            (winners == QLatin1String("One") ? QStringLiteral(" order by Event_key asc, Pair_Number asc")
                                             : QStringLiteral(" order by Event_key asc, Pair_Number asc, "
                                                              "Pair_direction desc")),
        slot, KeyParams(keys));
    // A failed query gives the same empty list as an event without keys; the caller cannot tell
    // the two apart.
    if (!query) {
        return pairs;
    }
    // Position of Total_percent in the select. Columns 0 to 10 are fixed; the exemption columns at
    // 11 and 12 push the four totals from 11-14 to 13-16. A column added before them must move
    // this number as well.
    const int totals = exemptions ? 13 : 11;
    while (query->next()) {
        const QSqlQuery& q = *query;
        PairRecord& pair = pairs.emplace_back();
        pair.Event_key = q.value(0).toLongLong();
        pair.Pair_Number = q.value(1).toInt();
        pair.Pair_direction = q.value(2).toString();
        // A null direction or table is read as "N" or 1, not as the record's own defaults of an
        // empty string and 0.
        pair.Direction = orDefault<QString>(q.value(3), QStringLiteral("N"));
        pair.Table_no = orDefault<int>(q.value(4), 1);
        pair.Names.Nick1 = q.value(5).toString();
        pair.Names.Nick2 = q.value(6).toString();
        pair.Names.First1 = q.value(7).toString();
        pair.Names.Sur1 = q.value(8).toString();
        pair.Names.First2 = q.value(9).toString();
        pair.Names.Sur2 = q.value(10).toString();
        if (exemptions) {
            pair.Names.NGS_exempt1 = q.value(11).toInt();
            pair.Names.NGS_exempt2 = q.value(12).toInt();
        }
        pair.Total_percent = q.value(totals).toFloat();
        pair.Total_MPs = q.value(totals + 1).toFloat();
        pair.Master_points = q.value(totals + 2).toInt();
        pair.Green_points = q.value(totals + 3).toInt();
    }
    return pairs;
}

int CountEWPairs(const PairList& pairs)
{
    return int(std::count_if(pairs.begin(), pairs.end(),
                             [](const PairRecord& p) { return p.Pair_direction == QLatin1String("E/W"); }));
}

int CountScoredPairs(const PairList& pairs, int& played)
{
    played = int(std::count_if(pairs.begin(), pairs.end(), [](const PairRecord& p) { return p.Boards_played > 0; }));
    // Two pairs fill a table and the division drops an odd one: 13 pairs with boards played set
    // played to 13 and return 6.
    return played / 2;
}
