// The table server's HTTP on libmicrohttpd, bounded for an open club network: one thread waits
// on every connection at once, so an idle or trickling connection holds no thread; each holds a
// small fixed amount of memory for its request line and headers; connections are capped per
// address and in all; a request must arrive whole within a deadline from the connection's
// opening or the previous answer, however slowly it trickles. Only a request read whole, with a
// head the gate lets pass, reaches the handler, which runs on a small pool of workers so that a
// write waiting for the scorer file holds up no other phone.
#pragma once

#include "tables/RequestGate.h"
#include "tables/TableRequests.h"

#include <QString>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

struct MHD_Daemon;
struct MHD_Connection;

// The bounds, which the tests and the README state.
inline constexpr unsigned kMostConnections = 3000;
inline constexpr unsigned kConnectionsPerAddress = 16;
inline constexpr std::size_t kConnectionMemoryBytes = 16 * 1024;
inline constexpr unsigned kIdleSeconds = 5;
inline constexpr int kWholeRequestSeconds = 10;

class TableHttpServer {
public:
    using Handler = std::function<TableReply(const TableRequest&)>;

    explicit TableHttpServer(Handler handler);
    ~TableHttpServer();
    TableHttpServer(const TableHttpServer&) = delete;
    TableHttpServer& operator=(const TableHttpServer&) = delete;

    // Listens on the address and port (0: any free one) and serves, answering only requests
    // made to that address; the port taken, or 0.
    int listen(const QString& address, int port);

    // libmicrohttpd's calls, which reach the server through these.
    struct Pending;
    void opened(MHD_Connection* connection);
    void closed(MHD_Connection* connection);
    void answered(MHD_Connection* connection, Pending* pending);
    bool request(MHD_Connection* connection, const char* path, const char* method,
                const char* upload, std::size_t* uploadSize, void** context);

private:
    // When the connection's request must have arrived whole; 0 while its answer is being made.
    void setDeadline(MHD_Connection* connection, qint64 deadlineMs);
    // Closes the connections whose requests are late; runs until the server stops.
    void watchDeadlines();
    void work();
    void post(std::function<void()> job);

    std::optional<RequestGate> m_gate;
    Handler m_handler;
    MHD_Daemon* m_daemon = nullptr;

    struct Tracked {
        int socket = -1;
        qint64 deadlineMs = 0;
    };
    std::mutex m_trackedMutex;
    std::unordered_map<MHD_Connection*, Tracked> m_tracked;

    std::mutex m_jobsMutex;
    std::condition_variable m_jobsChanged;
    std::deque<std::function<void()>> m_jobs;
    std::atomic<bool> m_stopping{false};
    std::vector<std::thread> m_workers;
    std::thread m_watcher;
};
