/*
 * Exercises reading a club's events as a flat, ordered list of nodes and deleting from that tree,
 * against rows the tests insert themselves. Nesting shows only in NodeDepth, so most tree checks
 * flatten the list to "name:kind:depth" strings and compare the whole sequence, which covers
 * order, kind and depth at once. Kind "1" is an event and "2" a section; "3" is passed to delete a
 * session, which gets no node of its own. The deletion tests count rows table by table, or read
 * the tree again to see where the members went. The fixture's club key and the global current club
 * are set before each test body runs.
 */
#include "ReaderFixtures.h"
#include "core/AppContext.h"
#include "core/EventDeletion.h"
#include "core/EventTree.h"
#include "support/TestEnvironment.h"

#include <QMap>
#include <utility>

class EventTreeTest : public TestEnvironment {
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        club = AddRow(QStringLiteral("tblClub"), {{QStringLiteral("Club_name"), QStringLiteral("Club")}});
        // The tree readers take the club as an argument, but the global is set as well so that
        // each test starts from a known current club. One test moves it on purpose to show that
        // the tree does not depend on it.
        gCurrentClubKey = club;
    }
    void TearDown() override
    {
        // The hooks installed by tests capture a local vector by reference. That vector is gone
        // once the test body returns, so the hook must not outlive the test.
        SetDeleteWlSectionHook(nullptr);
        TestEnvironment::TearDown();
    }

    // "name:kind:depth" of every node, in order.
    static QStringList shape(const EventTreeList& list)
    {
        QStringList out;
        for (const EventTreeItem& n : list) {
            out << QStringLiteral("%1:%2:%3").arg(n.NodeName, n.NodeKind).arg(n.NodeDepth);
        }
        return out;
    }
    qint64 club = 0;
};

// Rows go in out of order so that the result has to come from sorting. Later dates come first, and
// names decide within a date: E1 (February) leads, then E0 and E2, which share 1 January. Sections
// follow the same rule, S (2024) before S0 (2023), each directly followed by its members.
TEST_F(EventTreeTest, ClubTreeListsFreeEventsThenSectionsThenSessionContents)
{
    EXPECT_TRUE(GetClubEventTree(club).empty());
    AddEvent(club, QStringLiteral("E2"), QStringLiteral("2024-01-01"));
    AddEvent(club, QStringLiteral("E1"), QStringLiteral("2024-02-01"), {{QStringLiteral("League"), 1}});
    AddEvent(club, QStringLiteral("E0"), QStringLiteral("2024-01-01"));  // same date: by name
    const qint64 s = AddSection(club, QStringLiteral("S"), QStringLiteral("2024-03-01"));
    AddEvent(club, QStringLiteral("M2"), QStringLiteral("2024-03-01"),
             {{QStringLiteral("P_Section_Key"), s}, {QStringLiteral("Results_only"), 1}});
    AddEvent(club, QStringLiteral("M1"), QStringLiteral("2024-03-02"), {{QStringLiteral("P_Section_Key"), s}});
    const qint64 older = AddSection(club, QStringLiteral("S0"), QStringLiteral("2023-03-01"));
    const qint64 t = AddSession(club, QStringLiteral("T"), QStringLiteral("2024-04-01"));
    AddEvent(club, QStringLiteral("F"), QStringLiteral("2024-04-01"), {{QStringLiteral("P_Session_Key"), t}});
    const qint64 u = AddSection(club, QStringLiteral("U"), QStringLiteral("2024-04-01"), t);
    AddEvent(club, QStringLiteral("V"), QStringLiteral("2024-04-01"), {{QStringLiteral("P_Section_Key"), u}});
    const qint64 t2 = AddSession(club, QStringLiteral("T2"), QStringLiteral("2024-04-01"), t);
    AddEvent(club, QStringLiteral("G"), QStringLiteral("2024-04-01"), {{QStringLiteral("P_Session_Key"), t2}});
    // Belongs to another club key, so it must not turn up in the expected list below.
    AddEvent(club + 1, QStringLiteral("Other"), QStringLiteral("2024-04-01"));

    const EventTreeList tree = GetClubEventTree(club);
    // T and T2 have no entries, yet they still add depth: F and U sit in T at depth 1, V in
    // section U at 2, and G in the nested T2 also at 2.
    EXPECT_EQ(shape(tree), QStringList({"E1:1:0", "E0:1:0", "E2:1:0", "S:2:0", "M1:1:1", "M2:1:1", "S0:2:0",
                                        "F:1:1", "U:2:1", "V:1:2", "G:1:2"}));
    EXPECT_EQ(tree[0].League, 1);
    EXPECT_EQ(tree[3].Event_qual, QStringLiteral("Pairs"));
    EXPECT_EQ(tree[3].NodeKey, s);
    // M2 was stored with Results_only 1, so the 0 here shows that the column is skipped, not that
    // the row holds 0.
    EXPECT_EQ(tree[5].Results_only, 0);  // not read for section members
    EXPECT_EQ(tree[5].P_Section_Key, s);
    EXPECT_EQ(tree[6].NodeKey, older);
    EXPECT_EQ(tree[8].P_Session_Key, t);

    // the same tree for a club that is not the current one
    gCurrentClubKey = club + 1;
    // Compares with the list read while this club was current; any hidden use of the global would
    // make the two differ.
    EXPECT_EQ(shape(GetClubEventTree(club)), shape(tree));
}

