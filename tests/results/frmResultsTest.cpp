// The results window, driven headless: from the main window's Scorer button through the event
// window to the ranking, its write-back, its menus and its exit.
#include "GameRules.h"
#include "ResultsFixture.h"
#include "../scoring/TravellerTyping.h"

#include "core/AppContext.h"
#include "core/EventStore.h"
#include "core/GridHelpers.h"
#include "core/WindowChain.h"
#include "events/EventHooks.h"
#include "events/EventRegistration.h"
#include "events/frmEvent.h"
#include "events/frmScorer.h"
#include "movements/Movement.h"
#include "movements/MovementDefinition.h"
#include "platform/Grid.h"
#include "results/CalculateResults.h"
#include "results/ResultsContext.h"
#include "results/ResultsHooks.h"
#include "results/ResultsRegistration.h"
#include "results/frmResults.h"
#include "scoring/ScoreEntryRegistration.h"
#include "scoring/TravellerGrid.h"
#include "scoring/frmTraveller.h"
#include "shell/ShellHooks.h"
#include "shell/frmVelloscribe.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <cmath>
#include <map>
#include <tuple>

namespace {

template <typename Form>
Form* visibleWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* f = qobject_cast<Form*>(w); f && f->isVisible()) {
            return f;
        }
    }
    return nullptr;
}

// The net score of a N/S pair's line on a board: varied, with ties now and then.
int NetScore(int board, int ns)
{
    static const int scores[] = {420, 170, -50, 450, 420, -100, 140, 620, -200, 110, 50, -620};
    return scores[(board * 5 + ns * 7) % 12];
}

