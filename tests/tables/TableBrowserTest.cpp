// A Mitchell played on phones: the control panel starts the table server, headless chromium plays
// every table through the server's pages (tests/tables/play_tables.py, with a second device at
// one table and a page reloaded mid-session), and the control panel's poll brings each result
// into its traveller with the score the Laws give.
#include "PanelFixture.h"

#include "../results/GameRules.h"
#include "core/AppContext.h"
#include "core/Database.h"
#include "core/Files.h"
#include "core/ProcessHelpers.h"
#include "core/TravellerReaders.h"
#include "core/WindowChain.h"
#include "events/EventHooks.h"
#include "platform/Settings.h"
#include "results/ResultsHooks.h"
#include "results/ResultsRegistration.h"
#include "scoring/ScoreEntryHooks.h"
#include "scoring/ScoreEntryRegistration.h"
#include "support/WaitFor.h"
#include "tables/TableStore.h"
#include "wireless/ScorerDatabase.h"
#include "wireless/ScorerFamilies.h"
#include "wireless/WirelessRegistration.h"
#include "wireless/WlSession.h"
#include "wireless/frmBPControlPanel.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace {
constexpr int kMostPlayingMs = 5 * 60 * 1000;

// What is played on a board at a table: level 0 passes it out.
struct Played {
    int level;
    const char* strain;
    const char* doubling;
    const char* declarer;
    int overtricks;
    const char* rank;
    const char* suit;
};

Played playedAt(int board, int table) {
    static const Played variants[] = {
        {4, "S", "", "N", 0, "K", "H"},    {3, "NT", "x", "E", -1, "4", "S"},
        {2, "H", "", "S", 1, "A", "C"},    {0, "", "", "", 0, "", ""},
        {6, "D", "xx", "W", 0, "10", "D"}, {1, "C", "", "N", 2, "2", "H"}};
    return variants[(board + 2 * table) % 6];
}

class TableBrowserTest : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        SetProgramEndForTesting([] {});
        RegisterScoreEntryWindows();
        RegisterResultsWindows();
        RegisterWireless();
        AppSettings::setValue(QStringLiteral("Wireless"), QStringLiteral("TableServerAddress"),
                              QStringLiteral("127.0.0.1"));
        AppSettings::setValue(QStringLiteral("Wireless"), QStringLiteral("TableServerPort"), 0);
    }
    void TearDown() override {
        KillProcessByName(GetScorerFamily(SmartphoneDb).program);
        std::vector<QPointer<QWidget>> windows;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            windows.emplace_back(window);
        }
        for (const QPointer<QWidget>& window : windows) {
            delete window.data();
        }
        GetEventHooks() = EventHooks{};
        GetResultsHooks() = ResultsHooks{};
        GetScoreEntryHooks() = ScoreEntryHooks{};
        SetProgramEndForTesting({});
        PanelFixture::TearDown();
    }
    // The register's player of each seat: number 100 + 4 table + seat (N, S, E, W).
    static void registerPlayers(int tables) {
        for (int table = 1; table <= tables; ++table) {
            for (int seat = 0; seat < 4; ++seat) {
                ASSERT_TRUE(
                    DbInsert(QStringLiteral("tblNames"),
                             {{QStringLiteral("Club_key"), gCurrentClubKey},
                              {QStringLiteral("Firstname"),
                               QStringLiteral("Seat%1").arg(QLatin1Char("NSEW"[seat]))},
                              {QStringLiteral("Surname"), QStringLiteral("Table%1").arg(table)},
                              {QStringLiteral("Player_number"), 100 + 4 * table + seat}},
                             ScoreDb));
            }
        }
    }
    // Puts the built server where the settings say the smartphone family's server is.
    void installServer() {
        ASSERT_TRUE(QDir().mkpath(WlProgramFolder(SmartphoneDb)));
        QFile::remove(WlProgramPath(SmartphoneDb));
        ASSERT_TRUE(QFile::copy(QStringLiteral(VS_TABLE_SERVER), WlProgramPath(SmartphoneDb)));
    }
    static int lawsNet(const Played& p, int board) {
        if (p.level == 0) {
            return 0;
        }
        const int score =
            LawsScore(p.level, QLatin1String(p.strain), int(qstrlen(p.doubling)),
                      p.level + 6 + p.overtricks, LawsVulnerable(board, QLatin1String(p.declarer)));
        return QByteArray("NS").contains(p.declarer) ? score : -score;
    }
};

