// The table server: the smartphone family's scoring server of our own, started by the control
// panel on the session's scorer file. It serves the table pages to the players' phones over the
// club's network and writes what the tables enter into the scorer file for the program's poll.
#include "game/GameTables.h"
#include "tables/ServerLimits.h"
#include "tables/ServerOptions.h"
#include "tables/TableHttpServer.h"
#include "tables/TableRequests.h"

#include <sys/resource.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>
#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {
// Descriptors beside the connections: the scorer file, its lock, the log, the workers' files.
constexpr rlim_t kOtherFiles = 256;

qint64 steadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Room for every connection the server takes, where the system allows it.
void allowEveryConnection() {
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < kMostConnections + kOtherFiles) {
        files.rlim_cur = std::min<rlim_t>(files.rlim_max, kMostConnections + kOtherFiles);
        setrlimit(RLIMIT_NOFILE, &files);
    }
}

// The address the phones are to open, written once the server listens: proof for whoever
// started it that it is ready, and the address the control panel shows.
bool writeAddressFile(const QString& folder, const QString& address, int port) {
    QSaveFile file(QDir(folder).filePath(QStringLiteral("velloscribe-tables.address")));
    return file.open(QIODevice::WriteOnly) &&
           file.write(QStringLiteral("http://%1:%2/\n").arg(address).arg(port).toUtf8()) > 0 &&
           file.commit();
}

void fail(const QString& why) {
    LogTableServer(QStringLiteral("cannot start: ") + why);
    std::fprintf(stderr, "velloscribe-tables: %s\n", why.toLocal8Bit().constData());
}
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QString why;
    const auto options = ParseServerOptions(application.arguments().mid(1), why);
    if (!options) {
        fail(why);
        return 2;
    }
    QDir().mkpath(options->dataFolder);
    SetTableServerLog(QDir(options->dataFolder).filePath(QStringLiteral("velloscribe-tables.log")));
    BuildGameTables();
    TableStore store;
    if (!store.open(options->scorerFile, options->lockFile, why) || !store.ensureCodes()) {
        fail(QStringLiteral("the scorer file cannot be used: ") + why);
        return 1;
    }
    RateLimiter limiter(kRequestBurst, kRequestsPerSecond, kMostAddresses, steadyMs);
    CodeGuesses guesses(kGuessesPerCode, kGuessesInAll, steadyMs);
    TableRequests requests(store, limiter, guesses, options->dataFolder);

    allowEveryConnection();
    TableHttpServer server([&](const TableRequest& request) { return requests.handle(request); });
    const int port = server.listen(options->address, options->port);
    if (port <= 0 || !writeAddressFile(options->dataFolder, options->address, port)) {
        fail(
            QStringLiteral("cannot listen on %1 port %2").arg(options->address).arg(options->port));
        return 1;
    }
    LogTableServer(QStringLiteral("listening on %1 port %2").arg(options->address).arg(port));
    // The server's threads serve until the control panel ends the process.
    for (;;) {
        pause();
    }
}