class frmResultsTest : public ResultsFixture {
protected:
    void SetUp() override
    {
        ResultsFixture::SetUp();
        setClub({{"Fullname_pref", 1}});
        SetProgramEndForTesting([this] { ++programEnds; });
        RegisterEventWindows();
        RegisterResultsWindows();
    }
    void TearDown() override
    {
        std::vector<QPointer<QWidget>> windows;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<WorkForm*>(w) || qobject_cast<frmScorer*>(w)) {
                windows.emplace_back(w);
            }
        }
        for (const QPointer<QWidget>& w : windows) {
            if (w) {
                w->setAttribute(Qt::WA_DeleteOnClose, false);
                delete w.data();
            }
        }
        main.reset();
        GetShellHooks() = ShellHooks{};
        GetEventHooks() = EventHooks{};
        GetBoardScorers() = BoardScorers{};
        SetProgramEndForTesting({});
        ResultsFixture::TearDown();
    }

    // A 7-table two-winner Mitchell of 14 boards with names and every score entered.
    // Without scores, the travellers are left blank for typing.
    qint64 mitchellEvent(const QString& description = "Club Pairs (Monday)", bool scored = true)
    {
        const qint64 event = pairsEvent({{"Description", description}, {"No_of_boards", 14}});
        MovementRequest request;
        request.eventKey = event;
        request.kind = kMitchell;
        request.tables = 7;
        request.rounds = 7;
        request.boardsPerRound = 2;
        request.boards = 14;
        PairsDefinition d;
        d.array = GetMovement(request);
        d.columns.kind = kMitchell;
        d.columns.tables = 7;
        d.columns.rounds = 7;
        d.columns.boardsPerRound = 2;
        d.columns.boards = 14;
        d.columns.winners = "Two";
        EXPECT_TRUE(DefinePairsMovement(event, d));
        EXPECT_TRUE(ExecuteCommand("update tblPlayers set First1='North'||Pair_Number, Sur1='Player', "
                                   "First2='South'||Pair_Number, Sur2='Player' where Event_Key=?",
                                   ScoreDb, true, {event}));
        EXPECT_TRUE(ExecuteCommand("update tblEvent set Data_changed=1 where Event_Key=?", ScoreDb, true, {event}));
        auto q = DbSelect("select Board_no,Pair_NS from tblTravellers where Event_Key=?", ScoreDb, {event});
        std::vector<std::pair<int, int>> lines;
        while (q && q->next()) {
            lines.emplace_back(q->value(0).toInt(), q->value(1).toInt());
        }
        EXPECT_EQ(lines.size(), 98u);
        if (!scored) {
            return event;
        }
        for (const auto& [board, ns] : lines) {
            const int net = NetScore(board, ns);
            EXPECT_TRUE(ExecuteCommand("update tblTravellers set NS_score=?,EW_score=? where Event_Key=? and "
                                       "Board_no=? and Pair_NS=?",
                                       ScoreDb, true, {std::max(net, 0), std::max(-net, 0), event, board, ns}));
        }
        return event;
    }

    // Main window, Scorer, the event marked in the list, its Results button.
    frmResults* openThroughTheMainWindow(qint64 event)
    {
        frmEvent* form = openEventThroughTheMainWindow(event);
        if (!form) {
            return nullptr;
        }
        form->findChild<QPushButton*>("cmdScoreAndDisplay")->click();
        return activated();
    }
    // Main window, Scorer, the event marked in the list and opened.
    frmEvent* openEventThroughTheMainWindow(qint64 event)
    {
        main = std::make_unique<frmVelloscribe>();
        main->timCheck->stop();
        main->show();
        main->cmdScorer->click();
        frmScorer* list = visibleWindow<frmScorer>();
        EXPECT_NE(list, nullptr);
        if (!list) {
            return nullptr;
        }
        auto* grid = list->findChild<Grid*>("fgEvents");
        for (int row = 1; row < grid->rows(); ++row) {
            if (grid->textMatrix(row, 2) == GetEventValue(event, "Description")) {
                for (int col = 0; col <= 5; ++col) {
                    grid->setRow(row);
                    grid->setCol(col);
                    grid->setCellBackColor(kMarkColour);
                }
            }
        }
        list->OpenMarkedEvent();
        frmEvent* form = visibleWindow<frmEvent>();
        EXPECT_NE(form, nullptr);
        if (!form) {
            return nullptr;
        }
        eventWindow = form;
        return form;
    }
    frmResults* activated()
    {
        frmResults* results = visibleWindow<frmResults>();
        EXPECT_NE(results, nullptr);
        QTest::qWait(120);  // activation, then the write-back 50 ms after the list
        return results;
    }
    frmResults* openDirectly()
    {
        parentForm = std::make_unique<QWidget>();
        parentForm->show();
        (new frmResults(parentForm.get()))->OpenOver();
        return activated();
    }
    void shoot(QWidget* w, const QString& name)
    {
        const QString folder = qEnvironmentVariable("VS_SHOTS");
        if (!folder.isEmpty()) {
            w->grab().save(QDir(folder).filePath(name + ".png"));
        }
    }
    QString ranking(frmResults* w) const { return w->txtRanking->toPlainText(); }

    // The 7-table Mitchell's ranking against the game: each board's match points by their
    // definition from the stored scores, each pair's total and percentage in the list and in
    // tblPlayers, a winner in each direction, and the ranking data file.
    void expectTheRankingTheGameGives(qint64 event, frmResults* w)
    {
        // Each board's match points by the definition, and each pair's total from them.
        std::map<std::pair<QString, int>, double> totals;
        auto q = DbSelect("select Board_no,Pair_NS,Pair_EW,NS_score-EW_score,FMP_NS,FMP_EW from tblTravellers "
                          "where Event_Key=? order by Board_no,Pair_NS",
                          ScoreDb, {event});
        std::map<int, std::vector<std::tuple<int, int, int, double, double>>> boards;
        while (q && q->next()) {
            boards[q->value(0).toInt()].emplace_back(q->value(1).toInt(), q->value(2).toInt(), q->value(3).toInt(),
                                                     q->value(4).toDouble(), q->value(5).toDouble());
        }
        ASSERT_EQ(boards.size(), 14u);
        for (const auto& [board, lines] : boards) {
            std::vector<int> nets;
            for (const auto& line : lines) {
                nets.push_back(std::get<2>(line));
            }
            const std::vector<double> mps = GameMatchpoints(nets);
            for (std::size_t i = 0; i < lines.size(); ++i) {
                EXPECT_DOUBLE_EQ(std::get<3>(lines[i]), mps[i]) << "board " << board;
                EXPECT_DOUBLE_EQ(std::get<4>(lines[i]), 12 - mps[i]) << "board " << board;
                totals[{"N/S", std::get<0>(lines[i])}] += mps[i];
                totals[{"E/W", std::get<1>(lines[i])}] += 12 - mps[i];
            }
        }
        // Every pair played 14 boards with a top of 12: the list shows its points and percentage.
        const QString text = ranking(w);
        EXPECT_TRUE(text.contains("North/South"));
        EXPECT_TRUE(text.contains("East/West"));
        for (const auto& [key, total] : totals) {
            const QString points = QString::number(total, 'f', total == std::floor(total) ? 0 : 2);
            const QString percent = QString::number(total * 100 / 168, 'f', 2);
            const QString name = QString("North%1 Player & South%1 Player").arg(key.second);
            const QStringList rows = text.split('\n').filter(name);
            ASSERT_EQ(rows.size(), 2) << name.toStdString();
            const QString row = key.first == "N/S" ? rows[0] : rows[1];
            EXPECT_TRUE(row.contains(points)) << row.toStdString() << " " << points.toStdString();
            EXPECT_TRUE(row.contains(" 168 ")) << row.toStdString();
            EXPECT_TRUE(row.endsWith(percent)) << row.toStdString() << " " << percent.toStdString();
            EXPECT_NEAR(playerValue(event, key.second, key.first, "Total_percent").toDouble(), total * 100 / 168, 1e-3);
        }
        const QStringList firsts = text.split('\n').filter(QRegularExpression("^\\s+1  "));
        EXPECT_EQ(firsts.size(), 2);  // a winner in each direction
        EXPECT_EQ(eventValue(event, "Data_changed").toInt(), 0);

        ui.answerMessage(MsgResult::Ok, "The data is in the file ");
        w->mnuDataFile->trigger();
        QFile file(gClubFolder + "/results/rank250307clubpairsmonday.txt");
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        EXPECT_EQ(lines.size(), 1 + 14 + 1);
        EXPECT_TRUE(lines[0].startsWith("\"Type\",\"Event Name\""));
        EXPECT_TRUE(lines[1].startsWith("\"Prs\",\"Club Pairs (Monday)\",\"07/03/25\",\"1\","));
        // A line per pair, CRLF-ended, with its names, match points and percentage.
        const QString data = QString::fromLatin1(lines.join('\n'));
        for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
            EXPECT_TRUE(lines[i].endsWith('\r')) << i;
        }
        for (const auto& [key, total] : totals) {
            const QString line = QString("\"%1\",\"%2\",\"North%1 Player\",\"South%1 Player\",\" \",\" \",\"%3\",\"%4\",")
                                     .arg(key.second)
                                     .arg(key.first)
                                     .arg(total, 0, 'f', 1)
                                     .arg(total * 100 / 168, 0, 'f', 2);
            EXPECT_TRUE(data.contains(line)) << line.toStdString();
        }
    }

    std::unique_ptr<frmVelloscribe> main;
    std::unique_ptr<QWidget> parentForm;
    QPointer<frmEvent> eventWindow;
    int programEnds = 0;
};

