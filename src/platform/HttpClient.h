// The one HTTP client of the program, on libcurl: one request at a time, certificate checks
// on, connect and stall time-outs from the settings, the status code handed back. The event
// loop keeps running while a transfer waits, so timers and painting go on.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class HttpClient {
public:
    struct Request {
        QByteArray method = "GET";
        QString url;
        QList<QByteArray> headers;  // each "Name: value", no line end
        QByteArray body;            // sent when not empty
        QString user;               // Basic authorisation when not empty
        QString password;
        bool noCache = false;
        // Refuses plain HTTP, redirects included, for requests that carry a secret.
        bool httpsOnly = false;
        // Seconds allowed to connect and for a transfer that receives nothing; 0 for the
        // settings' limits.
        int timeoutSeconds = 0;
        // A file of extra certificate authorities to trust in place of the setting's (an empty
        // one: the system's own only); unset for the setting.
        std::optional<QString> caFile;
        // Asked while the transfer waits; true abandons it (its window was closed, say).
        std::function<bool()> cancelled;
        // Told while the transfer waits of the reply's bytes received so far and expected in
        // all (0 while the server has not said).
        std::function<void(qint64 received, qint64 expected)> progress;
    };

    struct Result {
        bool transferred = false;  // the exchange completed without a transport error
        long status = 0;           // the HTTP status code; 0 when none came back
        QString error;             // what went wrong, without credentials
        int errorCode = 0;         // libcurl's code of a transport failure; a stall is a time-out
        bool ok() const { return transferred && status >= 200 && status < 300; }
    };

    // Takes each chunk of the reply body in order; returning false aborts the transfer.
    using Sink = std::function<bool(const char* data, size_t size)>;

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // A request asked for while another is under way on this client (from the event loop that
    // turns while it waits) is refused without touching the one under way.
    Result perform(const Request& request, const Sink& sink);
    Result perform(const Request& request, QByteArray* body);

    // Seconds allowed to connect, and for a transfer that receives nothing (settings "Network",
    // "ConnectTimeout" and "StallTimeout").
    static int connectTimeout();
    static int stallTimeout();
    // A file of extra certificate authorities to trust (setting "Network", "CaFile"); empty for
    // the system's own.
    static QString caFile();

private:
    void* m_curl;  // one easy handle, so that requests to one host reuse the connection
    bool m_busy = false;  // a request is under way
};
