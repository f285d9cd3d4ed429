// Connections a hostile device holds open on the table server while the phones send: half sit
// idle, half trickle a request that never ends a byte a second; each is opened again as soon as
// the server closes it, from loopback addresses of their own (127.1.x.y) a few to an address.
#pragma once

#include "LoopbackClient.h"

#include <sys/socket.h>
#include <unistd.h>
#include <QByteArray>
#include <QElapsedTimer>
#include <atomic>
#include <thread>
#include <vector>

class HostileConnections {
public:
    HostileConnections(int port, int count) : m_port(port), m_held(size_t(count)) {
        for (int i = 0; i < count; ++i) {
            m_held[size_t(i)].from = 0x7f010001u + quint32(i / kPerAddress);
            m_held[size_t(i)].trickling = i % 2 == 1;
        }
        m_clock.start();
        m_thread = std::thread([this] { hold(); });
    }
    ~HostileConnections() {
        m_stopping = true;
        m_thread.join();
        for (Held& held : m_held) {
            if (held.socket >= 0) {
                ::close(held.socket);
            }
        }
    }
    // How many were open at the last look.
    int open() const { return m_open; }

private:
    static constexpr int kPerAddress = 8;
    struct Held {
        quint32 from = 0;
        bool trickling = false;
        int socket = -1;
        qint64 lastMs = 0;
    };

    void hold() {
        const QByteArray head = "GET / HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(m_port) +
                                "\r\nX-Slow: ";
        while (!m_stopping) {
            int open = 0;
            const qint64 now = m_clock.elapsed();
            for (Held& held : m_held) {
                if (held.socket >= 0 && ClosedByServer(held.socket)) {
                    ::close(held.socket);
                    held.socket = -1;
                }
                if (held.socket < 0) {
                    held.socket = ConnectFrom(m_port, held.from);
                    held.lastMs = now;
                    if (held.socket >= 0 && held.trickling) {
                        ::send(held.socket, head.constData(), size_t(head.size()),
                               MSG_NOSIGNAL | MSG_DONTWAIT);
                    }
                } else if (held.trickling && now - held.lastMs >= 1000) {
                    ::send(held.socket, "a", 1, MSG_NOSIGNAL | MSG_DONTWAIT);
                    held.lastMs = now;
                }
                open += held.socket >= 0;
            }
            m_open = open;
            ::usleep(50000);
        }
    }

    int m_port;
    std::vector<Held> m_held;
    QElapsedTimer m_clock;
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_open{0};
    std::thread m_thread;
};
