#include "events/EventListOrder.h"

#include <algorithm>

qint64 EventListSortKey(const QDate& date, bool multiSection, int depth)
{
    // Whole days of seconds: a local-time conversion per row would cost more than the list.
    constexpr qint64 kSecondsPerDay = 86400;
    qint64 key = -QDate(1900, 1, 1).daysTo(date) * kSecondsPerDay;
    if (multiSection) {
        key -= 2;
    }
    if (depth >= 1) {
        key -= 1;
    }
    return key;
}

std::vector<EventListRow> OrderEventListRows(const EventTreeList& tree)
{
    struct Group {
        qint64 sortKey = 0;
        std::vector<EventListRow> rows;
    };
    std::vector<Group> groups;
    for (const EventTreeItem& item : tree) {
        const bool multi = item.NodeKind == QLatin1String("2");
        const bool member = item.NodeKind == QLatin1String("1") && item.P_Section_Key > 0;
        if (member && !groups.empty() && !groups.back().rows.empty() &&
            groups.back().rows.front().groupKey == item.P_Section_Key) {
            groups.back().rows.push_back({item, item.P_Section_Key});
            continue;
        }
        const QDate date = QDate::fromString(item.NodeDate.left(10), Qt::ISODate);
        Group group;
        group.sortKey = EventListSortKey(date, multi, item.NodeDepth);
        group.rows.push_back({item, multi ? item.NodeKey : (member ? item.P_Section_Key : 0)});
        groups.push_back(std::move(group));
    }
    std::stable_sort(groups.begin(), groups.end(),
                     [](const Group& a, const Group& b) { return a.sortKey < b.sortKey; });
    std::vector<EventListRow> rows;
    for (Group& group : groups) {
        std::move(group.rows.begin(), group.rows.end(), std::back_inserter(rows));
    }
    return rows;
}
