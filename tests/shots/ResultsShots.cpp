// The results window, reached from the main window as the scorer reaches it, and while an
// upload waits on a silent club web-site service.
#include "LoopbackHttpsServer.h"
#include "MainWindowFixture.h"
#include "Shots.h"

#include "platform/Settings.h"
#include "results/frmResults.h"
#include "web/WebRegistration.h"

#include <QAction>
#include <QDir>
#include <QPushButton>
#include <QTimer>

namespace {

class ResultsShots : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        setClub({{"Fullname_pref", 1}});
    }
    frmResults* openResults(qint64 event) {
        frmEvent* form = openEventThroughTheMainWindow(event);
        if (!form)
            return nullptr;
        form->findChild<QPushButton*>(QStringLiteral("cmdScoreAndDisplay"))->click();
        return visibleWindow<frmResults>();
    }
};

TEST_F(ResultsShots, SevenTableMitchellRanking) {
    frmResults* results = openResults(scoredMitchell(QStringLiteral("Club Pairs (Monday)"), 7));
    ASSERT_NE(results, nullptr);
    Shot(*results, QStringLiteral("results-mitchell"));
}

TEST_F(ResultsShots, WaitingOnAnUpload) {
    RegisterWebPages();
    setClub({{"Website_URL", "club7"}, {"Website_pwd", "pw"}, {"Hand_diagrams", 0}});
    QDir().mkpath(tempPath("service"));
    LoopbackHttpsServer service(tempPath("service"));
    LoopbackHttpsServer::Reply silent;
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
        if (!shot && !service.requests().isEmpty()) {
            shot = true;
            Shot(*results, QStringLiteral("results-uploading"));
        }
    });
    poll.start(20);
    ui.answerMessage(MsgResult::Yes, "Do you wish to upload results")
        .answerMessage(MsgResult::Ok, "could not be reached");
    results->mnuBridgeWebs->trigger();
    EXPECT_TRUE(shot);
}

}  // namespace
