// The table server at the size of a large club night: 120 tables (4 sections of 30) each sending
// a result at the same moment over loopback, every table from an address of its own as the
// phones are, for several rounds of boards. Prints the median and 99th percentile of a request's
// time and the server's CPU per result beside their goals, each wave's wall time and the CPU per
// result as min / median / max, and the weight on the wire of what a phone loads for its table.
// The control panel's tick with these 120 tables' results waiting is vs_bench_wireless's
// BM_PanelTickPhones, beside the panel's other ticks.
#include "PhoneScorerFile.h"

#include "tables/TableStore.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <latch>
#include <thread>
#include <vector>

namespace {
constexpr PhoneSession kSession{4, 30, 2};
constexpr int kWaves = 10;  // five rounds of two boards
constexpr int kWaitMs = 30000;

struct Server {
    QTemporaryDir dir;
    QProcess process;
    QString scorerFile() const { return dir.filePath(QStringLiteral("nimbalinkdb1.bws")); }
    QString dataFolder() const { return dir.filePath(QStringLiteral("xdb/")); }
    int port = 0;

    bool start() {
        QString why;
        if (!QDir().mkpath(dataFolder()) ||
            !MakePhoneScorerFile(scorerFile(), QStringLiteral(VS_WIRELESS_DDL), kSession, why)) {
            std::fprintf(stderr, "no scorer file: %s\n", qPrintable(why));
            return false;
        }
        process.start(
            QStringLiteral(VS_TABLE_SERVER),
            {QStringLiteral("/f:[%1]").arg(scorerFile()), QStringLiteral("--data"), dataFolder(),
             QStringLiteral("--lock"), dataFolder() + QStringLiteral("phpsem123456.txt"),
             QStringLiteral("--listen"), QStringLiteral("0.0.0.0"), QStringLiteral("--port"),
             QStringLiteral("0")});
        const QString address = dataFolder() + QStringLiteral("velloscribe-tables.address");
        QElapsedTimer waited;
        waited.start();
        while (!QFile::exists(address) && waited.elapsed() < kWaitMs) {
            QThread::msleep(10);
        }
        QFile file(address);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "the table server did not start\n");
            return false;
        }
        port = QUrl(QString::fromUtf8(file.readAll()).trimmed()).port();
        return port > 0;
    }
    // The server's user and system CPU so far, in milliseconds, from /proc.
    double cpuMs() const {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(process.processId()));
        if (!stat.open(QIODevice::ReadOnly)) {
            return 0;
        }
        const QByteArray text = stat.readAll();
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        // utime and stime are the 14th and 15th fields, the 12th and 13th after the name.
        const double ticks = fields.value(11).toDouble() + fields.value(12).toDouble();
        return ticks * 1000.0 / double(sysconf(_SC_CLK_TCK));
    }
};

// One table's phone: a connection from its own loopback address, one request, the whole answer.
// Plain sockets, so that what is timed is the server's work and the wire, not a client library's.
double sendResult(int port, quint32 from, const QByteArray& body, int& status) {
    QElapsedTimer timer;
    timer.start();
    status = 0;
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(from);
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(quint16(port));
    server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const timeval wait{kWaitMs / 1000, 0};
    ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
    const QByteArray request =
        "POST /api/result HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
        "Content-Type: application/json\r\nContent-Length: " +
        QByteArray::number(body.size()) + "\r\n\r\n" + body;
    QByteArray answer;
    if (socket >= 0 &&
        ::bind(socket, reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0 &&
        ::connect(socket, reinterpret_cast<const sockaddr*>(&server), sizeof server) == 0 &&
        ::send(socket, request.constData(), size_t(request.size()), MSG_NOSIGNAL) ==
            ssize_t(request.size())) {
        char buffer[4096];
        ssize_t got = 0;
        while ((got = ::recv(socket, buffer, sizeof buffer, 0)) > 0) {
            answer.append(buffer, qsizetype(got));
        }
    }
    if (socket >= 0) {
        ::close(socket);
    }
    status = answer.startsWith("HTTP/1.1 ") ? answer.mid(9, 3).toInt() : 0;
    return double(timer.nsecsElapsed()) / 1e6;
}

double percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[size_t(share * double(values.size() - 1) + 0.5)];
}

void printLine(const char* what, std::vector<double> values, const char* goal) {
    std::sort(values.begin(), values.end());
    std::printf("  %-44s min %8.2f / median %8.2f / max %8.2f  (goal %s)\n", what, values.front(),
                percentile(values, 0.5), values.back(), goal);
}

