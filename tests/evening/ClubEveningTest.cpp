// Whole club evenings driven headless as the scorer runs them: from the main window through the
// event list, the event window, the movement, score entry and the results, checked against the
// game's own definitions.
#include "../results/GameRules.h"
#include "../results/MainWindowFixture.h"

#include "core/AppContext.h"
#include "core/WindowChain.h"
#include "events/EventHooks.h"
#include "events/EventRegistration.h"
#include "events/frmEvent.h"
#include "events/frmMultiSect.h"
#include "events/frmScorer.h"
#include "movements/LibraryRegistration.h"
#include "movements/frmMovement.h"
#include "platform/Grid.h"
#include "platform/ListGrid.h"
#include "players/PlayersRegistration.h"
#include "results/CalculateResults.h"
#include "results/ResultsRegistration.h"
#include "results/frmResults.h"
#include "scoring/ScoreEntryHooks.h"
#include "scoring/ScoreEntryRegistration.h"
#include "scoring/TravellerGrid.h"
#include "scoring/frmTraveller.h"
#include "shell/ShellHooks.h"
#include "shell/frmVelloscribe.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>
#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

namespace {

// Board n's vulnerability by the standard cycle of sixteen: is the side vulnerable?
bool Vulnerable(int board, bool northSouth) {
    const int b = (board - 1) % 16;
    // 0 none, 1 North-South, 2 East-West, 3 both: boards 1 to 16 of the Laws
    static const int kinds[16] = {0, 1, 2, 3, 1, 2, 3, 0, 2, 3, 0, 1, 3, 0, 1, 2};
    const int kind = kinds[b];
    return kind == 3 || (northSouth ? kind == 1 : kind == 2);
}

// North's score for 3NT played by North with the tricks taken, by the Laws' scoring table.
int ThreeNoTrumpsByNorth(int board, int tricks) {
    const bool vul = Vulnerable(board, true);
    if (tricks < 9) {
        return -(9 - tricks) * (vul ? 100 : 50);
    }
    return 100 + (vul ? 500 : 300) + 30 * (tricks - 9);  // 40 + 30 + 30 trick score, game bonus
}

class ClubEveningTest : public MainWindowFixture {
protected:
    bool keepSuppliedMovements() const override { return true; }
    void SetUp() override {
        MainWindowFixture::SetUp();
        setClub({{"Fullname_pref", 1}});
        RegisterMovementLibrary();
        RegisterPlayersWindows();
        RegisterScoreEntryWindows();
    }
    void TearDown() override {
        MainWindowFixture::TearDown();
        GetScoreEntryHooks() = ScoreEntryHooks{};
    }

    // Main window, Scorer, New Event: a pairs event saved under the name.
    frmEvent* newEventThroughTheMainWindow(const QString& name) {
        main = std::make_unique<frmVelloscribe>();
        main->timCheck->stop();
        main->show();
        main->cmdScorer->click();
        frmScorer* list = visibleWindow<frmScorer>();
        EXPECT_NE(list, nullptr);
        if (!list) {
            return nullptr;
        }
        list->findChild<QPushButton*>("cmdNewEvent")->click();
        frmEvent* form = visibleWindow<frmEvent>();
        EXPECT_NE(form, nullptr);
        if (form) {
            form->findChild<QLineEdit*>("txtDescription")->setText(name);
            form->findChild<QPushButton*>("cmdInsert")->click();
        }
        return form;
    }