TEST_F(frmResultsTest, SevenTableMitchellFromTheMainWindowToTheRankingAndBack)
{
    const qint64 event = mitchellEvent();
    frmResults* w = openThroughTheMainWindow(event);
    ASSERT_NE(w, nullptr);
    shoot(w, "results-mitchell");
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join('|').toStdString();
    EXPECT_TRUE(w->txtRanking->isVisible());
    EXPECT_EQ(w->windowTitle(), "Results  -  Club Pairs (Monday), 7 Mar 2025");

    expectTheRankingTheGameGives(event, w);
    w->cmdExit->click();
    EXPECT_TRUE(eventWindow && eventWindow->isVisible());
    EXPECT_EQ(programEnds, 0);
    EXPECT_TRUE(ui.allAnswersUsed());
}

// The whole evening as a scorer works it: the event opened from the main window's list, every
// board's traveller typed line by line, then the results.
TEST_F(frmResultsTest, SevenTableMitchellWithEveryScoreTypedInTheTravellerWindow)
{
    RegisterScoreEntryWindows();
    const qint64 event = mitchellEvent("Club Pairs (Monday)", false);
    ASSERT_TRUE(UpdateEvent({{"Show_contract", 1}}, event));  // contracts are typed, scores worked out
    frmEvent* form = openEventThroughTheMainWindow(event);
    ASSERT_NE(form, nullptr);
    form->findChild<QPushButton*>("cmdEnterScores")->click();
    frmTraveller* t = visibleWindow<frmTraveller>();
    ASSERT_NE(t, nullptr);
    t->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(t));
    QTest::qWait(20);

    // Made partscores, whose scores do not depend on the vulnerability: N/S's net score each.
    struct Played {
        const char* contract;
        const char* by;
        const char* tricks;
        int net;
    };
    const Played played[] = {{"2S", "N", "8", 110},  {"1N", "N", "8", 120}, {"2H", "E", "8", -110},
                             {"1N", "W", "7", -90},  {"3S", "S", "9", 140}, {"2C", "N", "8", 90},
                             {"1S", "E", "8", -110}, {"2N", "S", "8", 120}};
    Grid& grid = *t->fgTraveller;
    std::map<std::pair<int, int>, int> typed;
    for (int board = 1; board <= 14; ++board) {
        ASSERT_EQ(TravellerBoardShown(grid), board);
        ASSERT_EQ(grid.rows(), 8);
        for (int row = 1; row <= 7; ++row) {
            const Played& p = played[(board * 5 + row * 3) % 8];
            TypeTravellerLine(grid, row, p.contract, p.by, p.tricks, Qt::Key_Right);
            typed[{board, grid.textMatrix(row, kTrNS).toInt()}] = p.net;
        }
        if (board < 14) {
            t->udTraveller->setValue(board + 1);
        }
    }
    t->cmdExit->click();
    ASSERT_TRUE(eventWindow && eventWindow->isVisible());
    auto q = DbSelect("select Board_no,Pair_NS,NS_score-EW_score from tblTravellers where Event_Key=?", ScoreDb,
                      {event});
    std::map<std::pair<int, int>, int> stored;
    while (q && q->next()) {
        stored[{q->value(0).toInt(), q->value(1).toInt()}] = q->value(2).toInt();
    }
    EXPECT_EQ(stored, typed);
    EXPECT_EQ(eventValue(event, "Data_changed").toInt(), 1);

    eventWindow->findChild<QPushButton*>("cmdScoreAndDisplay")->click();
    frmResults* w = activated();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join('|').toStdString();
    expectTheRankingTheGameGives(event, w);
    w->cmdExit->click();
    EXPECT_TRUE(eventWindow && eventWindow->isVisible());
    EXPECT_EQ(programEnds, 0);
    EXPECT_TRUE(ui.allAnswersUsed());
}

