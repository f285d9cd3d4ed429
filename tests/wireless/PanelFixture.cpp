/*
 * Prepares scoring events for control panel tests and clears up the global state they leave
 * behind. Events are seeded in the score database, then written as sections into open scorer
 * files, which are closed again before the panel is built over them. Tests can then feed in table
 * results or traveller scores and read the progress grid back as text. The current event key and
 * the ranking flag are globals shared with the code under test, so they are reset between tests.
 */
#include "PanelFixture.h"

#include "ResultsFixture.h"

#include "core/AppContext.h"
#include "core/Database.h"
#include "events/EventHooks.h"
#include "platform/Grid.h"
#include "results/ResultsContext.h"
#include "wireless/ScorerAccess.h"
#include "wireless/ScorerDatabase.h"
#include "wireless/ScrollPages.h"
#include "wireless/WlSession.h"
#include "wireless/frmBPControlPanel.h"
#include "wireless/frmBrowserPage.h"

#include <QCoreApplication>

void PanelFixture::SetUp() {
    WirelessFixture::SetUp();
    gWlRankingDirty = false;
    gWlReadingPaused = false;
}

void PanelFixture::TearDown() {
    // Both windows go before the database is closed and the results cleared. The QPointer is null
    // if the panel is already destroyed, and deleting null does nothing.
    delete frmBrowserPage::Loaded();
    delete panel.data();
    // Objects released with deleteLater are destroyed here, without waiting for an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CloseWlDatabase();
    gPairResults.clear();
    gTeamResults.clear();
    gCurrentEventKey = 0;
    gWlRankingDirty = false;
    WirelessFixture::TearDown();
}

qint64 PanelFixture::namedMitchell(const QString& description, int tables,
                                   const ColumnValues& extra) {
    const qint64 event = seedMitchell(
        tables, tables, 2,
        mergedColumns({{QStringLiteral("Description"), description},
                       {QStringLiteral("Movement_defined"), 0},
                       {QStringLiteral("Bridgepad_file_no"), 1},
                       {QStringLiteral("Scoring"), 0},
                       {QStringLiteral("Data_changed"), 1}},
                      extra));
    DefineTwoWinnerMitchell(event, tables);
    // The update names only rows that already exist, so the movement must be defined first. It has
    // no direction filter: every row numbered 3 gets North3 and South3.
    EXPECT_TRUE(ExecuteCommand(
        QStringLiteral("update tblPlayers set First1='North'||Pair_Number, Sur1='Player', "
                       "First2='South'||Pair_Number, Sur2='Player' where Event_Key=?"),
        ScoreDb, true, {event}));
    return event;
}

int PanelFixture::joinSession(qint64 eventKey) {
    // The last argument is false for the first event in the session and true for later ones.
    return WriteWlSessionData(eventKey, 0, !GetWlSessionEventKeys().empty());
}

std::vector<qint64> PanelFixture::session(int n, int tables) {
    openNewFiles(QStringLiteral("%1.bws").arg(n));
    std::vector<qint64> keys;
    for (int i = 1; i <= n; ++i) {
        keys.push_back(namedMitchell(QStringLiteral("Pairs %1").arg(i), tables,
                                     {{QStringLiteral("Bridgepad_file_no"), n}}));
        joinSession(keys.back());
    }
    CloseWlDatabase();
    return keys;
}

frmBPControlPanel& PanelFixture::openPanel(qint64 currentEvent) {
    CloseWlDatabase();
    gCurrentEventKey = currentEvent;
    panel = new frmBPControlPanel;
    return *panel;
}

void PanelFixture::receive(int family, int sectionId, int table, int round, int board, int ns,
                           int ew, const QString& contract, const QString& result,
                           const QString& declarer) {
    // Declarer takes the pair number and [NS/EW] the letter. With pairs 3 and 5, "S" stores 3 and
    // "W" stores 5. An empty string is contained in any string, hence the isEmpty test; it stores
    // 5.
    ASSERT_TRUE(ExecuteCommand(
        QStringLiteral("insert into ReceivedData ([Section],[Table],[Round],Board,PairNS,PairEW,"
                       "Declarer,[NS/EW],Contract,Result) values (?,?,?,?,?,?,?,?,?,?)"),
        family, true,
        {sectionId, table, round, board, ns, ew,
         QStringLiteral("NS").contains(declarer) && !declarer.isEmpty() ? ns : ew, declarer,
         contract, result}));
}

void PanelFixture::setScore(qint64 eventKey, int board, int ns, int net) {
    ASSERT_TRUE(ExecuteCommand(QStringLiteral("update tblTravellers set NS_score=?, EW_score=? "
                                              "where Event_Key=? and Board_no=? and Pair_NS=?"),
                               ScoreDb, true,
                               {std::max(net, 0), std::max(-net, 0), eventKey, board, ns}));
}

QStringList PanelFixture::progressRows(int i) const {
    const Grid& grid = *panel->sections[size_t(i)].fgBridgePads;
    QStringList rows;
    // Row 0 is skipped, so the first string comes from grid row 1.
    for (int r = 1; r < grid.rows(); ++r) {
        rows << grid.textMatrix(r, 0) + QLatin1Char('|') + grid.textMatrix(r, 1) +
                    QLatin1Char('|') + grid.textMatrix(r, 2);
    }
    return rows;
}
