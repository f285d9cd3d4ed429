// The control panel driven headless: its sections, the reading switches and the pauses other
// windows ask for, the ranking switches, and ticks of its poll called directly.
#include "PanelFixture.h"

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/TravellerReaders.h"
#include "core/WindowChain.h"
#include "events/EventHooks.h"
#include "events/frmEvent.h"
#include "platform/Grid.h"
#include "platform/SecretStore.h"
#include "platform/Settings.h"
#include "platform/UiBoxes.h"
#include "results/ResultsHooks.h"
#include "scoring/ScoreEntryHooks.h"
#include "tables/DirectorCode.h"
#include "wireless/PhoneTables.h"
#include "wireless/ScorerFamilies.h"
#include "wireless/ScrollPages.h"
#include "wireless/WirelessRegistration.h"
#include "wireless/frmBPControlPanel.h"
#include "wireless/frmReStartWlControl.h"

#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>

namespace {
// Each test queues the answers to expected boxes, opens a panel through openPanel, then clicks its
// switches, calls hooks or runs timRetrieveTimer itself, and checks the widgets, the database rows
// and the gWl... globals. No test waits for the timer to fire, so one call is exactly one tick.
// The hook tables are program-wide, so TearDown replaces them with empty ones and nothing
// registered in one test can be called from the next.
class ControlPanelTest : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        // The program's end becomes a call that does nothing for the length of a test; TearDown
        // sets an empty function again.
        SetProgramEndForTesting([] {});
        RegisterWireless();
    }
    void TearDown() override {
        // The QPointer is null when no test opened the window or something else has already
        // destroyed it, and deleting null does nothing. The window goes before the base fixture is
        // torn down.
        delete traveller.data();
        PanelFixture::TearDown();
        GetEventHooks() = EventHooks{};
        GetResultsHooks() = ResultsHooks{};
        GetScoreEntryHooks() = ScoreEntryHooks{};
        SetProgramEndForTesting({});
    }
    // A travellers window of the current event, open and not leaving.
    void openTravellers() {
        // The window has no parent, so the fixture must delete it. A second call in one test would
        // overwrite the pointer and leave the first window without an owner.
        traveller = new WorkForm(nullptr);
        traveller->setObjectName(QStringLiteral("frmTraveller"));
        traveller->show();
    }
    QPointer<WorkForm> traveller;
};

TEST_F(ControlPanelTest, TheSectionsOfTheSessionAreListedUpToFive) {
    enableFamilies({BridgemateDb});
    struct Case {
        int sections;
        int extraHeight;  // over a session of one or two sections
    };
    // Height of the two-section panel, the baseline for the other cases. The list must therefore
    // start with the case of two.
    int twoSectionHeight = 0;
    // Each section above two adds 18 pixels: three sections give 18, and five give 3 * 18 = 54.
    // One section is as high as two.
    for (const Case c : {Case{2, 0}, Case{1, 0}, Case{3, 18}, Case{5, 54}}) {
        SCOPED_TRACE(c.sections);
        const std::vector<qint64> keys = session(c.sections);
        // Opening on the last key makes the tab check below meaningful: with three sections the
        // panel has to select index 2, not just stay on the first tab.
        frmBPControlPanel& form = openPanel(keys.back());
        ASSERT_EQ(form.SectionCount(), c.sections);
        EXPECT_EQ(form.SectionKeys(), keys);
        // All kMaxSections tabs exist whatever the session holds; those without a section are
        // hidden, not removed, so the loop can ask about each index.
        for (int i = 0; i < frmBPControlPanel::kMaxSections; ++i) {
            EXPECT_EQ(form.tbdSections->isTabVisible(i), i < c.sections) << i;
        }
        // The letter follows from the position: with five sections the last tab is 'A' + 4,
        // "Section E".
        EXPECT_EQ(form.tbdSections->tabText(c.sections - 1),
                  QStringLiteral("Section ") + QChar(QLatin1Char('A' + c.sections - 1)));
        EXPECT_EQ(form.lstSections->item(0)->text(), QStringLiteral("Section A     Pairs 1"));
        EXPECT_EQ(form.tbdSections->currentIndex(), c.sections - 1) << "the current event's tab";
        EXPECT_EQ(form.sections[0].fgBridgePads->rows(), 4);
        EXPECT_TRUE(form.sections[0].fraAllowRank->isHidden()) << "no smartphone scoring";
        EXPECT_TRUE(form.timRetrieve.isActive());
        EXPECT_EQ(form.timRetrieve.interval(), 10000);
        // Set only in the first pass, where the difference checked below is zero by construction;
        // the later passes do the real comparison.
        if (c.sections == 2) {
            twoSectionHeight = form.height();
        }
        EXPECT_EQ(form.height() - twoSectionHeight, c.extraHeight);
        form.close();
    }
}