TEST_F(frmResultsTest, AClosedEventShowsItsStoredRankingWithoutScoring)
{
    const qint64 event = mitchellEvent();
    ASSERT_TRUE(CalculateResults(event, 0, true));
    ASSERT_TRUE(UpdateEvent({{"Data_changed", 0}}, event));
    ASSERT_TRUE(ExecuteCommand("update tblTravellers set FMP_NS=-7 where Event_Key=?", ScoreDb, true, {event}));
    gCurrentEventKey = event;
    frmResults* w = openDirectly();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->txtRanking->isVisible());
    EXPECT_TRUE(ranking(w).contains("North1 Player"));
    EXPECT_EQ(DbScalar("select count(*) from tblTravellers where FMP_NS<>-7 and Event_Key=?", ScoreDb, {event})
                  .value_or(-1)
                  .toInt(),
              0);
}

TEST_F(frmResultsTest, NothingToRankSaysSoAndKeepsTheListHidden)
{
    const qint64 event = pairsEvent({{"No_of_boards", 1}});
    addPair(event, 1, "N/S", "A", "B", "C", "D");
    addLine(event, 1, 1, 1, 420);
    gCurrentEventKey = event;
    ui.answerMessage(MsgResult::Ok, "Results not available!?!");
    frmResults* w = openDirectly();
    ASSERT_NE(w, nullptr);
    shoot(w, "results-not-available");
    EXPECT_FALSE(w->txtRanking->isVisible());
    EXPECT_TRUE(ui.allAnswersUsed());
}

