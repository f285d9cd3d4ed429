// Sessions played on phones: the control panel starts the table server, headless chromium plays
// every table through the server's pages, and the control panel's poll brings each result into
// its traveller. A three-table Mitchell from one browser (tests/tables/play_tables.py, with a
// second device at one table and a page reloaded mid-session) is checked against the scores the
// Laws give; an eight-table Mitchell from two phones at every table at once
// (tests/tables/play_sessions.py, with answers cut on the way, double sends and reloads while a
// result is sent) against the same results typed in the traveller window.
#include "BrowserScript.h"
#include "PhonesPanelFixture.h"
#include "ResultsFixture.h"

#include "../results/GameRules.h"
#include "../scoring/TravellerTyping.h"
#include "core/AppContext.h"
#include "core/Database.h"
#include "core/Files.h"
#include "core/ProcessHelpers.h"
#include "core/TravellerReaders.h"
#include "core/WindowChain.h"
#include "events/EventHooks.h"
#include "events/frmEvent.h"
#include "movements/frmMovement.h"
#include "results/CalculateResults.h"
#include "results/ResultsContext.h"
#include "scoring/TravellerGrid.h"
#include "scoring/frmTraveller.h"
#include "support/WaitFor.h"
#include "tables/TableStore.h"
#include "wireless/ScorerDatabase.h"
#include "wireless/ScorerFamilies.h"
#include "wireless/WlSession.h"
#include "wireless/frmBPControlPanel.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace {
constexpr int kMostPlayingMs = 10 * 60 * 1000;

// What is played on a board at a table: level 0 passes it out.
struct Played {
    // The level bid, 1 to 7; at 0 the strings are empty and the score is nothing to either side.
    int level;
    const char* strain;
    // Empty, x or xx, so that its length is the number of times the contract was doubled, which is
    // how lawsNet hands it on.
    const char* doubling;
    const char* declarer;
    // Tricks above the contract, or below it when negative: 3NT with -1 is 3 + 6 - 1 = 8 tricks.
    int overtricks;
    // Rank and suit of the lead, joined for the traveller as in KH; the ten is written 10, so a
    // rank may take two characters.
    const char* rank;
    const char* suit;
};

// Picks a result from the board and table alone, so the plan and the later check agree without
// sharing a list. Board 1 gives index 3 at table 1 (passed out), 5 at table 2 (1C by N with two
// over) and 7 % 6 = 1 at table 3 (3NT doubled by E, one down). Three tables thus differ on every
// board, while a fourth would repeat the first; over six boards in a row a table meets each
// variant once.
Played playedAt(int board, int table) {
    static const Played variants[] = {
        {4, "S", "", "N", 0, "K", "H"},    {3, "NT", "x", "E", -1, "4", "S"},
        {2, "H", "", "S", 1, "A", "C"},    {0, "", "", "", 0, "", ""},
        {6, "D", "xx", "W", 0, "10", "D"}, {1, "C", "", "N", 2, "2", "H"}};
    return variants[(board + 2 * table) % 6];
}

