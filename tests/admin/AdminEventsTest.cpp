// The administration grid's rows: the events of the date window, the body's sessions matched
// with them, the charges, the colours that preselect what still has to go, and the readers of
// the selection.
#include "AdminFixture.h"

#include "admin/AdminEvents.h"
#include "admin/AdminGrid.h"
#include "admin/SessionList.h"
#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Database.h"
#include "national/XmlReply.h"

namespace {
const QDateTime kNow(QDate(2026, 6, 15), QTime(20, 0));

class AdminEventsTest : public AdminFixture {
protected:
    void SetUp() override {
        AdminFixture::SetUp();
        SetClockForTesting(kNow);
        setClub({{QStringLiteral("Display_events"), 7}, {QStringLiteral("Unit_cost"), 35}});
    }
    void TearDown() override {
        SetClockForTesting(std::nullopt);
        AdminFixture::TearDown();
    }
    QDate daysAgo(int days) const { return kNow.date().addDays(-days); }
    bool load() { return LoadP2PAdminEvents(grid, nullptr, unsent); }
    QStringList rowTexts(int row) const {
        QStringList texts;
        for (int col = kSessIdCol; col <= kNgsCol; ++col) {
            texts << grid.textMatrix(row, col);
        }
        return texts;
    }
    ListGrid grid;
    int unsent = 0;
};

TEST_F(AdminEventsTest, SessionReplyKeepsWholeIdsAndSkipsSessionsItCannotMatch) {
    const auto reply = ParseXml(SessionReply({
        SessionXml(QStringLiteral("S000111"), daysAgo(9), QStringLiteral("Too old")),
        SessionXml(QStringLiteral("EBU123456"), daysAgo(3), QStringLiteral("Tuesday Pairs")),
        "<Session><ID>000222</ID><Description>No date</Description></Session>",
        "<Session><Date>20260614</Date><Description>No id</Description></Session>",
        SessionXml(QStringLiteral("000333"), daysAgo(2), QString()),
        SessionXml(QStringLiteral("000042"), daysAgo(8), QStringLiteral("Late in the list")),
    }));
    ASSERT_TRUE(reply);
    SessionList list;
    ReadSessionList(*reply, daysAgo(7), list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].id, 123456);
    EXPECT_EQ(list[0].date, daysAgo(3).toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(list[0].playerSessions, QStringLiteral("24"));
    // Once one session reaches the window, every later one of the reply is kept.
    EXPECT_EQ(list[1].id, 42);
}

TEST_F(AdminEventsTest, ChargeRateByCode) {
    // Code 4 is half the unit cost: 17.5 goes to the even 18, 16.5 to 16.
    const std::vector<std::tuple<int, double, int>> cases = {
        {1, 35, 35}, {4, 35, 18}, {4, 33, 16}, {0, 35, 0}, {2, 35, 0}};
    for (const auto& [code, unitCost, pence] : cases) {
        EXPECT_EQ(EventRatePence(code, unitCost), pence) << code << " " << unitCost;
    }
}

TEST_F(AdminEventsTest, WindowListsTodayAndSixDaysBackWithChargesAndPreselection) {
    const qint64 today = listedEvent(QStringLiteral("Monday Pairs"), 0);
    addPairRows(today, 12);
    const qint64 league =
        listedEvent(QStringLiteral("League"), 6, {{QStringLiteral("P2P_charge_rate"), 4}});
    addPairRows(league, 12);
    const qint64 old = listedEvent(QStringLiteral("Old Pairs"), 7);
    answerService("session", SessionReply({}));

    ASSERT_TRUE(load());
    EXPECT_EQ(grid.rows(), 3);
    ASSERT_EQ(rowOf(grid, today), 1);
    ASSERT_EQ(rowOf(grid, league), 2);
    EXPECT_EQ(rowOf(grid, old), 0);
    EXPECT_EQ(grid.textMatrix(1, kDateCol), QStringLiteral("15 Jun 2026"));
    EXPECT_EQ(rowTexts(1), (QStringList{"0", "24", "8.4", "35", "0", "0"}));
    EXPECT_EQ(rowTexts(2), (QStringList{"0", "24", "4.3", "18", "0", "0"}));
    EXPECT_EQ(cellColour(grid, 1, 0), kSelectedRowColour);
    EXPECT_EQ(unsent, 2);
    // The window starts after last year's events: this year's list only.
    EXPECT_EQ(serviceTargets(), QList<QByteArray>{"/members/api-3.1/session?from=thisyear"});
}

TEST_F(AdminEventsTest, MatchedSessionStoresItsIdAndPaintsWhatDiffers) {
    const qint64 event = listedEvent(QStringLiteral("Monday Pairs"), 2);
    addPairRows(event, 12);
    const qint64 corrected =
        listedEvent(QStringLiteral("Friday Pairs"), 3, {{QStringLiteral("MP_file_ser_no"), 77}});
    const QString rate = QStringLiteral("10");  // the code of P2P_charge_rate 1 since July 2011
    answerService("session",
                  SessionReply({
                      SessionXml(QStringLiteral("000500"), daysAgo(2),
                                 QStringLiteral("Monday Pairs"), 24, rate, QStringLiteral("A")),
                      SessionXml(QStringLiteral("123456"), daysAgo(2),
                                 QStringLiteral("Monday Pairs"), 22, rate, QStringLiteral("B")),
                      SessionXml(QStringLiteral("000900"), daysAgo(3),
                                 QStringLiteral("Friday Pairs"), 0, rate),
                  }));
    ui.answerMessage(MsgResult::No,
                     QStringLiteral("Session ID mismatch, EBU session ID = 900  Local ID = 77"));

    ASSERT_TRUE(load());
    const int row = rowOf(grid, event);
    // The later of the two matching sessions counts, and its six digits are kept whole.
    EXPECT_EQ(grid.textMatrix(row, kSessIdCol), QStringLiteral("123456"));
    EXPECT_EQ(grid.textMatrix(row, kInvoiceCol), QStringLiteral("B"));
    EXPECT_EQ(eventValue(event, "MP_file_ser_no").toLongLong(), 123456);
    EXPECT_EQ(cellColour(grid, row, kPlayersCol), kMismatchCellColour);
    EXPECT_EQ(cellColour(grid, row, kRateCol), kSentRowColour);
    EXPECT_EQ(cellColour(grid, row, kNameCol), kSentRowColour);
    EXPECT_EQ(eventValue(corrected, "MP_file_ser_no").toLongLong(), 77) << "No keeps the stored id";
    EXPECT_EQ(unsent, 0);
    EXPECT_TRUE(ui.allAnswersUsed());
}

TEST_F(AdminEventsTest, WindowReachingIntoLastYearAsksForBothLists) {
    setClub({{QStringLiteral("Display_events"), 400}});
    listedEvent(QStringLiteral("Christmas Pairs"), 180);
    answerService("session", SessionReply({}));
    ASSERT_TRUE(load());
    EXPECT_EQ(serviceTargets(), (QList<QByteArray>{"/members/api-3.1/session?from=lastyear",
                                                   "/members/api-3.1/session?from=thisyear"}));
}

TEST_F(AdminEventsTest, WithoutTheServiceEveryRowIsListedYellowAndNothingIsStored) {
    const qint64 event = listedEvent(QStringLiteral("Monday Pairs"), 1);
    const qint64 changed =
        listedEvent(QStringLiteral("Open Pairs"), 1, {{QStringLiteral("Data_changed"), 1}});
    service();
    m_service.reset();  // the stand-in stopped: nothing answers on its port
    ui.answerMessage(MsgResult::Ok, "The member service could not be reached");
    EXPECT_FALSE(load());
    const int row = rowOf(grid, event);
    EXPECT_EQ(cellColour(grid, row, kNameCol), kOfflineRowColour);
    EXPECT_EQ(grid.textMatrix(row, kSessIdCol), QStringLiteral("0"));
    EXPECT_EQ(grid.textMatrix(rowOf(grid, changed), kClsCol), QStringLiteral("X"));
    EXPECT_EQ(cellColour(grid, rowOf(grid, changed), kNameCol), QColor(Qt::white));
    EXPECT_EQ(unsent, 1);
}

TEST_F(AdminEventsTest, AnEventWhoseDateCannotBeReadIsListedButNeverPreselected) {
    const qint64 unreadable = seedEvent({{QStringLiteral("Description"), QStringLiteral("Garbled")},
                                         {QStringLiteral("Event_Date"), QStringLiteral("someday")},
                                         {QStringLiteral("Event_qual"), QStringLiteral("Pairs")},
                                         {QStringLiteral("P2P_charge_rate"), 1}});
    const qint64 blank = listedEvent(QString(), 1);
    const qint64 normal = listedEvent(QStringLiteral("Monday Pairs"), 2);
    // A session without a description matches no event, not even one without a name.
    answerService("session",
                  SessionReply({SessionXml(QStringLiteral("000777"), daysAgo(1), QString())}));
    ASSERT_TRUE(load());
    const int row = rowOf(grid, unreadable);
    ASSERT_GT(row, 0);
    EXPECT_EQ(grid.textMatrix(row, kDateCol), QStringLiteral("someday"));
    EXPECT_EQ(cellColour(grid, row, kNameCol), kWhiteRowColour);
    EXPECT_EQ(grid.textMatrix(rowOf(grid, blank), kSessIdCol), QStringLiteral("0"));
    EXPECT_EQ(eventValue(blank, "MP_file_ser_no").toLongLong(), 0);
    EXPECT_EQ(cellColour(grid, rowOf(grid, normal), kNameCol), kSelectedRowColour);
    EXPECT_EQ(unsent, 2);
    EXPECT_EQ(GetSelectedDateRange(grid, true),
              daysAgo(2).toString(Qt::ISODate) + "_" + daysAgo(1).toString(Qt::ISODate));
    setUnion(QStringLiteral("CBAI"), true);
    LoadMasterPointAdminEvents(grid, false, 30, unsent);
    EXPECT_EQ(cellColour(grid, rowOf(grid, unreadable), kNameCol), kWhiteRowColour);
    EXPECT_EQ(unsent, 2);
}

TEST_F(AdminEventsTest, HandicapListingTakesMatchpointedPairsOnly) {
    const qint64 pairs = listedEvent(QStringLiteral("Pairs"), 1);
    const qint64 butler =
        listedEvent(QStringLiteral("Butler"), 2, {{QStringLiteral("Scoring"), 1}});
    const qint64 teams = listedEvent(QStringLiteral("Teams"), 3,
                                     {{QStringLiteral("Event_qual"), QStringLiteral("Teams")}});
    const qint64 older = listedEvent(QStringLiteral("Older"), 4);
    LoadMasterPointAdminEvents(grid, true, 30, unsent);
    EXPECT_EQ(rowOf(grid, pairs), 1);
    EXPECT_EQ(rowOf(grid, older), 2);
    EXPECT_EQ(rowOf(grid, butler) + rowOf(grid, teams), 0);
    EXPECT_EQ(unsent, 0) << "nothing is preselected for handicaps";
}

TEST_F(AdminEventsTest, SelectionReadersWalkFromTheBottomAndPassOverChangedEvents) {
    setUnion(QStringLiteral("CBAI"), true);
    std::vector<qint64> keys;
    for (int day = 0; day < 10; ++day) {
        keys.push_back(listedEvent(QStringLiteral("Event %1").arg(day), day,
                                   {{QStringLiteral("BwebEventID"), QStringLiteral("01/01/2026")},
                                    {QStringLiteral("Data_changed"), day == 6 ? 1 : 0}}));
    }
    LoadMasterPointAdminEvents(grid, false, 30, unsent);
    EXPECT_EQ(unsent, 0);
    EXPECT_EQ(GetSelectedEventKeys(grid), std::vector<qint64>{});
    EXPECT_EQ(GetSelectedDateRange(grid, false), QStringLiteral(" - "));
    EXPECT_EQ(GetSelectedDateRange(grid, true), QStringLiteral("_"));
    for (int row : {2, 5, 9, 7}) {
        PaintAdminRow(grid, row, kSelectedRowColour);
    }
    ASSERT_EQ(grid.textMatrix(7, kClsCol), QStringLiteral("X"));
    EXPECT_EQ(GetSelectedEventKeys(grid), (std::vector<qint64>{keys[8], keys[4], keys[1]}));
    EXPECT_EQ(GetSelectedDateRange(grid, false), QStringLiteral("07 Jun 2026 - 14 Jun 2026"));
    EXPECT_EQ(GetSelectedDateRange(grid, true), QStringLiteral("2026-06-07_2026-06-14"));
    // The marks go with the job's files (its file set makes them); the grid shows them once made.
    const EventMarks marks = SpreadsheetMarks(grid);
    EXPECT_EQ(marks.column, QStringLiteral("BwebEventID"));
    EXPECT_EQ(marks.value, QStringLiteral("15/06/2026"));
    EXPECT_EQ(marks.events, (std::vector<qint64>{keys[8], keys[4], keys[1]})) << "not the X row";
    ShowSpreadsheetDate(grid, marks);
    EXPECT_EQ(grid.textMatrix(5, kSheetDateCol), QStringLiteral("15/06/2026"));
    EXPECT_EQ(grid.textMatrix(7, kSheetDateCol), QStringLiteral("01/01/2026")) << "the X row";
}

TEST_F(AdminEventsTest, ClubFileStemCutsAtTheLastBridgeClub) {
    const std::vector<std::pair<QString, QString>> cases = {
        {"Hill Top Bridge Club", "hilltop"},
        {"Bridge Club of Hill Top", "bridgeclubofhilltop"},
        {"St. Anne's & District", "stannesdistrict"},
        {"Bridge Club Hill bridge club", "bridgeclubhill"},
    };
    for (const auto& [name, stem] : cases) {
        EXPECT_EQ(ClubFileStem(name), stem) << name.toStdString();
    }
}
}  // namespace
