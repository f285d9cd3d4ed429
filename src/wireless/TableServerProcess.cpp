/*
 * Keeps track of the smartphone table server across runs of the program through a one-line record
 * of its process ID and start time. RememberTableServer writes the record after a start,
 * IsTableServerRunning falls back on it when this run has started no server, and ForgetTableServer
 * removes it after a stop.
 */
#include "wireless/TableServerProcess.h"

#include "core/ProcessHelpers.h"
#include "wireless/ScorerFamilies.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

namespace {
// Two numbers on one line are all the record ever holds.
constexpr qint64 kLongestRecord = 64;

QString recordPath() {
    return GetSmartphoneServerFolder() + QStringLiteral("velloscribe-tables.process");
}

QString serverName() {
    return GetScorerFamily(SmartphoneDb).program;
}

// The process the record names; a record that is missing or not two numbers names none.
StartedProgram recordedServer() {
    QFile file(recordPath());
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QStringList words =
        QString::fromLatin1(file.read(kLongestRecord)).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() != 2) {
        return {};
    }
    StartedProgram server;
    // The second word still carries the line end that RememberTableServer writes, so it is trimmed
    // before conversion; text that is no number converts to 0.
    server.pid = words.at(0).trimmed().toLongLong();
    server.startTime = words.at(1).trimmed().toULongLong();
    return server;
}
}  // namespace

void RememberTableServer() {
    const std::vector<StartedProgram> running = StartedPrograms(serverName());
    // With no server running, an earlier record is left as it is.
    if (running.empty()) {
        return;
    }
    // QSaveFile replaces the old record only at commit, so a failed write does not leave half a
    // line behind.
    QSaveFile file(recordPath());
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QStringLiteral("%1 %2\n")
                       .arg(running.back().pid)
                       .arg(running.back().startTime)
                       .toLatin1());
        file.commit();
    }
}

bool IsTableServerRunning() {
    // The record is read only when this copy has no server of its own. The start time matters
    // because the system can give an ended process's ID to a new one.
    return !StartedPrograms(serverName()).empty() ||
           AdoptStartedProgram(recordedServer(), serverName());
}

void ForgetTableServer() {
    QFile::remove(recordPath());
}
