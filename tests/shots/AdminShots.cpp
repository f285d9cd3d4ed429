// The administration window in each mode (pay-to-play online and offline, masterpoints,
// handicaps) and its display-interval dialog.
#include "NationalFixture.h"
#include "Shots.h"

#include "admin/frmDisplayEvents.h"
#include "admin/frmP2PAdmin.h"
#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Database.h"
#include "platform/ListGrid.h"

namespace {
// Pictures the administration window over one club whose evenings fall on fixed dates. SetUp pins
// the clock, stores a password and club settings, then adds six events dated back from Today();
// the tests build the window in one of its modes and hand it, or its dialog, to Shot. The online
// test also has the service answer with sessions from session(), dated by the same Today(), so
// that they fall on the same days as seeded evenings. Database and service answers must be in
// place before loadEvents runs.
class AdminShots : public NationalFixture {
protected:
    void SetUp() override {
        NationalFixture::SetUp();
        // Pinned before the evenings are added, because their dates count back from Today(): 3
        // days gives 2026-06-12 and 15 days gives 2026-05-31, whatever day the tests run.
        SetClockForTesting(QDateTime(QDate(2026, 6, 15), QTime(12, 0)));
        storePassword(QStringLiteral("pw"));
        UpdateClub({{QStringLiteral("Display_events"), 21},
                    {QStringLiteral("Unit_cost"), 35},
                    {QStringLiteral("Club_name"), QStringLiteral("Hill Top Bridge Club")}},
                   gCurrentClubKey);
        const std::vector<std::tuple<int, QString, int, QString>> evenings = {
            {1, "Monday Pairs", 12, ""},
            {3, "Friday Swiss Pairs", 9, "10/06/2026"},
            {5, "Wednesday Afternoon Pairs", 7, ""},
            {8, "Monday Pairs", 11, "08/06/2026"},
            {10, "Charity Pairs (Mayor's Cup)", 14, ""},
            {15, "Monday Pairs", 10, "01/06/2026"}};
        for (const auto& [days, name, pairs, sheet] : evenings) {
            const qint64 event = addEvent(Today().addDays(-days).toString(Qt::ISODate));
            UpdateEvent({{"Description", name},
                         {"P2P_charge_rate", 1},
                         {"BwebEventID", sheet},
                         {"Data_changed", days == 5 ? 1 : 0}},
                        event);
            for (int pair = 1; pair <= pairs; ++pair) {
                addPair(event, pair, QStringLiteral("A%1").arg(pair), "Player",
                        QStringLiteral("B%1").arg(pair), "Player");
            }
        }
    }
    void TearDown() override {
        // Takes the fixed time off again, or later tests in the same process would still run on 15
        // June 2026.
        SetClockForTesting(std::nullopt);
        NationalFixture::TearDown();
    }
    QByteArray session(const QString& id, int days, const QString& name, int players) {
        // All four arguments are strings so that one arg() call fills every place at once: a % in
        // the name is left alone, and %1 puts the id in both ID and Invoice.
        return QStringLiteral(
                   "<Session><ID>%1</ID><Date>%2</Date><Description>%3</"
                   "Description><PlayerSessions>%4"
                   "</PlayerSessions><P2PChargeRate>10</P2PChargeRate><Invoice>INV-%1</"
                   "Invoice><NGS>Y</NGS></Session>")
            .arg(id, Today().addDays(-days).toString("yyyyMMdd"), name, QString::number(players))
            .toUtf8();
    }
};

TEST_F(AdminShots, PayToPlay) {
    answerService("GET", "session",
                  "<response>" + session("123456", 3, "Friday Swiss Pairs", 18) +
                      session("004711", 8, "Monday Pairs", 20) + "</response>");
    frmP2PAdmin window(nullptr, frmP2PAdmin::Mode::P2P, 0);
    window.loadEvents();
    ui.answerMessage(MsgResult::Ok, QStringLiteral("This selection is for"));
    Shot(window, QStringLiteral("admin-pay-to-play"));
}

TEST_F(AdminShots, PayToPlayOffline) {
    frmP2PAdmin window(nullptr, frmP2PAdmin::Mode::P2P, 0);
    ui.answerMessage(MsgResult::Ok);
    // No service answer is set up in this test; the offline look is put on by hand, and only when
    // the load reports failure.
    if (!window.loadEvents()) {
        window.cmdEBULogin->setEnabled(false);
        window.cmdMakeP2PFiles->setEnabled(false);
        window.dbWorkingOffline = true;
    }
    Shot(window, QStringLiteral("admin-pay-to-play-offline"));
}

TEST_F(AdminShots, MasterPoints) {
    setUnion(QStringLiteral("CBAI"), true);
    frmP2PAdmin window(nullptr, frmP2PAdmin::Mode::MasterPoints, 21);
    window.loadEvents();
    ui.answerMessage(MsgResult::Ok, QStringLiteral("This selection is for"));
    Shot(window, QStringLiteral("admin-masterpoints"));
}

TEST_F(AdminShots, Handicaps) {
    frmP2PAdmin window(nullptr, frmP2PAdmin::Mode::Handicaps, 365);
    window.loadEvents();
    // Rows 2 to 4 become the selection, and the mouse row is set to the last of them before the
    // handler is called directly, since no real mouse event takes place.
    window.fgP2PEvents->setRow(2);
    window.fgP2PEvents->setRowSel(4);
    window.fgP2PEvents->setMouseRowForTesting(4);
    window.MouseUpP2P();
    Shot(window, QStringLiteral("admin-handicaps"));
}

TEST_F(AdminShots, DisplayEvents) {
    frmP2PAdmin window(nullptr, frmP2PAdmin::Mode::Handicaps, 365);
    frmDisplayEvents dialog(&window);
    Shot(dialog, QStringLiteral("admin-display-events"));
}
}  // namespace