// Dates and kinds recur from event to event, some after many others between: every node still
// carries its own event's.
TEST_F(EventTreeTest, EachNodeKeepsItsOwnDateAndKind)
{
    const QStringList kinds = {"Pairs", "Teams", "TeamsT", "League", "SwissT", "LeagueT", ""};
    const QStringList dates = {"2024-01-01", "2024-01-02", "2024-01-03", "2024-01-04",
                               "2024-01-05", "2024-01-06"};
    QMap<QString, std::pair<QString, QString>> stored;
    for (int i = 0; i < 40; ++i) {
        const QString name = QStringLiteral("E%1").arg(i);
        // Stepping by 3 through 7 kinds visits all of them before repeating, the empty kind
        // included. For i = 4 the index is 12 % 7 = 5, "LeagueT".
        const QString kind = kinds[(i * 3) % kinds.size()];
        // Integer division makes the steps uneven, so dates and kinds pair up differently as i
        // grows. For i = 4 it is 28 / 3 = 9, then 9 % 6 = 3, "2024-01-04".
        const QString date = dates[(i * 7 / 3) % dates.size()];
        AddEvent(club, name, date, {{QStringLiteral("Event_qual"), kind}});
        stored[name] = {date, kind};
    }
    const EventTreeList tree = GetClubEventTree(club);
    // Names are unique, so the map's size is the number of events added. Without this check the
    // loop would pass on a tree that lost nodes.
    ASSERT_EQ(tree.size(), size_t(stored.size()));
    for (const EventTreeItem& node : tree) {
        // Just the first ten characters, the yyyy-mm-dd part, are compared. A node with an unknown
        // name would get an empty pair from the map and fail on its date.
        EXPECT_EQ(std::make_pair(node.NodeDate.left(10), node.Event_qual), stored.value(node.NodeName))
            << node.NodeName.toStdString();
    }
}

// On one day events go by name as the database's NOCASE columns order them; names equal but for
// case keep the order they were entered in.
TEST_F(EventTreeTest, EventsOfOneDayGoByNameWithoutRegardToCase)
{
    // NOCASE folds ASCII letters only, so the accented capital sorts by its UTF-8 bytes, after
    // "zed". "Alpha" was entered before "alpha" and "beta" before "Beta", and the expected list
    // keeps those orders.
    for (const char* name : {"beta", "Alpha", "\u00c9mile", "zed", "alpha", "Beta"}) {
        AddEvent(club, QString::fromUtf8(name), QStringLiteral("2024-05-01"));
    }
    AddEvent(club, QStringLiteral("later"), QStringLiteral("2024-05-02"));
    EXPECT_EQ(shape(GetClubEventTree(club)),
              QStringList({"later:1:0", "Alpha:1:0", "alpha:1:0", "beta:1:0", "Beta:1:0", "zed:1:0",
                           "\u00c9mile:1:0"}));
}