    // The traveller window's editor: opened on a cell as Space does, typed and left with the key.
    static void typeCell(Grid& grid, int row, int col, const QString& text, Qt::Key key) {
        grid.commitEditor();
        grid.setRow(row);
        grid.setCol(col);
        QTest::keyClick(&grid, Qt::Key_Space);
        ASSERT_TRUE(grid.isEditing()) << "row " << row << " column " << col;
        QTest::keyClicks(grid.editor(), text);
        QTest::keyClick(grid.editor(), key);
        EXPECT_TRUE(WaitFor([&grid] { return !grid.isReopenPending(); }));
    }

};

// Tricks North takes at 3NT on a board at a line: varied, so that the boards hold ties too.
int TricksTaken(int board, int line) {
    return 6 + (board * 3 + line * 5) % 7;
}

TEST_F(ClubEveningTest, FiveTablesOnTheSuppliedHowellAreScoredAndRankedAsOneField) {
    frmEvent* form = newEventThroughTheMainWindow("Tuesday Howell");
    ASSERT_NE(form, nullptr);
    const qint64 event = gCurrentEventKey;
    ASSERT_GT(event, 0);

    form->findChild<QPushButton*>("cmdMovement")->click();
    frmMovement* movement = visibleWindow<frmMovement>();
    ASSERT_NE(movement, nullptr);
    const int entry =
        movement->cboMovements->findText("Howell 5 tables 9 or 10 pairs", Qt::MatchEndsWith);
    ASSERT_GT(entry, 0);
    movement->cboMovements->setCurrentIndex(entry);
    emit movement->cboMovements->activated(entry);
    movement->cmdInsertMovement->click();
    ASSERT_EQ(eventValue(event, "Movement_defined").toInt(), 1);
    movement->ExitForm();
    ASSERT_TRUE(form->isVisible());

    // every two of the ten pairs meet exactly once
    std::set<std::pair<int, int>> met;
    int meetings = 0;
    auto q =
        DbSelect("select distinct Round_no,Pair_NS,Pair_EW from tblTravellers where Event_Key=?",
                 ScoreDb, {event});
    while (q && q->next()) {
        met.insert(std::minmax(q->value(1).toInt(), q->value(2).toInt()));
        ++meetings;
    }
    EXPECT_EQ(meetings, 45);
    EXPECT_EQ(met.size(), 45u);

    // the pairs' names, as the players window would have stored them
    ASSERT_TRUE(
        ExecuteCommand("update tblPlayers set First1='North'||Pair_Number, Sur1='Player', "
                       "First2='South'||Pair_Number, Sur2='Player' where Event_Key=?",
                       ScoreDb, true, {event}));

    // every line of every board typed in the traveller window: 3NT by North
    form->findChild<QPushButton*>("cmdEnterScores")->click();
    frmTraveller* traveller = visibleWindow<frmTraveller>();
    ASSERT_NE(traveller, nullptr);
    traveller->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(traveller));
    ASSERT_TRUE(WaitForGridEditors(traveller));
    Grid& grid = *traveller->fgTraveller;
    traveller->mnuShowContract->trigger();  // contracts are typed, the scores worked out
    ASSERT_EQ(eventValue(event, "Show_contract").toInt(), 1);
    const int boards = eventValue(event, "No_of_boards").toInt();
    ASSERT_EQ(boards, 27);
    for (int board = 1; board <= boards; ++board) {
        ASSERT_EQ(TravellerBoardShown(grid), board);
        ASSERT_EQ(grid.rows(), 6) << "board " << board;  // five tables play each board
        for (int line = 1; line <= 5; ++line) {
            typeCell(grid, line, kTrContract, "3n", Qt::Key_Right);
            typeCell(grid, line, kTrBy, "n", Qt::Key_Right);
            typeCell(grid, line, kTrTricks, QString::number(TricksTaken(board, line)),
                     Qt::Key_Return);
        }
        if (board < boards) {
            traveller->udTraveller->setValue(board + 1);
        }
    }
    traveller->cmdExit->click();
    ASSERT_TRUE(form->isVisible());
    EXPECT_EQ(DbScalar("select count(*) from tblTravellers where Event_Key=? and NS_score=-1",
                       ScoreDb, {event})
                  ->toInt(),
              0);

    form->findChild<QPushButton*>("cmdScoreAndDisplay")->click();
    frmResults* results = settledResults();
    ASSERT_NE(results, nullptr);

