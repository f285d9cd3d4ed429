// The fixture of the tests that finish a session from the event window through the program's
// own registration: a scored Mitchell with its players in the club's names register, the club
// web-site service and the club's own results site as loopback stand-ins, and Finish Session run
// to its end.
#pragma once

#include "../results/MainWindowFixture.h"
#include "../scoring/PlantedEvening.h"
#include "LoopbackHttpsServer.h"

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/ProtectedClubValue.h"
#include "platform/SecretStore.h"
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
#include <set>

class FinishSessionFixture : public MainWindowFixture {
protected:
    enum Step {
        kScore,
        kMasterpoints,
        kNationalFile,
        kWebPage,
        kSiteFile,
        kUpload,
        kOwnSite,
        kNationalSend,
        kSimPairs,
        kRanking
    };
    static constexpr const char* kOwnSitePath = "/rurudarezizud/web_admin_resserverD.php";
    static constexpr const char* kClubSitePath = "/cgi-bin/upload/exchange.cgi";

    void SetUp() override {
        MainWindowFixture::SetUp();
        setClub({{"Fullname_pref", 1},
                 {"Hand_diagrams", 0},
                 {"Website_URL", "club7"},
                 {"Ecats_session", "S-17"},
                 {"Ecats_country", "England"},
                 {"Phone_no", "+44 1632 960000"}});
        StoreProtectedClubValue(QStringLiteral("Website_pwd"), QStringLiteral("s3cr&t pw"));
        WriteSecretSetting(QStringLiteral("DirectUpload"), QStringLiteral("DirectUploadPassword"),
                           QStringLiteral("own&site pw"));
    }
    void TearDown() override {
        closeWindows();
        MainWindowFixture::TearDown();
    }
    // One loopback server stands in for both sites, each on its own path: the club web-site
    // service and the club's own results site.
    LoopbackHttpsServer& startService() {
        m_server = std::make_unique<LoopbackHttpsServer>(m_dir.path());
        EXPECT_TRUE(m_server->isRunning());
        AppSettings::setValue("Network", "CaFile", m_server->certificatePath());
        AppSettings::setValue("ClubWebService", "Address", m_server->baseUrl());
        AppSettings::setValue("DirectUpload", "Address", m_server->baseUrl());
        m_server->route("POST", kClubSitePath,
                        {200, "message = Upload Successful, event 20250307_3"});
        m_server->route("POST", kOwnSitePath, {200, "Successfully uploaded wbc250307.json"});
        return *m_server;
    }
    // The requests one of the two sites received.
    QList<LoopbackHttpsServer::Request> requestsTo(const char* path) const {
        QList<LoopbackHttpsServer::Request> to;
        for (const LoopbackHttpsServer::Request& request : m_server->parsedRequests()) {
            if (request.path() == path) {
                to << request;
            }
        }
        return to;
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
        ui.answerMessage(MsgResult::No, " wrong. Look at them before the results go out?");
        entry->trigger();
        return ranToTheEnd();
    }
    // The checklist that is open, once its last step has run.
    static frmFinishSession* ranToTheEnd() {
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
    // Every step done but notDone, which offers Retry, and those skipped: the national file
    // goes to no body (the club has no national number), and the simultaneous pairs step waits
    // for Send.
    static void expectDoneBut(const frmFinishSession& w, int notDone,
                              const std::set<int>& skipped = {kNationalSend, kSimPairs}) {
        for (int step = 0; step < w.StepCount(); ++step) {
            SCOPED_TRACE(step);
            ASSERT_TRUE(w.Outcome(step).has_value());
            if (skipped.count(step)) {
                EXPECT_EQ(w.Outcome(step)->status, StepOutcome::Status::Skipped)
                    << text(w, step).toStdString();
                EXPECT_EQ(w.RetryButton(step) != nullptr, step == kSimPairs);
                continue;
            }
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