TEST_F(ControlPanelTest, SixSectionsAreRefusedAndThePanelStaysEmpty) {
    enableFamilies({BridgemateDb});
    const std::vector<qint64> keys = session(6);
    // The refusal comes up while the panel opens, so its answer has to be queued before openPanel.
    ui.answerMessage(MsgResult::Ok, QStringLiteral("Maximum number of sections is 5."));
    frmBPControlPanel& form = openPanel(keys.front());
    EXPECT_EQ(form.SectionCount(), 0);
    for (int i = 0; i < frmBPControlPanel::kMaxSections; ++i) {
        EXPECT_FALSE(form.tbdSections->isTabVisible(i));
    }
    // A tick called by hand on the refused session must cope with having no sections and leave the
    // first tab's grid unfilled.
    form.timRetrieveTimer();
    EXPECT_EQ(form.sections[0].fgBridgePads->textMatrix(1, 0), QString());
}

TEST_F(ControlPanelTest, AnEventOutsideASessionGivesAnEmptyPanelThatDoesNotPoll) {
    enableFamilies({BridgemateDb});
    const qint64 event = namedMitchell(QStringLiteral("No session"), 3);
    frmBPControlPanel& form = openPanel(event);
    EXPECT_EQ(form.SectionCount(), 0);
    EXPECT_FALSE(form.timRetrieve.isActive());
}

// Walks through pause and resume twice: for a section that was being read, which resumes, and for
// one the user had switched off, which does not. The pause acts on the section of the event key
// passed in, so the other section keeps its own setting.
TEST_F(ControlPanelTest, ReadingIsPausedForTheTravellersWindowAndResumedAfterIt) {
    enableFamilies({BridgemateDb});
    const std::vector<qint64> keys = session(2);
    frmBPControlPanel& form = openPanel(keys[0]);
    const auto& first = form.sections[0];
    const auto& second = form.sections[1];

    // The event window pauses the current section before opening its travellers.
    GetEventHooks().bridgePadsOff(keys[0]);
    openTravellers();
    EXPECT_TRUE(first.optRetrieveOFF->isChecked());
    // The flag says that the pause itself switched reading off. It stays false further down when
    // the section was already off, and that is how the resume knows to leave such a section alone.
    EXPECT_TRUE(gWlReadingPaused);
    EXPECT_TRUE(second.optRetrieveON->isChecked());
    EXPECT_EQ(first.optRetrieveOFF->palette().color(QPalette::Window), QColor(Qt::red));
    // While they are open the user cannot switch reading on again.
    first.optRetrieveON->click();
    EXPECT_TRUE(first.optRetrieveOFF->isChecked());
    // Their Exit sets the window's exit flag before resuming.
    traveller->dbExit = true;
    GetScoreEntryHooks().bridgePadsOn(keys[0]);
    EXPECT_TRUE(first.optRetrieveON->isChecked());
    EXPECT_FALSE(gWlReadingPaused);
    EXPECT_NE(first.optRetrieveOFF->palette().color(QPalette::Window), QColor(Qt::red));

    // A section the user had switched off stays off after the travellers window.
    second.optRetrieveOFF->click();
    GetEventHooks().bridgePadsOff(keys[1]);
    // Nothing was switched off by this pause, so there is nothing for the following resume to
    // switch back on.
    EXPECT_FALSE(gWlReadingPaused);
    GetScoreEntryHooks().bridgePadsOn(keys[1]);
    EXPECT_TRUE(second.optRetrieveOFF->isChecked());
    EXPECT_FALSE(logLines().filter(QStringLiteral("BridgePadsOFF, EventName=Pairs 1")).isEmpty());
    EXPECT_FALSE(logLines().filter(QStringLiteral("BridgePadsON, EventName=Pairs 1")).isEmpty());
}