TEST_F(EventTreeTest, SingleNodeReadersAndAppending)
{
    const qint64 e = AddEvent(club, QStringLiteral("E"), QStringLiteral("2024-01-01"),
                              {{QStringLiteral("Event_qual"), QStringLiteral("Teams")}, {QStringLiteral("Data_changed"), 1}});
    const EventTreeItem node = GetEvBlobInfo(e);
    EXPECT_EQ(node.NodeName, QStringLiteral("E"));
    EXPECT_EQ(node.Event_qual, QStringLiteral("Teams"));
    EXPECT_TRUE(node.Data_changed);
    EXPECT_EQ(node.NodeKind, QStringLiteral("1"));

    EventTreeList target{node};
    AppendTreeItems({}, target);
    EXPECT_EQ(target.size(), 1u);
    // The last argument becomes the depth of the nodes read, hence "E:1:2" beside the depth 0 of
    // the single read.
    AppendTreeItems(GetEvBlobsInfo(club, 0, 0, 2), target);
    EXPECT_EQ(shape(target), QStringList({"E:1:0", "E:1:2"}));

    const qint64 s = AddSection(club, QStringLiteral("S"), QStringLiteral("2024-03-01"));
    EXPECT_EQ(GetSectionValue(s, QStringLiteral("Section_name")), QStringLiteral("S"));
    // No section has this key; the reader gives an empty string.
    EXPECT_EQ(GetSectionValue(s + 5, QStringLiteral("Section_name")), QString());
}

TEST_F(EventTreeTest, SectionWithoutItsRowIsReportedAndKeepsItsMembers)
{
    AddEvent(club, QStringLiteral("M"), QStringLiteral("2024-01-01"), {{QStringLiteral("P_Section_Key"), 77}});
    // The answer has to be queued before the call that raises the message.
    ui.answerMessage(MsgResult::Ok, QStringLiteral("GetSectionInfo"));
    // The missing section still gives a node, with an empty name, and its member stays one level
    // below it.
    EXPECT_EQ(shape(GetSectionInfo(77, 0)), QStringList({":2:0", "M:1:1"}));
}

TEST_F(EventTreeTest, SessionThatContainsItselfIsWalkedOnce)
{
    const qint64 t = AddSession(club, QStringLiteral("T"), QStringLiteral("2024-04-01"));
    // The key exists only after the insert, so the session can be made its own parent only by an
    // update.
    ASSERT_TRUE(ExecuteCommand(QStringLiteral("update tblMSessions set P_Session_key = ? where Session_Key = ?"),
                               ScoreDb, true, {t, t}));
    AddEvent(club, QStringLiteral("F"), QStringLiteral("2024-04-01"), {{QStringLiteral("P_Session_Key"), t}});
    EXPECT_EQ(shape(GetSessionBlobsInfo(club, t, 0)), QStringList({"F:1:1"}));
}

namespace {
// Rows of every kind for one event, so that a deletion can be checked table by table.
void fillEvent(qint64 event)
{
    // Two rows per table, so that a count of 2 means untouched and 0 means fully cleared, with 1
    // exposing a partial delete.
    for (const char* table : {"tblTravellers", "tblPlayers", "tblRover", "tblTeams", "tblTeamScores", "tblSwissTeams"}) {
        AddRow(QLatin1String(table), {{QStringLiteral("Event_Key"), event}});
        AddRow(QLatin1String(table), {{QStringLiteral("Event_Key"), event}});
    }
}
}  // namespace

TEST_F(EventTreeTest, DeleteEventDataRemovesTheTablesOfItsKindOnly)
{
    struct Case {
        const char* kind;
        QStringList gone;
    };
    const QStringList all = {"tblTravellers", "tblPlayers", "tblRover", "tblTeams", "tblTeamScores", "tblSwissTeams"};
    // Each kind with the tables its deletion must empty; tables not listed must keep their rows.
    // "Other" matches no kind, so nothing goes and the call still succeeds.
    const Case cases[] = {
        {"Pairs", {"tblTravellers", "tblPlayers", "tblRover"}},
        {"Teams", {"tblTeamScores", "tblTeams"}},
        {"League", {"tblTeamScores", "tblTeams"}},
        {"TeamsT", {"tblTravellers", "tblTeamScores", "tblTeams"}},
        {"LeagueT", {"tblTravellers", "tblTeamScores", "tblTeams"}},
        {"SwissT", {"tblTeams", "tblSwissTeams"}},
        {"Other", {}},
    };
    std::vector<qint64> wireless;
    SetDeleteWlSectionHook([&](qint64 key) { wireless.push_back(key); });
    for (const Case& c : cases) {
        const qint64 event = AddEvent(club, QLatin1String(c.kind), QStringLiteral("2024-01-01"));
        // A second event with the same rows shows that the deletion is limited to one event key.
        const qint64 neighbour = AddEvent(club, QStringLiteral("n"), QStringLiteral("2024-01-01"));
        fillEvent(event);
        fillEvent(neighbour);
        ASSERT_TRUE(DeleteEventData(event, QLatin1String(c.kind), false));
        for (const QString& table : all) {
            EXPECT_EQ(CountRows(table, event), c.gone.contains(table) ? 0 : 2) << c.kind << " " << table.toStdString();
            EXPECT_EQ(CountRows(table, neighbour), 2) << c.kind;
        }
        // Deleting an event's data leaves the event's own row; DeleteTreeItem is what removes that
        // too.
        EXPECT_EQ(CountRows(QStringLiteral("tblEvent"), event), 1);
    }
    // The third argument was false throughout the loop, so the hook stayed silent. With true it
    // gets the key, even for 42, which has no data here.
    EXPECT_TRUE(wireless.empty());
    ASSERT_TRUE(DeleteEventData(42, QStringLiteral("Other"), true));
    EXPECT_EQ(wireless, std::vector<qint64>{42});
}

