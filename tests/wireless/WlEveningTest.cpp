// A whole evening headless: a seven-table Mitchell started on the BridgePad and
// smartphone families, their stand-in servers entering the players' numbers and
// every result as play goes on, the control panel's ticks taking them into the
// event, the travellers and results windows pausing and stopping the poll, and
// the ranking at the end checked against the same scores typed by hand.
#include "PanelFixture.h"

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/LoadedForms.h"
#include "core/ProcessHelpers.h"
#include "core/TravellerReaders.h"
#include "core/WindowChain.h"
#include "events/EventHooks.h"
#include "events/frmEvent.h"
#include "results/CalculateResults.h"
#include "results/ResultsContext.h"
#include "results/ResultsHooks.h"
#include "results/ResultsRegistration.h"
#include "scoring/ScoreEntryHooks.h"
#include "scoring/ScoreEntryRegistration.h"
#include "support/WaitFor.h"
#include "wireless/ScorerFamilies.h"
#include "wireless/ScrollPages.h"
#include "wireless/WirelessRegistration.h"
#include "wireless/WlSession.h"
#include "wireless/frmBPControlPanel.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {
// The Laws' scoring table for an undoubled contract: the declaring side's score
// (negative when it goes down).
int lawsScore(int level, const QString& strain, int tricks, bool vulnerable) {
    // The level counts tricks above six, so a contract at level 4 needs 10.
    const int needed = level + 6;
    if (tricks < needed) {
        // Each missing trick costs the same when undoubled: two down is -100, or -200 when
        // vulnerable.
        return -(needed - tricks) * (vulnerable ? 100 : 50);
    }
    // In notrumps the first trick counts 40 and the others 30, so 3NT is worth 40 + 60 = 100. The
    // majors count 30 a trick and the minors 20.
    auto trickValue = [&](int n) {
        if (strain == QLatin1String("NT")) {
            return n == 0 ? 0 : 40 + 30 * (n - 1);
        }
        return n * (strain == QLatin1String("S") || strain == QLatin1String("H") ? 30 : 20);
    };
    const int contractPoints = trickValue(level);
    // 100 contract points make a game. 4S has 4 * 30 = 120 and earns 300 or 500, while 1NT has 40
    // and earns the 50 of a part score. There is no slam bonus, which is enough because playedAt
    // never goes above level 4.
    const int bonus = contractPoints >= 100 ? (vulnerable ? 500 : 300) : 50;
    // Notrump overtricks need their own case, since trickValue(1) would give 40 and not 30. 3NT
    // with one over is 100 + 300 + 30 = 430 when not vulnerable.
    const int over = (tricks - needed) * (strain == QLatin1String("NT") ? 30 : trickValue(1));
    return contractPoints + bonus + over;
}

// The result is relative to the contract, so the tricks taken are level + 6 + result: 4S with -2
// took 8.
struct Played {
    int level;
    const char* strain;
    const char* declarer;
    int result;  // tricks over (+) or under (-) the contract
};
// What is played on a board at a table; board 1 always 4S by N making exactly.
Played playedAt(int board, int table) {
    // The five variants cover both sides as declarer, contracts made exactly, with overtricks and
    // going down, and both games and part scores.
    static const Played variants[] = {{4, "S", "N", 0},
                                      {3, "NT", "E", 1},
                                      {2, "H", "S", -1},
                                      {4, "S", "W", -2},
                                      {1, "NT", "N", 2}};
    // Stepping by 2 per table modulo 5 gives tables 1 to 5 five different results on the same
    // board, so the pairs get different scores. Board 2 at table 1 is (2 + 2) % 5 = 4, which is
    // 1NT by N with two over.
    return board == 1 ? variants[0] : variants[(board + 2 * table) % 5];
}

// A negative number brings its own minus sign, so only the plus has to be added: 1 becomes "+1"
// and -2 stays "-2".
QString resultText(int result) {
    return result == 0 ? QStringLiteral("=")
                       : QStringLiteral("%1%2").arg(result > 0 ? "+" : "").arg(result);
}

