// The results window, reached from the main window as the scorer reaches it, and while an
// upload waits on a silent club web-site service.
#include "LoopbackHttpsServer.h"
#include "MainWindowFixture.h"
#include "PlantedEvening.h"
#include "Shots.h"
#include "support/ClosedPort.h"

#include "analysis/frmAnalysisProgress.h"
#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Database.h"
#include "core/ProtectedClubValue.h"
#include "core/ResultCorrections.h"
#include "platform/SecretStore.h"
#include "platform/Settings.h"
#include "results/frmCorrections.h"
#include "results/frmFinishSession.h"
#include "results/frmResults.h"
#include "scoring/TeamScoreStore.h"
#include "support/ProgramRegistration.h"
#include "web/WebRegistration.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Works the program through its own buttons and menu actions, and pictures the results, finish and
// correction windows that appear. A test plants an event, opens it through the main window,
// triggers an action and picks up the new window with visibleWindow. Questions and file choices
// are answered through ui before the action that raises them, since that action would otherwise
// wait. Uploads go to a loopback server whose address and certificate are put in the settings
// first. Where a call returns only when its work is done, a timer takes the picture from inside
// it.
class ResultsShots : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        setClub({{"Fullname_pref", 1}});
    }
    // Returns null if the event window or the results window did not appear, so callers assert on
    // the result. The button is looked up by its object name and must keep that name.
    frmResults* openResults(qint64 event) {
        frmEvent* form = openEventThroughTheMainWindow(event);
        if (!form)
            return nullptr;
        form->findChild<QPushButton*>(QStringLiteral("cmdScoreAndDisplay"))->click();
        return visibleWindow<frmResults>();
    }
    // Finish Session on the event window's menu, the suspicious-scores question answered No,
    // once its last step has run.
    frmFinishSession* finishedFromTheMenu(frmEvent& form) {
        // Queued before the trigger, because the question is raised while the action runs. Only
        // part of the message is given, so the words before it may vary.
        ui.answerMessage(MsgResult::No, " wrong. Look at them");
        form.findChild<QAction*>(QStringLiteral("mnuFinishSession"))->trigger();
        auto* checklist = visibleWindow<frmFinishSession>();
        EXPECT_NE(checklist, nullptr);
        if (checklist) {
            // A step has no outcome until it has run, so an outcome on the last index, StepCount()
            // - 1, means the list is through. The limit is 60 seconds. These are EXPECTs because
            // the function returns a pointer, and a null one is left for the caller to assert on.
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return checklist->Outcome(checklist->StepCount() - 1).has_value(); }, 60000));
        }
        return checklist;
    }
};

TEST_F(ResultsShots, SevenTableMitchellRanking) {
    frmResults* results = openResults(scoredMitchell(QStringLiteral("Club Pairs (Monday)"), 7));
    ASSERT_NE(results, nullptr);
    Shot(*results, QStringLiteral("results-mitchell"));
}

TEST_F(ResultsShots, AnalysingHandsWithADealGivenUp) {
    // A stand-in solver: one deal never answered (given up at the limit), the others a second
    // each, so that the run goes on after the deal is given up.
    const QString program = tempPath("stand-in-solver");
    QFile script(program);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // Reads one deal a line and echoes its job number back with the answer. A deal with HANG gets
    // no answer for 600 seconds, one with SLOW is answered after 1 second, and others at once.
    // With exec the sleep takes over the shell's own process, so ending that process ends the
    // sleep as well.
    script.write(
        "#!/bin/sh\nwhile read job dealer vulnerable deal; do\n  case \"$deal\" in\n"
        "    *HANG*) exec sleep 600 ;;\n    *SLOW*) sleep 1 ;;\n  esac\n"
        "  echo \"$job dddddddddd0000000000 1520 NS 7NT\"\ndone\n");
    // Closed before it is used, so that the text is written out and the system does not refuse to
    // run a file still open for writing.
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    AppSettings::setValue("Analysis", "SolverProgram", program);
    // Lies between the two kinds of deal: a SLOW one takes 1 second and fits, while the HANG one
    // runs past it.
    AppSettings::setValue("Analysis", "SecondsPerDeal", 2);
    frmResults* results = openResults(scoredMitchell(QStringLiteral("Club Pairs (Monday)"), 7));
    ASSERT_NE(results, nullptr);
    bool shot = false;
    QTimer poll;
    // SolveDeals below does not return until the run is over, so the picture has to be taken by
    // this timer while the progress window is up. Until then there is no active modal window of
    // that type and the tick does nothing.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* window = qobject_cast<frmAnalysisProgress*>(QApplication::activeModalWidget());
        if (!shot && window && window->lblGivenUp->isVisible()) {
            // Set before Shot, so that a tick arriving while the picture is taken cannot take it
            // again.
            shot = true;
            Shot(*window, QStringLiteral("analysing-hands"));
            // Ends the run once the picture exists, instead of waiting a second for each SLOW deal
            // still to come.
            window->cmdCancel->click();
        }
    });
    poll.start(20);
    std::vector<SolveRequest> deals{{"N:A", "N", "None"}, {"N:HANG", "E", "NS"}};
    QStringList boards{"Board 1", "Board 2"};
    // Adds 40 SLOW deals to the two above. The label is made after the deal is added, so the third
    // deal becomes "Board 3" and both lists stay equally long.
    while (deals.size() < 42) {
        deals.push_back({"N:SLOW", "S", "EW"});
        boards << QString("Board %1").arg(deals.size());
    }
    SolveDeals(deals, boards);
    poll.stop();
    // Fails the test if the run ended without the given-up label ever being seen.
    EXPECT_TRUE(shot);
}

