// Finish Session on a 15-table evening of 27 boards through the checklist window, as the
// program's registration fills its steps: score, masterpoints, the national result file, the web
// page, the club web-site service's file and its upload, the upload to the club's own results
// site (both sites loopback stand-ins), and the ranking saved as a PDF file; the steps that do not
// concern this club (no national number, no simultaneous pairs heat) are skipped. CPU is printed
// beside its goal of 2 s.
#include "BenchDatabase.h"
#include "BenchMain.h"
#include "FifteenTableEvening.h"
#include "LoopbackHttpsServer.h"

#include "app/ProgramWindows.h"
#include "core/ProtectedClubValue.h"
#include "platform/SecretStore.h"
#include "platform/Settings.h"
#include "platform/UiScript.h"
#include "results/frmFinishSession.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {
using namespace FifteenTableEvening;

void BM_FinishSession(benchmark::State& state) {
    RegisterProgramWindows();
    BenchScoreDatabase database;
    AppSettings::useFileForTesting(database.filePath(QStringLiteral("settings.ini")));
    SetWorkFolderForTesting(database.filePath(QStringLiteral("work")));
    gCurrentEventKey = SeedMitchell();
    gCurrentSectionKey = 0;
    gClubFolder = database.filePath(QStringLiteral("bench"));
    QDir().mkpath(gClubFolder);
    ExecuteCommand(QStringLiteral("update tblEvent set Mp_scale=1 where Event_Key=?"), ScoreDb,
                   true, {gCurrentEventKey});
    ExecuteCommand(QStringLiteral("update tblClub set Website_URL='club7' where Club_key=?"),
                   ScoreDb, true, {gCurrentClubKey});
    // The players in the club's names register, which the national result file asks for.
    ExecuteCommand(QStringLiteral("insert into tblNames (Club_key, Firstname, Surname) select ?, "
                                  "First1, Sur1 from tblPlayers where Event_Key=? union select ?, "
                                  "First2, Sur2 from tblPlayers where Event_Key=?"),
                   ScoreDb, true,
                   {gCurrentClubKey, gCurrentEventKey, gCurrentClubKey, gCurrentEventKey});
    StoreProtectedClubValue(QStringLiteral("Website_pwd"), QStringLiteral("pw"));
    WriteSecretSetting(QStringLiteral("DirectUpload"), QStringLiteral("DirectUploadPassword"),
                       QStringLiteral("pw"));

    QTemporaryDir standIn;
    LoopbackHttpsServer service(standIn.path());
    service.keepConnectionsAlive();
    service.route("POST", "/cgi-bin/upload/exchange.cgi",
                  {200, "message = Upload Successful, event 20261214_3"});
    service.route("POST", "/rurudarezizud/web_admin_resserverD.php",
                  {200, "Successfully uploaded"});
    AppSettings::setValue(QStringLiteral("Network"), QStringLiteral("CaFile"),
                          service.certificatePath());
    AppSettings::setValue(QStringLiteral("ClubWebService"), QStringLiteral("Address"),
                          service.baseUrl());
    AppSettings::setValue(QStringLiteral("DirectUpload"), QStringLiteral("Address"),
                          service.baseUrl());

    UiScript ui;  // a question would be counted, and ends the run below
    QWidget parent;
    for (auto _ : state) {
        frmFinishSession checklist(&parent);
        checklist.RunAll();
        for (int step = 0; step < checklist.StepCount(); ++step) {
            const auto& outcome = checklist.Outcome(step);
            if (!outcome ||
                !(outcome->IsDone() || outcome->status == StepOutcome::Status::Skipped)) {
                state.SkipWithError(
                    qPrintable(QStringLiteral("step %1 not done: ").arg(step) +
                               (checklist.Outcome(step) ? checklist.Outcome(step)->words
                                                        : QStringLiteral("not run"))));
                break;
            }
        }
    }
    if (!ui.shown().empty()) {
        state.SkipWithError("the steps asked something");
    }
    AppSettings::useFileForTesting(QString());
    SetWorkFolderForTesting(QString());
}
// Process CPU: the checklist's steps may work beside the window thread, and all of it is the
// scorer's wait (the loopback stand-ins' handshakes are counted too, so the figure errs high).
BENCHMARK(BM_FinishSession)->Apply(MinMedianMaxMs<5>)->Iterations(1)->MeasureProcessCPUTime();

void printGoals(const BenchTimes& times) {
    std::printf("\nWall and CPU ms min / median / max:\n");
    PrintGoalLine(times, "BM_FinishSession", "Finish Session, 15 tables, 27 boards",
                  "CPU < 2000 ms");
}

}  // namespace

int main(int argc, char** argv) {
    // The service's password is sealed under a key of its own in this run's folder, never the
    // user's.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    return RunWindowBenchmarks(argc, argv, printGoals);
}