// Unlike the pause for the travellers, this one takes no event key: it stops the timer for the
// whole panel and colours the form itself, leaving the switches of the sections out of it.
TEST_F(ControlPanelTest, TheResultsWindowStopsTheWholePollAndItsExitRestartsIt) {
    enableFamilies({BridgemateDb});
    const std::vector<qint64> keys = session(1);
    frmBPControlPanel& form = openPanel(keys[0]);
    EXPECT_TRUE(GetEventHooks().isControlPanelOpen());
    GetEventHooks().bridgePadsDisable();
    EXPECT_FALSE(form.timRetrieve.isActive());
    EXPECT_EQ(form.palette().color(QPalette::Window), QColor(Qt::red));
    GetResultsHooks().bridgePadsEnable();
    EXPECT_TRUE(form.timRetrieve.isActive());
    EXPECT_EQ(form.palette().color(QPalette::Window), QColor(219, 255, 219));
    GetEventHooks().closeControlPanel();
    EXPECT_FALSE(GetEventHooks().isControlPanelOpen());
    // Closing the panel through the hook must also close the scorer database, not just hide the
    // window.
    EXPECT_FALSE(gWlDatabaseOpen);
}

TEST_F(ControlPanelTest, DisablingTheDeviceRankingClearsItsRowsAndGreysItsSwitch) {
    enableFamilies({SmartphoneDb});
    const std::vector<qint64> keys = session(1);
    frmBPControlPanel& form = openPanel(keys[0]);
    const auto& section = form.sections[0];
    EXPECT_FALSE(section.fraAllowRank->isHidden());
    // A ranking row is put in by hand so that the later count of 0 shows a deletion, not a table
    // that was empty all along.
    ASSERT_TRUE(ExecuteCommand(QStringLiteral("insert into Results ([Section],Orientation,[Number],"
                                              "Score,Rank) values (1,'N',1,'55.00','1')"),
                               SmartphoneDb));
    // Reads the stored setting afresh at each call, so it shows what the click wrote and not what
    // the widgets say. The values are 0 for off and -1 for on.
    auto bm2Ranking = [&] {
        return scalar(SmartphoneDb,
                      QStringLiteral("select BM2Ranking from Settings where [Section]=1"))
            .toInt();
    };
    // Cleared first, so that a true value after the click can only come from the click.
    gWlRankingDirty = false;
    section.optRankON->click();
    EXPECT_TRUE(gWlRankingDirty);
    // Disabling does three things at once: it moves the ON/OFF pair to OFF, greys it, and deletes
    // the rows already sent. Enabling again only frees the pair and restores the setting.
    section.optRankDisable->click();
    EXPECT_TRUE(section.optRankOFF->isChecked());
    EXPECT_FALSE(section.fraRankOnOff->isEnabled());
    EXPECT_EQ(bm2Ranking(), 0);
    EXPECT_EQ(count(SmartphoneDb, QStringLiteral("Results")), 0);
    section.optRankEnable->click();
    EXPECT_TRUE(section.fraRankOnOff->isEnabled());
    EXPECT_TRUE(section.optRankOFF->isChecked()) << "no rows until ON is chosen";
    EXPECT_EQ(bm2Ranking(), -1);
}

