// A small HTTPS server for the names exchange tests: a self-signed certificate made for
// 127.0.0.1 with openssl, a listener on a free loopback port in a thread of its own, one canned
// reply per request, and every request recorded (decrypted) for the test to read.
#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>
#include <atomic>
#include <thread>

class LoopbackHttpsServer {
public:
    // Makes the certificate and key in the folder; the server starts only when they are made.
    explicit LoopbackHttpsServer(const QString& folder);
    ~LoopbackHttpsServer();
    LoopbackHttpsServer(const LoopbackHttpsServer&) = delete;
    LoopbackHttpsServer& operator=(const LoopbackHttpsServer&) = delete;

    bool isRunning() const { return m_port != 0; }
    QString certificatePath() const { return m_certPath; }
    QString baseUrl() const;  // https://127.0.0.1:<port>/
    void answer(const QByteArray& body);
    QList<QByteArray> requests() const;

private:
    void serve(QByteArray certificate, QByteArray key);

    mutable QMutex m_mutex;
    QList<QByteArray> m_requests;
    QByteArray m_body;
    QString m_certPath;
    std::atomic<bool> m_stop{false};
    std::atomic<quint16> m_port{0};
    std::thread m_thread;
};