class TableBrowserTest : public PhonesPanelFixture {
protected:
    // The register's player of each seat: number 100 + 4 table + seat (N, S, E, W).
    static void registerPlayers(int tables) {
        // Four numbers a table leave no overlap: table 1 has 104 to 107 and table 3 has 112 to
        // 115, its East being 114. The plan of the test types these same numbers, so the two
        // formulas must change together.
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
    QString startPhones(qint64 event) { return StartPhonesSession(ui, event); }
    // Runs the player script of the tests' folder on the plan (axe-core's script added).
    void play(const char* script, QJsonObject plan) {
        ASSERT_TRUE(QFile::exists(QStringLiteral(VS_AXE_SCRIPT)))
            << "axe-core is fetched with npm when the build is configured";
        plan.insert(QStringLiteral("axe"), QStringLiteral(VS_AXE_SCRIPT));
        const QString path = tempPath(QStringLiteral("plan.json"));
        writeText(path, QString::fromUtf8(QJsonDocument(plan).toJson()));
        // Every wait of the player has its own limit; this one is the whole run's, in case the
        // browser itself stops answering.
        const BrowserScriptRun run =
            RunBrowserScript(QString::fromLatin1(script), path, kMostPlayingMs);
        ASSERT_TRUE(run.finished) << "the browser did not finish playing";
        ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    }
    // The score as N/S see it, positive when it is theirs and negative when it is E/W's. Board 2
    // at table 1 is 6D redoubled, made by W not vulnerable: 480 + 300 + 500 + 100 = 1380 to the
    // declarer, so the net is -1380, which callers split into 0 for N/S and 1380 for E/W.
    static int lawsNet(const Played& p, int board) {
        // The pass leaves here because it has no declarer, and the side test below would take an
        // empty declarer for N/S.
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
    // The names seeded with the event are blanked, so that the name looked for at the end has to
    // come from the number typed at the table.
    ASSERT_TRUE(
        ExecuteCommand(QStringLiteral("update tblPlayers set First1='', Sur1='', First2='', "
                                      "Sur2='' where Event_Key=?"),
                       ScoreDb, true, {event}));
    const QString base = startPhones(event);
    frmBPControlPanel* panel = frmBPControlPanel::Loaded();
    ASSERT_NE(panel, nullptr);
    ASSERT_FALSE(base.isEmpty());

    const int section = GetWlSectionId(event);
    // The codes are read from the scorer file after the session has started, and are keyed by
    // section and table together.
    const auto codes = ReadTableCodes(WlFilePath(SmartphoneDb, gWlDatabaseSuffix));
    // The panel tells the scorer the address and the codes to give the tables.
    ui.answerMessage(MsgResult::Ok, base);
    panel->mnuPhoneTables->trigger();
    // The loop below reads the last message, which needs a list that is not empty.
    ASSERT_FALSE(ui.messages().isEmpty());
    for (int table = 1; table <= kTables; ++table) {
        EXPECT_TRUE(ui.messages().last().contains(
            QStringLiteral("Section A, table %1: %2").arg(table).arg(codes.at({section, table}))))
            << ui.messages().last().toStdString();
    }
    QJsonArray tables;
    for (int table = 1; table <= kTables; ++table) {
        QJsonArray boards;
        // Rounds and boards are taken from the event's own travellers, in playing order, so the
        // plan follows the movement the program made and not a second reckoning of it.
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
        // With as many rounds as tables, each table plays all three sets of two boards, six in
        // all. A query that failed gives an empty array and stops here.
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
    play("play_tables.py", QJsonObject{{"base", base}, {"tables", tables}});
    // A failed ASSERT inside play returns from play alone, so the test has to stop itself before
    // it checks travellers nobody filled.
    if (HasFatalFailure()) {
        return;
    }

    // The poll is called directly, so the results are brought in now and the test need not wait
    // for the panel's timer.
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
        // The contract is stored as one text of level, strain and doubling, such as 4S or 3NTx,
        // and a board with no contract as the word passed.
        EXPECT_EQ(
            lines->value(4).toString(),
            p.level ? QString::number(p.level) + QLatin1String(p.strain) + QLatin1String(p.doubling)
                    : QStringLiteral("passed"));
        EXPECT_EQ(lines->value(5).toString(), QLatin1String(p.declarer));
        // The lead is rank then suit, 10D for the ten of diamonds, and is empty on a passed-out
        // board.
        EXPECT_EQ(lines->value(6).toString(),
                  p.level ? QLatin1String(p.rank) + QLatin1String(p.suit) : QString());
        ++checked;
    }
    // Three tables with six boards each make 18 rows. Without this count, a query that returned
    // nothing would skip every check in the loop and still pass.
    EXPECT_EQ(checked, 2 * kTables * kTables);
    EXPECT_EQ(scalar(ScoreDb,
                     QStringLiteral("select First1||' '||Sur1 from tblPlayers where "
                                    "Event_Key=? and Table_no=3 and Direction='E'"),
                     {event})
                  .toString(),
              QStringLiteral("SeatE Table3"))
        << "the players' numbers typed at the table bring their names into the event";
}
// What the phones and the scorer enter on a board at a pair's table in the larger session: no
// passed-out board, which the traveller window takes in a way of its own.
Played playedByPair(int board, int ns) {
    // Chosen by the N/S pair and not by the table, since the typist reads the pair from the
    // traveller's line. Board 1 with pair 1 gives index (1 + 2) % 6 = 3, 6D redoubled by W. Pairs
    // three apart, such as 1 and 4, get the same result on a board, so travellers hold ties as
    // well as differences.
    static const Played variants[] = {
        {4, "S", "", "N", 0, "K", "H"}, {3, "NT", "x", "E", -1, "4", "S"},
        {2, "H", "", "S", 1, "A", "C"}, {6, "D", "xx", "W", 0, "10", "D"},
        {1, "C", "", "N", 2, "2", "H"}, {5, "C", "x", "S", -2, "J", "S"}};
    return variants[(board + 2 * ns) % 6];
}

// One line of a traveller before it has a score: where and when the board is played, and by which
// pairs. Board and pairs together find the same line again in the twin event.
struct TravellerLine {
    int table, round, board, ns, ew;
};

// The order matters to planOf, which appends the boards to each table as they come and so needs
// them by round. A failed query gives an empty list, which the count in playAndCompare catches.
std::vector<TravellerLine> travellerLines(qint64 event) {
    std::vector<TravellerLine> lines;
    auto query = DbSelect(QStringLiteral("select Table_no, Round_no, Board_no, Pair_NS, Pair_EW "
                                         "from tblTravellers where Event_Key=? order by "
                                         "Table_no, Round_no, Board_no"),
                          ScoreDb, {event});
    while (query && query->next()) {
        lines.push_back({query->value(0).toInt(), query->value(1).toInt(), query->value(2).toInt(),
                         query->value(3).toInt(), query->value(4).toInt()});
    }
    return lines;
}

// Plays a movement on phones and types it by hand, and expects the same outcome. mitchell and
// howell each build an event from a description and a wireless flag, so playAndCompare can call
// either one twice for a pair of twins; planOf and typeEvent both take their results from
// playedByPair, which keeps the two ways of entry alike.
class PhoneSessionsTest : public TableBrowserTest {
protected:
    static constexpr int kTables = 8;
    static constexpr int kRounds = 3;
    static constexpr int kHowellTables = 4;

    // howell looks its movement up by name among the supplied ones, so they have to be there.
    bool keepSuppliedMovements() const override { return true; }

    // An eight-table two-winner Mitchell of three rounds of two boards, its pairs named.
    qint64 mitchell(const QString& description, bool wireless) {
        // The event has all 16 boards of the eight tables, though three rounds of two give a pair
        // only six of them. typeEvent takes its number of travellers from No_of_boards.
        const qint64 event =
            seedMitchell(kTables, kRounds, 2,
                         mergedColumns({{QStringLiteral("Description"), description},
                                        {QStringLiteral("Movement_defined"), 0},
                                        {QStringLiteral("Bridgepad_file_no"), 0},
                                        {QStringLiteral("Use_wireless"), wireless ? 1 : 0},
                                        {QStringLiteral("No_of_boards"), 2 * kTables},
                                        {QStringLiteral("Scoring"), 0},
                                        {QStringLiteral("Data_changed"), 1}},
                                       {}));
        // The event is seeded with its movement undefined, and this call defines it; the names
        // come after that, when the pairs exist.
        DefineTwoWinnerMitchell(event, kTables, 2, kRounds);
        return named(event);
    }

    // The supplied four-table Howell, seven rounds of two boards, chosen in the movement window
    // as the scorer chooses it, its pairs named.
    qint64 howell(const QString& description, bool wireless) {
        const qint64 event =
            seedEvent({{QStringLiteral("Description"), description},
                       {QStringLiteral("Event_Date"), QStringLiteral("2026-03-05")},
                       {QStringLiteral("Event_qual"), QStringLiteral("Pairs")},
                       {QStringLiteral("Use_wireless"), wireless ? 1 : 0},
                       {QStringLiteral("Bridgepad_file_no"), 0},
                       {QStringLiteral("Movement_defined"), 0}});
        // Set before the window is made, as the window is handed its owner and not the event.
        gCurrentEventKey = event;
        QWidget owner;
        frmMovement movement(&owner);
        // Matched by its ending, so text in front of the name in the list does not matter.
        // findText gives -1 when nothing matches, and the check refuses that and the first entry
        // as well.
        const int entry = movement.cboMovements->findText(
            QStringLiteral("Howell 4 tables 7 or 8 pairs"), Qt::MatchEndsWith);
        EXPECT_GT(entry, 0);
        movement.cboMovements->setCurrentIndex(entry);
        // Setting the index from code does not send activated, which Qt keeps for a choice made by
        // the user, so the test sends it.
        emit movement.cboMovements->activated(entry);
        movement.txtBoardsPerRound->setText(QStringLiteral("2"));
        movement.cmdInsertMovement->click();
        // The click returns nothing, so the event row is asked whether the movement went in.
        EXPECT_EQ(scalar(ScoreDb,
                         QStringLiteral("select Movement_defined from tblEvent where "
                                        "Event_Key=?"),
                         {event})
                      .toInt(),
                  1);
        return named(event);
    }

    static qint64 named(qint64 event) {
        // The names are made from the pair number alone, pair 5 being North5 and South5 Player, so
        // the twin events carry the same names.
        EXPECT_TRUE(ExecuteCommand(
            QStringLiteral("update tblPlayers set First1='North'||Pair_Number, Sur1='Player', "
                           "First2='South'||Pair_Number, Sur2='Player' where Event_Key=?"),
            ScoreDb, true, {event}));
        EXPECT_TRUE(
            ExecuteCommand(QStringLiteral("update tblEvent set Data_changed=1 where Event_Key=?"),
                           ScoreDb, true, {event}));
        return event;
    }

    // Every board typed in the traveller window, line by line, as the scorer types it.
    void typeEvent(qint64 event) {
        // The event window is given no key of its own, so the current event is set before it
        // opens.
        gCurrentEventKey = event;
        // A window of its own, which the fixture deletes with the others.
        auto* eventForm = new frmEvent(nullptr, nullptr);
        eventForm->show();
        eventForm->findChild<QPushButton*>(QStringLiteral("cmdEnterScores"))->click();
        frmTraveller* traveller = nullptr;
        // The click does not hand back the window it opens, so it is looked for among the
        // top-level ones; hidden travellers are passed over.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* found = qobject_cast<frmTraveller*>(window); found && found->isVisible()) {
                traveller = found;
            }
        }
        ASSERT_NE(traveller, nullptr);
        traveller->activateWindow();
        // The typing needs an active window and its grid's editors ready, so both are waited for
        // before the first line.
        ASSERT_TRUE(QTest::qWaitForWindowActive(traveller));
        ASSERT_TRUE(WaitForGridEditors(traveller));
        traveller->mnuShowContract->trigger();  // contracts typed, scores worked out
        Grid& grid = *traveller->fgTraveller;
        const int boards =
            scalar(ScoreDb, QStringLiteral("select No_of_boards from tblEvent where Event_Key=?"),
                   {event})
                .toInt();
        for (int board = 1; board <= boards; ++board) {
            // Checked at each board, because a traveller that had not moved on would take this
            // board's results over the last one's.
            ASSERT_EQ(TravellerBoardShown(grid), board);
            for (int row = 1; row < grid.rows(); ++row) {
                // Row 0 is the heading. The pair is read from the line itself, so the order in
                // which the traveller lists its lines makes no difference.
                const Played p = playedByPair(board, grid.textMatrix(row, kTrNS).toInt());
                // Board 1 with N/S pair 1 is typed as 6Dxx, W and 12 tricks, from 6 + 6 + 0.
                TypeTravellerLine(
                    grid, row,
                    QString::number(p.level) + QLatin1String(p.strain) + QLatin1String(p.doubling),
                    QLatin1String(p.declarer), QString::number(p.level + 6 + p.overtricks));
            }
            // The last board has no next one to turn to.
            if (board < boards) {
                traveller->udTraveller->setValue(board + 1);
            }
        }
        traveller->cmdExit->click();
    }

