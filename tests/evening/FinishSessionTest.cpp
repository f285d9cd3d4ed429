// Finishing a session from the event window's menu through the program's own registration: every
// step against loopback stand-ins of the outside services, then with one service down (the others
// done, that one named and taken again alone once the service is back, nothing sent twice), a
// service not set up, and the suspicious lines offered before anything goes out.
#include "FinishSessionFixture.h"

#include "LoopbackFtpServer.h"
#include "core/Database.h"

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
    const QList<LoopbackHttpsServer::Request> posts = requestsTo(kClubSitePath);
    ASSERT_EQ(posts.size(), 1);
    const QUrlQuery form(QString::fromLatin1(posts[0].body));
    EXPECT_EQ(form.queryItemValue("club"), "club7");
    EXPECT_EQ(form.queryItemValue("password", QUrl::FullyDecoded), "s3cr&t pw");
    EXPECT_EQ(form.queryItemValue("filename"), "bweb250307clubpairsmonday.csv");
    EXPECT_EQ(form.queryItemValue("data", QUrl::FullyDecoded), fileText(clubSiteFile()));

    // The club's own results site took its file once, with its own password.
    const QList<LoopbackHttpsServer::Request> ownSite = requestsTo(kOwnSitePath);
    ASSERT_EQ(ownSite.size(), 1);
    const QUrlQuery ownForm(QString::fromLatin1(ownSite[0].body));
    EXPECT_EQ(ownForm.queryItemValue("password", QUrl::FullyDecoded), "own&site pw");
    EXPECT_EQ(ownForm.queryItemValue("filename"), QFileInfo(w->Outcome(kOwnSite)->file).fileName());
    EXPECT_EQ(ownForm.queryItemValue("data", QUrl::FullyDecoded),
              fileText(w->Outcome(kOwnSite)->file));
    EXPECT_EQ(text(*w, kOwnSite), "Successfully uploaded wbc250307.json");
    EXPECT_EQ(service.parsedRequests().size(), 2);

    // A club without a national number sends its file to no body; the simultaneous pairs wait
    // for the scorer, who sends this heat's files to the organiser through the mail program.
    EXPECT_TRUE(text(*w, kNationalSend).contains("no national number"));
    EXPECT_TRUE(text(*w, kSimPairs).contains("press Send if this session was one"));
    EXPECT_EQ(w->RetryButton(kSimPairs)->text(), "Send");
    EXPECT_TRUE(w->lblSummary->text().contains("2 skipped as not for this session"));
    QString mailed;
    useStandInMailer(mailed);
    AppSettings::setValue("NationalFiles", "EcatsMailAddress", "heats@simpairs.example");
    w->RetryButton(kSimPairs)->click();
    expectDoneBut(*w, -1, {kNationalSend});
    const QStringList mail = mailedArguments(mailed).split('\n');
    EXPECT_TRUE(mail.contains("heats@simpairs.example")) << mail.join('|').toStdString();
    EXPECT_TRUE(mail.contains("Simpairs files for session S-17")) << mail.join('|').toStdString();
    for (const char* name : {"c.txt", "p.txt", "r.txt", "e.txt"}) {
        const QString file = gClubFolder + "/ecats/" + name;
        EXPECT_TRUE(mail.contains(file)) << file.toStdString();
        EXPECT_GT(QFileInfo(file).size(), 0) << file.toStdString();
    }
    // Every pair's line of the organiser's scores file carries this heat's session.
    EXPECT_TRUE(fileText(gClubFolder + "/ecats/c.txt").contains("\tS-17\t"));
    EXPECT_EQ(service.parsedRequests().size(), 2) << "sending the heat sends nothing else again";
    expectNothingAsked();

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
    EXPECT_TRUE(requestsTo(kClubSitePath).isEmpty());
    EXPECT_EQ(requestsTo(kOwnSitePath).size(), 1);

    // The service back: Retry on that line sends once and takes no other step again.
    AppSettings::setValue("ClubWebService", "Address", m_server->baseUrl());
    ASSERT_TRUE(QFile::remove(w->Outcome(kWebPage)->file));
    ASSERT_TRUE(QFile::remove(w->Outcome(kRanking)->file));
    w->RetryButton(kUpload)->click();
    expectDoneBut(*w, -1);
    EXPECT_EQ(requestsTo(kClubSitePath).size(), 1);
    EXPECT_EQ(requestsTo(kOwnSitePath).size(), 1);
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
    // The club has no number, so its event window offers no scale: the line says where the
    // number goes, as the national file's skipped line does.
    for (int step : {kMasterpoints, kNationalSend}) {
        EXPECT_TRUE(text(*w, step).contains("Club Number in Club Admin"))
            << text(*w, step).toStdString();
    }
    for (int step : {kScore, kNationalFile, kWebPage, kSiteFile, kRanking}) {
        EXPECT_TRUE(w->Outcome(step)->IsDone()) << step << text(*w, step).toStdString();
    }
    // A club without a results site of its own is told where one would be set, and nothing
    // waits on it.
    EXPECT_EQ(w->Outcome(kOwnSite)->status, StepOutcome::Status::Skipped);
    EXPECT_TRUE(text(*w, kOwnSite).endsWith(ServiceSettingNotSetText("txtDirectUploadAddress")))
        << text(*w, kOwnSite).toStdString();
    EXPECT_EQ(w->RetryButton(kOwnSite), nullptr);
    // The heat's files sent without the organiser's address, or without the club's phone.
    w->RetryButton(kSimPairs)->click();
    EXPECT_EQ(w->Outcome(kSimPairs)->status, StepOutcome::Status::NotSetUp);
    EXPECT_EQ(text(*w, kSimPairs), ServiceSettingNotSetText("txtEcatsMailAddress"));
    EXPECT_EQ(w->RetryButton(kSimPairs)->text(), "Retry");
    setClub({{"Phone_no", ""}});
    AppSettings::setValue("NationalFiles", "EcatsMailAddress", "heats@simpairs.example");
    w->RetryButton(kSimPairs)->click();
    EXPECT_EQ(w->Outcome(kSimPairs)->status, StepOutcome::Status::NotSetUp);
    EXPECT_TRUE(text(*w, kSimPairs).contains("lack the telephone")) << text(*w, kSimPairs).toStdString();
    EXPECT_FALSE(QFile::exists(gClubFolder + "/ecats/e.txt"));
    // With the number set the window offers the scale, and the line says to choose it there.
    setClub({{"Club_union_id", "1234"}});
    w->RetryButton(kMasterpoints)->click();
    EXPECT_EQ(text(*w, kMasterpoints),
              "The event has no Master Points Scale. Set it in the event window.");
    expectNothingAsked();
}

