// The results window, driven headless: from the main window's Scorer button through the event
// window to the ranking, its write-back, its menus and its exit.
#include "../scoring/TravellerTyping.h"
#include "GameRules.h"
#include "MainWindowFixture.h"

#include "core/AppContext.h"
#include "core/DataPath.h"
#include "core/DatabaseFiles.h"
#include "core/TransferFile.h"
#include "core/EventStore.h"
#include "core/GridHelpers.h"
#include "core/WindowChain.h"
#include "events/EventHooks.h"
#include "events/EventRegistration.h"
#include "events/EventTransfer.h"
#include "events/frmEvent.h"
#include "events/frmScorer.h"
#include "movements/Movement.h"
#include "movements/MovementDefinition.h"
#include "movements/MovementGenerators.h"
#include "platform/Grid.h"
#include "players/PlayersRegistration.h"
#include "results/CalculateResults.h"
#include "results/ResultsContext.h"
#include "results/ResultsHooks.h"
#include "results/ResultsRegistration.h"
#include "results/VictoryPoints.h"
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
#include <QSqlRecord>
#include <QTest>
#include <cmath>
#include <map>
#include <tuple>

namespace {

// Tests get at the window in two ways. openThroughTheMainWindow goes by the event window, so
// cmdExit has somewhere to return to; openDirectly puts it over a bare widget and relies on the
// test having set gCurrentEventKey or gCurrentSectionKey first. Both wait in settledResults, and
// both can give null, which the tests assert on before using the window.
class frmResultsTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // The row filters of these tests look for full names such as "North1 Player & South1
        // Player", so the club has to prefer them before a window is opened.
        setClub({{"Fullname_pref", 1}});
    }

    // Without scores, the travellers are left blank for typing.
    qint64 mitchellEvent(const QString& description = "Club Pairs (Monday)", bool scored = true)
    {
        // Seven tables make 14 pairs. The numbers 1 to 7 are used in both directions, with the
        // same player names, so a pair is identified by number and direction together.
        return scored ? scoredMitchell(description, 7) : namedMitchell(description, 7);
    }

    // The event opened through the main window, then its Results button.
    frmResults* openThroughTheMainWindow(qint64 event)
    {
        frmEvent* form = openEventThroughTheMainWindow(event);
        if (!form) {
            return nullptr;
        }
        form->findChild<QPushButton*>("cmdScoreAndDisplay")->click();
        return activated();
    }
    frmResults* activated() { return settledResults(); }
    frmResults* openDirectly()
    {
        // Assigning a new parent destroys the one before it. A test that opens a second window
        // therefore leaves the first through ExitForm or cmdExit beforehand, and must not touch
        // the old pointer afterwards.
        parentForm = std::make_unique<QWidget>();
        parentForm->show();
        (new frmResults(parentForm.get()))->OpenOver();
        return activated();
    }
    QString ranking(frmResults* w) const { return w->txtRanking->toPlainText(); }

    // The 7-table Mitchell's ranking against the game: each board's match points by their
    // definition from the stored scores, each pair's total and percentage in the list and in
    // tblPlayers, a winner in each direction, and the ranking data file.
    void expectTheRankingTheGameGives(qint64 event, frmResults* w)
    {
        // Each board's match points by the definition, and each pair's total from them.
        std::map<std::pair<QString, int>, double> totals;
        // Read after the window has opened, so FMP_NS and FMP_EW are what its scoring stored,
        // while the net score is the raw input from which the test works out the same figures by
        // itself.
        auto q = DbSelect("select Board_no,Pair_NS,Pair_EW,NS_score-EW_score,FMP_NS,FMP_EW from tblTravellers "
                          "where Event_Key=? order by Board_no,Pair_NS",
                          ScoreDb, {event});
        // Board number to its lines, each holding the N/S pair, the E/W pair, the net score for
        // N/S and the stored match points of both sides, in that order.
        std::map<int, std::vector<std::tuple<int, int, int, double, double>>> boards;
        while (q && q->next()) {
            boards[q->value(0).toInt()].emplace_back(q->value(1).toInt(), q->value(2).toInt(), q->value(3).toInt(),
                                                     q->value(4).toDouble(), q->value(5).toDouble());
        }
        // A failed query leaves the map empty, and the loops below would then check nothing; the
        // count of 14 boards stops that.
        ASSERT_EQ(boards.size(), 14u);
        for (const auto& [board, lines] : boards) {
            std::vector<int> nets;
            for (const auto& line : lines) {
                nets.push_back(std::get<2>(line));
            }
            // Seven results on a board give a top of 12: two points for each of the six others
            // beaten and one for a tie. A pair that beats four and ties with one has 9, and its
            // opponents have the remaining 3.
            const std::vector<double> mps = GameMatchpoints(nets);
            for (std::size_t i = 0; i < lines.size(); ++i) {
                EXPECT_DOUBLE_EQ(std::get<3>(lines[i]), mps[i]) << "board " << board;
                EXPECT_DOUBLE_EQ(std::get<4>(lines[i]), 12 - mps[i]) << "board " << board;
                // The direction is part of the key because pair 3 N/S and pair 3 E/W are different
                // pairs, each ranked in its own field.
                totals[{"N/S", std::get<0>(lines[i])}] += mps[i];
                totals[{"E/W", std::get<1>(lines[i])}] += 12 - mps[i];
            }
        }
        // Every pair played 14 boards with a top of 12: the list shows its points and percentage.
        const QString text = ranking(w);
        EXPECT_TRUE(text.contains("North/South"));
        EXPECT_TRUE(text.contains("East/West"));
        for (const auto& [key, total] : totals) {
            // The list prints whole totals without decimals and others with two. A total of 91 out
            // of 14 x 12 = 168 is looked for as "91" and, as a percentage, "54.17".
            const QString points = QString::number(total, 'f', total == std::floor(total) ? 0 : 2);
            const QString percent = QString::number(total * 100 / 168, 'f', 2);
            const QString name = QString("North%1 Player & South%1 Player").arg(key.second);
            const QStringList rows = text.split('\n').filter(name);
            // The same name stands once in each direction's list. North/South is printed first, so
            // the first hit belongs to the N/S pair and the second to the E/W pair.
            ASSERT_EQ(rows.size(), 2) << name.toStdString();
            const QString row = key.first == "N/S" ? rows[0] : rows[1];
            EXPECT_TRUE(row.contains(points)) << row.toStdString() << " " << points.toStdString();
            EXPECT_TRUE(row.contains(" 168 ")) << row.toStdString();
            EXPECT_TRUE(row.endsWith(percent)) << row.toStdString() << " " << percent.toStdString();
            EXPECT_NEAR(playerValue(event, key.second, key.first, "Total_percent").toDouble(), total * 100 / 168, 1e-3);
        }
        // The two spaces after the 1 keep places such as 10 to 14 out of the match.
        const QStringList firsts = text.split('\n').filter(QRegularExpression("^\\s+1  "));
        EXPECT_EQ(firsts.size(), 2);  // a winner in each direction
        // Opening the window has scored the event and cleared the flag, so a later opening can
        // show the stored ranking without scoring again.
        EXPECT_EQ(eventValue(event, "Data_changed").toInt(), 0);

        // The answer is queued before the trigger because the message comes up while the action is
        // still running.
        ui.answerMessage(MsgResult::Ok, "The data is in the file ");
        w->mnuDataFile->trigger();
        // The name is built from "rank", the date as yymmdd and the event's description in lower
        // case with spaces and brackets dropped: 7 March 2025 and "Club Pairs (Monday)" give
        // 250307 and clubpairsmonday.
        QFile file(gClubFolder + "/results/rank250307clubpairsmonday.txt");
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        // One heading, 14 pairs, and the empty piece that splitting leaves after the last line
        // break. The loop over the line endings stops before that piece.
        EXPECT_EQ(lines.size(), 1 + 14 + 1);
        EXPECT_TRUE(lines[0].startsWith("\"Type\",\"Event Name\""));
        EXPECT_TRUE(lines[1].startsWith("\"Prs\",\"Club Pairs (Monday)\",\"07/03/25\",\"1\","));
        // A line per pair, CRLF-ended, with its names, match points and percentage.
        const QString data = QString::fromLatin1(lines.join('\n'));
        for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
            EXPECT_TRUE(lines[i].endsWith('\r')) << i;
        }
        for (const auto& [key, total] : totals) {
            // The file's number format differs from the list's: points have one decimal even when
            // whole, so 91 is written "91.0" beside "54.17".
            const QString line = QString("\"%1\",\"%2\",\"North%1 Player\",\"South%1 Player\",\" \",\" \",\"%3\",\"%4\",")
                                     .arg(key.second)
                                     .arg(key.first)
                                     .arg(total, 0, 'f', 1)
                                     .arg(total * 100 / 168, 0, 'f', 2);
            EXPECT_TRUE(data.contains(line)) << line.toStdString();
        }
    }

    std::unique_ptr<frmVelloscribe> main;
    // Stands in for the event window in openDirectly. It is owned here, and the wireless test
    // checks that it is visible again once the results window has closed.
    std::unique_ptr<QWidget> parentForm;
};

