#include "platform/HttpClient.h"

#include "platform/Settings.h"

#include <curl/curl.h>
#include <QCoreApplication>
#include <QScopedValueRollback>
#include <chrono>

namespace {
const QString kSection = QStringLiteral("Network");

void initialiseCurlOnce()
{
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    Q_UNUSED(initialised);
}

struct Transfer {
    const HttpClient::Sink* sink = nullptr;
    bool sinkFailed = false;
};

size_t writeBody(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (!(*transfer->sink)(data, bytes)) {
        transfer->sinkFailed = true;
        return 0;  // makes libcurl stop with a write error
    }
    return bytes;
}

// The stall is timed here rather than by libcurl's low-speed limit: that one averages the speed
// over the last five seconds, so a request body sent at once kept it quiet for five seconds
// more than the setting.
struct Waiting {
    CURL* curl = nullptr;
    const HttpClient::Request* request = nullptr;
    std::chrono::seconds stallLimit{0};
    curl_off_t moved = -1;  // bytes sent and received when last seen
    std::chrono::steady_clock::time_point lastMoved;
    bool stalled = false;
};

int keepEventLoopRunning(void* data, curl_off_t expected, curl_off_t received, curl_off_t,
                         curl_off_t sent)
{
    auto* waiting = static_cast<Waiting*>(data);
    const HttpClient::Request& request = *waiting->request;
    if (request.progress) {
        request.progress(qint64(received), qint64(expected));
    }
    QCoreApplication::processEvents();
    curl_off_t connected = 0;
    curl_easy_getinfo(waiting->curl, CURLINFO_PRETRANSFER_TIME_T, &connected);
    const auto now = std::chrono::steady_clock::now();
    // The connection has its own limit; the stall counts from the first byte that could move.
    if (connected <= 0 || received + sent != waiting->moved) {
        waiting->moved = connected <= 0 ? -1 : received + sent;
        waiting->lastMoved = now;
    } else if (now - waiting->lastMoved >= waiting->stallLimit) {
        waiting->stalled = true;
        return 1;
    }
    return request.cancelled && request.cancelled() ? 1 : 0;
}
}  // namespace

HttpClient::HttpClient()
{
    initialiseCurlOnce();
    m_curl = curl_easy_init();
}

HttpClient::~HttpClient() { curl_easy_cleanup(static_cast<CURL*>(m_curl)); }

int HttpClient::connectTimeout()
{
    return AppSettings::value(kSection, QStringLiteral("ConnectTimeout"), 30).toInt();
}

int HttpClient::stallTimeout()
{
    return AppSettings::value(kSection, QStringLiteral("StallTimeout"), 60).toInt();
}

QString HttpClient::caFile() { return AppSettings::value(kSection, QStringLiteral("CaFile")).toString(); }

HttpClient::Result HttpClient::perform(const Request& request, const Sink& sink)
{
    Result result;
    auto* curl = static_cast<CURL*>(m_curl);
    if (!curl) {
        result.error = QStringLiteral("The HTTP client could not be started");
        return result;
    }
    // The event loop turns while a transfer waits, so a handler may ask again: the handle is
    // still in use and is never reset under the transfer that owns it.
    if (m_busy) {
        result.error = QStringLiteral("The client is busy with another request");
        result.errorCode = int(CURLE_RECURSIVE_API_CALL);
        return result;
    }
    const QScopedValueRollback<bool> busy(m_busy, true);
    curl_easy_reset(curl);
    const QByteArray url = request.url.toUtf8();
    const QByteArray user = request.user.toUtf8();
    const QByteArray password = request.password.toUtf8();
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    const char* protocols = request.httpsOnly ? "https" : "http,https";
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, protocols);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
    const QByteArray authorities = request.caFile.value_or(caFile()).toLocal8Bit();
    if (!authorities.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_CAINFO, authorities.constData());
    }
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT,
                     long(request.timeoutSeconds > 0 ? request.timeoutSeconds : connectTimeout()));
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Velloscribe");
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.constData());
    if (request.method == "POST") {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
    }
    if (!request.body.isEmpty() || request.method == "POST") {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.constData());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
    }
    if (!request.user.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC));
        curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    }
    curl_slist* headers = nullptr;
    QList<QByteArray> lines = request.headers;
    if (request.noCache) {
        lines << "Cache-Control: no-cache" << "Pragma: no-cache";
    }
    // libcurl adds a form Content-Type to every POST body unless told otherwise.
    if (request.method == "POST" && request.body.isEmpty()) {
        lines << "Content-Type:";
    }
    // A body over a kilobyte would otherwise wait up to a second for the server's "continue",
    // which many sites never send; the body is in memory and goes at once.
    if (!request.body.isEmpty()) {
        lines << "Expect:";
    }
    for (const QByteArray& line : lines) {
        headers = curl_slist_append(headers, line.constData());
    }
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    Transfer transfer;
    transfer.sink = &sink;
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, keepEventLoopRunning);
    Waiting waiting;
    waiting.curl = curl;
    waiting.request = &request;
    waiting.stallLimit =
        std::chrono::seconds(request.timeoutSeconds > 0 ? request.timeoutSeconds : stallTimeout());
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &waiting);

    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
    curl_slist_free_all(headers);
    result.transferred = code == CURLE_OK;
    result.errorCode = waiting.stalled ? int(CURLE_OPERATION_TIMEDOUT) : int(code);
    if (transfer.sinkFailed) {
        result.error = QStringLiteral("The received data could not be written");
    } else if (waiting.stalled) {
        result.error =
            QStringLiteral("Nothing came back for %1 s").arg(waiting.stallLimit.count());
    } else if (code != CURLE_OK) {
        result.error = QString::fromUtf8(curl_easy_strerror(code));
    } else if (!result.ok()) {
        result.error = QStringLiteral("The server answered with status %1").arg(result.status);
    }
    return result;
}

HttpClient::Result HttpClient::perform(const Request& request, QByteArray* body)
{
    return perform(request, [body](const char* data, size_t size) {
        body->append(data, qsizetype(size));
        return true;
    });
}