// Players typed while the club had no names register are taken as typed; the national file
// then names each one as typed, with its pair and seat, and where to add them, asking nothing.
TEST_F(FinishSessionTest, PlayersNotInTheRegisterAreEachNamedWithTheirSeat) {
    startService();
    const qint64 event = scoredMitchell("Club Pairs (Monday)", 7);
    ASSERT_TRUE(ExecuteCommand(
        "update tblPlayers set Nick1='Ann'||Pair_Number||substr(Pair_Direction,1,1), "
        "Nick2='Bob'||Pair_Number||substr(Pair_Direction,1,1), First1='', Sur1='', First2='', "
        "Sur2='' where Event_Key=?",
        ScoreDb, true, {event}));
    // One player was chosen from the register: the only one not named.
    ASSERT_TRUE(
        ExecuteCommand("insert into tblNames (Club_key, Firstname, Surname) values (?, "
                       "'Carol', 'Known')",
                       ScoreDb, true, {gCurrentClubKey}));
    ASSERT_TRUE(
        ExecuteCommand("update tblPlayers set Nick1='Carol', First1='Carol', Sur1='Known' "
                       "where Event_Key=? and Pair_Number=1 and Pair_Direction='N/S'",
                       ScoreDb, true, {event}));
    ASSERT_TRUE(
        ExecuteCommand("update tblEvent set Mp_scale=1 where Event_Key=?", ScoreDb, true, {event}));
    frmFinishSession* w = finish(event);
    ASSERT_NE(w, nullptr);
    expectDoneBut(*w, kNationalFile);
    EXPECT_EQ(w->Outcome(kNationalFile)->status, StepOutcome::Status::Failed);
    const QString shown = w->fgSteps->item(kNationalFile, 2)->text();
    EXPECT_TRUE(shown.startsWith(
        "The result file was not made: 27 players are not in the names register: "))
        << shown.toStdString();
    for (int pair = 1; pair <= 7; ++pair) {
        for (const auto& [side, seats] :
             {std::pair{QString("N"), QStringList{"N-S", "North", "South"}},
              std::pair{QString("E"), QStringList{"E-W", "East", "West"}}}) {
            const QString where = QString(" (pair %1 %2, ").arg(pair).arg(seats[0]);
            if (pair != 1 || side != "N") {
                EXPECT_TRUE(
                    shown.contains(QString("Ann%1%2").arg(pair).arg(side) + where + seats[1] + ")"))
                    << pair << side.toStdString();
            }
            EXPECT_TRUE(
                shown.contains(QString("Bob%1%2").arg(pair).arg(side) + where + seats[2] + ")"))
                << pair << side.toStdString();
        }
    }
    EXPECT_FALSE(shown.contains("Carol"));
    EXPECT_FALSE(shown.contains("Blank name"));
    EXPECT_TRUE(shown.contains("with Names on the front screen")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("press Retry."));
    expectNothingAsked();
}