    // each stored score is the Laws' score of the typed contract, and each board's match points
    // are its results counted against each other; a pair's total gathers both its directions
    std::map<int, double> totals;
    std::map<int, std::vector<std::tuple<int, int, int, double, double>>> lines;
    q = DbSelect(
        "select Board_no,Pair_NS,Pair_EW,NS_score-EW_score,FMP_NS,FMP_EW,Result_tricks from "
        "tblTravellers "
        "where Event_Key=? order by Board_no,Pair_NS",
        ScoreDb, {event});
    while (q && q->next()) {
        const int board = q->value(0).toInt();
        EXPECT_EQ(q->value(3).toInt(), ThreeNoTrumpsByNorth(board, q->value(6).toInt()))
            << "board " << board;
        lines[board].emplace_back(q->value(1).toInt(), q->value(2).toInt(), q->value(3).toInt(),
                                  q->value(4).toDouble(), q->value(5).toDouble());
    }
    ASSERT_EQ(lines.size(), 27u);
    for (const auto& [board, boardLines] : lines) {
        std::vector<int> nets;
        for (const auto& line : boardLines) {
            nets.push_back(std::get<2>(line));
        }
        const std::vector<double> mps = GameMatchpoints(nets);
        for (std::size_t i = 0; i < boardLines.size(); ++i) {
            EXPECT_DOUBLE_EQ(std::get<3>(boardLines[i]), mps[i]) << "board " << board;
            EXPECT_DOUBLE_EQ(std::get<4>(boardLines[i]), 8 - mps[i]) << "board " << board;
            totals[std::get<0>(boardLines[i])] += mps[i];
            totals[std::get<1>(boardLines[i])] += 8 - mps[i];
        }
    }
    ASSERT_EQ(totals.size(), 10u);
    const QString ranking = results->txtRanking->toPlainText();
    double all = 0;
    for (const auto& [pair, total] : totals) {
        all += total;
        const double percent = total * 100 / (27 * 8);
        const QVariant stored =
            DbScalar("select Total_percent from tblPlayers where Event_Key=? and Pair_Number=?",
                     ScoreDb, {event, pair})
                .value_or(QVariant());
        EXPECT_NEAR(stored.toDouble(), percent, 1e-3) << "pair " << pair;
        EXPECT_TRUE(ranking.contains(QString::number(percent, 'f', 2))) << "pair " << pair;
    }
    EXPECT_DOUBLE_EQ(all, 27 * 5 * 8);              // every board's top shared out whole
    EXPECT_FALSE(ranking.contains("North/South"));  // one winner: one list
    EXPECT_EQ(eventValue(event, "Data_changed").toInt(), 0);
    results->cmdExit->click();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(programEnds, 0);
}