// The status the phones and the scrolling page show is counted after the tick has stored what
// the tables sent, not before.
TEST_F(ControlPanelTest, TheStatusATickShowsCountsTheScoresItHasJustStored) {
    enableFamilies({SmartphoneDb});
    const std::vector<qint64> keys = session(1);
    struct Line {
        int table;
        int round;
        int board;
        int ns;
        int ew;
    };
    std::vector<Line> lines;
    ASSERT_TRUE(DbReadRows(QStringLiteral("select Table_no, Round_no, Board_no, Pair_NS, Pair_EW "
                                          "from tblTravellers where Event_Key=?"),
                           ScoreDb, {keys[0]}, [&](const DbRow& row) {
                               lines.push_back({int(row.integer(0)), int(row.integer(1)),
                                                int(row.integer(2)), int(row.integer(3)),
                                                int(row.integer(4))});
                           }));
    // Counts the rows handed to the phones' database. The expected status is worked out from it,
    // so the test does not depend on a fixed number of boards.
    int sent = 0;
    // Sends a made 4S by North for each traveller line the given predicate picks. The rows only
    // wait in the phones' database until a tick reads them.
    const auto send = [&](const auto& chosen) {
        for (const Line& line : lines) {
            if (chosen(line)) {
                receive(SmartphoneDb, 1, line.table, line.round, line.board, line.ns, line.ew,
                        QStringLiteral("4S"), QStringLiteral("="), QStringLiteral("N"));
                ++sent;
            }
        }
    };
    frmBPControlPanel& form = openPanel(keys[0]);
    form.sections[0].optRankON->click();
    // Two rounds in: every board has been played twice, so the section can be ranked and
    // scrolled.
    send([](const Line& line) { return line.round <= 2; });
    form.timRetrieveTimer();
    form.sections[0].optScrollON->click();
    // Scrolling can be refused when too little has been played; stopping here keeps a refusal from
    // looking like a wrong status below.
    ASSERT_TRUE(form.sections[0].optScrollON->isChecked());
    // Only one table sends its third round, so scores are still missing after the tick. A count
    // taken before this batch was stored would be too high by the number of rows sent here.
    send([](const Line& line) { return line.round == 3 && line.table == 1; });
    form.timRetrieveTimer();

    // Guards the premise: with every line sent there would be no missing scores to report.
    ASSERT_LT(sent, int(lines.size()));
    const QString status =
        QString::number(int(lines.size()) - sent) + QStringLiteral(" score(s) missing");
    EXPECT_EQ(scalar(SmartphoneDb, QStringLiteral("select FreeText from [Section] where ID=1"))
                  .toString(),
              status);
    QFile page(ScrollPagePath(1));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    // The page holds the text inside a script string, so the search is for a backslash followed by
    // the letter n, not for a real line break.
    EXPECT_TRUE(QString::fromUtf8(page.readAll()).contains(status + QStringLiteral("\\n")));
}

TEST_F(ControlPanelTest, ARecalculationThatFailsInATickIsLoggedAndPollingGoesOn) {
    enableFamilies({BridgepadDb});
    const std::vector<qint64> keys = session(2);
    // Every line of both events gets a score, so both sections are complete and ready to rank
    // without any row from the tables.
    for (qint64 key : keys) {
        ASSERT_TRUE(ExecuteCommand(QStringLiteral("update tblTravellers set NS_score=420, "
                                                  "EW_score=0 where Event_Key=?"),
                                   ScoreDb, true, {key}));
    }
    // The first section's totals cannot be stored.
    ASSERT_TRUE(ExecuteCommand(QStringLiteral("create trigger refuse before update on tblPlayers "
                                              "when new.Event_Key=%1 begin select raise(abort, "
                                              "'disk full'); end")
                                   .arg(keys[0]),
                               ScoreDb));
    frmBPControlPanel& form = openPanel(keys[0]);
    form.timRetrieveTimer();
    EXPECT_FALSE(logLines()
                     .filter(QStringLiteral(
                         "timRetrieve_Timer - results could not be calculated, Event Name=Pairs 1"))
                     .isEmpty());
    EXPECT_EQ(count(BridgepadDb, QStringLiteral("Results"), QStringLiteral("[Section]=1")), 0);
    // Six rows are one for each pair of the section's three tables.
    EXPECT_EQ(count(BridgepadDb, QStringLiteral("Results"), QStringLiteral("[Section]=2")), 6)
        << "the next section is still polled";
    EXPECT_EQ(form.sections[1].lblOutstandingScores->text(),
              QStringLiteral("0 scores missing for this round"));

    ASSERT_TRUE(ExecuteCommand(QStringLiteral("drop trigger refuse"), ScoreDb));
    // No new score has arrived since the failed tick, so this passes only if the failure left the
    // section due for another calculation.
    form.timRetrieveTimer();
    EXPECT_EQ(count(BridgepadDb, QStringLiteral("Results"), QStringLiteral("[Section]=1")), 6);
}

