/*
 * Works out once, from the listening address, what the Host and Origin headers must say, then
 * checks each request's head against that. The checks run from the cheapest on: the number of
 * headers, then the Host for every method, then type and origin for a POST alone. The first that
 * fails decides the reply.
 */
#include "tables/RequestGate.h"

#include <QHostAddress>

namespace {
constexpr int kDefaultHttpPort = 80;

// Keeps two cases apart: nullopt for a header that was not sent, and an empty value for one sent
// twice, which then fails the comparisons made by refusal.
std::optional<QByteArray> headerOf(const RequestHead& head, const char* name) {
    std::optional<QByteArray> found;
    for (const auto& [key, value] : head.headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            if (found) {
                return QByteArray();  // given twice: no value to trust
            }
            found = value.trimmed();
        }
    }
    return found;
}
}  // namespace

TableReply GateRefusal(int status, const char* why) {
    // The reason is put into the JSON as it stands, without escaping, so it must hold no quote or
    // backslash.
    return {status, QByteArrayLiteral("application/json"),
            QByteArrayLiteral("{\"error\":\"") + why + QByteArrayLiteral("\"}"), {}};
}

RequestGate::RequestGate(const QString& address, int port) {
    const QHostAddress host(address);
    // An IPv6 address needs brackets in a Host, or its colons would run into the port's.
    m_bareHost = host.protocol() == QAbstractSocket::IPv6Protocol
                     ? '[' + host.toString().toLatin1() + ']'
                     : host.toString().toLatin1();
    m_host = m_bareHost + ':' + QByteArray::number(port);
    // Browsers leave the port out of the Host only when it is the default one, so the bare address
    // counts on port 80 alone.
    if (port != kDefaultHttpPort) {
        m_bareHost.clear();
    }
    m_origin = "http://" + m_host;
}

std::optional<TableReply> RequestGate::refusal(const RequestHead& head) const {
    if (head.headers.size() > size_t(kMostHeaders)) {
        return GateRefusal(431, "Too many headers");
    }
    const std::optional<QByteArray> host = headerOf(head, "Host");
    // The test for an empty m_bareHost matters: a Host sent twice reads as empty and would
    // otherwise equal the cleared field on other ports.
    if (!host || (*host != m_host && (m_bareHost.isEmpty() || *host != m_bareHost))) {
        return GateRefusal(421, "This server answers only at its own address");
    }
    if (head.method != "POST") {
        return std::nullopt;
    }
    const std::optional<QByteArray> type = headerOf(head, "Content-Type");
    // Parameters are cut off first, so "application/json; charset=utf-8" passes.
    if (!type || type->split(';').first().trimmed().toLower() != "application/json") {
        return GateRefusal(415, "Only JSON is taken");
    }
    const std::optional<QByteArray> origin = headerOf(head, "Origin");
    // A POST without an Origin goes on, while one sent twice reads as empty and is refused.
    if (origin && *origin != m_origin) {
        return GateRefusal(403, "Only this server's own pages may send");
    }
    return std::nullopt;
}