class WlEveningTest : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        SetProgramEndForTesting([] {});
        RegisterScoreEntryWindows();
        RegisterResultsWindows();
        RegisterWireless();
    }
    void TearDown() override {
        for (int family : {int(BridgepadDb), int(BridgemateDb), int(SmartphoneDb)}) {
            KillProcessByName(GetScorerFamily(family).program);
        }
        // Deleting a window deletes the windows it owns: each is asked for once, while alive.
        std::vector<QPointer<QWidget>> windows;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            // parent is a member of the fixture and not made with new, so it must not be deleted
            // here.
            if (window != &parent) {
                windows.emplace_back(window);
            }
        }
        for (const QPointer<QWidget>& window : windows) {
            // A QPointer turns null when its window has already gone with its owner, and deleting
            // null does nothing.
            delete window.data();
        }
        // The hooks are reset only after the windows are gone, so they stay in place while the
        // windows are being destroyed.
        GetEventHooks() = EventHooks{};
        GetResultsHooks() = ResultsHooks{};
        GetScoreEntryHooks() = ScoreEntryHooks{};
        SetProgramEndForTesting({});
        PanelFixture::TearDown();
    }
    // Visibility is part of the test because a closed window may still exist under the same name.
    // The caller gets nullptr when no such window is showing.
    static QWidget* openWindow(const QString& name) {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == name && window->isVisible()) {
                return window;
            }
        }
        return nullptr;
    }
    struct Line {
        int table, round, board, ns, ew;
    };
    // The order by round is a rule for script, which puts its pause before the first line of round
    // 2. A failed query returns an empty list, which the size check in the test catches.
    std::vector<Line> travellerLines(qint64 event) const {
        std::vector<Line> lines;
        auto query =
            DbSelect(QStringLiteral("select Table_no, Round_no, Board_no, Pair_NS, Pair_EW "
                                    "from tblTravellers where Event_Key=? order by "
                                    "Round_no, Table_no, Board_no"),
                     ScoreDb, {event});
        while (query && query->next()) {
            lines.push_back({query->value(0).toInt(), query->value(1).toInt(),
                             query->value(2).toInt(), query->value(3).toInt(),
                             query->value(4).toInt()});
        }
        return lines;
    }
    // The register's player of each seat: number 1000 + 4 (table - 1) + seat.
    void registerPlayers() {
        // Seats run in the order N, S, E, W, the same as in script, so a number entered at a seat
        // finds that seat's player. East at table 3 is 1000 + 8 + 2 = 1010.
        for (int table = 1; table <= 7; ++table) {
            for (int seat = 0; seat < 4; ++seat) {
                ASSERT_TRUE(DbInsert(
                    QStringLiteral("tblNames"),
                    {{QStringLiteral("Club_key"), gCurrentClubKey},
                     {QStringLiteral("Firstname"), QStringLiteral("Seat%1").arg("NSEW"[seat])},
                     {QStringLiteral("Surname"), QStringLiteral("Table%1").arg(table)},
                     {QStringLiteral("Player_number"), 1000 + 4 * (table - 1) + seat}},
                    ScoreDb));
            }
        }
    }
    QString script(const std::vector<Line>& lines, int firstTable, int lastTable,
                   bool seats) const {
        QString text;
        if (seats) {
            for (int table = 1; table <= 7; ++table) {
                for (int seat = 0; seat < 4; ++seat) {
                    text += QStringLiteral("seat 1 %1 %2 %3\n")
                                .arg(table)
                                .arg(QChar("NSEW"[seat]))
                                .arg(1000 + 4 * (table - 1) + seat);
                }
            }
        }
        int round = 1;
        for (const Line& l : lines) {
            if (l.table < firstTable || l.table > lastTable) {
                continue;
            }
            // The pause is written once, before the first result of round 2. Round 1 can thus be
            // read by itself, and the later rounds follow together after the ".more" file appears.
            if (l.round == 2 && round == 1) {
                text += QStringLiteral("wait more\n");
                round = 2;
            }
            // The hand-typed event takes its scores from the same function, which is what makes
            // the two rankings comparable.
            const Played p = playedAt(l.board, l.table);
            text += QStringLiteral("result 1 %1 %2 %3 %4 %5 %6%7 %8 %9 KS\n")
                        .arg(l.table)
                        .arg(l.round)
                        .arg(l.board)
                        .arg(l.ns)
                        .arg(l.ew)
                        .arg(p.level)
                        .arg(QLatin1String(p.strain))
                        .arg(resultText(p.result))
                        .arg(QLatin1String(p.declarer));
        }
        return text;
    }
    QWidget parent;
};