TEST_F(frmResultsTest, SevenTableMitchellFromTheMainWindowToTheRankingAndBack)
{
    const qint64 event = mitchellEvent();
    frmResults* w = openThroughTheMainWindow(event);
    ASSERT_NE(w, nullptr);
    shoot(w, "results-mitchell");
    // Checked before the data file is written, since that step brings up a message of its own.
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join('|').toStdString();
    EXPECT_TRUE(w->txtRanking->isVisible());
    EXPECT_EQ(w->windowTitle(), "Results  -  Club Pairs (Monday), 7 Mar 2025");

    expectTheRankingTheGameGives(event, w);
    w->cmdExit->click();
    // Leaving the results has to uncover the event window they were opened from, without ending
    // the program.
    EXPECT_TRUE(eventWindow && eventWindow->isVisible());
    EXPECT_EQ(programEnds, 0);
    EXPECT_TRUE(ui.allAnswersUsed());
}

// The whole evening as a scorer works it: the event opened from the main window's list, every
// board's traveller typed line by line, then the results.
TEST_F(frmResultsTest, SevenTableMitchellWithEveryScoreTypedInTheTravellerWindow)
{
    // Makes the traveller window available to cmdEnterScores, so it comes before the event window
    // is used.
    RegisterScoreEntryWindows();
    const qint64 event = mitchellEvent("Club Pairs (Monday)", false);
    ASSERT_TRUE(UpdateEvent({{"Show_contract", 1}}, event));  // contracts are typed, scores worked out
    frmEvent* form = openEventThroughTheMainWindow(event);
    ASSERT_NE(form, nullptr);
    form->findChild<QPushButton*>("cmdEnterScores")->click();
    frmTraveller* t = visibleWindow<frmTraveller>();
    ASSERT_NE(t, nullptr);
    t->activateWindow();
    // Typed keys go to the active window, so the typing waits until the traveller window is active
    // and its grid editors are ready.
    ASSERT_TRUE(QTest::qWaitForWindowActive(t));
    ASSERT_TRUE(WaitForGridEditors(t));

    // Made partscores, whose scores do not depend on the vulnerability: N/S's net score each.
    struct Played {
        const char* contract;
        const char* by;
        const char* tricks;
        int net;
    };
    // Nets are from the N/S side, so contracts made by E or W are negative: 2S with 8 tricks is 60
    // + 50 = 110, and 1N by W with 7 tricks is 40 + 50 = 90, entered as -90.
    const Played played[] = {{"2S", "N", "8", 110},  {"1N", "N", "8", 120}, {"2H", "E", "8", -110},
                             {"1N", "W", "7", -90},  {"3S", "S", "9", 140}, {"2C", "N", "8", 90},
                             {"1S", "E", "8", -110}, {"2N", "S", "8", 120}};
    Grid& grid = *t->fgTraveller;
    std::map<std::pair<int, int>, int> typed;
    for (int board = 1; board <= 14; ++board) {
        ASSERT_EQ(TravellerBoardShown(grid), board);
        // A heading row and seven lines, one for each table.
        ASSERT_EQ(grid.rows(), 8);
        for (int row = 1; row <= 7; ++row) {
            // As 3 and 8 share no factor, the seven rows of a board take seven different entries.
            // Board 1 row 1 gives 8 % 8 = 0, the 2S, and row 2 gives 11 % 8 = 3, the 1N by W. The
            // nets 120 and -110 each occur twice in the list, so leaving out one entry still puts
            // a tie on every board.
            const Played& p = played[(board * 5 + row * 3) % 8];
            TypeTravellerLine(grid, row, p.contract, p.by, p.tricks, Qt::Key_Right);
            // The N/S pair is read from the grid, so the comparison with the database does not
            // depend on the order in which the traveller lists its lines.
            typed[{board, grid.textMatrix(row, kTrNS).toInt()}] = p.net;
        }
        // Moving the spin control on brings up the next board. Board 14 has none after it and is
        // left through Exit, so its seven lines must be stored by that way out as well.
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
    // Typing has marked the event as changed. That makes the results window score it, and the
    // ranking check below expects the flag to be back at 0.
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

TEST_F(frmResultsTest, EachBodysClubSeesItsOwnAwardsInItsOwnUnit)
{
    // The same 7-table Mitchell on the "Club" scale (the ABF's "E Club events"), two winners of
    // seven pairs each: the first three places of each direction by each body's rule.
    struct Case {
        // The awards run from first place down, as the list prints them. Places beyond the end of
        // the list are expected to have none.
        QString body;
        ColumnValues club;
        QStringList awards;
    };
    const std::vector<Case> cases = {
        {"EBU", {}, {"30", "20", "10"}},                        // 7 tables: 30 down in tens
        {"CBAI", {{"CBAI_club_factor", 4}}, {"28", "14"}},      // black points: 7 x 4 over 2 places
        {"NZB", {}, {"20", "12", "4"}},                         // the list of 7 halved for 14 boards
        {"ABF", {}, {".21", ".15", ".11"}},                     // top 14 x 1.5 hundredths
    };
    for (const Case& c : cases) {
        setUnion(c.body, false);
        if (!c.club.empty()) {
            setClub(c.club);
        }
        const qint64 event = mitchellEvent("Club Pairs " + c.body);
        // The scale has to be in the event before the window opens, because the awards are worked
        // out along with the ranking at that moment.
        ASSERT_TRUE(UpdateEvent({{"MP_scale", 1}}, event));
        gCurrentEventKey = event;
        frmResults* w = openDirectly();
        ASSERT_NE(w, nullptr);
        shoot(w, "results-masterpoints-" + c.body.toLower());
        const QStringList rows = ranking(w).split('\n').filter(QRegularExpression("^\\s+\\d+\\s+\\d+\\s+North"));
        ASSERT_EQ(rows.size(), 14) << c.body.toStdString();
        // No ties in this field: the nth row of each direction holds the nth place.
        int stored = 0;
        for (int i = 0; i < rows.size(); ++i) {
            // The seven N/S rows come first and the seven E/W rows after them, so row 7, counted
            // from 0, is again place 0.
            const int place = i % 7;
            const QString row = rows[i].trimmed();
            if (place < c.awards.size()) {
                // The space in front keeps an award of 30 from matching the tail of a percentage
                // such as 54.30.
                EXPECT_TRUE(row.endsWith(" " + c.awards[place])) << c.body.toStdString() << ": " << row.toStdString();
                // Awards printed with a leading point are stored as whole hundredths: .21 counts
                // as 21. For the ABF both directions together make 2 x (21 + 15 + 11) = 94, for
                // the EBU 2 x (30 + 20 + 10) = 120.
                stored += c.awards[place].startsWith('.') ? c.awards[place].mid(1).toInt() : c.awards[place].toInt();
            } else {
                // A row without an award ends in its percentage, which has a digit before the
                // point; an award such as .11 has a space there and would not match.
                EXPECT_TRUE(row.contains(QRegularExpression("\\d\\.\\d\\d$"))) << c.body.toStdString() << ": "
                                                                               << row.toStdString();
            }
        }
        // The sum over all players' rows would also show points stored for a pair whose row in the
        // list has none.
        EXPECT_EQ(DbScalar("select sum(Master_points) from tblPlayers where Event_Key=?", ScoreDb, {event})
                      .value_or(0)
                      .toInt(),
                  stored)
            << c.body.toStdString();
        w->ExitForm();
    }
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join('|').toStdString();
}

TEST_F(frmResultsTest, AnExportedScoredEventImportedIntoAnEmptyDataPathRanksTheSame)
{
    const qint64 event = mitchellEvent();
    gCurrentEventKey = event;
    frmResults* w = openDirectly();
    ASSERT_NE(w, nullptr);
    const QString before = ranking(w);
    // The event key is left out of the columns and the order is fixed by direction and number, so
    // the rows of two databases that number their events differently can be compared as text.
    const QString totalsSql = "select Pair_Number,Pair_Direction,Boards_played,Total_MPs,Total_percent,Master_points from tblPlayers "
                              "where Event_Key=? order by Pair_Direction,Pair_Number";
    auto rowsOf = [](const QString& sql, qint64 key) {
        QStringList rows;
        auto q = DbSelect(sql, ScoreDb, {key});
        while (q && q->next()) {
            QStringList cells;
            for (int c = 0; c < q->record().count(); ++c) {
                cells << q->value(c).toString();
            }
            rows << cells.join('|');
        }
        return rows;
    };
    const QStringList totals = rowsOf(totalsSql, event);
    const QString pointsSql = "select Board_no,Pair_NS,FMP_NS,FMP_EW from tblTravellers where Event_Key=? "
                              "order by Board_no,Pair_NS";
    const QStringList points = rowsOf(pointsSql, event);
    // Two empty lists would compare as equal, so the first must be known to hold all 14 pairs.
    ASSERT_EQ(totals.size(), 14);
    w->cmdExit->click();

    const QString file = tempPath("event250307clubpairsmonday.otx");
    AppError error;
    ASSERT_TRUE(WriteEventTransferFile({event}, file, &error)) << error.description.toStdString();

    // another installation: a fresh data path with a club of the same name
    CloseDatabases();
    // The old databases are closed before the folder changes, and the folder is set before the
    // files are created and opened, so that everything from here on works in the new path.
    SetFolderGlobals(tempPath("OtherClubData"));
    ASSERT_TRUE(EnsureDatabaseFiles(&error));
    ASSERT_TRUE(OpenScoreDatabase());
    ASSERT_TRUE(OpenMoveDatabase());
    // The new database knows nothing of the set-up's club. Full names are preferred here too, or
    // the ranking text could differ for a reason that has nothing to do with the import.
    gCurrentClubKey = DbInsert("tblClub", {{"Club_name", "Test Club"}, {"Club_folder", "testclub"}, {"Fullname_pref", 1}},
                               ScoreDb)
                          .value_or(0);
    ASSERT_TRUE(OpenTransferFile(WorkDb, file, EventTransferFileRules()).isReadable());
    // The file holds one event, so the first key found is the right one. The import takes keys of
    // the file and gives back the keys the events have received in the score database; the work
    // database stays open until it is done.
    const auto imported = ImportTransferEvents({DbScalar("select Event_Key from tblEvent", WorkDb)->toLongLong()}, &error);
    Db::close(WorkDb);
    ASSERT_TRUE(imported && imported->size() == 1u);
    const qint64 copy = imported->front();
    // scored again from the imported scores alone
    ASSERT_TRUE(ExecuteCommand("update tblPlayers set Total_MPs=0,Total_percent=0 where Event_Key=?", ScoreDb,
                               true, {copy}));
    ASSERT_TRUE(ExecuteCommand("update tblTravellers set FMP_NS=0,FMP_EW=0 where Event_Key=?", ScoreDb, true, {copy}));
    ASSERT_TRUE(UpdateEvent({{"Data_changed", 1}}, copy));
    gCurrentEventKey = copy;
    parentForm.reset();
    w = openDirectly();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(ranking(w), before);
    EXPECT_EQ(rowsOf(totalsSql, copy), totals);
    EXPECT_EQ(rowsOf(pointsSql, copy), points);
}

TEST_F(frmResultsTest, AClosedEventShowsItsStoredRankingWithoutScoring)
{
    const qint64 event = mitchellEvent();
    ASSERT_TRUE(CalculateResults(event, 0, true));
    ASSERT_TRUE(UpdateEvent({{"Data_changed", 0}}, event));
    // Match points are not negative, so -7 serves as a marker: scoring the event again would
    // overwrite it.
    ASSERT_TRUE(ExecuteCommand("update tblTravellers set FMP_NS=-7 where Event_Key=?", ScoreDb, true, {event}));
    gCurrentEventKey = event;
    frmResults* w = openDirectly();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->txtRanking->isVisible());
    EXPECT_TRUE(ranking(w).contains("North1 Player"));
    // The fallback of -1 makes a failed query fail the test, where 0 would pass as the expected
    // answer.
    EXPECT_EQ(DbScalar("select count(*) from tblTravellers where FMP_NS<>-7 and Event_Key=?", ScoreDb, {event})
                  .value_or(-1)
                  .toInt(),
              0);
}

TEST_F(frmResultsTest, NothingToRankSaysSoAndKeepsTheListHidden)
{
    // One pair with a single score on a single board has nothing to be compared with, so no
    // ranking can come of it.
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
    // The schemes exclude each other: choosing navy writes 3 to the club and takes the tick from
    // green, which was ticked for the stored 2.
    w->mnuColourNavy->trigger();
    EXPECT_EQ(clubValue("Colour_scheme").toInt(), 3);
    EXPECT_TRUE(w->mnuColourNavy->isChecked());
    EXPECT_FALSE(w->mnuColourGreen->isChecked());

    // The ticked entry again: nothing written, the list left as it is.
    w->txtRanking->setPlainText("unchanged");
    w->mnuFullName->trigger();
    EXPECT_TRUE(w->mnuFullName->isChecked());
    // Rebuilding the list would replace this marker text, so finding it again shows that the entry
    // already in force did nothing. Choosing the nickname afterwards must replace it.
    EXPECT_EQ(ranking(w), "unchanged");
    w->mnuNickName->trigger();
    EXPECT_EQ(clubValue("Fullname_pref").toInt(), 0);
    EXPECT_NE(ranking(w), "unchanged");
    EXPECT_TRUE(gWlRankingDirty);
    // The flag is a global that outlives the window, so it is put back once the change of names
    // has been seen to set it.
    gWlRankingDirty = false;

    w->mnuHandDiagrams->trigger();
    EXPECT_EQ(clubValue("Hand_diagrams").toInt(), 1);
    EXPECT_TRUE(w->mnuHandDiagrams->isChecked());
    w->mnuAlways->trigger();
    // The minimum is 1 only if no player's row of the event was left at 0.
    EXPECT_EQ(DbScalar("select min(Nam_Merge) from tblPlayers where Event_Key=?", ScoreDb, {event}).value_or(0).toInt(), 1);

    w->ExitForm();
    // A new window has to find its ticks again from what was stored: colour and names from the
    // club, the merge setting from the event's players.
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
    EXPECT_FALSE(w->mnuUpload->isEnabled());  // every entry under it disabled or hidden
    w->ExitForm();

    int shown = 0;
    // The hooks are filled before the second window is opened, since the menus are enabled or
    // disabled on opening. The preview hook serves several printouts and is told which one by
    // number; travellers pass 2, and the starting 0 would show that it was not called.
    GetResultsHooks().showPrintPreview = [&shown](QWidget*, int display) { shown = display; };
    GetResultsHooks().showEcats = [](QWidget*) {};
    frmResults* printing = openDirectly();
    ASSERT_NE(printing, nullptr);
    // One usable entry, here the one for ECATS, is enough to enable the menu above it.
    EXPECT_TRUE(printing->mnuUpload->isEnabled());
    EXPECT_TRUE(printing->mnuTravellers->isEnabled());
    printing->mnuTravellers->trigger();
    EXPECT_EQ(shown, 2);
}

TEST_F(frmResultsTest, AWirelessSessionLocksTheOutputsAndClosesTheWindowWhenIdle)
{
    const qint64 event = mitchellEvent();
    gCurrentEventKey = event;
    // The window asks this hook whether a wireless session is running, so it has to be in place
    // before the window opens.
    GetEventHooks().isControlPanelOpen = [] { return true; };
    int resumed = 0;
    GetResultsHooks().bridgePadsEnable = [&resumed] { ++resumed; };
    frmResults* w = openDirectly();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->mnuMake->isEnabled());
    EXPECT_FALSE(w->mnuUpload->isEnabled());
    EXPECT_TRUE(w->timWirelessMonitor.isActive());
    EXPECT_EQ(eventValue(event, "Data_changed").toInt(), 1);  // never closed while the panel runs
    // The window may be destroyed when it closes. The guarded pointer then turns null, so the wait
    // below accepts a window that is gone as well as one that is hidden.
    QPointer<frmResults> watched(w);
    // Cuts the idle time to its last step, so the monitor timer closes the window soon instead of
    // after the full wait.
    w->idleCountdown = 1;
    EXPECT_TRUE(WaitFor([&watched] { return watched.isNull() || !watched->isVisible(); }));
    EXPECT_TRUE(parentForm->isVisible());
    // Closing on the timer has to enable the pads again, and exactly once.
    EXPECT_EQ(resumed, 1);
    EXPECT_FALSE(logLines().filter(" Results - Wireless monitor timer expired, user timed out").isEmpty());
}