TEST_F(EventTreeTest, DeletionFailingHalfWayRemovesNothing)
{
    const qint64 event = AddEvent(club, QStringLiteral("e"), QStringLiteral("2024-01-01"));
    fillEvent(event);
    // SQLite fires the trigger per row, so it blocks the delete only because fillEvent put rows in
    // tblRover.
    ASSERT_TRUE(ExecuteCommand(QStringLiteral("create trigger keepRover before delete on tblRover "
                                              "begin select raise(abort, 'locked'); end"),
                               ScoreDb));
    EXPECT_FALSE(DeleteEventData(event, QStringLiteral("Pairs"), false));
    EXPECT_FALSE(DeleteTreeItem(event, QStringLiteral("1"), QStringLiteral("Pairs")));
    // Travellers and players go with a "Pairs" event too, so their full counts show that a failure
    // in one table leaves the others as they were.
    EXPECT_EQ(CountRows(QStringLiteral("tblTravellers"), event), 2);
    EXPECT_EQ(CountRows(QStringLiteral("tblPlayers"), event), 2);
    EXPECT_EQ(CountRows(QStringLiteral("tblEvent"), event), 1);
    EXPECT_EQ(logLines().size(), 2);  // each failed statement is logged
}

TEST_F(EventTreeTest, DeleteTreeItemRemovesTheNodeAndMovesMembersUp)
{
    std::vector<qint64> wireless;
    SetDeleteWlSectionHook([&](qint64 key) { wireless.push_back(key); });
    const qint64 event = AddEvent(club, QStringLiteral("e"), QStringLiteral("2024-01-01"));
    fillEvent(event);
    ASSERT_TRUE(DeleteTreeItem(event, QStringLiteral("1"), QStringLiteral("Pairs")));
    EXPECT_EQ(CountRows(QStringLiteral("tblEvent"), event), 0);
    EXPECT_EQ(CountRows(QStringLiteral("tblPlayers"), event), 0);
    EXPECT_EQ(CountRows(QStringLiteral("tblTeams"), event), 2);  // not of its kind
    EXPECT_EQ(wireless, std::vector<qint64>{event});

    const qint64 t = AddSession(club, QStringLiteral("T"), QStringLiteral("2024-04-01"));
    const qint64 s = AddSection(club, QStringLiteral("S"), QStringLiteral("2024-04-01"), t);
    AddEvent(club, QStringLiteral("M"), QStringLiteral("2024-04-01"), {{QStringLiteral("P_Section_Key"), s}});
    AddEvent(club, QStringLiteral("F"), QStringLiteral("2024-04-01"), {{QStringLiteral("P_Session_Key"), t}});
    EXPECT_EQ(shape(GetClubEventTree(club)), QStringList({"F:1:1", "S:2:1", "M:1:2"}));

    // M moves from the section to the session that held it, rising from depth 2 to 1.
    ASSERT_TRUE(DeleteTreeItem(s, QStringLiteral("2"), QString()));
    EXPECT_EQ(shape(GetClubEventTree(club)), QStringList({"F:1:1", "M:1:1"}));
    // With no session above T, both events become free and drop to depth 0.
    ASSERT_TRUE(DeleteTreeItem(t, QStringLiteral("3"), QString()));
    EXPECT_EQ(shape(GetClubEventTree(club)), QStringList({"F:1:0", "M:1:0"}));
    // An unknown node kind counts as success.
    EXPECT_TRUE(DeleteTreeItem(1, QStringLiteral("9"), QString()));
}
