// The table server's own process on an open club network, where any device may hold connections
// open, trickle or flood them, send from a web page under another name, or guess codes from as
// many addresses as it likes. Each test speaks to the real server over loopback, the devices each
// from loopback addresses of their own, as many as the server's per-address caps would otherwise
// hide.
#include "LoopbackClient.h"
#include "TableServerProcessFixture.h"

#include "tables/DirectorCode.h"
#include "tables/ServerLimits.h"
#include "tables/TableHttpServer.h"

#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QElapsedTimer>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <thread>
#include <vector>

namespace {
constexpr quint32 kLoopback = 0x7f000000u;
// A device's address: the network's number, then the device's within it (127.n.d/256.d%256).
quint32 deviceAddress(int network, int device) {
    return kLoopback | (quint32(network) << 16) | quint32(device + 1);
}

constexpr qint64 kMostServerMemoryKb = 100 * 1024;

// Room in this test process for every connection it holds.
void allowFiles(rlim_t wanted) {
    rlimit files{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &files), 0);
    if (files.rlim_cur < wanted) {
        files.rlim_cur = std::min(wanted, files.rlim_max);
        ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &files), 0);
    }
    ASSERT_GE(files.rlim_cur, wanted) << "the system allows this test too few open files";
}

// A hostile connection and what became of it.
struct Held {
    int socket = -1;
    quint32 from = 0;
    qint64 sent = 0;
    qint64 lastSendMs = 0;
    bool closed = false;
};

bool sendSome(Held& held, const QByteArray& bytes) {
    const ssize_t sent =
        ::send(held.socket, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent > 0) {
        held.sent += sent;
    }
    return sent >= 0 || errno == EAGAIN || errno == EWOULDBLOCK;
}

void closeAll(std::vector<Held>& all) {
    for (Held& held : all) {
        if (held.socket >= 0) {
            ::close(held.socket);
            held.socket = -1;
        }
    }
}

class HostileNetworkTest : public TableServerProcessTest {
protected:
    QByteArray tableTarget(int table, const QString& code) const {
        return QStringLiteral("/api/table?s=%1&t=%2&c=%3")
            .arg(sectionId)
            .arg(table)
            .arg(code)
            .toUtf8();
    }
    // A raw request from 127.0.0.1 with the headers given (each a whole line): its status.
    int rawStatus(const QByteArray& method, const QByteArray& target, const QByteArray& headers,
                  const QByteArray& body = {}) {
        httplib::Client client("127.0.0.1", port);
        httplib::Headers sent;
        for (const QByteArray& line : headers.split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0) {
                sent.emplace(line.left(colon).toStdString(), line.mid(colon + 1).trimmed().toStdString());
            }
        }
        // The client names the body's type itself: taken out of the headers, sent once.
        const auto type = sent.find("Content-Type");
        const std::string contentType = type == sent.end() ? std::string() : type->second;
        if (type != sent.end()) {
            sent.erase(type);
        }
        const auto reply = method == "GET" ? client.Get(target.constData(), sent)
                                           : client.Post(target.constData(), sent,
                                                         body.toStdString(), contentType.c_str());
        return reply ? reply->status : 0;
    }
};