TEST_F(ResultsShots, WaitingOnAnUpload) {
    RegisterWebPages();
    setClub({{"Website_URL", "club7"}, {"Website_pwd", "pw"}, {"Hand_diagrams", 0}});
    QDir().mkpath(tempPath("service"));
    LoopbackHttpsServer service(tempPath("service"));
    LoopbackHttpsServer::Reply silent;
    // Two minutes of silence, so that it is the low StallTimeout set below that ends the upload
    // and not a reply.
    silent.delayMs = 120000;
    service.route("POST", "/", silent);
    AppSettings::setValue("Network", "CaFile", service.certificatePath());
    AppSettings::setValue("Network", "StallTimeout", 2);
    AppSettings::setValue("ClubWebService", "Address", service.baseUrl());
    frmResults* results = openResults(scoredMitchell(QStringLiteral("Club Pairs (Monday)"), 7));
    ASSERT_NE(results, nullptr);
    bool shot = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // A request at the server shows that the upload has been sent and is now waiting, which is
        // the moment to picture.
        if (!shot && !service.requests().isEmpty()) {
            shot = true;
            Shot(*results, QStringLiteral("results-uploading"));
        }
    });
    poll.start(20);
    // One answer for the question before the upload and one for the message after it fails. Both
    // must be in place before the trigger, which returns only after the second.
    ui.answerMessage(MsgResult::Yes, "Do you wish to upload results")
        .answerMessage(MsgResult::Ok, "could not be reached");
    results->mnuBridgeWebs->trigger();
    EXPECT_TRUE(shot);
}