TEST_F(frmResultsTest, AHandicappedEventIsWiderAndListsBothRankings)
{
    const qint64 event = mitchellEvent();
    ASSERT_TRUE(UpdateEvent({{"Event_handicapped", 1}}, event));
    // Handicaps are found through the club's register by first name and surname, so these must be
    // spelled as in the event. The pair gets the mean of its two players: (3.25 + 4.5) / 2 =
    // 3.875, shown as +3.88.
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
    // The plain ranking comes first. The handicaps are then looked for only in the text after this
    // heading, so the first list cannot satisfy the checks.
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
    // With the preview hook filled, a disabled travellers entry must be due to the section and not
    // to an empty hook.
    GetResultsHooks().showPrintPreview = [](QWidget*, int) {};
    // An event key of 0 together with a section key makes the window rank the whole section
    // instead of one event.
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
    // Ranking the section has to clear the changed flag of both heats, not just of one.
    EXPECT_EQ(DbScalar("select count(*) from tblEvent where P_Section_Key=? and Data_changed=0", ScoreDb, {section})
                  .value_or(0)
                  .toInt(),
              2);
}

}  // namespace

namespace {

// Five teams on an American Whist movement, every line typed in the traveller window; the
// results rebuild each match from the boards and rank the teams by VPs.
TEST_F(frmResultsTest, TeamsOnAnAmericanWhistScoredThroughTheTravellerWindowAreRanked)
{
    RegisterScoreEntryWindows();
    RegisterPlayersWindows();  // the team matches of the movement
    const qint64 event = seedEvent({{"Description", "Thursday Teams"}, {"Event_Date", "2025-03-13"},
                                    {"Event_qual", "TeamsT"}, {"Event_ivimps", "IMPs"},
                                    {"Event_ovimps", "VPs"}, {"Event_vpscale", 0}, {"Show_contract", 1}});
    TeamsDefinition d;
    d.columns = TeamsMovementColumns{0, 5, 10, 4, 2, 0, kAwOdd, true, false};  // a set of 2 boards a table
    d.array = GetAwOddMovement(5, 4, false, true);
    ASSERT_TRUE(DefineTeamsMovement(event, d));
    // Each name carries its team number, as in "Ann3 North", so a team can be found in the ranking
    // text by number alone.
    ASSERT_TRUE(ExecuteCommand("update tblTeams set FirstNS1='Ann'||Team_no, SurNS1='North', FirstNS2='Bob'||Team_no, "
                               "SurNS2='South', FirstEW1='Cy'||Team_no, SurEW1='East', FirstEW2='Di'||Team_no, "
                               "SurEW2='West' where Event_key=?",
                               ScoreDb, true, {event}));

    frmEvent* form = openEventThroughTheMainWindow(event);
    ASSERT_NE(form, nullptr);
    form->findChild<QPushButton*>("cmdEnterScores")->click();
    frmTraveller* traveller = visibleWindow<frmTraveller>();
    ASSERT_NE(traveller, nullptr);
    traveller->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(traveller));
    Grid& grid = *traveller->fgTraveller;
    for (int board = 1; board <= 10; ++board) {
        ASSERT_EQ(TravellerBoardShown(grid), board);
        for (int row = 1; row < grid.rows(); ++row) {
            // 4S needs 10 tricks and the formula gives 8 to 11, so results run from two down to
            // one over. Board 1 row 1 has 4 % 4 = 0, hence 8 tricks. Odd rows are played by N and
            // even ones by E, which gives swings both ways.
            TypeTravellerLine(grid, row, "4S", row % 2 ? "N" : "E", QString::number(8 + (board * 3 + row) % 4));
        }
        if (board < 10) {
            traveller->udTraveller->setValue(board + 1);
        }
    }
    traveller->cmdExit->click();
    ASSERT_TRUE(eventWindow && eventWindow->isVisible());
    EXPECT_EQ(rowCount("tblTravellers", event), 40);
    EXPECT_EQ(DbScalar("select count(*) from tblTravellers where Event_key=? and NS_score<0", ScoreDb, {event})->toInt(), 0);