TEST_F(WlEveningTest, ASevenTableMitchellIsScoredFromTheTablesAsIfTypedByHand) {
    enableFamilies({BridgepadDb, SmartphoneDb});
    registerPlayers();
    const qint64 event = namedMitchell(QStringLiteral("Tuesday Pairs"), 7,
                                       {{QStringLiteral("Bridgepad_file_no"), 0}});
    ASSERT_TRUE(
        ExecuteCommand(QStringLiteral("update tblPlayers set First1='', Sur1='', First2='', "
                                      "Sur2='' where Event_Key=?"),
                       ScoreDb, true, {event}));
    const std::vector<Line> lines = travellerLines(event);
    // Seven tables with 14 boards each make 98 rows, 14 of them in each of the seven rounds.
    ASSERT_EQ(lines.size(), 98u);
    const QString bridgePad = installStandIn(BridgepadDb);
    const QString nimbalink = installStandIn(SmartphoneDb);
    // The scripts are in place before StartWlScoring. Tables 1 to 4 report through the BridgePad
    // and 5 to 7 through the smartphones, so the event is complete only if both files are read.
    writeText(bridgePad + QStringLiteral(".script"), script(lines, 1, 4, true));
    writeText(nimbalink + QStringLiteral(".script"),
              QStringLiteral("lock %1\n")
                      .arg(GetSmartphoneServerFolder() + QStringLiteral("phpsem123456.txt")) +
                  script(lines, 5, 7, false));

    gCurrentEventKey = event;
    // The answer is queued first because the question comes up inside StartWlScoring.
    ui.answerMessage(MsgResult::Yes, QStringLiteral("Start wireless scoring?"));
    StartWlScoring(event);
    frmBPControlPanel* panel = frmBPControlPanel::Loaded();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->SectionCount(), 1);
    ASSERT_TRUE(WaitFor([&] {
        return QFile::exists(bridgePad + QStringLiteral(".waiting")) &&
               QFile::exists(nimbalink + QStringLiteral(".waiting"));
    }));

    // Round 1 comes in at the first tick: the scores as the Laws give them, and
    // the names.
    panel->timRetrieveTimer();
    EXPECT_EQ(panel->sections[0].lblOutstandingScores->text(),
              QStringLiteral("0 scores missing for this round"));
    auto boardOne =
        DbSelect(QStringLiteral("select NS_score, EW_score, Contract, Declarer from "
                                "tblTravellers where Event_Key=? and Board_no=1 and Round_no=1"),
                 ScoreDb, {event});
    ASSERT_TRUE(boardOne && boardOne->next());
    EXPECT_EQ(boardOne->value(0).toInt(),
              lawsScore(4, QStringLiteral("S"), 10, LawsVulnerable(1, QStringLiteral("N"))));
    // The literal guards lawsScore itself: 4 * 30 + 300 = 420, as board 1 has neither side
    // vulnerable. Without it, an error shared by both calculations would go unseen.
    EXPECT_EQ(boardOne->value(0).toInt(), 420);
    EXPECT_EQ(boardOne->value(2).toString(), QStringLiteral("4S"));
    EXPECT_EQ(
        scalar(ScoreDb,
               QStringLiteral("select First1||' '||Sur1 from tblPlayers where Event_Key=? and "
                              "Table_no=3 and Direction='E'"),
               {event})
            .toString(),
        QStringLiteral("SeatE Table3"));

    // The travellers window pauses reading of its section; its Exit resumes it.
    auto* eventForm = new frmEvent(&parent, nullptr);
    eventForm->show();
    // click() runs its handler before it returns, so the answer has to be waiting already.
    ui.answerMessage(MsgResult::Ok, QStringLiteral("Wireless result retrieval suspended."));
    eventForm->findChild<QPushButton*>(QStringLiteral("cmdEnterScores"))->click();
    ASSERT_TRUE(IsFormLoaded(QStringLiteral("frmTraveller")));
    EXPECT_TRUE(panel->sections[0].optRetrieveOFF->isChecked());
    // The empty files only have to exist. The other six rounds are sent now, while the travellers
    // window is open.
    writeText(bridgePad + QStringLiteral(".more"), QString());
    writeText(nimbalink + QStringLiteral(".more"), QString());
    // Waiting until both have finished matters for the next check: the unread scores must be there
    // to read, or an unchanged count would prove nothing.
    ASSERT_TRUE(WaitFor([&] {
        return QFile::exists(bridgePad + QStringLiteral(".done")) &&
               QFile::exists(nimbalink + QStringLiteral(".done"));
    }));
    panel->timRetrieveTimer();
    // Only the 14 results of round 1 are in, so 84 of the 98 are still missing.
    EXPECT_EQ(CountMissingScores(event), 98 - 14)
        << "nothing is read while the travellers are open";
    QWidget* travellers = openWindow(QStringLiteral("frmTraveller"));
    ASSERT_NE(travellers, nullptr);
    travellers->findChild<QPushButton*>(QStringLiteral("cmdExit"))->click();
    EXPECT_TRUE(panel->sections[0].optRetrieveON->isChecked());

    // One tick after the window has closed takes in the 84 results held back, from both families.
    panel->timRetrieveTimer();
    EXPECT_EQ(CountMissingScores(event), 0);
    EXPECT_TRUE(panel->sections[0].optScrollON->isChecked()) << "the last round has been played";
    EXPECT_TRUE(QFile::exists(ScrollPagePath(1)));
    // The ranking has one row for each pair, and seven tables with two pairs make 14.
    EXPECT_EQ(count(BridgepadDb, QStringLiteral("Results"), QStringLiteral("[Section]=1")), 14);
    // The smartphone file gets a further tick, because LoadWlResults writes nothing there while
    // the server's lock is held and leaves the ranking to a later try.
    panel->timRetrieveTimer();
    EXPECT_EQ(count(SmartphoneDb, QStringLiteral("Results"), QStringLiteral("[Section]=1")), 14);

    // The results window stops the poll; its Exit starts it again.
    ui.answerMessage(MsgResult::Ok, QStringLiteral("Wireless result retrieval suspended."));
    eventForm->findChild<QPushButton*>(QStringLiteral("cmdScoreAndDisplay"))->click();
    // Here the timer itself stops, whereas the travellers window only switched off its section's
    // reading.
    EXPECT_FALSE(panel->timRetrieve.isActive());
    QWidget* results = openWindow(QStringLiteral("frmResults"));
    ASSERT_NE(results, nullptr);
    results->findChild<QPushButton*>(QStringLiteral("cmdExit"))->click();
    EXPECT_TRUE(panel->timRetrieve.isActive());

    // The same scores typed by hand rank the field alike.
    ASSERT_TRUE(CalculateResults(event, 0, true));
    // This has to be a copy, since the second calculation replaces the global gPairResults.
    const PairList fromTables = gPairResults;
    ASSERT_EQ(fromTables.size(), 14u);
    // An event of the same size gives the same pairs at the same tables, so each line below can
    // take the same result from playedAt.
    const qint64 byHand = namedMitchell(QStringLiteral("By hand"), 7);
    for (const Line& l : travellerLines(byHand)) {
        const Played p = playedAt(l.board, l.table);
        const QString declarer = QLatin1String(p.declarer);
        const int score = lawsScore(p.level, QLatin1String(p.strain), p.level + 6 + p.result,
                                    LawsVulnerable(l.board, declarer));
        const bool nsDeclares = declarer == QLatin1String("N") || declarer == QLatin1String("S");
        // setScore takes the score as seen by N/S, so the sign turns when E or W declares. 4S by W
        // two down, not vulnerable, is -100 for the declarer and +100 here.
        setScore(byHand, l.board, l.ns, nsDeclares ? score : -score);
    }
    ASSERT_TRUE(CalculateResults(byHand, 0, true));
    // The sizes must agree before the loop uses one index for both lists.
    ASSERT_EQ(gPairResults.size(), fromTables.size());
    for (size_t i = 0; i < fromTables.size(); ++i) {
        SCOPED_TRACE(i);
        // Rows are compared by index, so the order of the rankings has to match as well as their
        // content.
        EXPECT_EQ(gPairResults[i].Pair_Number, fromTables[i].Pair_Number);
        EXPECT_EQ(gPairResults[i].Pair_direction, fromTables[i].Pair_direction);
        EXPECT_EQ(gPairResults[i].Position, fromTables[i].Position);
        // The percentages are floats from two calculations, so they are compared with the small
        // tolerance of EXPECT_FLOAT_EQ.
        EXPECT_FLOAT_EQ(gPairResults[i].Total_percent, fromTables[i].Total_percent);
    }

    GetEventHooks().closeControlPanel();
    for (int family : {int(BridgepadDb), int(SmartphoneDb)}) {
        KillProcessByName(GetScorerFamily(family).program);
        EXPECT_EQ(integrity(WlFilePath(family, QStringLiteral("1.bws"))), QStringLiteral("ok"));
    }
}
}  // namespace