// Finish Session from the event window: the checklist once the club web-site service could not
// be reached, then its upload running on Retry while the service holds the post, all done with
// the simultaneous pairs waiting to be asked, and those sent too.
TEST_F(ResultsShots, FinishingASession) {
    const ProgramRegistration registration;
    setClub({{"Website_URL", "club7"},
             {"Hand_diagrams", 0},
             {"Ecats_session", "S-17"},
             {"Ecats_country", "England"},
             {"Phone_no", "+44 1632 960000"}});
    StoreProtectedClubValue(QStringLiteral("Website_pwd"), QStringLiteral("pw"));
    WriteSecretSetting(QStringLiteral("DirectUpload"), QStringLiteral("DirectUploadPassword"),
                       QStringLiteral("pw"));
    QDir().mkpath(tempPath("service"));
    LoopbackHttpsServer service(tempPath("service"));
    // Held back until releaseHeld() is called, which keeps the upload running for as long as the
    // picture needs.
    LoopbackHttpsServer::Reply held{200, "message = Upload Successful, event 20250307_3"};
    held.held = true;
    service.route("POST", "/", held);
    service.route("POST", "/rurudarezizud/", {200, "Successfully uploaded wbc250307.json"});
    // Gives the first run an address where nothing listens, so its web-site step fails quickly.
    // The other upload already has the working server.
    const ClosedPort closed;
    AppSettings::setValue("Network", "CaFile", service.certificatePath());
    AppSettings::setValue("DirectUpload", "Address", service.baseUrl());
    AppSettings::setValue("ClubWebService", "Address",
                          QString("https://127.0.0.1:%1/").arg(closed.port()));
    const qint64 event = scoredMitchell(QStringLiteral("Club Pairs (Monday)"), 7);
    ASSERT_TRUE(
        ExecuteCommand("update tblEvent set Mp_scale=1 where Event_Key=?", ScoreDb, true, {event}));
    // Fills the names register from the event's own players, so that each of them is found there.
    // The union also drops repeats, so two players with the same first name and surname give one
    // entry.
    ASSERT_TRUE(ExecuteCommand(
        "insert into tblNames (Club_key, Firstname, Surname) select ?, First1, Sur1 from "
        "tblPlayers where Event_Key=? union select ?, First2, Sur2 from tblPlayers where "
        "Event_Key=?",
        ScoreDb, true, {gCurrentClubKey, event, gCurrentClubKey, event}));
    frmEvent* form = openEventThroughTheMainWindow(event);
    ASSERT_NE(form, nullptr);
    frmFinishSession* checklist = finishedFromTheMenu(*form);
    ASSERT_NE(checklist, nullptr);
    Shot(*checklist, QStringLiteral("finish-session-failed"));

    // Changed only after the failed state has been pictured, so that Retry finds the server this
    // time.
    AppSettings::setValue("ClubWebService", "Address", service.baseUrl());
    bool shot = false;
    QTimer poll;
    // The first run may already have sent requests to this server, so the timer looks for one more
    // than this count and not just for any.
    const qsizetype sentBefore = service.requests().size();
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!shot && service.requests().size() > sentBefore) {
            shot = true;
            Shot(*checklist, QStringLiteral("finish-session-running"));
            // Must follow the picture, and must happen, because the click below waits for this
            // very reply.
            service.releaseHeld();
        }
    });
    poll.start(20);
    // Steps are counted from 0 and named here by number: 5 is the web-site upload, and 8, further
    // down, the simultaneous pairs. A step added before them shifts both.
    checklist->RetryButton(5)->click();
    poll.stop();
    EXPECT_TRUE(shot);
    Shot(*checklist, QStringLiteral("finish-session-done"));

    QString mailed;
    useStandInMailer(mailed);
    AppSettings::setValue("NationalFiles", "EcatsMailAddress", "heats@simpairs.example");
    checklist->RetryButton(8)->click();
    // The step's own words are added to the failure message, so a failed run says why.
    EXPECT_TRUE(checklist->Outcome(8)->IsDone()) << checklist->Outcome(8)->words.toStdString();
    Shot(*checklist, QStringLiteral("finish-session-sent"));
}

// Finish Session of an evening whose players were typed with no names register: the national
// file's line names each player with the pair and seat.
TEST_F(ResultsShots, FinishingWithPlayersNotInTheRegister) {
    const ProgramRegistration registration;
    setClub({{"Hand_diagrams", 0}});
    const qint64 event = scoredMitchell(QStringLiteral("Club Pairs (Monday)"), 7);
    // An SQL update works out all its new values from the old row, so the nicknames receive the
    // first names although the same statement blanks them. No names are put in the register here,
    // unlike in the test above.
    ASSERT_TRUE(ExecuteCommand(
        "update tblPlayers set Nick1=First1, Nick2=First2, First1='', Sur1='', First2='', Sur2='' "
        "where Event_Key=?",
        ScoreDb, true, {event}));
    ASSERT_TRUE(
        ExecuteCommand("update tblEvent set Mp_scale=1 where Event_Key=?", ScoreDb, true, {event}));
    frmEvent* form = openEventThroughTheMainWindow(event);
    ASSERT_NE(form, nullptr);
    frmFinishSession* checklist = finishedFromTheMenu(*form);
    ASSERT_NE(checklist, nullptr);
    Shot(*checklist, QStringLiteral("finish-session-not-in-register"));
}