// 1,000 idle connections and 500 trickling a byte a second from 150 addresses, and a flood of
// header lines on three more: a phone from an address of its own is served while they are held,
// each trickling request is cut off at its deadline, each flood is closed once its headers pass
// the bound, and the server's memory stays small throughout and after.
TEST_F(HostileNetworkTest, APhoneIsServedWhileIdleTricklingAndFloodingConnectionsAreHeld) {
    constexpr int kIdle = 1000;
    constexpr int kTrickling = 500;
    constexpr int kFloods = 3;
    constexpr int kPerAddress = 10;  // under the server's cap per address
    constexpr qint64 kFloodCap = 64LL * 1024 * 1024;
    constexpr qint64 kLimitMs = 180000;
    static_assert(kPerAddress < int(kConnectionsPerAddress));
    allowFiles(4096);
    ASSERT_FALSE(HasFatalFailure());
    start();
    ASSERT_FALSE(HasFatalFailure());
    const qint64 pid = server.processId();
    const QByteArray host = "Host: 127.0.0.1:" + QByteArray::number(port) + "\r\n";

    QElapsedTimer clock;
    clock.start();
    qint64 mostMemoryKb = 0;
    const auto sampleMemory = [&] {
        mostMemoryKb = std::max(mostMemoryKb, ProcessMemoryKb(pid, "VmRSS"));
    };
    const auto open = [&](Held& held) {
        held.socket = ConnectFrom(port, held.from);
        held.closed = false;
        held.lastSendMs = clock.elapsed();
        return held.socket >= 0;
    };
    std::vector<Held> idle(kIdle);
    std::vector<Held> trickling(kTrickling);
    std::vector<Held> floods(kFloods);
    for (int i = 0; i < kIdle; ++i) {
        idle[size_t(i)].from = deviceAddress(1, i / kPerAddress);
        ASSERT_TRUE(open(idle[size_t(i)])) << "idle connection " << i;
    }
    // A request that never ends: a header's value trickles a byte at a time after its head.
    const QByteArray trickledHead = "GET " + tableTarget(1, codeOf(1)) + " HTTP/1.1\r\n" + host +
                                    "X-Slow: ";
    for (int i = 0; i < kTrickling; ++i) {
        Held& held = trickling[size_t(i)];
        held.from = deviceAddress(2, i / kPerAddress);
        ASSERT_TRUE(open(held)) << "trickling connection " << i;
        ASSERT_TRUE(sendSome(held, trickledHead.left(1)));
    }
    for (int i = 0; i < kFloods; ++i) {
        floods[size_t(i)].from = deviceAddress(3, i);
        ASSERT_TRUE(open(floods[size_t(i)]));
        ASSERT_TRUE(sendSome(floods[size_t(i)], "GET / HTTP/1.1\r\n" + host));
    }
    QByteArray floodLines;
    for (int i = 0; i < 4096; ++i) {
        floodLines += "X-F" + QByteArray::number(i % 100) + ": v\r\n";
    }

    // One pass over the hostile connections: the idle ones opened again as the server closes
    // them, the trickling ones sent their next byte, the floods sent more.
    const auto keepUp = [&] {
        const qint64 now = clock.elapsed();
        for (Held& held : idle) {
            if (held.socket < 0 || ClosedByServer(held.socket)) {
                if (held.socket >= 0) {
                    ::close(held.socket);
                }
                open(held);
            }
        }
        for (Held& held : trickling) {
            if (held.closed) {
                continue;
            }
            if (ClosedByServer(held.socket)) {
                held.closed = true;
            } else if (now - held.lastSendMs >= 1000) {
                const QByteArray next = held.sent < trickledHead.size()
                                            ? trickledHead.mid(int(held.sent), 1)
                                            : QByteArray("a");
                held.closed = !sendSome(held, next);
                held.lastSendMs = now;
            }
        }
        for (Held& held : floods) {
            if (!held.closed) {
                held.closed = ClosedByServer(held.socket) || held.sent >= kFloodCap ||
                              !sendSome(held, floodLines);
            }
        }
        sampleMemory();
    };

    // The phone, once every hostile connection is open and the floods under way.
    for (int pass = 0; pass < 20 && clock.elapsed() < kLimitMs; ++pass) {
        keepUp();
    }
    const int heldBefore = ProcessOpenFiles(pid);
    std::atomic<int> pageStatus{0};
    std::atomic<int> tableStatus{0};
    std::atomic<bool> served{false};
    const QByteArray code = codeOf(1).toUtf8();
    std::thread phone([&] {
        const quint32 from = deviceAddress(4, 0);
        int status = 0;
        RequestFrom(port, from, "/", {}, status);
        pageStatus = status;
        RequestFrom(port, from, "/api/table?s=1&t=1&c=" + code, {}, status);
        tableStatus = status;
        served = true;
    });
    while (!served && clock.elapsed() < kLimitMs) {
        keepUp();
        ::usleep(20000);
    }
    phone.join();
    const int heldAfter = ProcessOpenFiles(pid);
    EXPECT_EQ(pageStatus, 200) << "the phone's page";
    EXPECT_EQ(tableStatus, 200) << "the phone's table";
    // The phone was served beside the hostile connections, not by dropping them: the idle ones,
    // opened again whenever closed, were held before and after it.
    EXPECT_GT(std::min(heldBefore, heldAfter), kIdle * 8 / 10)
        << heldBefore << " then " << heldAfter << " files open in the server";

    // Every trickling request is cut off by the server, never completed; every flood is closed
    // long before its cap.
    const auto allEnded = [&] {
        return std::all_of(trickling.begin(), trickling.end(), [](const Held& h) { return h.closed; }) &&
               std::all_of(floods.begin(), floods.end(), [](const Held& h) { return h.closed; });
    };
    while (!allEnded() && clock.elapsed() < kLimitMs) {
        keepUp();
        ::usleep(20000);
    }
    EXPECT_EQ(std::count_if(trickling.begin(), trickling.end(), [](const Held& h) { return h.closed; }),
              kTrickling)
        << "trickling requests cut off by the server";
    for (const Held& held : floods) {
        EXPECT_TRUE(held.closed && held.sent < kFloodCap)
            << "a flood of " << held.sent << " bytes of headers was still taken";
    }
    closeAll(idle);
    closeAll(trickling);
    closeAll(floods);

    EXPECT_LT(mostMemoryKb, kMostServerMemoryKb) << "kB resident while the connections were held";
    EXPECT_LT(ProcessMemoryKb(pid, "VmHWM"), kMostServerMemoryKb) << "kB at the most, ever";
    int status = 0;
    RequestFrom(port, deviceAddress(4, 1), tableTarget(1, codeOf(1)), {}, status);
    EXPECT_EQ(status, 200) << "the server goes on serving";
    EXPECT_LT(ProcessMemoryKb(pid, "VmRSS"), kMostServerMemoryKb) << "kB resident after";
}

