#include "events/EventListOrder.h"

#include "core/TextHelpers.h"

#include <algorithm>
#include <limits>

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

std::vector<EventListRow> OrderEventListRows(const EventTreeList& tree) { return OrderEventListRows(tree, {}); }

std::vector<EventListRow> OrderEventListRows(const EventTreeList& tree, const EventDays& days) {
    // A day's keys run from its own down by at most 3, far short of the day before's.
    const auto dayKey = [](const QDate& day) { return EventListSortKey(day, false, 0); };
    const qint64 highest = days.from.isValid() ? dayKey(days.from) : std::numeric_limits<qint64>::max();
    const qint64 lowest = days.before.isValid() ? dayKey(days.before) : std::numeric_limits<qint64>::min();
    // Groups are runs of the tree's rows: only the runs are sorted, as a club's years of events
    // make thousands of rows.
    struct Group {
        qint64 sortKey = 0;
        size_t first = 0;
        size_t count = 0;
        qint64 groupKey = 0;  // the multi-section the run's head belongs to
    };
    std::vector<Group> groups;
    groups.reserve(tree.size());
    for (size_t i = 0; i < tree.size(); ++i) {
        const EventTreeItem& item = tree[i];
        const bool multi = item.NodeKind == QLatin1String("2");
        const bool member = item.NodeKind == QLatin1String("1") && item.P_Section_Key > 0;
        if (member && !groups.empty() && groups.back().groupKey == item.P_Section_Key) {
            ++groups.back().count;
            continue;
        }
        const QDate date = StoredDate(item.NodeDate);
        groups.push_back({EventListSortKey(date, multi, item.NodeDepth), i, 1,
                          multi ? item.NodeKey : (member ? item.P_Section_Key : 0)});
    }
    std::erase_if(groups, [highest, lowest](const Group& group) {
        return group.sortKey > highest || group.sortKey <= lowest;
    });
    std::stable_sort(groups.begin(), groups.end(),
                     [](const Group& a, const Group& b) { return a.sortKey < b.sortKey; });
    std::vector<EventListRow> rows;
    rows.reserve(tree.size());
    for (const Group& group : groups) {
        for (size_t i = group.first; i < group.first + group.count; ++i) {
            rows.push_back({i, tree[i].P_Section_Key});
        }
        // The head row names its own group (a multi-section's key, or 0 for a lone event).
        rows[rows.size() - group.count].groupKey = group.groupKey;
    }
    return rows;
}