// The club's own results site down in each way a site can be: silent, refusing the password, or
// not listening. Every other step is done; that one is named with what the site said or why it
// could not be reached, and its Retry alone sends once the site is back, while the club web-site
// service is sent to once only.
struct OwnSiteDown {
    const char* name;
    LoopbackHttpsServer::Reply reply;  // how the site answers while down
    bool closedPort;
    const char* words;  // how the step's line begins
};
void PrintTo(const OwnSiteDown& down, std::ostream* os) {
    *os << down.name;
}

class FinishSessionOwnSiteDownTest : public FinishSessionFixture,
                                     public ::testing::WithParamInterface<OwnSiteDown> {};

TEST_P(FinishSessionOwnSiteDownTest, TheOthersAreDoneAndItsRetryAloneSendsOnceItIsBack) {
    const OwnSiteDown& down = GetParam();
    startService();
    const ClosedPort closed;
    ASSERT_NE(closed.port(), 0);
    if (down.closedPort) {
        AppSettings::setValue("DirectUpload", "Address",
                              QString("https://127.0.0.1:%1/").arg(closed.port()));
    } else {
        m_server->route("POST", kOwnSitePath, down.reply);
    }
    frmFinishSession* w = finish(evening());
    ASSERT_NE(w, nullptr);
    expectDoneBut(*w, kOwnSite);
    EXPECT_EQ(w->Outcome(kOwnSite)->status, StepOutcome::Status::Failed);
    EXPECT_TRUE(text(*w, kOwnSite).startsWith(down.words)) << text(*w, kOwnSite).toStdString();
    EXPECT_FALSE(text(*w, kOwnSite).contains("own&site")) << "the password is never shown";
    EXPECT_TRUE(w->lblSummary->text().contains("Not done: Upload to the club's own results site"));
    const qsizetype triedBefore = requestsTo(kOwnSitePath).size();

    AppSettings::setValue("DirectUpload", "Address", m_server->baseUrl());
    m_server->route("POST", kOwnSitePath, {200, "Successfully uploaded wbc250307.json"});
    w->RetryButton(kOwnSite)->click();
    expectDoneBut(*w, -1);
    EXPECT_EQ(requestsTo(kOwnSitePath).size(), triedBefore + 1);
    EXPECT_EQ(requestsTo(kClubSitePath).size(), 1);
    expectNothingAsked();
}

INSTANTIATE_TEST_SUITE_P(
    Ways, FinishSessionOwnSiteDownTest,
    ::testing::Values(
        OwnSiteDown{"Silent", {200, {}, "text/plain", 0, false, true}, false,
                    "The results site could not be reached"},
        OwnSiteDown{"WrongPassword", {200, "Invalid upload password for this club"}, false,
                    "Invalid upload password for this club"},
        OwnSiteDown{"ClosedPort", {}, true, "The results site could not be reached"}),
    [](const ::testing::TestParamInfo<OwnSiteDown>& info) { return std::string(info.param.name); });