TEST_F(frmResultsTest, PreferencesAreWrittenToTheClubAndTickedOnOpening)
{
    const qint64 event = mitchellEvent();
    setClub({{"Colour_scheme", 2}, {"Fullname_pref", 1}, {"Hand_diagrams", 0}});
    gCurrentEventKey = event;
    frmResults* w = openDirectly();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->mnuColourGreen->isChecked());
    w->mnuColourNavy->trigger();
    EXPECT_EQ(clubValue("Colour_scheme").toInt(), 3);
    EXPECT_TRUE(w->mnuColourNavy->isChecked());
    EXPECT_FALSE(w->mnuColourGreen->isChecked());

    // The ticked entry again: nothing written, the list left as it is.
    w->txtRanking->setPlainText("unchanged");
    w->mnuFullName->trigger();
    EXPECT_TRUE(w->mnuFullName->isChecked());
    EXPECT_EQ(ranking(w), "unchanged");
    w->mnuNickName->trigger();
    EXPECT_EQ(clubValue("Fullname_pref").toInt(), 0);
    EXPECT_NE(ranking(w), "unchanged");
    EXPECT_TRUE(gWlRankingDirty);
    gWlRankingDirty = false;

    w->mnuHandDiagrams->trigger();
    EXPECT_EQ(clubValue("Hand_diagrams").toInt(), 1);
    EXPECT_TRUE(w->mnuHandDiagrams->isChecked());
    w->mnuAlways->trigger();
    EXPECT_EQ(DbScalar("select min(Nam_Merge) from tblPlayers where Event_Key=?", ScoreDb, {event}).value_or(0).toInt(), 1);

    w->ExitForm();
    frmResults* again = openDirectly();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->mnuColourNavy->isChecked());
    EXPECT_TRUE(again->mnuNickName->isChecked());
    EXPECT_TRUE(again->mnuAlways->isChecked());
}

TEST_F(frmResultsTest, OutputsOfLaterPartsStayDisabledUntilTheirHooksAreFilled)
{
    const qint64 event = mitchellEvent();
    gCurrentEventKey = event;
    frmResults* w = openDirectly();
    ASSERT_NE(w, nullptr);
    for (QAction* a : {w->mnuRankingList, w->mnuTravellers, w->mnuP2PFile, w->mnuMakeWebpage,
                       w->mnuBridgeWebs, w->mnuEcatsFiles}) {
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    }
    EXPECT_TRUE(w->mnuDataFile->isEnabled());
    EXPECT_TRUE(w->mnuMake->isEnabled());
    EXPECT_FALSE(w->mnuNewWebUpload->isVisible());
    EXPECT_FALSE(w->mnuUsebio12->isVisible());
    w->ExitForm();

    int shown = 0;
    GetResultsHooks().showPrintPreview = [&shown](QWidget*, int display) { shown = display; };
    frmResults* printing = openDirectly();
    ASSERT_NE(printing, nullptr);
    EXPECT_TRUE(printing->mnuTravellers->isEnabled());
    printing->mnuTravellers->trigger();
    EXPECT_EQ(shown, 2);
}