TEST_F(ControlPanelTest, ClickingATabLeavesTheOpenWorkWindowAndLoadsItsSectionInTheEventWindow) {
    enableFamilies({BridgemateDb});
    const std::vector<qint64> keys = session(2);
    QWidget chain;
    gCurrentEventKey = keys[0];
    // The event window is a child of chain but is deleted by hand at the end, while chain still
    // lives; Qt then takes it off the parent's list, so it is not deleted twice.
    auto* eventForm = new frmEvent(&chain, nullptr);
    eventForm->show();
    frmBPControlPanel& form = openPanel(keys[0]);
    // Sets up the state after the user has gone from the event window to its players: the players
    // window is shown and the event window behind it is hidden.
    auto* players = new WorkForm(eventForm);
    players->setObjectName(QStringLiteral("frmPlayers"));
    eventForm->hide();
    players->show();

    // Changing the index in code emits the same currentChanged signal as a click on the tab.
    form.tbdSections->setCurrentIndex(1);
    EXPECT_EQ(gCurrentEventKey, keys[1]);
    EXPECT_FALSE(players->isVisible());
    EXPECT_TRUE(eventForm->isVisible());
    EXPECT_EQ(eventForm->findChild<QLineEdit*>(QStringLiteral("txtDescription"))->text(),
              QStringLiteral("Pairs 2"));
    EXPECT_TRUE(eventForm->dbFormLoaded);
    EXPECT_TRUE(eventForm->dbReloadList);
    delete eventForm;
}

TEST_F(ControlPanelTest, ReadAllScoresAsksFirstThenReadsEveryRowAndMarksTheEventChanged) {
    enableFamilies({BridgemateDb});
    const std::vector<qint64> keys = session(1);
    frmBPControlPanel& form = openPanel(keys[0]);
    // Both change marks are cleared beforehand, so finding them set at the end proves that the
    // reading set them.
    gWlRankingDirty = false;
    ASSERT_TRUE(UpdateEvent({{QStringLiteral("Data_changed"), 0}}, keys[0]));
    // Takes the pairs from the event's own movement, because a received row has to name the pairs
    // that really met at that table.
    auto line = DbSelect(QStringLiteral("select Pair_NS, Pair_EW from tblTravellers where "
                                        "Event_Key=? and Board_no=1 and Round_no=1"),
                         ScoreDb, {keys[0]});
    ASSERT_TRUE(line && line->next());
    const int ns = line->value(0).toInt();
    const int ew = line->value(1).toInt();
    receive(BridgemateDb, 1, 1, 1, 1, ns, ew, QStringLiteral("4S"), QStringLiteral("="),
            QStringLiteral("N"));
    // Queries again at each call. The board together with its North-South pair picks out one
    // traveller line; -1 means no score yet.
    auto nsScore = [&] {
        return scalar(ScoreDb,
                      QStringLiteral("select NS_score from tblTravellers where Event_Key=? and "
                                     "Board_no=1 and Pair_NS=?"),
                      {keys[0], ns})
            .toInt();
    };
    const QString question =
        QStringLiteral("This will replace all scores on the \"Pairs 1\" travellers with scores");
    // Answering No must leave the traveller as it was, even though a row is waiting to be read.
    ui.answerMessage(MsgResult::No, question);
    form.sections[0].cmdReadAllScores->click();
    EXPECT_EQ(nsScore(), -1);
    ui.answerMessage(MsgResult::Yes, question)
        .answerMessage(MsgResult::Ok, QStringLiteral("Done!"));
    form.sections[0].cmdReadAllScores->click();
    // Board 1 is not vulnerable, so 4S just made is worth 4 * 30 = 120 for the tricks plus 300 for
    // game.
    EXPECT_EQ(nsScore(), 420);
    EXPECT_EQ(eventValue(keys[0], QStringLiteral("Data_changed")).toInt(), 1);
    EXPECT_TRUE(gWlRankingDirty);
}