// A web page a player visits cannot reach the tables under a name of its own, nor post a form to
// them: a foreign Host, a POST not of JSON and a POST from another origin are refused, and
// nothing is stored; the server's own pages, sending as they do, are served.
TEST_F(HostileNetworkTest, OnlyTheServersOwnAddressAndPagesAreAnswered) {
    start();
    ASSERT_FALSE(HasFatalFailure());
    const QByteArray own = "Host: 127.0.0.1:" + QByteArray::number(port);
    const QByteArray ownOrigin = "Origin: http://127.0.0.1:" + QByteArray::number(port);
    const QByteArray table = tableTarget(1, codeOf(1));
    const auto result = [&](const QString& id) {
        return QJsonDocument(resultBody(1, id, 1, seatOf(1, 1).low, 4, QStringLiteral("H"), {},
                                        QStringLiteral("S"), 10))
            .toJson(QJsonDocument::Compact);
    };
    struct Case {
        const char* what;
        QByteArray method;
        QByteArray target;
        QByteArray headers;
        int status;
    };
    const std::vector<Case> refused = {
        {"a table's state under a foreign name", "GET", table, "Host: evil.example", 421},
        {"a table's state under the address with another port", "GET", table,
         "Host: 127.0.0.1:1", 421},
        {"a table's state under the address without its port", "GET", table, "Host: 127.0.0.1",
         421},
        {"a result under a foreign name", "POST", "/api/result",
         "Host: evil.example:80\nContent-Type: application/json", 421},
        {"a result posted as a form's text", "POST", "/api/result",
         own + "\nContent-Type: text/plain", 415},
        {"a result posted as a form", "POST", "/api/result",
         own + "\nContent-Type: application/x-www-form-urlencoded", 415},
        {"a result from another site's page", "POST", "/api/result",
         own + "\nContent-Type: application/json\nOrigin: http://evil.example", 403},
        {"a result from a sandboxed page", "POST", "/api/result",
         own + "\nContent-Type: application/json\nOrigin: null", 403},
    };
    int id = 0;
    for (const Case& c : refused) {
        EXPECT_EQ(rawStatus(c.method, c.target, c.headers,
                            result(QStringLiteral("refused-%1").arg(++id, 4, 10, QLatin1Char('0')))),
                  c.status)
            << c.what;
    }
    EXPECT_EQ(fingerprint(), QStringLiteral("0 received, 0 travellers, 0 seats filled"));
    EXPECT_EQ(rawStatus("GET", table, own), 200);
    EXPECT_EQ(rawStatus("POST", "/api/result",
                        own + "\nContent-Type: application/json; charset=utf-8\n" + ownOrigin,
                        result(QStringLiteral("own-page-0001"))),
              200);
    EXPECT_EQ(fingerprint(), QStringLiteral("1 received, 1 travellers, 0 seats filled"));
}

// The server listens on the address it is given and on no other; every interface at once it
// refuses, since it answers only the one address the phones open.
TEST_F(HostileNetworkTest, TheServerListensOnlyOnItsConfiguredAddress) {
    start();
    ASSERT_FALSE(HasFatalFailure());
    const int own = ConnectFrom(port, deviceAddress(5, 0));
    EXPECT_GE(own, 0) << "127.0.0.1, the configured address, is reached";
    if (own >= 0) {
        ::close(own);
    }
    // Another address of this machine, on the same port.
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(socket, 0);
    sockaddr_in other{};
    other.sin_family = AF_INET;
    other.sin_port = htons(quint16(port));
    other.sin_addr.s_addr = htonl(kLoopback | 2);  // 127.0.0.2
    EXPECT_NE(::connect(socket, reinterpret_cast<const sockaddr*>(&other), sizeof other), 0);
    EXPECT_EQ(errno, ECONNREFUSED);
    ::close(socket);

    QProcess everywhere;
    QFile::remove(addressFile());
    everywhere.start(QStringLiteral(VS_TABLE_SERVER), arguments(QStringLiteral("0.0.0.0")));
    ASSERT_TRUE(everywhere.waitForFinished(kGenerousWaitMs));
    EXPECT_EQ(everywhere.exitCode(), 2);
    EXPECT_TRUE(everywhere.readAllStandardError().contains("not on every interface"));
    EXPECT_FALSE(QFile::exists(addressFile()));
}

