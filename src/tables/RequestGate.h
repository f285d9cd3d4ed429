// What a request's head must be before the table server's handler sees it: few and short
// headers, only the server's own address as its Host (a web page a player visits cannot reach the
// tables through a name of its own that points here), and a POST only as JSON from the server's
// own pages. Apart from the HTTP library, so that its fuzz target meets the same gate.
#pragma once

#include "tables/TableRequests.h"

#include <QByteArray>
#include <optional>
#include <utility>
#include <vector>

// A browser sends about fifteen headers; the server reads none but these few.
inline constexpr int kMostHeaders = 32;

struct RequestHead {
    QByteArray method;
    std::vector<std::pair<QByteArray, QByteArray>> headers;  // as sent, names in any case
};

// A refusal before the handler: its status and the reason as the pages show errors.
TableReply GateRefusal(int status, const char* why);

class RequestGate {
public:
    // The address and port the server listens on, which is the Host its pages are opened at.
    RequestGate(const QString& address, int port);
    // The refusal of a request whose head does not pass; nullopt when it may go on.
    std::optional<TableReply> refusal(const RequestHead& head) const;

private:
    QByteArray m_host;       // "192.168.1.10:8080", "[fe80::1]:8080"
    QByteArray m_bareHost;   // the address alone, the Host of port 80
    QByteArray m_origin;     // "http://" and the host
};