// In a league match the scrolling pages start on a tick that brought results once fewer scores
// are missing than the tables and three more.
TEST_F(ControlPanelTest, ALeagueMatchScrollsOnceFewerThanTheTablesAndThreeScoresAreMissing) {
    enableFamilies({BridgemateDb});
    const qint64 key = session(1).front();  // 3 tables: 18 traveller lines, scrolling below 6
    ASSERT_TRUE(UpdateEvent({{QStringLiteral("League"), 1}}, key));
    struct Line {
        int table, round, board, ns, ew;
    };
    std::vector<Line> lines;
    // Playing order matters: the first lines are scored as already played, and the next in order
    // is the one a table sends.
    auto query = DbSelect(QStringLiteral("select Table_no, Round_no, Board_no, Pair_NS, Pair_EW "
                                         "from tblTravellers where Event_Key=? order by "
                                         "Round_no, Table_no, Board_no"),
                          ScoreDb, {key});
    while (query && query->next()) {
        lines.push_back({query->value(0).toInt(), query->value(1).toInt(), query->value(2).toInt(),
                         query->value(3).toInt(), query->value(4).toInt()});
    }
    ASSERT_EQ(lines.size(), 18u);
    frmBPControlPanel& form = openPanel(key);
    const auto& section = form.sections[0];
    struct Case {
        size_t missing;  // after the tick
        bool newRow;
        bool scrolling;
    };
    // With three tables the limit is 3 + 3 = 6, and it is strict: 5 missing starts the scrolling,
    // 6 does not. The last case has only 2 missing but no new row, so the tick has no reason to
    // start it.
    for (const Case c : {Case{5, true, true}, Case{6, true, false}, Case{2, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.missing << (c.newRow ? " after a new row" : ""));
        // An earlier case may have left scrolling on, which would hide whether this tick started
        // it.
        section.optScrollOFF->click();
        // Takes all scores back to -1, the mark for missing. Rows received in earlier cases stay
        // in the scorer database but have been read, so they do not count as new.
        ASSERT_TRUE(ExecuteCommand(QStringLiteral("update tblTravellers set NS_score=-1, "
                                                  "EW_score=-1 where Event_Key=?"),
                                   ScoreDb, true, {key}));
        // One line fewer is scored beforehand when a row is to arrive. For 5 missing, 18 - 5 - 1 =
        // 12 lines are set here and the tick stores the 13th.
        const size_t scored = lines.size() - c.missing - (c.newRow ? 1 : 0);
        for (size_t i = 0; i < scored; ++i) {
            setScore(key, lines[i].board, lines[i].ns, 420);
        }
        if (c.newRow) {
            const Line& line = lines[scored];
            receive(BridgemateDb, 1, line.table, line.round, line.board, line.ns, line.ew,
                    QStringLiteral("4S"), QStringLiteral("="), QStringLiteral("N"));
        }
        form.timRetrieveTimer();
        ASSERT_EQ(CountMissingScores(key), int(c.missing));
        EXPECT_EQ(section.optScrollON->isChecked(), c.scrolling);
    }
}

// Run on the default screen and again on laptop screens of 1366x768 and 1024x768
// (tests/wireless/screens): the panel opens at the top right, at least at its layout's size and
// wholly on the screen, also once a session under way fills it with longer counts and refusals.
class ControlPanelPlacement : public ControlPanelTest {
protected:
    // Checks the panel as it stands now; the text names the moment in a failure report. The panel
    // must already be shown, since its frame and screen are measured.
    void expectWholeAtLeastItsLayout(const QString& when) {
        SCOPED_TRACE(when.toStdString());
        // Showing and resizing take effect through queued events, so sizes read before these are
        // handled could be out of date.
        QCoreApplication::processEvents();
        const QRect area = panel->screen()->availableGeometry();
        EXPECT_TRUE(area.contains(panel->frameGeometry()))
            << panel->frameGeometry().x() << "," << panel->frameGeometry().y() << " "
            << panel->frameGeometry().width() << "x" << panel->frameGeometry().height();
        EXPECT_GE(panel->width(), panel->minimumSizeHint().width());
        EXPECT_GE(panel->height(), panel->minimumSizeHint().height());
        for (const QLabel* label : panel->findChildren<QLabel*>()) {
            // Asks whether a label would show inside the panel, which leaves out hidden labels and
            // those on tabs not in front.
            if (label->isVisibleTo(panel)) {
                EXPECT_GE(label->width(), label->minimumSizeHint().width())
                    << label->objectName().toStdString();
            }
        }
    }
};

TEST_F(ControlPanelPlacement, ThePanelOpensWholeAtTheTopRightAtLeastAtItsLayoutsSize) {
    // The variable holds the expected size as width x height, so "1366x768" gives 1366 and 768.
    // Without it the test takes whatever screen there is; with it, a run on the wrong screen stops
    // at once.
    const QString screens = qEnvironmentVariable("VS_TEST_SCREENS");
    if (!screens.isEmpty()) {
        ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(),
                  QSize(screens.section(QLatin1Char('x'), 0, 0).toInt(),
                        screens.section(QLatin1Char('x'), 1, 1).toInt()));
    }
    enableFamilies({BridgepadDb, SmartphoneDb});
    for (int sections : {1, 5}) {
        SCOPED_TRACE(sections);
        const std::vector<qint64> keys = session(sections, 15);
        // Queued before the panel opens so that a dialog met from here on is turned down and does
        // not block the test.
        ui.answerDialog([](QDialog&) { return int(QDialog::Rejected); });
        openPanel(keys.front()).show();
        QCoreApplication::processEvents();
        expectWholeAtLeastItsLayout(QStringLiteral("opened"));
        const QRect area = panel->screen()->availableGeometry();
        EXPECT_EQ(panel->frameGeometry().topRight(), area.topRight());

        // The session under way: results in every table, and refused rows.
        for (int table = 1; table <= 15; ++table) {
            // The board runs over the odd numbers, 2 * 15 - 1 = 29 for the last table. Fifteen
            // tables have no pair 99, so the rows are refused, which brings up the button checked
            // after the tick.
            receive(BridgepadDb, 1, table, 1, 2 * table - 1, 99, 99, QStringLiteral("4S"),
                    QStringLiteral("="), QStringLiteral("N"));
        }
        panel->timRetrieveTimer();
        EXPECT_FALSE(panel->sections[0].cmdRefusedResults->isHidden());
        expectWholeAtLeastItsLayout(QStringLiteral("after a tick"));

        // The panel opened again, as after a restart of the session.
        panel->close();
        // Deleting the closed panel makes the next openPanel build a new one, which then meets the
        // rows already in the database.
        delete panel.data();
        ui.answerDialog([](QDialog&) { return int(QDialog::Rejected); });
        openPanel(keys.front()).show();
        panel->timRetrieveTimer();
        expectWholeAtLeastItsLayout(QStringLiteral("opened again"));
        EXPECT_EQ(panel->frameGeometry().topRight(), area.topRight());
        panel->close();
        delete panel.data();
    }
}

