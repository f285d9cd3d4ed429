/*
 * Checks how the flat node list of a club's events is put in order for display. Each test builds
 * the list by hand, hands it to OrderEventListRows and turns the returned positions back into node
 * keys; the last test takes the sort key alone.
 */
#include "events/EventListOrder.h"

#include <gtest/gtest.h>

namespace {
EventTreeItem node(qint64 key, const char* kind, const char* date, int depth, qint64 section = 0)
{
    EventTreeItem item;
    item.NodeKey = key;
    item.NodeKind = QString::fromLatin1(kind);
    item.NodeDate = QString::fromLatin1(date);
    item.NodeDepth = depth;
    item.P_Section_Key = section;
    return item;
}

std::vector<qint64> keys(const EventTreeList& tree, const std::vector<EventListRow>& rows)
{
    std::vector<qint64> result;
    for (const auto& row : rows) {
        result.push_back(tree.at(row.position).NodeKey);
    }
    return result;
}
}  // namespace

TEST(EventListOrder, NewestFirstWithMultiSectionsBeforeTheirMembersAndPlainEvents)
{
    const EventTreeList tree = {
        node(1, "1", "2026-03-02", 0),
        node(2, "1", "2026-02-01", 0),
        node(50, "2", "2026-03-02", 0),
        node(3, "1", "2026-03-02", 1, 50),
        node(4, "1", "2026-03-02", 1, 50),
    };
    const auto rows = OrderEventListRows(tree);
    // All but event 2 fall on one day, so the date cannot decide between group 50 and event 1: the
    // group goes first, its own row carrying its key as groupKey, while event 1 carries 0.
    EXPECT_EQ(keys(tree, rows), (std::vector<qint64>{50, 3, 4, 1, 2}));
    EXPECT_EQ(rows[0].groupKey, 50);
    EXPECT_EQ(rows[2].groupKey, 50);
    EXPECT_EQ(rows[3].groupKey, 0);
}

TEST(EventListOrder, MembersStayWithTheirMultiSectionWhateverTheirDates)
{
    // A member played on another day than its section's date must not drift into another
    // group, where marking that group would take it along.
    const EventTreeList tree = {
        node(1, "1", "2026-03-05", 0),
        node(50, "2", "2026-03-01", 0),
        node(3, "1", "2026-03-09", 1, 50),
        node(60, "2", "2026-03-07", 0),
        node(5, "1", "2026-03-07", 1, 60),
    };
    const auto rows = OrderEventListRows(tree);
    EXPECT_EQ(keys(tree, rows), (std::vector<qint64>{60, 5, 1, 50, 3}));
    EXPECT_EQ(rows[4].groupKey, 50);
}

TEST(EventListOrder, SortKeyCountsBackFrom1900)
{
    // One day is 86400 seconds, counted negative so that later dates sort first; the flag takes
    // off 2 more, and a last argument of 1 takes off 1.
    EXPECT_EQ(EventListSortKey(QDate(1900, 1, 2), false, 0), -86400);
    EXPECT_EQ(EventListSortKey(QDate(1900, 1, 2), true, 0), -86402);
    EXPECT_EQ(EventListSortKey(QDate(1900, 1, 2), false, 1), -86401);
}