    eventWindow->findChild<QPushButton*>("cmdScoreAndDisplay")->click();
    frmResults* w = activated();
    ASSERT_NE(w, nullptr);
    shoot(w, "results-teams-american-whist");
    // Teams have no use for the match-point entries, which are hidden, but their travellers can
    // still be printed; a Swiss event hides those too.
    EXPECT_FALSE(w->mnuMPChart->isVisible());
    EXPECT_FALSE(w->mnuEcatsFiles->isVisible());
    EXPECT_TRUE(w->mnuTravellers->isVisible());
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join('|').toStdString();

    // Each line's IMPs by the scale: its net score against the team's own other pair on the
    // board; a match is the sum of its lines at the table where the first team sits N/S.
    struct Line {
        int board, ns, ew, net;
        // In a teams event FMP_NS holds the line's IMPs for the N/S side, not match points.
        double stored;
    };
    std::vector<Line> lines;
    auto q = DbSelect("select Board_no,Pair_NS,Pair_EW,NS_score-EW_score,FMP_NS from tblTravellers where Event_key=?",
                      ScoreDb, {event});
    while (q && q->next()) {
        lines.push_back({q->value(0).toInt(), q->value(1).toInt(), q->value(2).toInt(), q->value(3).toInt(),
                         q->value(4).toDouble()});
    }
    std::map<std::pair<int, int>, std::pair<int, int>> matches;  // (team, opponent) -> IMPs, boards
    for (const Line& line : lines) {
        // The line at which this N/S team's other pair sat E/W on the same board. Without one the
        // comparison is impossible, so the test stops there.
        const auto other = std::find_if(lines.begin(), lines.end(), [&](const Line& o) {
            return o.board == line.board && o.ew == line.ns;
        });
        ASSERT_NE(other, lines.end());
        // Both nets are from the N/S side, so the other pair's gain is a negative net: +620 here
        // and -50 there differ by 620 - (-50) = 670, which is 12 IMPs. The scale is looked up with
        // a positive difference and the sign put back afterwards.
        const int diff = line.net - other->net;
        const int imps = diff >= 0 ? GameImps(diff) : -GameImps(diff);
        EXPECT_DOUBLE_EQ(line.stored, imps) << line.board << " " << line.ns;
        // The key is ordered: (1, 2) collects the lines with team 1 N/S against team 2, and (2, 1)
        // is a separate entry with its own sum.
        matches[{line.ns, line.ew}].first += imps;
        ++matches[{line.ns, line.ew}].second;
    }
    std::map<int, double> vps;
    for (int t = 1; t <= 5; ++t) {
        for (int u = 1; u <= 5; ++u) {
            const auto match = matches.find({t, u});
            const QVariant stored =
                DbScalar("select Team12_score from tblTeamScores where Event_key=? and Team1_no=? and Team2_no=?",
                         ScoreDb, {event, t, u})
                    .value_or(QVariant());
            if (match == matches.end()) {
                // A team against itself, or a meeting the movement does not hold, must have no
                // stored score. A missing row also arrives here as null.
                EXPECT_TRUE(stored.isNull()) << t << " v " << u;
                continue;
            }
            EXPECT_EQ(stored.toInt(), match->second.first) << t << " v " << u;
            // The length of the match goes into the conversion because the VP scale depends on it;
            // scale 0 is the one set in the event. A team's total is the sum over its entries as
            // first team.
            vps[t] += GetMatchVPs(match->second.first, match->second.second, 0);
        }
    }
    // Five teams have ten possible meetings. The bound makes sure the checks above had real
    // matches to work on.
    EXPECT_GE(matches.size(), 10u);