TEST_F(frmResultsTest, AWirelessSessionLocksTheOutputsAndClosesTheWindowWhenIdle)
{
    const qint64 event = mitchellEvent();
    gCurrentEventKey = event;
    GetEventHooks().isControlPanelOpen = [] { return true; };
    int resumed = 0;
    GetResultsHooks().bridgePadsEnable = [&resumed] { ++resumed; };
    frmResults* w = openDirectly();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->mnuMake->isEnabled());
    EXPECT_FALSE(w->mnuUpload->isEnabled());
    EXPECT_TRUE(w->timWirelessMonitor.isActive());
    EXPECT_EQ(eventValue(event, "Data_changed").toInt(), 1);  // never closed while the panel runs
    QPointer<frmResults> watched(w);
    w->idleCountdown = 1;
    QTest::qWait(1300);
    EXPECT_TRUE(watched.isNull() || !watched->isVisible());
    EXPECT_TRUE(parentForm->isVisible());
    EXPECT_EQ(resumed, 1);
    EXPECT_FALSE(logLines().filter(" Results - Wireless monitor timer expired, user timed out").isEmpty());
}

TEST_F(frmResultsTest, AHandicappedEventIsWiderAndListsBothRankings)
{
    const qint64 event = mitchellEvent();
    ASSERT_TRUE(UpdateEvent({{"Event_handicapped", 1}}, event));
    ASSERT_TRUE(DbInsert("tblNames", {{"Club_key", gCurrentClubKey}, {"Firstname", "North1"},
                                      {"Surname", "Player"}, {"Handicap", 3.25}},
                         ScoreDb));
    ASSERT_TRUE(DbInsert("tblNames", {{"Club_key", gCurrentClubKey}, {"Firstname", "South1"},
                                      {"Surname", "Player"}, {"Handicap", 4.5}},
                         ScoreDb));
    gCurrentEventKey = event;
    frmResults* w = openDirectly();
    ASSERT_NE(w, nullptr);
    shoot(w, "results-handicapped");
    EXPECT_GT(w->width(), 660);
    const QString text = ranking(w);
    const qsizetype split = text.indexOf("-----HANDICAPPED RESULTS-----");
    ASSERT_GT(split, 0);
    // Pair 1 N/S: handicaps 3.25 and 4.5 make 3.88; players not in the register count 0.
    EXPECT_TRUE(text.mid(split).contains("+3.88")) << text.mid(split).toStdString();
    EXPECT_TRUE(text.mid(split).contains("+0.00"));
}

TEST_F(frmResultsTest, AMultiSectionIsRankedAsOneFieldWithoutTheBoardPrintouts)
{
    const qint64 section = DbInsert("tblMSections", {{"Club_key", gCurrentClubKey}, {"Section_Name", "County Heat"}},
                                    ScoreDb)
                               .value_or(0);
    for (const char* name : {"Heat A", "Heat B"}) {
        const qint64 event = mitchellEvent(name);
        ASSERT_TRUE(UpdateEvent({{"P_Section_Key", section}}, event));
    }
    GetResultsHooks().showPrintPreview = [](QWidget*, int) {};
    gCurrentEventKey = 0;
    gCurrentSectionKey = section;
    frmResults* w = openDirectly();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->width(), 660);
    EXPECT_FALSE(w->mnuMPChart->isEnabled());
    EXPECT_FALSE(w->mnuTravellers->isEnabled());
    EXPECT_TRUE(w->mnuRankingList->isEnabled());
    const QString text = ranking(w);
    EXPECT_TRUE(text.startsWith(" County Heat, 7 Mar 2025"));
    EXPECT_EQ(text.split('\n').filter("North1 Player").size(), 4);  // both heats, both directions
    EXPECT_EQ(DbScalar("select count(*) from tblEvent where P_Section_Key=? and Data_changed=0", ScoreDb, {section})
                  .value_or(0)
                  .toInt(),
              2);
}

}  // namespace