TEST_F(ControlPanelTest, TheRestartOfferAnswersSevenForRestartAndTwoForCancel) {
    for (const auto& [button, response] : {std::pair{"cmdRestart", frmReStartWlControl::kRestart},
                                           std::pair{"cmdCancel", frmReStartWlControl::kCancel}}) {
        frmReStartWlControl dialog(nullptr);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Restart Wireless Control"));
        EXPECT_GE(dialog.width(), TitleBarWidth(dialog.windowTitle()));  // the title shows whole
        // The dialog is never run modally; the click alone has to set diResponse.
        dialog.findChild<QPushButton*>(QLatin1String(button))->click();
        EXPECT_EQ(dialog.diResponse, response) << button;
    }
}
// The director's code the scorer sets on the panel: kept sealed in the settings, and the table
// server is given only a digest it can check a code against; cancelling keeps the code set.
TEST_F(ControlPanelTest, TheDirectorsCodeIsKeptSealedAndTheTableServerGetsOnlyItsDigest) {
    enableFamilies({SmartphoneDb});
    // The event belongs to no session, so the panel has no sections; setting the code must work
    // all the same.
    const qint64 event = namedMitchell(QStringLiteral("Phones"), 3);
    frmBPControlPanel& form = openPanel(event);
    // Exactly ten characters, the shortest length accepted.
    const QString code = QStringLiteral("Tourney-58");
    ui.answerInput(code);
    form.mnuDirectorCode->trigger();
    const QString kept =
        AppSettings::value(QStringLiteral("Wireless"), QStringLiteral("DirectorCode")).toString();
    EXPECT_TRUE(SecretStore::isSealed(kept));
    EXPECT_FALSE(kept.contains(code));
    EXPECT_TRUE(DirectorCodeMatches(GetSmartphoneServerFolder(), code));
    QFile digest(DirectorCodeFile(GetSmartphoneServerFolder()));
    ASSERT_TRUE(digest.open(QIODevice::ReadOnly));
    // The digest file must not contain the code as plain text, whereas the check above shows that
    // the code can still be verified against it.
    EXPECT_FALSE(digest.readAll().contains(code.toUtf8()));

    ui.cancelInput();
    form.mnuDirectorCode->trigger();
    EXPECT_TRUE(DirectorCodeMatches(GetSmartphoneServerFolder(), code)) << "cancelled: kept";
    // A code that could be guessed in an evening is refused, and the one set stays.
    for (const char* weak : {"1234", "Tourney-5", "aaaaabbbbbccccc"}) {
        ui.answerInput(QLatin1String(weak));
        ui.answerMessage(MsgResult::Ok, QStringLiteral("at least 10 characters"));
        form.mnuDirectorCode->trigger();
        EXPECT_FALSE(DirectorCodeMatches(GetSmartphoneServerFolder(), QLatin1String(weak)))
            << weak;
    }
    EXPECT_TRUE(DirectorCodeMatches(GetSmartphoneServerFolder(), code));
    // Every queued answer was taken, so each refused code did raise its message, and the next line
    // makes sure no other box appeared.
    EXPECT_TRUE(ui.allAnswersUsed());
    EXPECT_TRUE(ui.unexpected().isEmpty()) << ui.unexpected().join(';').toStdString();
    // The panel shows the code beside the tables' codes while the server runs.
    QFile address(GetSmartphoneServerFolder() + QStringLiteral("velloscribe-tables.address"));
    // Writing the address file by hand stands for a running table server, so none has to be
    // started. It is closed before the text is asked for, so that its content is on disk.
    ASSERT_TRUE(address.open(QIODevice::WriteOnly));
    address.write("http://127.0.0.1:8080/\n");
    address.close();
    EXPECT_TRUE(PhoneTablesText().endsWith(QStringLiteral("\r\nThe director's code: ") + code))
        << PhoneTablesText().toStdString();
}

}  // namespace
