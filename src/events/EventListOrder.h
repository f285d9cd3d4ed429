// The order of the event list's rows: newest first, a multi-section's row before its member
// events, which stay together under it whatever their own dates.
#pragma once

#include "core/EventTree.h"

#include <QDate>
#include <vector>

struct EventListRow {
    size_t position = 0;  // the row's node in the tree
    qint64 groupKey = 0;  // the multi-section the row belongs to (its own key for its row); 0 none
};

// The rows of the club's tree in display order, as positions in the tree (a club's years of
// events are not copied again). A group (a multi-section's row and its members)
// moves as one, placed by its head row's date; on one date multi-section rows come first, then
// indented rows, then top-level events; equal keys keep the tree's order.
std::vector<EventListRow> OrderEventListRows(const EventTreeList& tree);

// The rows of the groups the list places within the days, in the list's order: the parts of a
// tree ordered over days that follow one another make the whole list's rows, part after part.
std::vector<EventListRow> OrderEventListRows(const EventTreeList& tree, const EventDays& days);

// The sort key of one row: seconds from the date back to 1 January 1900, less 2 for a
// multi-section row and a further 1 for an indented row.
qint64 EventListSortKey(const QDate& date, bool multiSection, int depth);
