/*
 * Serves HTTP by splitting the work between one libmicrohttpd thread, a pool of workers and a
 * watcher. The library's thread calls request() several times for each request: to judge its head,
 * to gather its body, then to suspend the connection and queue a job. A worker runs the handler,
 * stores the reply in the request's Pending and resumes the connection, upon which the library
 * calls request() again to send it. The watcher shuts connections whose request is late. The job
 * queue and the tracked connections each have their own mutex.
 */
#include "tables/TableHttpServer.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QHostAddress>
#include <algorithm>
#include <chrono>
#include <iterator>
#include <optional>

namespace {
// The handlers wait on the scorer file's lock and its disk: a room's tables sending at the end of
// a round wait together, and their results go into one commit.
constexpr int kWorkers = 64;
// Connections waiting to be taken: the whole room's phones sending at the end of a round.
constexpr unsigned kBacklog = 256;
// A late connection may outlive its deadline by about this long, as the watcher looks only this
// often.
constexpr auto kDeadlineCheck = std::chrono::milliseconds(200);
constexpr qint64 kWholeRequestMs = qint64(kWholeRequestSeconds) * 1000;

// Deadlines use the steady clock, so setting the system's time neither cuts off connections nor
// spares them.
qint64 steadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

QString addressOf(const sockaddr* address) {
    return address ? QHostAddress(address).toString() : QString();
}

// Every reply carries these: no page of ours is framed, sniffed, cached or sent on with its
// address (which holds the table's code), and none loads anything from elsewhere.
MHD_Result queue(MHD_Connection* connection, const TableReply& reply) {
    // The library copies the body, so the reply may be freed as soon as this returns.
    MHD_Response* response = MHD_create_response_from_buffer(
        std::size_t(reply.body.size()), const_cast<char*>(reply.body.constData()),
        MHD_RESPMEM_MUST_COPY);
    if (!response) {
        return MHD_NO;
    }
    const QByteArray policy =
        reply.policy.isEmpty()
            ? QByteArrayLiteral("default-src 'self'; frame-ancestors 'none'; form-action 'self'")
            : reply.policy;
    for (const auto& [name, value] :
         {std::pair<const char*, QByteArray>{"Content-Type", reply.contentType},
          {"Cache-Control", "no-store"},
          {"X-Content-Type-Options", "nosniff"},
          {"Referrer-Policy", "no-referrer"},
          {"X-Frame-Options", "DENY"},
          {"Content-Security-Policy", policy}}) {
        // A reply without a content type goes out without that header rather than with an empty
        // one.
        if (!value.isEmpty()) {
            MHD_add_response_header(response, name, value.constData());
        }
    }
    const MHD_Result queued = MHD_queue_response(connection, unsigned(reply.status), response);
    // Drops only this function's reference; a queued response lives on until the library has sent
    // it.
    MHD_destroy_response(response);
    return queued;
}

MHD_Result collectHeader(void* into, MHD_ValueKind, const char* name, const char* value) {
    static_cast<RequestHead*>(into)->headers.emplace_back(name, value ? value : "");
    return MHD_YES;
}

MHD_Result collectQuery(void* into, MHD_ValueKind, const char* name, const char* value) {
    // A query key without a value arrives as null and is stored as an empty string.
    static_cast<TableRequest*>(into)->query.emplace(QString::fromUtf8(name),
                                                    QString::fromUtf8(value ? value : ""));
    return MHD_YES;
}

MHD_Result onRequest(void* server, MHD_Connection* connection, const char* path,
                     const char* method, const char*, const char* upload,
                     std::size_t* uploadSize, void** context) {
    return static_cast<TableHttpServer*>(server)->request(connection, path, method, upload,
                                                          uploadSize, context)
               ? MHD_YES
               : MHD_NO;
}

void onConnection(void* server, MHD_Connection* connection, void**,
                  MHD_ConnectionNotificationCode what) {
    auto* self = static_cast<TableHttpServer*>(server);
    if (what == MHD_CONNECTION_NOTIFY_STARTED) {
        self->opened(connection);
    } else {
        self->closed(connection);
    }
}

// Runs when a request ends, whether it was answered or broken off. The context is cleared so that
// the next request on the same connection starts with a new Pending.
void onAnswered(void* server, MHD_Connection* connection, void** context,
                MHD_RequestTerminationCode) {
    static_cast<TableHttpServer*>(server)->answered(
        connection, static_cast<TableHttpServer::Pending*>(*context));
    *context = nullptr;
}

// The first Content-Length decides. No such header gives nullopt, which lets the request through
// to be counted as it arrives; a value such as "abc" gives -1, which the caller refuses like one
// that is too large.
std::optional<qint64> contentLength(const RequestHead& head) {
    for (const auto& [name, value] : head.headers) {
        if (name.compare("Content-Length", Qt::CaseInsensitive) == 0) {
            bool number = false;
            const qint64 length = value.trimmed().toLongLong(&number);
            return number ? length : -1;
        }
    }
    return std::nullopt;
}
}  // namespace

