#include "EventFixture.h"

#include "core/AppContext.h"
#include "core/EventTree.h"
#include "events/EventListOrder.h"
#include "events/EventListRows.h"

#include "platform/Db.h"

#include <gtest/gtest.h>
#include <limits>

namespace {
// A row as the list tells it apart: its node's key and kind, and the multi-section it goes with.
struct ListedRow {
    qint64 key = 0;
    QString kind;
    qint64 group = 0;
    bool operator==(const ListedRow&) const = default;
};

void PrintTo(const ListedRow& row, std::ostream* out)
{
    *out << row.kind.toStdString() << ":" << row.key << "/" << row.group;
}

void take(const EventListRows::Slice& slice, std::vector<ListedRow>& rows)
{
    ASSERT_EQ(slice.rows.size(), slice.groups.size());
    for (size_t i = 0; i < slice.rows.size(); ++i) {
        rows.push_back({slice.rows[i].data, slice.rows[i].cell(5).toString(), slice.groups[i]});
    }
}
}  // namespace

class EventListRowsTest : public EventFixture {
protected:
    // Events over half a year, up to three a day; multi-sections whose members were played days
    // before and after the section's date; a session holding an event and a multi-section; dates
    // the program does not write; and another club's events and multi-section.
    void SetUp() override
    {
        EventFixture::SetUp();
        DbTransaction seeding(ScoreDb);
        const QDate start(2025, 1, 1);
        const auto date = [&start](int days) { return QVariant(start.addDays(days).toString(Qt::ISODate)); };
        for (int i = 0; i < 240; ++i) {
            seedEvent({{QStringLiteral("Description"), QStringLiteral("Pairs %1").arg(i % 7)},
                       {QStringLiteral("Event_Date"), date(i * 3 / 4)}});
        }
        const qint64 session = insert("tblMSessions", {{QStringLiteral("Club_key"), gCurrentClubKey},
                                                       {QStringLiteral("Session_name"), QStringLiteral("Congress")},
                                                       {QStringLiteral("Session_Date"), date(40)}});
        seedEvent({{QStringLiteral("Description"), QStringLiteral("Congress Swiss")},
                   {QStringLiteral("Event_Date"), date(170)},
                   {QStringLiteral("P_Session_Key"), session}});
        for (int s = 0; s < 14; ++s) {
            const qint64 section =
                insert("tblMSections", {{QStringLiteral("Club_key"), gCurrentClubKey},
                                        {QStringLiteral("Section_Name"), QStringLiteral("Sections %1").arg(s)},
                                        {QStringLiteral("Section_Date"), date(s * 13)},
                                        {QStringLiteral("P_Session_Key"), s == 5 ? session : 0}});
            for (int offset : {0, 60, -30}) {
                seedEvent({{QStringLiteral("Description"), QStringLiteral("Section %1").arg(offset)},
                           {QStringLiteral("Event_Date"), date(s * 13 + offset)},
                           {QStringLiteral("P_Section_Key"), section}});
            }
        }
        for (const char* odd : {"", "2025-3-7", "not a date"}) {
            seedEvent({{QStringLiteral("Description"), QStringLiteral("Odd")},
                       {QStringLiteral("Event_Date"), QString::fromLatin1(odd)}});
        }
        const qint64 other = gCurrentClubKey + 1;
        const qint64 theirs = insert("tblMSections", {{QStringLiteral("Club_key"), other},
                                                      {QStringLiteral("Section_Date"), date(150)}});
        for (int i = 0; i < 5; ++i) {
            seedEvent({{QStringLiteral("Club_key"), other}, {QStringLiteral("Event_Date"), date(i * 40)}});
        }
        seedEvent({{QStringLiteral("Event_Date"), date(150)}, {QStringLiteral("P_Section_Key"), theirs}});
        ASSERT_TRUE(seeding.commit());
    }
    static qint64 insert(const char* table, const ColumnValues& values)
    {
        return DbInsert(QString::fromLatin1(table), values, ScoreDb).value_or(0);
    }
    // The list as it is read whole.
    static std::vector<ListedRow> wholeList()
    {
        const EventTreeList tree = GetClubEventTree(gCurrentClubKey);
        std::vector<ListedRow> rows;
        for (const EventListRow& row : OrderEventListRows(tree)) {
            const EventTreeItem& item = tree[row.position];
            rows.push_back({item.NodeKey, item.NodeKind, row.groupKey});
        }
        return rows;
    }
};

// However the list is split, its first screen and the spans after it make the list read whole.
TEST_F(EventListRowsTest, TheFirstScreenAndTheRestMakeTheWholeList)
{
    const std::vector<ListedRow> whole = wholeList();
    ASSERT_GT(whole.size(), 280u);
    const struct {
        int screenRows;
        int sliceRows;
        bool split;  // whether the first screen is less than the whole list
    } cases[] = {{10, 7, true}, {10, 1, true}, {25, 60, true}, {400, 5, false},
                 // The newest few events by date are members of older multi-sections: they make
                 // too few rows of the newest groups, and the list is read whole.
                 {3, 1000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screenRows << " then " << c.sliceRows);
        EventListRows reader(gCurrentClubKey);
        std::vector<ListedRow> listed;
        take(reader.first(c.screenRows), listed);
        EXPECT_GE(listed.size(), size_t(std::min<size_t>(c.screenRows, whole.size())));
        EXPECT_EQ(listed.size() < whole.size(), c.split);
        EXPECT_EQ(reader.atEnd(), !c.split);
        for (int turn = 0; !reader.atEnd() && turn < 10000; ++turn) {
            const EventListRows::Slice slice = reader.next(c.sliceRows);
            EXPECT_LE(slice.rows.size(), size_t(c.sliceRows));
            take(slice, listed);
        }
        EXPECT_EQ(listed, whole);
    }
}

TEST_F(EventListRowsTest, WhatIsLeftComesAtOnce)
{
    EventListRows reader(gCurrentClubKey);
    std::vector<ListedRow> listed;
    take(reader.first(10), listed);
    take(reader.next(std::numeric_limits<int>::max()), listed);
    EXPECT_TRUE(reader.atEnd());
    EXPECT_EQ(listed, wholeList());
}