// The bound below is on the server's own work per guess; AddressSanitizer's checks multiply every
// instruction of it several times over, so there it is scaled alike.
#if defined(__SANITIZE_ADDRESS__)
constexpr double kServerSlowdown = 5.0;
#else
constexpr double kServerSlowdown = 1.0;
#endif

// Guesses at the tables' codes and at the director's from 200 addresses, each address within its
// own request limit: the server judges no more of them than its rates allow in all, refuses the
// rest unjudged at next to no cost, and a phone already at its table is never held up.
TEST_F(HostileNetworkTest, GuessesFromManyAddressesAreHeldToTheRateInAllAndCostLittle) {
    constexpr int kAddresses = 200;
    constexpr int kGuessesEach = 10;
    static_assert(kGuessesEach * 2 <= kRequestBurst, "each address within its request limit");
    constexpr int kThreads = 8;
    ASSERT_TRUE(WriteDirectorCode(dataFolder(), MakeDirectorCode()));
    start();
    ASSERT_FALSE(HasFatalFailure());
    const qint64 pid = server.processId();
    const quint32 seated = deviceAddress(7, 0);
    int status = 0;
    RequestFrom(port, seated, tableTarget(1, codeOf(1)), {}, status);
    ASSERT_EQ(status, 200) << "the phone joins its table before the guessing";

    // The guesses spread over the tables and over tables the section lacks, so that what holds
    // them is the limit in all, not each code's own.
    std::atomic<int> judged{0};
    std::atomic<int> refused{0};
    std::atomic<int> other{0};
    std::atomic<int> seatedRefused{0};
    const double cpuBefore = ProcessCpuMs(pid);
    QElapsedTimer clock;
    clock.start();
    std::vector<std::thread> guessers;
    for (int t = 0; t < kThreads; ++t) {
        guessers.emplace_back([&, t] {
            for (int a = t; a < kAddresses; a += kThreads) {
                const quint32 from = deviceAddress(6, a);
                for (int g = 0; g < kGuessesEach; ++g) {
                    const auto tally = [&](int answered) {
                        (answered == 403 ? judged : answered == 429 ? refused : other) += 1;
                    };
                    int answered = 0;
                    const QString guess = QStringLiteral("%1").arg(a * kGuessesEach + g, 6, 36,
                                                                   QLatin1Char('0'));
                    RequestFrom(port, from, tableTarget(1 + (a + g) % 40, guess.toUpper()), {},
                                answered);
                    tally(answered);
                    RequestFrom(port, from, "/api/overview",
                                "{\"d\":\"Guess-" + guess.toUtf8() + "-of-the-code\"}",
                                answered);
                    tally(answered);
                }
                if (t == 0) {
                    int mine = 0;
                    RequestFrom(port, seated, tableTarget(1, codeOf(1)), {}, mine);
                    seatedRefused += mine != 200;
                }
            }
        });
    }
    for (std::thread& guesser : guessers) {
        guesser.join();
    }
    const double seconds = double(clock.elapsed()) / 1000.0;
    const double cpuMs = ProcessCpuMs(pid) - cpuBefore;
    const int guesses = 2 * kAddresses * kGuessesEach;
    EXPECT_EQ(other, 0) << "every guess is judged wrong or refused unjudged";
    EXPECT_EQ(judged + refused, guesses);
    EXPECT_GE(judged, kGuessesInAll.burst) << "the guesses reached the codes' checks";
    EXPECT_LE(judged, kGuessesInAll.burst + kGuessesInAll.perSecond * (seconds + 1))
        << "guesses judged in " << seconds << " s";
    EXPECT_LT(cpuMs / guesses, kServerSlowdown * 1.0)
        << cpuMs << " ms of the server's CPU for " << guesses << " guesses";
    EXPECT_EQ(seatedRefused, 0) << "the phone at its table was held up by the guessing";
}
}  // namespace