// A New Zealand club's result file goes to the body's FTP server as a step: with the server not
// listening the step is named and the others done; retried alone with a wrong password it is
// named with the server's refusal; with the password put right its Retry sends the file, the
// same file the national file step made, and nothing else is sent again.
TEST_F(FinishSessionTest, ANewZealandClubsFileGoesToTheBodysServerAndIsRetriedAlone) {
    QDir().mkpath(gReferenceFolder);
    for (const auto& [name, text] :
         {std::pair{"NZBmembers.csv", QByteArray("Number,Club,Surname\r\n")},
          std::pair{"nzbclubs.csv", QByteArray("1234,Test Club,9 - Sample Region\r\n")}}) {
        QFile file(gReferenceFolder + '/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    setUnion("NZB", true);
    startService();
    LoopbackFtpServer ftp(tempPath("ftp"));
    ASSERT_TRUE(ftp.isRunning());
    const ClosedPort closed;
    ASSERT_NE(closed.port(), 0);
    StoreProtectedClubValue(QStringLiteral("NZB_ftpusername"), QStringLiteral("club"));
    StoreProtectedClubValue(QStringLiteral("NZB_ftppassword"), QStringLiteral("wrong s3cret"));
    setClub({{"NZB_ftphost", QString("127.0.0.1:%1").arg(closed.port())}});
    frmFinishSession* w = finish(evening());
    ASSERT_NE(w, nullptr);
    expectDoneBut(*w, kNationalSend, {kSimPairs});
    EXPECT_EQ(w->Outcome(kNationalSend)->status, StepOutcome::Status::Failed);
    EXPECT_TRUE(text(*w, kNationalSend).startsWith("Error uploading files."))
        << text(*w, kNationalSend).toStdString();

    // The FTP server's certificate authority is the one trusted from now on.
    AppSettings::setValue("Network", "CaFile", ftp.certificatePath());
    setClub({{"NZB_ftphost", ftp.host()}});
    w->RetryButton(kNationalSend)->click();
    expectDoneBut(*w, kNationalSend, {kSimPairs});
    EXPECT_EQ(text(*w, kNationalSend), "530 Authentication failed.");
    StoreProtectedClubValue(QStringLiteral("NZB_ftppassword"), QStringLiteral("s3cret pw"));
    w->RetryButton(kNationalSend)->click();
    expectDoneBut(*w, -1, {kSimPairs});
    const QString sent = w->Outcome(kNationalSend)->file;
    EXPECT_EQ(sent, w->Outcome(kNationalFile)->file);
    EXPECT_EQ(fileText(ftp.clubFolder() + '/' + QFileInfo(sent).fileName()), fileText(sent));
    EXPECT_EQ(ftp.logins(), QStringList({"club tls", "club tls"}));
    EXPECT_EQ(requestsTo(kClubSitePath).size(), 1);
    EXPECT_EQ(requestsTo(kOwnSitePath).size(), 1);
    EXPECT_FALSE(text(*w, kNationalSend).contains("s3cret"));
    EXPECT_FALSE(logLines().join('\n').contains("s3cret"));
    expectNothingAsked();
}

TEST_F(FinishSessionTest, SuspiciousLinesAreOfferedFirstAndYesOpensTheirListInstead) {
    const PlantedEvening planted = SeedPlantedEvening(tempPath("hands.pbn"));
    ASSERT_GT(planted.planted.size(), 1u);
    ui.answerMessage(
        MsgResult::Yes,
        QString("%1 lines of this event look wrong. Look at them").arg(planted.planted.size()));
    frmEvent* form = openEventThroughTheMainWindow(planted.eventKey);
    ASSERT_NE(form, nullptr);
    form->findChild<QAction*>(QStringLiteral("mnuFinishSession"))->trigger();
    // Asked over the event window, still on the screen, not over a window hidden behind it.
    ASSERT_FALSE(ui.shown().empty());
    EXPECT_EQ(ui.shown().back().owner, form);
    EXPECT_NE(visibleWindow<frmSuspiciousScores>(), nullptr);
    EXPECT_EQ(visibleWindow<frmFinishSession>(), nullptr);
    EXPECT_TRUE(ui.allAnswersUsed());

    // Go On, and the scorer chooses to go on to the checklist.
    visibleWindow<frmSuspiciousScores>()->cmdGoOn->click();
    ui.answerMessage(MsgResult::No, " wrong. Look at them");
    form->findChild<QAction*>(QStringLiteral("mnuFinishSession"))->trigger();
    EXPECT_NE(visibleWindow<frmFinishSession>(), nullptr);
    EXPECT_TRUE(ui.allAnswersUsed());
    EXPECT_TRUE(ui.unexpected().isEmpty()) << ui.unexpected().join('\n').toStdString();
}

}  // namespace