    QJsonObject planOf(qint64 event, const QString& base, const QJsonArray& cut) {
        const int section = GetWlSectionId(event);
        const auto codes = ReadTableCodes(WlFilePath(SmartphoneDb, gWlDatabaseSuffix));
        // Gathers the boards by table; the map also puts the tables in rising order in the plan.
        std::map<int, QJsonArray> boards;
        for (const TravellerLine& line : travellerLines(event)) {
            // These variants have no pass, so the tricks below need no case for level 0 as they do
            // in the smaller session.
            const Played p = playedByPair(line.board, line.ns);
            const int net = lawsNet(p, line.board);
            boards[line.table].append(QJsonObject{{"round", line.round},
                                                  {"board", line.board},
                                                  {"level", p.level},
                                                  {"strain", p.strain},
                                                  {"dbl", p.doubling},
                                                  {"declarer", p.declarer},
                                                  {"tricks", p.level + 6 + p.overtricks},
                                                  {"rank", p.rank},
                                                  {"suit", p.suit},
                                                  {"ns", std::max(net, 0)},
                                                  {"ew", std::max(-net, 0)}});
        }
        QJsonArray tables;
        for (const auto& [table, played] : boards) {
            tables.append(QJsonObject{{"section", section},
                                      {"table", table},
                                      {"code", codes.at({section, table})},
                                      {"boards", played}});
        }
        return {{"base", base}, {"tables", tables}, {"cut", cut}};
    }
    // Plays the event on two phones at each table (answers cut on the way at the tables given),
    // brings the results in through the control panel's poll, then types the same results into
    // a twin event in the traveller window: every line and the ranking are the same.
    template <typename MakeEvent>
    void playAndCompare(MakeEvent make, int tables, const QJsonArray& cut) {
        enableFamilies({SmartphoneDb});
        const qint64 event = make(QStringLiteral("Phones"), true);
        // Taken before play and kept to the end: the same list gives the number of results
        // expected and the keys for comparing the two events.
        const std::vector<TravellerLine> lines = travellerLines(event);
        const int rounds =
            scalar(ScoreDb, QStringLiteral("select No_of_rounds from tblEvent where Event_Key=?"),
                   {event})
                .toInt();
        // The Mitchell has 8 x 3 x 2 = 48 lines and the Howell 4 x 7 x 2 = 56. The rounds are read
        // from the event, as the Howell gets its own from the chosen movement.
        ASSERT_EQ(lines.size(), size_t(tables * rounds * 2));
        const QString base = startPhones(event);
        frmBPControlPanel* panel = frmBPControlPanel::Loaded();
        ASSERT_NE(panel, nullptr);
        play("play_sessions.py", planOf(event, base, cut));
        if (HasFatalFailure()) {
            return;
        }
        panel->timRetrieveTimer();
        EXPECT_EQ(CountMissingScores(event), 0) << "every result reaches its traveller";
        // Nothing twice: one row in the scorer file for every line, whatever was sent again.
        EXPECT_EQ(scalar(SmartphoneDb, QStringLiteral("select count(*) from ReceivedData")).toInt(),
                  int(lines.size()));
        // The first count alone would miss one result doubled while another was lost; with the
        // distinct count equal too, each line has exactly one row.
        EXPECT_EQ(scalar(SmartphoneDb, QStringLiteral("select count(*) from (select distinct "
                                                      "Board, PairNS, PairEW from ReceivedData)"))
                      .toInt(),
                  int(lines.size()));
        // The panel and the server are closed before the twin is made, so the typed event starts
        // with the phones' session over.
        GetEventHooks().closeControlPanel();
        KillProcessByName(GetScorerFamily(SmartphoneDb).program);

        const qint64 typed = make(QStringLiteral("Typed"), false);
        // typeEvent stops at its own failed ASSERT, and comparing a half-typed event would only
        // bury that failure under others.
        typeEvent(typed);
        if (HasFatalFailure()) {
            return;
        }
        // Looked up by board and pairs, which the twins share, so each line played meets its own
        // counterpart.
        const QString line = QStringLiteral(
            "select NS_score, EW_score, Contract, Declarer from tblTravellers where Event_Key=? "
            "and Board_no=? and Pair_NS=? and Pair_EW=?");
        for (const TravellerLine& l : lines) {
            SCOPED_TRACE(QStringLiteral("board %1, pairs %2 and %3")
                             .arg(l.board)
                             .arg(l.ns)
                             .arg(l.ew)
                             .toStdString());
            auto fromPhones = DbSelect(line, ScoreDb, {event, l.board, l.ns, l.ew});
            auto byHand = DbSelect(line, ScoreDb, {typed, l.board, l.ns, l.ew});
            // Both queries must find a row before any value is read from either.
            ASSERT_TRUE(fromPhones && fromPhones->next() && byHand && byHand->next());
            for (int column = 0; column < 4; ++column) {
                EXPECT_EQ(fromPhones->value(column).toString(), byHand->value(column).toString());
            }
        }
        // And the two rank the field alike.
        ASSERT_TRUE(CalculateResults(event, 0, true));
        // CalculateResults leaves its ranking in the global gPairResults, so the first is copied
        // before the second call replaces it.
        const PairList fromPhones = gPairResults;
        ASSERT_TRUE(CalculateResults(typed, 0, true));
        ASSERT_EQ(gPairResults.size(), fromPhones.size());
        // Compared place by place, so the order has to agree as well as the figures; the size
        // check above keeps the index within both lists.
        for (size_t i = 0; i < fromPhones.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(gPairResults[i].Pair_Number, fromPhones[i].Pair_Number);
            EXPECT_EQ(gPairResults[i].Pair_direction, fromPhones[i].Pair_direction);
            EXPECT_FLOAT_EQ(gPairResults[i].Total_percent, fromPhones[i].Total_percent);
        }
    }
};

TEST_F(PhoneSessionsTest, AnEightTableMitchellFromSixteenPhonesIsTheMitchellTypedByHand) {
    if (!QFile::exists(QStringLiteral("/usr/bin/chromium"))) {
        GTEST_SKIP() << "no chromium on this machine";
    }
    // Two phones at each of eight tables make the sixteen. The lambda is there because mitchell is
    // a member function and needs this; answers are cut at tables 3 and 6.
    playAndCompare([this](const QString& name, bool wireless) { return mitchell(name, wireless); },
                   kTables, QJsonArray{3, 6});
}

TEST_F(PhoneSessionsTest, AFourTableHowellFromEightPhonesIsTheHowellTypedByHand) {
    if (!QFile::exists(QStringLiteral("/usr/bin/chromium"))) {
        GTEST_SKIP() << "no chromium on this machine";
    }
    // The same comparison for a movement in which pairs change sides, with answers cut at table 4.
    playAndCompare([this](const QString& name, bool wireless) { return howell(name, wireless); },
                   kHowellTables, QJsonArray{4});
}
}  // namespace
