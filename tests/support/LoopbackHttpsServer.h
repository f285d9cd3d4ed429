// A small HTTPS server for tests of the outside services: a self-signed certificate made for
// 127.0.0.1 with openssl, a listener on a free loopback port in a thread of its own, replies
// chosen by method and path, and every request recorded (decrypted) for the test to read.
// Point the program's `Network/CaFile` setting at certificatePath() to trust it.
#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>
#include <atomic>
#include <thread>

class LoopbackHttpsServer {
public:
    struct Reply {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "text/plain";
        int delayMs = 0;      // waits this long before answering (a stalled server)
        bool held = false;    // waits for releaseHeld() (or the server's end) before answering
        bool silent = false;  // reads the request, then closes without a word
        int sentBytes = -1;   // from 0: announces the whole body but sends only this much
    };

    struct Request {
        QByteArray method;
        QByteArray target;  // path with its query, as sent
        QList<std::pair<QByteArray, QByteArray>> headers;
        QByteArray body;
        QByteArray header(const QByteArray& name) const;  // first of that name, any case
        QByteArray path() const;                          // target without its query
    };

    // Makes the certificate and key in the folder; the server starts only when they are made.
    explicit LoopbackHttpsServer(const QString& folder);
    ~LoopbackHttpsServer();
    LoopbackHttpsServer(const LoopbackHttpsServer&) = delete;
    LoopbackHttpsServer& operator=(const LoopbackHttpsServer&) = delete;

    bool isRunning() const { return m_port != 0; }
    quint16 port() const { return m_port; }
    QString certificatePath() const { return m_certPath; }
    QString baseUrl() const;  // https://127.0.0.1:<port>/

    // Keeps each connection open after its reply for the client's next request, as a real
    // server does; by default every reply closes its connection.
    void keepConnectionsAlive();

    // The reply to any request no route matches (200 with this body).
    void answer(const QByteArray& body);
    // The reply to `method` ("*" for any) on a path starting with `pathPrefix` (query ignored);
    // the longest matching prefix wins, a later route replaces one of the same method and prefix.
    void route(const QByteArray& method, const QByteArray& pathPrefix, const Reply& reply);
    void clearRoutes();
    // Lets every held reply go, the ones waiting now and any to come.
    void releaseHeld();

    QList<QByteArray> requests() const;  // raw, as received
    int connections() const { return m_connections; }  // accepted so far
    QList<Request> parsedRequests() const;

private:
    struct Route {
        QByteArray method;
        QByteArray prefix;
        Reply reply;
    };
    Reply replyFor(const Request& request) const;

    mutable QMutex m_mutex;
    QList<QByteArray> m_requests;
    QList<Route> m_routes;
    QByteArray m_body;
    QString m_certPath;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_keepAlive{false};
    std::atomic<bool> m_released{false};
    std::atomic<int> m_connections{0};
    std::atomic<quint16> m_port{0};
    std::thread m_thread;
};