// One request on its way: its head and body as they arrive, then the handler's reply.
struct TableHttpServer::Pending {
    TableRequest request;
    // Written by a worker while the connection is suspended and read by the library's thread once
    // it is resumed, so the two need no lock for it.
    std::optional<TableReply> reply;
    bool answered = false;  // a reply is queued; what more arrives is dropped
};

TableHttpServer::TableHttpServer(Handler handler) : m_handler(std::move(handler)) {}

// The order matters: workers finish the queued jobs before they leave, so those jobs still resume
// their connections while the daemon exists. The watcher is joined before the daemon closes the
// sockets it may shut.
TableHttpServer::~TableHttpServer() {
    {
        // Set under the mutex, so that a worker cannot test the flag, miss the notification and
        // then sleep for good.
        std::lock_guard guard(m_jobsMutex);
        m_stopping = true;
        m_jobsChanged.notify_all();
    }
    for (std::thread& worker : m_workers) {
        worker.join();
    }
    if (m_watcher.joinable()) {
        m_watcher.join();
    }
    if (m_daemon) {
        MHD_stop_daemon(m_daemon);
    }
}

// To be called once for each server: a second call would assign to a watcher thread that is still
// joinable, which ends the program.
int TableHttpServer::listen(const QString& address, int port) {
    const QHostAddress host(address);
    sockaddr_storage socket{};
    socklen_t length = sizeof(sockaddr_in);
    unsigned flags = MHD_USE_EPOLL_INTERNAL_THREAD | MHD_ALLOW_SUSPEND_RESUME;
    if (host.protocol() == QAbstractSocket::IPv6Protocol) {
        auto* v6 = reinterpret_cast<sockaddr_in6*>(&socket);
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(quint16(port));
        const Q_IPV6ADDR bytes = host.toIPv6Address();
        std::copy(std::begin(bytes.c), std::end(bytes.c), v6->sin6_addr.s6_addr);
        length = sizeof(sockaddr_in6);
        flags |= MHD_USE_IPv6;
    } else {
        auto* v4 = reinterpret_cast<sockaddr_in*>(&socket);
        v4->sin_family = AF_INET;
        v4->sin_port = htons(quint16(port));
        // toIPv4Address gives the number in host byte order, the socket wants network order; the
        // IPv6 bytes above are already in network order.
        v4->sin_addr.s_addr = htonl(host.toIPv4Address());
    }
    // Bound here rather than by the library, so that the port taken is known, and with it the
    // gate, before the first request can arrive.
    const int listening = ::socket(socket.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int reuse = 1;
    if (listening < 0 ||
        ::setsockopt(listening, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse) != 0 ||
        ::bind(listening, reinterpret_cast<sockaddr*>(&socket), length) != 0 ||
        ::listen(listening, int(kBacklog)) != 0 ||
        ::getsockname(listening, reinterpret_cast<sockaddr*>(&socket), &length) != 0) {
        if (listening >= 0) {
            ::close(listening);
        }
        return 0;
    }
    // getsockname has overwritten the address with the one really bound, so a requested port 0 is
    // by now the port the system picked.
    const int taken = ntohs(host.protocol() == QAbstractSocket::IPv6Protocol
                                ? reinterpret_cast<sockaddr_in6*>(&socket)->sin6_port
                                : reinterpret_cast<sockaddr_in*>(&socket)->sin_port);
    // The gate must exist before the daemon starts, since request() uses it without a check.
    m_gate.emplace(address, taken);
    for (int i = 0; i < kWorkers; ++i) {
        m_workers.emplace_back([this] { work(); });
    }
    m_watcher = std::thread([this] { watchDeadlines(); });
    // The socket is already listening, so the port argument is 0. The idle limit and the
    // whole-request deadline differ: a client sending a byte every 4 seconds never reaches the 5
    // idle seconds, but is shut after about 10.
    m_daemon = MHD_start_daemon(
        flags, 0, nullptr, nullptr, &onRequest, this, MHD_OPTION_LISTEN_SOCKET, listening,
        MHD_OPTION_CONNECTION_LIMIT, kMostConnections, MHD_OPTION_PER_IP_CONNECTION_LIMIT,
        kConnectionsPerAddress, MHD_OPTION_CONNECTION_MEMORY_LIMIT, kConnectionMemoryBytes,
        MHD_OPTION_CONNECTION_TIMEOUT, kIdleSeconds, MHD_OPTION_NOTIFY_CONNECTION,
        &onConnection, this, MHD_OPTION_NOTIFY_COMPLETED, &onAnswered, this, MHD_OPTION_END);
    // The workers and the watcher are already running here; they go on until the destructor stops
    // them.
    if (!m_daemon) {
        ::close(listening);
        return 0;
    }
    return taken;
}

void TableHttpServer::opened(MHD_Connection* connection) {
    const MHD_ConnectionInfo* info =
        MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
    std::lock_guard guard(m_trackedMutex);
    // The first deadline counts from the opening, so a connection that sends nothing is covered
    // too. Without a known socket, -1 makes the watcher pass it over.
    m_tracked[connection] = {info ? info->connect_fd : -1, steadyMs() + kWholeRequestMs};
}

void TableHttpServer::closed(MHD_Connection* connection) {
    // Waits for the watcher's pass to end. After the erase the watcher can no longer reach this
    // socket's number, which the system may soon give to another connection.
    std::lock_guard guard(m_trackedMutex);
    m_tracked.erase(connection);
}

// The next request on the connection is late, like its first, once the deadline has passed
// since this answer.
void TableHttpServer::answered(MHD_Connection* connection, Pending* pending) {
    // Pending is owned by the library's context from the first call of request() until here; it is
    // null, and the delete does nothing, if none was made.
    delete pending;
    setDeadline(connection, steadyMs() + kWholeRequestMs);
}

void TableHttpServer::setDeadline(MHD_Connection* connection, qint64 deadlineMs) {
    std::lock_guard guard(m_trackedMutex);
    const auto it = m_tracked.find(connection);
    // A connection no longer tracked is left alone; adding it again would leave an entry that
    // nothing erases.
    if (it != m_tracked.end()) {
        it->second.deadlineMs = deadlineMs;
    }
}

// Called repeatedly for one request, with the stage read from its Pending: none yet means the
// head, a reply means the handler is done, upload bytes mean more body, and no bytes mean the body
// is complete. Returning false makes the library close the connection.
bool TableHttpServer::request(MHD_Connection* connection, const char* path, const char* method,
                             const char* upload, std::size_t* uploadSize, void** context) {
    auto* pending = static_cast<Pending*>(*context);
    if (!pending) {
        // The head has arrived whole: judged before a byte of the body is read.
        pending = new Pending;
        *context = pending;
        RequestHead head{method, {}};
        MHD_get_connection_values(connection, MHD_HEADER_KIND, &collectHeader, &head);
        std::optional<TableReply> refused = m_gate->refusal(head);
        const std::optional<qint64> length = contentLength(head);
        // Refuses a declared size before any of the body is stored. A length exactly at the limit
        // passes.
        if (!refused && length && (*length < 0 || *length > kMostRequestBytes)) {
            refused = GateRefusal(413, "The request is too large");
        }
        if (refused) {
            // Marked first, so that later calls for this request drop their bytes and never reach
            // the handler.
            pending->answered = true;
            return queue(connection, *refused) == MHD_YES;
        }
        pending->request.method = QString::fromLatin1(method);
        pending->request.path = QString::fromUtf8(path);
        MHD_get_connection_values(connection, MHD_GET_ARGUMENT_KIND, &collectQuery,
                                  &pending->request);
        const MHD_ConnectionInfo* client =
            MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
        pending->request.remoteAddress = addressOf(client ? client->client_addr : nullptr);
        return true;
    }
    if (pending->answered) {
        *uploadSize = 0;
        return true;
    }
    // Reached after a worker has resumed the connection. This must come before the test for upload
    // bytes, as this call has none either and would otherwise suspend the connection and run the
    // handler again.
    if (pending->reply) {
        pending->answered = true;
        return queue(connection, *pending->reply) == MHD_YES;
    }
    if (*uploadSize > 0) {
        const std::size_t arrived = *uploadSize;
        *uploadSize = 0;
        // Counts what really arrives, which is the only bound on a body sent without a
        // Content-Length. The size is tested before appending, so the stored body never passes the
        // limit.
        if (std::size_t(pending->request.body.size()) + arrived > std::size_t(kMostRequestBytes)) {
            pending->answered = true;
            return queue(connection, GateRefusal(413, "The request is too large")) == MHD_YES;
        }
        pending->request.body.append(upload, qsizetype(arrived));
        return true;
    }
    // Read whole: its deadline is met, and its answer is made off the connections' thread.
    setDeadline(connection, 0);
    // Suspended before the job is posted: a quick worker could otherwise resume the connection
    // before it was suspended, and it would then wait for good.
    MHD_suspend_connection(connection);
    post([this, connection, pending] {
        // Up to kWorkers handlers run at once, so the handler must bear concurrent calls. The
        // reply is stored before the resume, and pending must not be touched after it, because the
        // library's thread may then send the reply and delete it.
        pending->reply = m_handler(pending->request);
        MHD_resume_connection(connection);
    });
    return true;
}

void TableHttpServer::post(std::function<void()> job) {
    std::lock_guard guard(m_jobsMutex);
    m_jobs.push_back(std::move(job));
    m_jobsChanged.notify_one();
}

void TableHttpServer::work() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(m_jobsMutex);
            m_jobsChanged.wait(lock, [&] { return m_stopping || !m_jobs.empty(); });
            // An empty queue after the wait means the server is stopping. While jobs remain they
            // are still taken, even after m_stopping is set.
            if (m_jobs.empty()) {
                return;
            }
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        // Run outside the lock, so that a slow handler keeps neither the other workers nor post()
        // waiting.
        job();
    }
}

// A late connection's socket is shut, under the lock that its closing takes, so the socket is
// still the connection's own: the library sees the end and closes it as any other.
void TableHttpServer::watchDeadlines() {
    while (!m_stopping) {
        std::this_thread::sleep_for(kDeadlineCheck);
        const qint64 now = steadyMs();
        std::lock_guard guard(m_trackedMutex);
        for (auto& [connection, tracked] : m_tracked) {
            // 0 marks a request whose answer is being made, so time spent waiting for the scorer
            // file never counts as lateness.
            if (tracked.deadlineMs != 0 && now > tracked.deadlineMs && tracked.socket >= 0) {
                ::shutdown(tracked.socket, SHUT_RDWR);
                // Keeps later passes from shutting the same socket again before the library has
                // closed the connection.
                tracked.deadlineMs = 0;
            }
        }
    }
}
