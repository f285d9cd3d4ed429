// The table server: the smartphone family's scoring server of our own, started by the control
// panel on the session's scorer file. It serves the table pages to the players' phones over the
// club's network and writes what the tables enter into the scorer file for the program's poll.
#include "game/GameTables.h"
#include "tables/ServerOptions.h"
#include "tables/TableRequests.h"

#include <httplib.h>
#include <sys/socket.h>
#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>
#include <chrono>
#include <cstdio>

namespace {
// A phone's page load is a handful of requests; a steady stream beyond this is no phone.
constexpr int kBurst = 40;
constexpr int kPerSecond = 10;
constexpr std::size_t kMostAddresses = 4096;
// A thread for each table of a large club (four sections of thirty) sending at once, so that the
// results of a whole room wait for one commit together; a connection idle longer is closed.
constexpr std::size_t kThreads = 160;
// Connections waiting to be taken: the whole room's phones sending at the end of a round. The
// library listens with room for five only, and the phones beyond would wait a second to retry.
constexpr int kBacklog = 256;
constexpr time_t kIdleSeconds = 5;
constexpr std::size_t kKeepAliveRequests = 50;

qint64 steadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

TableRequest requestOf(const httplib::Request& request) {
    TableRequest converted{QString::fromStdString(request.method),
                           QString::fromStdString(request.path),
                           {},
                           QByteArray::fromStdString(request.body),
                           QString::fromStdString(request.remote_addr)};
    for (const auto& [name, value] : request.params) {
        converted.query.emplace(QString::fromStdString(name), QString::fromStdString(value));
    }
    return converted;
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
    RateLimiter limiter(kBurst, kPerSecond, kMostAddresses, steadyMs);
    TableRequests requests(store, limiter, options->dataFolder);

    httplib::Server server;
    server.new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
    server.set_payload_max_length(kMostRequestBytes);
    server.set_read_timeout(kIdleSeconds);
    server.set_write_timeout(kIdleSeconds);
    server.set_keep_alive_timeout(kIdleSeconds);
    server.set_keep_alive_max_count(kKeepAliveRequests);
    // No page of ours is framed, sniffed, cached or sent on with its address (which holds the
    // table's code), and none loads anything from elsewhere.
    server.set_default_headers(
        {{"Cache-Control", "no-store"},
         {"X-Content-Type-Options", "nosniff"},
         {"Referrer-Policy", "no-referrer"},
         {"X-Frame-Options", "DENY"},
         {"Content-Security-Policy",
          "default-src 'self'; frame-ancestors 'none'; form-action 'self'"}});
    const auto answer = [&](const httplib::Request& request, httplib::Response& response) {
        const TableReply reply = requests.handle(requestOf(request));
        response.status = reply.status;
        response.set_content(reply.body.toStdString(), reply.contentType.toStdString());
        if (!reply.policy.isEmpty()) {
            response.headers.erase("Content-Security-Policy");
            response.set_header("Content-Security-Policy", reply.policy.toStdString());
        }
    };
    // Every path and method reaches the one handler, which refuses what it does not know.
    server.Get(".*", answer);
    server.Post(".*", answer);
    server.Put(".*", answer);
    server.Patch(".*", answer);
    server.Delete(".*", answer);
    server.Options(".*", answer);
    server.set_exception_handler([](const httplib::Request&, httplib::Response& response,
                                    std::exception_ptr) { response.status = 500; });

    socket_t listening = -1;
    server.set_socket_options([&](socket_t socket) {
        httplib::default_socket_options(socket);
        listening = socket;
    });

    const std::string address = options->address.toStdString();
    const int port = options->port == 0
                         ? server.bind_to_any_port(address)
                         : (server.bind_to_port(address, options->port) ? options->port : -1);
    // Listening again on the socket only widens its queue.
    if (port <= 0 || ::listen(listening, kBacklog) != 0 ||
        !writeAddressFile(options->dataFolder, options->address, port)) {
        fail(
            QStringLiteral("cannot listen on %1 port %2").arg(options->address).arg(options->port));
        return 1;
    }
    LogTableServer(QStringLiteral("listening on %1 port %2").arg(options->address).arg(port));
    return server.listen_after_bind() ? 0 : 1;
}