    // The ranking: best VPs first, as stored, and listed two lines a team.
    ASSERT_EQ(gTeamResults.size(), 5u);
    for (std::size_t i = 0; i < gTeamResults.size(); ++i) {
        const TeamRecord& t = gTeamResults[i];
        // The same total has to stand in three places: the list in memory, tblTeams and the sum
        // worked out here. Equal neighbours are allowed in the order below, since teams may tie.
        EXPECT_DOUBLE_EQ(t.Total_vimps, vps[t.Team_no]) << t.Team_no;
        EXPECT_DOUBLE_EQ(DbScalar("select Total_vimps from tblTeams where Event_key=? and Team_no=?", ScoreDb,
                                  {event, t.Team_no})
                             ->toDouble(),
                         vps[t.Team_no]);
        if (i > 0) {
            EXPECT_GE(gTeamResults[i - 1].Total_vimps, t.Total_vimps);
        }
    }
    const QString text = ranking(w);
    EXPECT_TRUE(text.contains("Posn Team   Team Names")) << text.toStdString();
    const QString first = QString("Ann%1 North & Bob%1 South").arg(gTeamResults[0].Team_no);
    const QString second = QString("Ann%1 North & Bob%1 South").arg(gTeamResults[1].Team_no);
    EXPECT_LT(text.indexOf(first), text.indexOf(second));
    EXPECT_TRUE(text.contains(QString("Cy%1 East & Di%1 West").arg(gTeamResults[0].Team_no)));
    EXPECT_EQ(eventValue(event, "Data_changed").toInt(), 0);