void pageWeights(int port) {
    httplib::Client client("127.0.0.1", port);
    int total = 0;
    std::printf("What a phone loads for its table, on the wire (goal: under 30 kB):\n");
    for (const char* path : {"/", "/table.js", "/table.css"}) {
        const auto reply = client.Get(path);
        int bytes = 0;
        if (reply) {
            bytes = int(reply->body.size());
            for (const auto& [name, value] : reply->headers) {
                bytes += int(name.size() + value.size() + 4);
            }
        }
        total += bytes;
        std::printf("  %-12s %6d bytes\n", path, bytes);
    }
    std::printf("  %-12s %6d bytes (%s)\n", "together", total,
                total < 30 * 1024 ? "met" : "MISSED");
}
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    Server server;
    if (!server.start()) {
        return 1;
    }
    const auto codes = ReadTableCodes(server.scorerFile());
    const int phones = kSession.sections * kSession.tables;
    std::vector<double> requestMs;
    std::vector<double> waveMs;
    std::vector<double> cpuPerResult;
    int refused = 0;
    for (int wave = 0; wave < kWaves; ++wave) {
        const int round = wave / kSession.boardsPerRound + 1;
        std::vector<double> times(size_t(phones), 0.0);
        std::vector<int> statuses(size_t(phones), 0);
        std::latch ready(phones + 1);
        std::vector<std::thread> threads;
        for (int phone = 0; phone < phones; ++phone) {
            const int section = phone / kSession.tables + 1;
            const int table = phone % kSession.tables + 1;
            const RoundSeat seat = PhoneSeatOf(kSession, table, round);
            const QByteArray body =
                QJsonDocument(
                    QJsonObject{
                        {QStringLiteral("s"), section},
                        {QStringLiteral("t"), table},
                        {QStringLiteral("c"), codes.at({section, table})},
                        {QStringLiteral("id"), QStringLiteral("bench-%1-%2").arg(phone).arg(wave)},
                        {QStringLiteral("round"), round},
                        {QStringLiteral("board"), seat.low + wave % kSession.boardsPerRound},
                        {QStringLiteral("level"), 4},
                        {QStringLiteral("strain"), QStringLiteral("S")},
                        {QStringLiteral("dbl"), QString()},
                        {QStringLiteral("declarer"), QStringLiteral("N")},
                        {QStringLiteral("tricks"), 10},
                        {QStringLiteral("lead"), QStringLiteral("HK")}})
                    .toJson(QJsonDocument::Compact);
            const quint32 from = 0x7f000002u + quint32(phone);  // 127.0.0.2 onwards
            threads.emplace_back([&, phone, body, from] {
                ready.arrive_and_wait();
                times[size_t(phone)] = sendResult(server.port, from, body, statuses[size_t(phone)]);
            });
        }
        const double cpuBefore = server.cpuMs();
        QElapsedTimer wall;
        ready.arrive_and_wait();
        wall.start();
        for (std::thread& thread : threads) {
            thread.join();
        }
        waveMs.push_back(double(wall.nsecsElapsed()) / 1e6);
        cpuPerResult.push_back((server.cpuMs() - cpuBefore) / phones);
        requestMs.insert(requestMs.end(), times.begin(), times.end());
        refused +=
            int(std::count_if(statuses.begin(), statuses.end(), [](int s) { return s != 200; }));
    }
    std::printf("%d tables (%d sections of %d) sending at once, %d waves; %d requests not stored\n",
                phones, kSession.sections, kSession.tables, kWaves, refused);
    std::printf("  %-44s %8.2f ms  (goal 20 ms)\n", "request time, median",
                percentile(requestMs, 0.5));
    std::printf("  %-44s %8.2f ms  (goal 50 ms)\n", "request time, 99th percentile",
                percentile(requestMs, 0.99));
    std::printf("  %-44s %8.2f ms  (goal 2 ms)\n", "server CPU per result, median",
                percentile(cpuPerResult, 0.5));
    printLine("wall time of a wave of 120 results, ms", waveMs, "-");
    printLine("server CPU per result, ms", cpuPerResult, "2 ms");
    std::vector<double> cpuPerWave;
    for (const double perResult : cpuPerResult) {
        cpuPerWave.push_back(perResult * phones);
    }
    printLine("server CPU of a wave, ms", cpuPerWave, "-");
    pageWeights(server.port);
    std::printf(
        "The control panel's tick with 120 tables' results waiting (goal under 50 ms CPU): "
        "vs_bench_wireless, BM_PanelTickPhones\n");
    server.process.kill();
    server.process.waitForFinished();
    return refused == 0 ? 0 : 1;
}
