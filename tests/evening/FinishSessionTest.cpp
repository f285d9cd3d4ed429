// Finishing a session from the event window's menu through the program's own registration: every
// step against loopback stand-ins of the outside services, then with the club web-site service
// down (the others done, that one named and taken again alone once the service is back), a
// service not set up, and the suspicious lines offered before anything goes out.
#include "../results/MainWindowFixture.h"
#include "../scoring/PlantedEvening.h"
#include "LoopbackHttpsServer.h"

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/ProtectedClubValue.h"
#include "platform/Settings.h"
#include "results/frmFinishSession.h"
#include "scoring/frmSuspiciousScores.h"
#include "shell/OutsideServices.h"
#include "support/ClosedPort.h"
#include "support/ProgramRegistration.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QUrlQuery>

namespace {

enum Step { kScore, kMasterpoints, kNationalFile, kWebPage, kSiteFile, kUpload, kRanking };

class FinishSessionTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        setClub({{"Fullname_pref", 1}, {"Hand_diagrams", 0}, {"Website_URL", "club7"}});
        StoreProtectedClubValue(QStringLiteral("Website_pwd"), QStringLiteral("s3cr&t pw"));
    }
    void TearDown() override {
        closeWindows();
        MainWindowFixture::TearDown();
    }
    LoopbackHttpsServer& startService() {
        m_server = std::make_unique<LoopbackHttpsServer>(m_dir.path());
        EXPECT_TRUE(m_server->isRunning());
        AppSettings::setValue("Network", "CaFile", m_server->certificatePath());
        AppSettings::setValue("ClubWebService", "Address", m_server->baseUrl());
        m_server->route("POST", "/cgi-bin/upload/exchange.cgi",
                        {200, "message = Upload Successful, event 20250307_3"});
        return *m_server;
    }
    // A scored Mitchell with a masterpoint scale, its players in the club's names register.
    qint64 evening() {
        const qint64 event = scoredMitchell("Club Pairs (Monday)", 7);
        EXPECT_TRUE(ExecuteCommand("update tblEvent set Mp_scale=1 where Event_Key=?", ScoreDb,
                                   true, {event}));
        EXPECT_TRUE(ExecuteCommand(
            "insert into tblNames (Club_key, Firstname, Surname) select ?, First1, Sur1 from "
            "tblPlayers where Event_Key=? union select ?, First2, Sur2 from tblPlayers where "
            "Event_Key=?",
            ScoreDb, true, {gCurrentClubKey, event, gCurrentClubKey, event}));
        return event;
    }
    // Finish Session on the event window's menu, run to its end.
    frmFinishSession* finish(qint64 event) {
        frmEvent* form = openEventThroughTheMainWindow(event);
        if (!form) {
            return nullptr;
        }
        auto* entry = form->findChild<QAction*>(QStringLiteral("mnuFinishSession"));
        EXPECT_TRUE(entry && entry->isVisible() && entry->isEnabled());
        // The evening's made-up scores look odd beside each other: the scorer goes on.
        ui.answerMessage(MsgResult::No, "look wrong. Look at them before the results go out?");
        entry->trigger();
        auto* w = visibleWindow<frmFinishSession>();
        EXPECT_NE(w, nullptr);
        if (w) {
            EXPECT_TRUE(QTest::qWaitFor(
                [w] { return !w->IsRunning() && w->Outcome(w->StepCount() - 1).has_value(); },
                60000));
        }
        return w;
    }
    static QString text(const frmFinishSession& w, int step) {
        return w.Outcome(step) ? w.Outcome(step)->words : QString();
    }
    // Nothing was asked but whether to look at the suspicious lines first.
    void expectNothingAsked() {
        EXPECT_EQ(ui.messages().size(), 1) << ui.shownTexts().join('\n').toStdString();
        EXPECT_TRUE(ui.allAnswersUsed());
    }
    static void expectDoneBut(const frmFinishSession& w, int notDone) {
        for (int step = 0; step < w.StepCount(); ++step) {
            SCOPED_TRACE(step);
            ASSERT_TRUE(w.Outcome(step).has_value());
            EXPECT_EQ(w.Outcome(step)->IsDone(), step != notDone) << text(w, step).toStdString();
            EXPECT_EQ(w.RetryButton(step) != nullptr, step == notDone);
        }
    }
    QString fileText(const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return QString::fromLatin1(file.readAll());
    }
    QString clubSiteFile() const {
        return gClubFolder + "/BridgeWebs/bweb250307clubpairsmonday.csv";
    }

    const ProgramRegistration registration;
    std::unique_ptr<LoopbackHttpsServer> m_server;
};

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