// The correction log before the session is finished, then with a typed and a table's correction
// after it was, and Send Again saying what they changed.
TEST_F(ResultsShots, CorrectingAFinishedSession) {
    const ProgramRegistration registration;
    setClub({{"Website_URL", "club7"}, {"Hand_diagrams", 0}});
    StoreProtectedClubValue(QStringLiteral("Website_pwd"), QStringLiteral("pw"));
    QDir().mkpath(tempPath("service"));
    LoopbackHttpsServer service(tempPath("service"));
    service.route("POST", "/", {200, "message = Upload Successful, event 20250307_3"});
    AppSettings::setValue("Network", "CaFile", service.certificatePath());
    AppSettings::setValue("ClubWebService", "Address", service.baseUrl());
    const qint64 event = scoredMitchell(QStringLiteral("Club Pairs (Monday)"), 7);
    ASSERT_TRUE(
        ExecuteCommand("update tblEvent set Mp_scale=1 where Event_Key=?", ScoreDb, true, {event}));
    frmEvent* form = openEventThroughTheMainWindow(event);
    ASSERT_NE(form, nullptr);
    form->findChild<QAction*>(QStringLiteral("mnuCorrections"))->trigger();
    auto* log = visibleWindow<frmCorrections>();
    ASSERT_NE(log, nullptr);
    // Taken before Finish Session has run, while there is nothing in the log to show.
    Shot(*log, QStringLiteral("correction-log-empty"));
    log->cmdExit->click();

    // Sets the finish on the evening itself, ahead of the two corrections the next morning, so the
    // log has a clear before and after. The times are fixed so that the pictures come out the same
    // on each run.
    SetClockForTesting(QDateTime(QDate(2025, 3, 7), QTime(22, 10)));
    frmFinishSession* checklist = finishedFromTheMenu(*form);
    ASSERT_NE(checklist, nullptr);
    checklist->cmdExit->click();

    // A line typed again the next morning, and a table that sent its board again.
    const auto correct = [event](CorrectionOrigin origin, int board, const char* change) {
        // Takes the lowest N/S pair that played the board and whoever they met, so the caller need
        // not know the movement. A board without results stops here.
        auto pairs = DbSelect(
            "select Pair_NS, Pair_EW from tblTravellers where Event_Key=? "
            "and Board_no=? order by Pair_NS limit 1",
            ScoreDb, {event, board});
        ASSERT_TRUE(pairs && pairs->next());
        const int ns = pairs->value(0).toInt();
        const int ew = pairs->value(1).toInt();
        // The update is handed over as a function and not run beforehand, so that the result can
        // still be read as it stood before the change.
        ASSERT_TRUE(LogResultChange(origin, event, board, ns, ew, [&] {
            // The change is joined into the statement because column assignments cannot be bound
            // as values. It comes from the literals below, while the keys are bound.
            return ExecuteCommand(QStringLiteral("update tblTravellers set ") +
                                      QLatin1String(change) +
                                      QStringLiteral(" where Event_Key=? and Board_no=? and "
                                                     "Pair_NS=? and Pair_EW=?"),
                                  ScoreDb, true, {event, board, ns, ew});
        }));
    };
    SetClockForTesting(QDateTime(QDate(2025, 3, 8), QTime(9, 5)));
    // The score fits the contract: 7NT made without vulnerability is 220 for the tricks, 300 for
    // game and 1000 for the grand slam, which is 1520.
    correct(CorrectionOrigin::Typed, 1,
            "Contract='7NT', Declarer='N', Result_tricks=13, NS_score=1520, EW_score=0");
    SetClockForTesting(QDateTime(QDate(2025, 3, 8), QTime(9, 12)));
    // Ten tricks in 4H are 4 x 30 = 120, and 300 for a game without vulnerability makes 420,
    // scored to E/W because East declares.
    correct(CorrectionOrigin::Table, 5,
            "Contract='4H', Declarer='E', Result_tricks=10, Lead_card='QS', NS_score=0, "
            "EW_score=420");
    form->findChild<QAction*>(QStringLiteral("mnuCorrections"))->trigger();
    // Looked up again, since the log opened earlier was closed with its Exit button.
    log = visibleWindow<frmCorrections>();
    ASSERT_NE(log, nullptr);
    Shot(*log, QStringLiteral("correction-log"));
    log->cmdExit->click();

    form->findChild<QAction*>(QStringLiteral("mnuSendAgain"))->trigger();
    checklist = visibleWindow<frmFinishSession>();
    ASSERT_NE(checklist, nullptr);
    // The same wait as in finishedFromTheMenu, repeated because Send Again is a different action
    // and that helper triggers Finish Session.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return checklist->Outcome(checklist->StepCount() - 1).has_value(); }, 60000));
    Shot(*checklist, QStringLiteral("send-again"));
    // Lifts the fixed time, so that tests run later in the same process do not inherit it.
    SetClockForTesting(std::nullopt);
}

