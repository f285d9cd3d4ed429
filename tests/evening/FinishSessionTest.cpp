// Finishing a session from the event window's menu through the program's own registration: every
// step against loopback stand-ins of the outside services, then with the club web-site service
// down (the others done, that one named and taken again alone once the service is back), a
// service not set up, and the suspicious lines offered before anything goes out.
#include "FinishSessionFixture.h"

namespace {

using FinishSessionTest = FinishSessionFixture;

TEST_F(FinishSessionTest, EveryStepIsTakenInOrderWithTheServicesUpAndNothingIsAsked) {
    LoopbackHttpsServer& service = startService();
    const qint64 event = evening();
    frmFinishSession* w = finish(event);
    ASSERT_NE(w, nullptr);
    expectDoneBut(*w, -1);
    expectNothingAsked();
    EXPECT_TRUE(w->lblSummary->text().contains("Every step is done"));

    // The scores stored, each pair's masterpoints with them, as the ranking awarded them.
    EXPECT_EQ(DbScalar("select count(*) from tblPlayers where Event_Key=? and Total_percent>0",
                       ScoreDb, {event})
                  ->toInt(),
              14);
    const int stored =
        DbScalar("select sum(Master_points) from tblPlayers where Event_Key=?", ScoreDb, {event})
            ->toInt();
    EXPECT_GT(stored, 0);
    EXPECT_TRUE(text(*w, kMasterpoints).startsWith(QString::number(stored) + " masterpoints"))
        << text(*w, kMasterpoints).toStdString();

    // Each file where its step says, and the club-site file posted as it stands on the disk.
    for (int step : {kNationalFile, kWebPage, kSiteFile, kRanking}) {
        SCOPED_TRACE(step);
        const QString file = w->Outcome(step)->file;
        EXPECT_TRUE(QFileInfo(file).isFile() && QFileInfo(file).size() > 0) << file.toStdString();
    }
    EXPECT_TRUE(fileText(w->Outcome(kRanking)->file).startsWith("%PDF"));
    EXPECT_EQ(w->Outcome(kSiteFile)->file, clubSiteFile());
    const QList<LoopbackHttpsServer::Request> posts = service.parsedRequests();
    ASSERT_EQ(posts.size(), 1);
    const QUrlQuery form(QString::fromLatin1(posts[0].body));
    EXPECT_EQ(form.queryItemValue("club"), "club7");
    EXPECT_EQ(form.queryItemValue("password", QUrl::FullyDecoded), "s3cr&t pw");
    EXPECT_EQ(form.queryItemValue("filename"), "bweb250307clubpairsmonday.csv");
    EXPECT_EQ(form.queryItemValue("data", QUrl::FullyDecoded), fileText(clubSiteFile()));

    w->cmdExit->click();
    EXPECT_TRUE(eventWindow->isVisible());
}

TEST_F(FinishSessionTest, AServiceDownIsNamedTheOthersGoOnAndItsRetryAloneSendsOnceItIsBack) {
    const ClosedPort closed;
    ASSERT_NE(closed.port(), 0);
    startService();
    AppSettings::setValue("ClubWebService", "Address",
                          QString("https://127.0.0.1:%1/").arg(closed.port()));
    frmFinishSession* w = finish(evening());
    ASSERT_NE(w, nullptr);
    expectDoneBut(*w, kUpload);
    EXPECT_EQ(w->Outcome(kUpload)->status, StepOutcome::Status::Failed);
    EXPECT_TRUE(text(*w, kUpload).startsWith("Bridgewebs could not be reached"))
        << text(*w, kUpload).toStdString();
    EXPECT_TRUE(w->lblSummary->text().contains("Not done: Upload to the club's web site"));
    EXPECT_TRUE(m_server->requests().isEmpty());

    // The service back: Retry on that line sends once and takes no other step again.
    AppSettings::setValue("ClubWebService", "Address", m_server->baseUrl());
    ASSERT_TRUE(QFile::remove(w->Outcome(kWebPage)->file));
    ASSERT_TRUE(QFile::remove(w->Outcome(kRanking)->file));
    w->RetryButton(kUpload)->click();
    expectDoneBut(*w, -1);
    EXPECT_EQ(m_server->parsedRequests().size(), 1);
    EXPECT_FALSE(QFile::exists(w->Outcome(kWebPage)->file));
    EXPECT_FALSE(QFile::exists(w->Outcome(kRanking)->file));
    expectNothingAsked();
}

TEST_F(FinishSessionTest, AServiceNotSetUpIsNamedWithWhereToSetItAndNothingIsAsked) {
    const qint64 event = evening();
    ASSERT_TRUE(
        ExecuteCommand("update tblEvent set Mp_scale=0 where Event_Key=?", ScoreDb, true, {event}));
    frmFinishSession* w = finish(event);
    ASSERT_NE(w, nullptr);
    for (int step : {kMasterpoints, kUpload}) {
        SCOPED_TRACE(step);
        EXPECT_EQ(w->Outcome(step)->status, StepOutcome::Status::NotSetUp);
        EXPECT_NE(w->RetryButton(step), nullptr);
    }
    EXPECT_EQ(text(*w, kUpload), ServiceSettingNotSetText("txtClubWebServiceAddress"));
    EXPECT_TRUE(text(*w, kMasterpoints).contains("Master Points Scale"));
    for (int step : {kScore, kNationalFile, kWebPage, kSiteFile, kRanking}) {
        EXPECT_TRUE(w->Outcome(step)->IsDone()) << step << text(*w, step).toStdString();
    }
    expectNothingAsked();
}

TEST_F(FinishSessionTest, SuspiciousLinesAreOfferedFirstAndYesOpensTheirListInstead) {
    const PlantedEvening planted = SeedPlantedEvening(tempPath("hands.pbn"));
    ui.answerMessage(MsgResult::Yes,
                     QString("%1 line(s) of this event look wrong").arg(planted.planted.size()));
    frmEvent* form = openEventThroughTheMainWindow(planted.eventKey);
    ASSERT_NE(form, nullptr);
    form->findChild<QAction*>(QStringLiteral("mnuFinishSession"))->trigger();
    EXPECT_NE(visibleWindow<frmSuspiciousScores>(), nullptr);
    EXPECT_EQ(visibleWindow<frmFinishSession>(), nullptr);
    EXPECT_TRUE(ui.allAnswersUsed());

    // Go On, and the scorer chooses to go on to the checklist.
    visibleWindow<frmSuspiciousScores>()->cmdGoOn->click();
    ui.answerMessage(MsgResult::No, "look wrong");
    form->findChild<QAction*>(QStringLiteral("mnuFinishSession"))->trigger();
    EXPECT_NE(visibleWindow<frmFinishSession>(), nullptr);
    EXPECT_TRUE(ui.allAnswersUsed());
    EXPECT_TRUE(ui.unexpected().isEmpty()) << ui.unexpected().join('\n').toStdString();
}

}  // namespace
