/*
 * Starts, restarts and stops the server programs of the enabled families. StartWlServer and
 * RestartWlServer share runServers, which prepares each family, builds its command line with
 * WlServerArguments and runs its program. The smartphone table server is also kept on record:
 * RememberTableServer follows a successful start and ForgetTableServer a successful stop, so the
 * two must stay paired.
 */
#include "wireless/ScorerPrograms.h"

#include "core/AppContext.h"
#include "core/ErrorLog.h"
#include "core/Files.h"
#include "core/ProcessHelpers.h"
#include "platform/Messages.h"
#include "wireless/PhoneTables.h"
#include "wireless/ScorerFamilies.h"
#include "wireless/TableServerProcess.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

namespace {
// A server asked to end closes its file first; one that does not is forced to half-way, and
// one that cannot be ended is not waited on for ever.
constexpr int kStopWaitMs = 10000;

void runServers(const QString& suffix, bool restart) {
    for (int family : EnabledWlFamilies()) {
        if (family == BridgepadDb) {
            CopyBridgePadGlobalSettings();
        }
        // A director's code that cannot be passed on is only logged; the server is started all the
        // same.
        if (family == SmartphoneDb && !PassDirectorCodeToTableServer()) {
            WriteLog(QStringLiteral(
                "StartWlServer - the director's code cannot be given to the table server"));
        }
        // A program that fails to start does not keep the next families from starting, and a table
        // server that did not start is not remembered.
        if (RunProgram(WlProgramPath(family), WlServerArguments(family, suffix, restart)) &&
            family == SmartphoneDb) {
            RememberTableServer();
        }
    }
    WriteLog(restart ? QStringLiteral("RestartWlServer") : QStringLiteral("StartWlServer"));
}
}  // namespace

// Only BridgePad and Bridgemate are told of a restart: for Bridgemate "/r/s/m" becomes "/r/m". The
// table server gets the same arguments either way. BridgePad's path stands in quotes, the other
// two in square brackets.
QStringList WlServerArguments(int family, const QString& suffix, bool restart) {
    const QString file = QDir::toNativeSeparators(WlFilePath(family, suffix));
    switch (family) {
        case BridgepadDb:
            return {QStringLiteral("/f:\"") + file + QLatin1Char('"'),
                    (restart ? QStringLiteral("/r/m/cins/") : QStringLiteral("/s/m/cins/")) +
                        BridgePadSwitchKey()};
        case BridgemateDb:
            return {QStringLiteral("/f:[") + file + QLatin1Char(']'),
                    restart ? QStringLiteral("/r/m") : QStringLiteral("/r/s/m")};
        default:
            return {QStringLiteral("/f:[") + file + QLatin1Char(']'),
                    QStringLiteral("--data"),
                    QDir::toNativeSeparators(GetSmartphoneServerFolder()),
                    QStringLiteral("--lock"),
                    QDir::toNativeSeparators(GetSmartphoneServerFolder() + kServerLockFileName),
                    QStringLiteral("--listen"),
                    TableServerAddress(),
                    QStringLiteral("--port"),
                    QString::number(TableServerPort())};
    }
}

void StartWlServer(const QString& suffix) {
    runServers(suffix, false);
}

void RestartWlServer(const QString& suffix) {
    runServers(suffix, true);
}

void CopyBridgePadGlobalSettings() {
    const QString target = WlProgramFolder(BridgepadDb) + QStringLiteral("Data/globalsettings.bws");
    CopyFileTo(QDir(gAppDbFolder).filePath(QStringLiteral("BpGlobalSettings.bws")), target, true);
}

bool StopWlProgram(const QString& programName) {
    const bool tableServer = programName == GetScorerFamily(SmartphoneDb).program;
    if (tableServer) {
        IsTableServerRunning();  // a server an earlier run left is stopped as this copy's
    }
    if (!StopStartedPrograms(programName, kStopWaitMs)) {
        WriteLog(QStringLiteral(" StopWlProgram, still running: ") + programName);
        MsgBox(programName + QStringLiteral(" could not be stopped and is still running.") +
                   QStringLiteral("\r\n\r\nPlease close it before you go on."),
               MsgStyle::OkOnly | MsgStyle::Exclamation);
        // Returning here keeps the table server on record and its settings file in place while it
        // still runs, so that a later call can try again.
        return false;
    }
    if (tableServer) {
        ForgetTableServer();
        const QString ini = SmartphoneServerIniFile();
        // The name is empty when there is neither a setting nor a work folder. A file that is
        // already gone is no failure, as the result of the removal is not looked at.
        if (!ini.isEmpty()) {
            QFile::remove(ini);
        }
    }
    return true;
}