// Finish Session with Hand Diagrams set for the club: the web page's line without a hand-record
// file, and with the one chosen in the event window.
TEST_F(ResultsShots, FinishingWithAndWithoutAHandRecordFile) {
    const ProgramRegistration registration;
    setClub({{"Hand_diagrams", 1}});
    // The folder has to exist before the evening is planted, as the hand-record file is to lie in
    // it.
    QDir().mkpath(gClubFolder + QStringLiteral("/hands"));
    const QString hands = gClubFolder + QStringLiteral("/hands/planted.pbn");
    const PlantedEvening evening = SeedPlantedEvening(hands);
    // Takes the file off the event again, so that the first pass of the loop runs without one.
    ASSERT_TRUE(UpdateEvent({{QStringLiteral("Hand_records_file"), QString()}}, evening.eventKey));
    frmEvent* form = openEventThroughTheMainWindow(evening.eventKey);
    ASSERT_NE(form, nullptr);
    // Each pass pictures the checklist first and chooses the file afterwards, so the first picture
    // is without hand records and the second with them. The choice made at the end of the second
    // pass affects no picture.
    for (const char* name : {"finish-session-no-hand-records", "finish-session-hand-records"}) {
        frmFinishSession* checklist = finishedFromTheMenu(*form);
        ASSERT_NE(checklist, nullptr);
        Shot(*checklist, QString::fromLatin1(name));
        checklist->cmdExit->click();
        // Answered ahead of the click, which opens the file choice and would otherwise wait for
        // someone to pick.
        ui.answerFile(hands);
        form->findChild<QPushButton*>(QStringLiteral("cmdBrowseHandRecords"))->click();
    }
}

// The log of a teams event whose match scores were typed again after it was finished: each
// match named, with its score before and after.
TEST_F(ResultsShots, CorrectionLogOfATeamsEvening) {
    const ProgramRegistration registration;
    const qint64 event = teamsEvent(QStringLiteral("Teams"), 4);
    for (int t = 1; t <= 4; ++t) {
        for (int u = 1; u <= 4; ++u) {
            // A team has no score against itself. The others get (u - t) * 3, so team 1 against 4
            // has 9 and team 4 against 1 has -9, and the two sides of a match always cancel out.
            setMatchScore(event, t, u, t == u ? std::nullopt : std::optional((u - t) * 3), 8);
        }
    }
    SetClockForTesting(QDateTime(QDate(2025, 3, 7), QTime(22, 40)));
    // Marks the event finished directly, without the checklist, and before the scores are retyped
    // so that they count as later corrections.
    ASSERT_TRUE(MarkSessionFinished(event));
    // An empty score removes the match result: !score is then true and the 0 passed in its place
    // is only a filler.
    const auto retype = [event](int t, int u, std::optional<int> score) {
        ASSERT_TRUE(LogResultChange(
            CorrectionOrigin::Typed, event, TeamMatchResult(event, t, u),
            [&] { return SaveTeamScore(event, !score, t, u, score.value_or(0), 8); }));
    };
    SetClockForTesting(QDateTime(QDate(2025, 3, 8), QTime(9, 20)));
    // The match stood at (3 - 1) * 3 = 6. Both sides are retyped, 11 here and -11 below, so that
    // they still cancel out.
    retype(1, 3, 11);
    retype(3, 1, -11);
    SetClockForTesting(QDateTime(QDate(2025, 3, 8), QTime(9, 24)));
    // Removes a score of 6, to show a correction that leaves no result behind.
    retype(2, 4, std::nullopt);
    frmEvent* form = openEventThroughTheMainWindow(event);
    ASSERT_NE(form, nullptr);
    form->findChild<QAction*>(QStringLiteral("mnuCorrections"))->trigger();
    auto* log = visibleWindow<frmCorrections>();
    ASSERT_NE(log, nullptr);
    // Checked before the picture, so that a missing log entry fails the test and does not merely
    // look different.
    ASSERT_EQ(log->fgLog->rowCount(), 3);
    Shot(*log, QStringLiteral("correction-log-teams"));
    log->cmdExit->click();
    SetClockForTesting(std::nullopt);
}

}  // namespace