    w->cmdExit->click();
    EXPECT_TRUE(eventWindow && eventWindow->isVisible());
    EXPECT_EQ(programEnds, 0);
}

}  // namespace

namespace {

TEST_F(frmResultsTest, ASwissEventIsListedByVictoryPointsWithoutTheBoardPrintouts)
{
    const qint64 event = teamsEvent("SwissT", 4, {{"Description", "Swiss Teams"}, {"No_of_rounds", 1}});
    // Each match is entered twice, once from either side, and the two shares add up to 20: 8 and
    // 12, 15 and 5. The last value passed on is 1 for the side with more than 10.
    for (const auto& [team, opponent, vps] : {std::tuple{1, 2, 8}, {2, 1, 12}, {3, 4, 15}, {4, 3, 5}}) {
        addSwissRow(event, 1, team, opponent, vps, 20 - vps, vps > 10 ? 1.0f : 0.0f);
    }
    gCurrentEventKey = event;
    frmResults* w = openDirectly();
    ASSERT_NE(w, nullptr);
    shoot(w, "results-swiss");
    for (QAction* hidden : {w->mnuMPChart, w->mnuTravellers, w->mnuFrequencies, w->mnuEcatsFiles}) {
        EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
    }
    EXPECT_TRUE(w->mnuRankingList->isVisible());
    const QStringList lines = ranking(w).split('\n');
    // Only the first of a team's two lines starts with a place number, so this gives one line for
    // each of the four teams.
    const QStringList firsts = lines.filter(QRegularExpression("^\\s+\\d  "));
    ASSERT_EQ(firsts.size(), 4) << ranking(w).toStdString();
    EXPECT_TRUE(firsts[0].contains("N3a N3b & S3a S3b") && firsts[0].endsWith("15"));
    EXPECT_TRUE(firsts[1].contains("N2a N2b & S2a S2b") && firsts[1].endsWith("12"));
    // The space before the 5 tells the last team's score from the winner's 15.
    EXPECT_TRUE(firsts[3].contains("N4a N4b & S4a S4b") && firsts[3].endsWith(" 5"));
    EXPECT_TRUE(lines.filter("E3a E3b & W3a W3b").size() == 1);
    EXPECT_EQ(eventValue(event, "Data_changed").toInt(), 0);
}

}  // namespace
