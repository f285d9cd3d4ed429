// A small HTTP server for the network tests: it listens on 127.0.0.1 on a free port, in a
// thread of its own, answers every request as the test told it, and records what it received.
#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>
#include <atomic>
#include <thread>

class LoopbackHttpServer {
public:
    enum class Mode {
        Reply,  // the status and the whole body
        Drop,   // announces more body than it sends, then closes the connection
        Stall,  // sends the headers, then nothing until the server stops
    };

    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    void answer(int status, const QByteArray& body, Mode mode = Mode::Reply);
    QString url(const QString& path) const;
    quint16 port() const { return m_port; }
    QList<QByteArray> requests() const;

private:
    void serve();
    void handle(int connection);
    QByteArray replyHead(qsizetype contentLength) const;

    mutable QMutex m_mutex;
    QList<QByteArray> m_requests;
    int m_status = 200;
    QByteArray m_body;
    Mode m_mode = Mode::Reply;
    std::atomic<bool> m_stop{false};
    quint16 m_port = 0;
    int m_listener = -1;
    std::thread m_thread;
};
