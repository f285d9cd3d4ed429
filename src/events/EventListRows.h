// The event list's rows as its grid shows them: the club's events read, put in the list's order
// and made into grid rows, with the multi-section each row belongs to. A long list is read a span
// of days at a time, newest first: the window paints its first screen before the rest is read,
// and no reading of the rest holds the window up for long.
#pragma once

#include "core/EventTree.h"
#include "events/EventListOrder.h"
#include "platform/ListModel.h"

#include <QDate>
#include <QIcon>
#include <map>
#include <utility>
#include <vector>

class EventListRows {
public:
    // The columns: day, date, name, type, the flag of changed results, and the node's kind.
    static constexpr int kCols = 6;
    static constexpr int kColourCol = 2;
    static constexpr int kFlagCol = 4;

    struct Slice {
        std::vector<ListModel::Row> rows;
        std::vector<qint64> groups;  // the multi-section each row belongs to; 0 for none
    };

    explicit EventListRows(qint64 clubKey);

    // The newest groups, at least screenRows rows of them; the whole list when the club has not
    // many more events than that, or when its newest events by date make too few such rows.
    Slice first(int screenRows);
    // Up to count rows of the rest of the list, in order; none once it has all been handed out.
    Slice next(int count);
    bool atEnd() const { return m_lastSpan && m_next == m_order.size(); }

private:
    // The span's groups read and ordered, to be handed out from their first row.
    void read(const EventDays& span);
    // The rows from m_next on, up to count of them.
    Slice make(size_t count);

    qint64 m_club;
    // The day the spans read so far begin: the rest is what the list places before it.
    QDate m_spanStart;
    bool m_lastSpan = false;
    EventTreeList m_tree;
    std::vector<EventListRow> m_order;
    size_t m_next = 0;
    QIcon m_tick;
    // Rows of one kind and one flag look alike, so they share one list of cell styles.
    std::map<std::pair<QString, bool>, QList<ListModel::CellStyle>> m_looks;
};