TEST_F(TableBrowserTest, AMitchellPlayedOnPhonesReachesEveryTravellerAsTheLawsScoreIt) {
    if (!QFile::exists(QStringLiteral("/usr/bin/chromium"))) {
        GTEST_SKIP() << "no chromium on this machine";
    }
    constexpr int kTables = 3;
    enableFamilies({SmartphoneDb});
    registerPlayers(kTables);
    const qint64 event = namedMitchell(QStringLiteral("Phones"), kTables,
                                       {{QStringLiteral("Bridgepad_file_no"), 0}});
    ASSERT_TRUE(
        ExecuteCommand(QStringLiteral("update tblPlayers set First1='', Sur1='', First2='', "
                                      "Sur2='' where Event_Key=?"),
                       ScoreDb, true, {event}));
    installServer();
    gCurrentEventKey = event;
    ui.answerMessage(MsgResult::Yes, QStringLiteral("Start wireless scoring?"));
    StartWlScoring(event);
    frmBPControlPanel* panel = frmBPControlPanel::Loaded();
    ASSERT_NE(panel, nullptr);
    const QString addressFile =
        GetSmartphoneServerFolder() + QStringLiteral("velloscribe-tables.address");
    ASSERT_TRUE(WaitFor([&] { return QFile::exists(addressFile); }));
    QFile address(addressFile);
    ASSERT_TRUE(address.open(QIODevice::ReadOnly));
    const QString base = QString::fromUtf8(address.readAll()).trimmed();

    const int section = GetWlSectionId(event);
    const auto codes = ReadTableCodes(WlFilePath(SmartphoneDb, gWlDatabaseSuffix));
    // The panel tells the scorer the address and the codes to give the tables.
    ui.answerMessage(MsgResult::Ok, base);
    panel->mnuPhoneTables->trigger();
    ASSERT_FALSE(ui.messages().isEmpty());
    for (int table = 1; table <= kTables; ++table) {
        EXPECT_TRUE(ui.messages().last().contains(
            QStringLiteral("Section A, table %1: %2").arg(table).arg(codes.at({section, table}))))
            << ui.messages().last().toStdString();
    }
    QJsonArray tables;
    for (int table = 1; table <= kTables; ++table) {
        QJsonArray boards;
        auto lines =
            DbSelect(QStringLiteral("select Round_no, Board_no from tblTravellers where "
                                    "Event_Key=? and Table_no=? order by Round_no, Board_no"),
                     ScoreDb, {event, table});
        while (lines && lines->next()) {
            const int board = lines->value(1).toInt();
            const Played p = playedAt(board, table);
            const int net = lawsNet(p, board);
            boards.append(QJsonObject{{"round", lines->value(0).toInt()},
                                      {"board", board},
                                      {"level", p.level},
                                      {"strain", p.strain},
                                      {"dbl", p.doubling},
                                      {"declarer", p.declarer},
                                      {"tricks", p.level ? p.level + 6 + p.overtricks : 0},
                                      {"rank", p.rank},
                                      {"suit", p.suit},
                                      {"ns", std::max(net, 0)},
                                      {"ew", std::max(-net, 0)}});
        }
        ASSERT_EQ(boards.size(), 2 * kTables);
        tables.append(QJsonObject{{"section", section},
                                  {"table", table},
                                  {"code", codes.at({section, table})},
                                  {"players", QJsonObject{{"N", QString::number(100 + 4 * table)},
                                                          {"S", QString::number(101 + 4 * table)},
                                                          {"E", QString::number(102 + 4 * table)},
                                                          {"W", QString::number(103 + 4 * table)}}},
                                  {"boards", boards}});
    }
    const QString plan = tempPath(QStringLiteral("plan.json"));
    ASSERT_TRUE(QFile::exists(QStringLiteral(VS_AXE_SCRIPT)))
        << "axe-core is fetched with npm when the build is configured";
    writeText(
        plan,
        QString::fromUtf8(
            QJsonDocument(QJsonObject{{"base", base}, {"tables", tables}, {"axe", VS_AXE_SCRIPT}})
                .toJson()));

    QProcess player;
    player.start(QStringLiteral(VS_SYSTEM_PYTHON3),
                 {QStringLiteral(VS_TABLES_TEST_DIR "/play_tables.py"), plan});
    // Every wait of the player has its own limit; this one is the whole run's, in case the
    // browser itself stops answering.
    if (!player.waitForFinished(kMostPlayingMs)) {
        player.kill();
        player.waitForFinished();
        FAIL() << "the browser did not finish playing";
    }
    ASSERT_EQ(player.exitCode(), 0) << player.readAllStandardError().toStdString();

    panel->timRetrieveTimer();
    EXPECT_EQ(CountMissingScores(event), 0);
    auto lines =
        DbSelect(QStringLiteral("select Table_no, Board_no, NS_score, EW_score, Contract, "
                                "Declarer, Lead_card from tblTravellers where Event_Key=?"),
                 ScoreDb, {event});
    int checked = 0;
    while (lines && lines->next()) {
        const int table = lines->value(0).toInt();
        const int board = lines->value(1).toInt();
        const Played p = playedAt(board, table);
        const int net = lawsNet(p, board);
        SCOPED_TRACE(QStringLiteral("table %1 board %2").arg(table).arg(board).toStdString());
        EXPECT_EQ(lines->value(2).toInt(), std::max(net, 0));
        EXPECT_EQ(lines->value(3).toInt(), std::max(-net, 0));
        EXPECT_EQ(
            lines->value(4).toString(),
            p.level ? QString::number(p.level) + QLatin1String(p.strain) + QLatin1String(p.doubling)
                    : QStringLiteral("passed"));
        EXPECT_EQ(lines->value(5).toString(), QLatin1String(p.declarer));
        EXPECT_EQ(lines->value(6).toString(),
                  p.level ? QLatin1String(p.rank) + QLatin1String(p.suit) : QString());
        ++checked;
    }
    EXPECT_EQ(checked, 2 * kTables * kTables);
    EXPECT_EQ(scalar(ScoreDb,
                     QStringLiteral("select First1||' '||Sur1 from tblPlayers where "
                                    "Event_Key=? and Table_no=3 and Direction='E'"),
                     {event})
                  .toString(),
              QStringLiteral("SeatE Table3"))
        << "the players' numbers typed at the table bring their names into the event";
}
}  // namespace
