#include "events/EventListRows.h"

#include "core/GridHelpers.h"
#include "core/TextHelpers.h"

#include <QLocale>
#include <QPixmap>
#include <algorithm>
#include <array>
#include <cstdlib>

namespace {
// The most characters a row holds besides its indented name and its event's kind: the six cell
// ends, the day, the date, a type such as "LeagueT", the flag and the node's kind.
constexpr int kRowChars = 6 + 3 + 9 + 7 + 1 + 1;

QString typeText(const EventTreeItem& item)
{
    if (item.NodeKind == QLatin1String("2")) {
        return QStringLiteral("Multi");
    }
    const QString type = item.Event_qual.trimmed();
    if (item.Results_only == 1) {
        return QStringLiteral("RO - ") + type.left(1);
    }
    if (item.League == 1) {
        return type == QLatin1String("Teams") ? QStringLiteral("League")
                                              : QStringLiteral("LeagueT");
    }
    return type;
}

// The list's day and date columns, as the C locale writes "ddd" and "dd MMM yy". Formatting
// through the locale costs more than building a list's row, so the names are taken from the
// locale once and each date put together from them.
class ListDateText {
public:
    ListDateText() {
        const QLocale c = QLocale::c();
        for (int day = 1; day <= 7; ++day) {  // 1 Jan 2024 was a Monday
            m_days[day - 1] = c.toString(QDate(2024, 1, day), QStringLiteral("ddd"));
        }
        for (int month = 1; month <= 12; ++month) {
            m_months[month - 1] = c.toString(QDate(2024, month, 1), QStringLiteral("MMM"));
        }
    }

    // The day and the date of the text's first ten characters; empty when they are no date. The
    // date is written into a text kept for it, so that a long list's rows cost no text of their
    // own: it holds until the next call.
    std::pair<QStringView, QStringView> operator()(QStringView stored) {
        const QDate date = StoredDate(stored);
        if (!date.isValid()) {
            return {};
        }
        const auto twoDigits = [this](int value) {
            m_date.append(QLatin1Char(char('0' + value / 10))).append(QLatin1Char(char('0' + value % 10)));
        };
        m_date.truncate(0);
        twoDigits(date.day());
        m_date.append(QLatin1Char(' ')).append(m_months[date.month() - 1]).append(QLatin1Char(' '));
        twoDigits(std::abs(date.year()) % 100);
        return {m_days[date.dayOfWeek() - 1], m_date};
    }

private:
    std::array<QString, 7> m_days;
    std::array<QString, 12> m_months;
    QString m_date;
};

// A day the list can be split at: dates the program cannot read, and those it cannot place,
// are listed as of 1 January 1900, which must stay in the rest.
bool canSplitAt(const QDate& day) { return day.isValid() && day > QDate(1900, 1, 1); }
}  // namespace

EventListRows::EventListRows(qint64 clubKey) : m_club(clubKey)
{
    // The program's pictures travel inside it, as the front pictures do.
    const QPixmap tick(QStringLiteral(":/graphics/checkmrk1.jpg"));
    if (!tick.isNull()) {
        m_tick = QIcon(tick);
    }
}

EventListRows::Slice EventListRows::first(int screenRows)
{
    // Counted by events, the newest groups are read with room to spare: some events read are
    // members of older multi-sections, or not the club's own.
    const QDate start = StoredDate(EventDateAfterNewest(m_club, 2 * screenRows));
    if (canSplitAt(start)) {
        read({start, {}});
        if (m_order.size() >= size_t(screenRows)) {
            m_spanStart = start;
            return make(m_order.size());
        }
    }
    read({});
    m_lastSpan = true;
    return make(m_order.size());
}

EventListRows::Slice EventListRows::next(int count)
{
    if (m_next == m_order.size() && !m_lastSpan) {
        // The next span holds about count events; the last takes all the days before the others.
        const QDate start = StoredDate(EventDateAfterNewest(m_club, count, m_spanStart));
        if (canSplitAt(start) && start < m_spanStart) {
            read({start, m_spanStart});
            m_spanStart = start;
        } else {
            read({{}, m_spanStart});
            m_lastSpan = true;
        }
    }
    return make(std::min(size_t(std::max(count, 0)), m_order.size() - m_next));
}

void EventListRows::read(const EventDays& span)
{
    m_tree = GetClubEventTreeWithin(m_club, span);
    m_order = OrderEventListRows(m_tree, span);
    m_next = 0;
}

EventListRows::Slice EventListRows::make(size_t count)
{
    const size_t end = m_next + count;
    Slice slice;
    slice.groups.reserve(count);
    std::vector<const QList<ListModel::CellStyle>*> rowLooks;
    rowLooks.reserve(count);
    // The rows are laid end to end in one text, and each row's name is put together in one
    // text kept for it: a club's years of events would otherwise cost several texts a row.
    ListModel::RowBlock block;
    qsizetype chars = 0;
    for (size_t i = m_next; i < end; ++i) {
        const EventTreeItem& item = m_tree[m_order[i].position];
        chars += kRowChars + 5 * item.NodeDepth + item.NodeName.size() + item.Event_qual.size();
    }
    block.reserve(count, chars);
    ListDateText dateText;
    QString name;
    for (size_t i = m_next; i < end; ++i) {
        const EventTreeItem& item = m_tree[m_order[i].position];
        const auto [day, date] = dateText(item.NodeDate);
        name.truncate(0);
        name.resize(5 * item.NodeDepth, QLatin1Char(' '));
        name.append(item.NodeName);
        // The tree carries each event's flag, and a multi-section's says whether any member's is set.
        block.append({day, date, name, typeText(item), item.Data_changed ? u"X" : u"", item.NodeKind},
                     item.NodeKey);
        QList<ListModel::CellStyle>& look = m_looks[{item.NodeKind, item.Data_changed}];
        if (look.isEmpty()) {
            look.resize(kCols);
            if (!item.Data_changed) {
                look[kFlagCol].picture = m_tick;
            }
            look[kColourCol].back = GetStatusColour(item.NodeKind);
        }
        rowLooks.push_back(&look);
        slice.groups.push_back(m_order[i].groupKey);
    }
    slice.rows = block.takeRows();
    for (size_t i = 0; i < slice.rows.size(); ++i) {
        slice.rows[i].styles = *rowLooks[i];
    }
    m_next = end;
    return slice;
}