TEST_F(ClubEveningTest, ThreeFiveTableSectionsShareThePlayersWindowAndOneRanking) {
    const qint64 group = DbInsert("tblMSections",
                                  {{"Club_key", gCurrentClubKey},
                                   {"Section_Name", "Spring Sections"},
                                   {"Section_Date", "2025-03-07"}},
                                  ScoreDb)
                             .value_or(0);
    std::vector<qint64> sections;
    for (const char* letter : {"A", "B", "C"}) {
        const qint64 event =
            scoredMitchell(QStringLiteral("Section ") + letter, 5, QString::fromLatin1(letter));
        ASSERT_TRUE(UpdateEvent({{"P_Section_Key", group}, {"Section_letter", letter}}, event));
        sections.push_back(event);
    }

    // the event list opens the group in the multi-section window
    QWidget mainWindow;
    auto* list = new frmScorer(&mainWindow);
    list->OpenOver();
    ListGrid* events = list->findChild<ListGrid*>("fgEvents");
    int groupRow = 0;
    for (int row = 1; row < events->rows(); ++row) {
        groupRow = events->textMatrix(row, 5) == "2" ? row : groupRow;
    }
    ASSERT_GT(groupRow, 0);
    events->setRow(groupRow);
    list->LoadEvent("2");
    frmMultiSect* window = visibleWindow<frmMultiSect>();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->fgSections->rows() - 1, 3);

    // Players: every pair of the three sections in one window
    ASSERT_TRUE(window->cmdPlayers->isEnabled());
    window->cmdPlayers->click();
    QWidget* players = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        players = w->isVisible() && w->objectName() == "frmPlayers" ? w : players;
    }
    ASSERT_NE(players, nullptr);
    const Grid* fgPlayers = players->findChild<Grid*>("fgPlayers");
    ASSERT_NE(fgPlayers, nullptr);
    QStringList names;
    for (int row = 1; row < fgPlayers->rows(); ++row) {
        for (int col = 0; col < fgPlayers->cols(); ++col) {
            if (fgPlayers->textMatrix(row, col).startsWith("North")) {
                names << fgPlayers->textMatrix(row, col);
                break;  // one name a row
            }
        }
    }
    EXPECT_EQ(names.size(), 30);
    for (const char* letter : {"A", "B", "C"}) {
        EXPECT_EQ(names.filter(QRegularExpression(QStringLiteral("^North[1-5]") + letter)).size(),
                  10)
            << letter;
    }
    players->findChild<QPushButton*>("cmdExit")->click();
    ASSERT_TRUE(window->isVisible());

    // Score/Display: one ranking of the whole field, a winner in each direction
    window->cmdScoreAndDisplay->click();
    frmResults* results = settledResults();
    ASSERT_NE(results, nullptr);
    const QString ranking = results->txtRanking->toPlainText();
    EXPECT_TRUE(ranking.startsWith(" Spring Sections")) << ranking.toStdString();
    for (const char* letter : {"A", "B", "C"}) {
        for (int pair = 1; pair <= 5; ++pair) {
            const QString name =
                QStringLiteral("North%1%2 Player").arg(pair).arg(QLatin1String(letter));
            EXPECT_EQ(ranking.split('\n').filter(name).size(), 2) << name.toStdString();
        }
    }
    // one field: each board's results of all three sections are counted against each other
    std::map<int, std::vector<std::tuple<int, double, double>>> boards;
    for (qint64 event : sections) {
        auto q = DbSelect(
            "select Board_no,NS_score-EW_score,FMP_NS,FMP_EW from tblTravellers where Event_Key=?",
            ScoreDb, {event});
        while (q && q->next()) {
            boards[q->value(0).toInt()].emplace_back(q->value(1).toInt(), q->value(2).toDouble(),
                                                     q->value(3).toDouble());
        }
    }
    ASSERT_EQ(boards.size(), 10u);
    for (const auto& [board, lines] : boards) {
        ASSERT_EQ(lines.size(), 15u) << "board " << board;
        std::vector<int> nets;
        for (const auto& line : lines) {
            nets.push_back(std::get<0>(line));
        }
        const std::vector<double> mps = GameMatchpoints(nets);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_DOUBLE_EQ(std::get<1>(lines[i]), mps[i]) << "board " << board;
            EXPECT_DOUBLE_EQ(std::get<2>(lines[i]), 28 - mps[i]) << "board " << board;
        }
    }
    EXPECT_EQ(ranking.split('\n').filter(" 280 ").size(), 30);  // ten boards, a top of 28 each
    for (qint64 event : sections) {
        EXPECT_EQ(eventValue(event, "Data_changed").toInt(), 0);
    }
    results->cmdExit->click();
    ASSERT_TRUE(window->isVisible());

    // removing a section keeps its event, its pairs and its scores
    window->cmdAddClose->click();
    window->fgSections->setRow(1);
    window->fgSections->setCol(0);
    window->fgSections->setColSel(3);
    const qint64 removed = window->fgSections->rowData(1);
    window->cmdLeft->click();
    EXPECT_EQ(eventValue(removed, "P_Section_Key").toLongLong(), 0);
    EXPECT_EQ(rowCount("tblPlayers", removed), 10);
    EXPECT_EQ(rowCount("tblTravellers", removed), 50);
    EXPECT_EQ(rowCount("tblEvent"), 3);
    EXPECT_EQ(programEnds, 0);
}

}  // namespace
