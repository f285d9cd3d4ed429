/*
 * Gathers named form fields and sends them to one chosen server, giving back the reply as decoded
 * text. OpenHTTP must succeed before SendRequest, which otherwise returns empty text. The fields
 * outlive requests, CloseHTTP and a new OpenHTTP, so a second request sends them again unless they
 * are given new values. The outcome of the latest request stays in m_lastResult for StatusCode and
 * LastError.
 */
#include "core/HTTPClass.h"

#include "core/ErrorLog.h"
#include "core/Files.h"

#include <algorithm>

void HTTPClass::Fields(const QString& name, const QString& value)
{
    for (auto& field : m_fields) {
        if (field.first.compare(name, Qt::CaseInsensitive) == 0) {
            field.second = value;
            return;
        }
    }
    // New names go to the end, so fields are sent in the order they were first set.
    m_fields.emplace_back(name, value);
}

QString HTTPClass::Fields(const QString& name) const
{
    for (const auto& field : m_fields) {
        if (field.first.compare(name, Qt::CaseInsensitive) == 0) {
            return field.second;
        }
    }
    // An unset name reads as empty, just like a field set to empty text.
    return QString();
}

bool HTTPClass::OpenHTTP(const QString& server, int port, const QString& userName,
                         const QString& password)
{
    // Closing first means that a failed open leaves no connection, not the previous one.
    CloseHTTP();
    const QString host = server.trimmed();
    if (host.isEmpty()) {
        return false;
    }
    // An address with its scheme is taken as it stands, and port is ignored.
    if (host.contains(QStringLiteral("://"))) {
        m_baseUrl = host;
    } else {
        const bool secure = port == 443;
        m_baseUrl = (secure ? QStringLiteral("https://") : QStringLiteral("http://")) + host;
        // The port is written only when it is not the scheme's default: 8080 adds ":8080", while
        // 80, 443 and 0 add nothing.
        if (port > 0 && port != (secure ? 443 : 80)) {
            m_baseUrl += QLatin1Char(':') + QString::number(port);
        }
    }
    // SendRequest joins the path straight onto this, so the slash must be there.
    if (!m_baseUrl.endsWith(QLatin1Char('/'))) {
        m_baseUrl += QLatin1Char('/');
    }
    m_user = userName;
    m_password = password;
    m_client = std::make_unique<HttpClient>();
    return true;
}

void HTTPClass::CloseHTTP()
{
    m_client.reset();
    m_baseUrl.clear();
    m_user.clear();
    m_password.clear();
}

QString HTTPClass::SendRequest(const QString& path, const QString& method, const QString&,
                               bool reload)
{
    // Reset first, so that a call without a connection does not leave the previous reply's status
    // behind.
    m_lastResult = HttpClient::Result();
    if (!m_client) {
        return QString();
    }
    HttpClient::Request request;
    request.method = method.toUpper().toLatin1();
    request.user = m_user;
    request.password = m_password;
    request.noCache = reload;
    QString target = path;
    const QString form = encodeFields();
    if (!form.isEmpty()) {
        // Methods other than POST carry the fields in the query, so path must not bring a "?" of
        // its own.
        if (request.method == "POST") {
            request.headers << "Content-Type: application/x-www-form-urlencoded";
            // Nothing is lost here, as the encoded form is plain ASCII.
            request.body = form.toLatin1();
        } else {
            target += QLatin1Char('?') + form;
        }
    }
    request.url = m_baseUrl + target;
    QByteArray body;
    m_lastResult = m_client->perform(request, &body);
    if (!m_lastResult.ok()) {
        // The query may hold a password: only the path is logged.
        WriteLog(QStringLiteral(" HTTPClass SendRequest, ") + m_baseUrl + path +
                 QStringLiteral(": ") + m_lastResult.error);
    }
    // Separate from the test above: a result that is not ok is logged, yet its body is still
    // returned if it was transferred.
    if (!m_lastResult.transferred) {
        return QString();
    }
    return DecodeOutsideText(body);
}

QString HTTPClass::URLEncode(const QString& text, std::vector<ReplacedWord>* replaced) {
    Windows1252Text bytes = EncodeWindows1252(text, Unencodable::ByteForByte);
    if (replaced) {
        for (ReplacedWord& word : bytes.replaced) {
            // A word already in the list is not added again, so one list can serve several calls.
            if (std::find(replaced->begin(), replaced->end(), word) == replaced->end()) {
                replaced->push_back(std::move(word));
            }
        }
    }
    QString encoded;
    for (const char c : bytes.bytes) {
        const uchar byte = uchar(c);
        if ((byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'z') ||
            (byte >= 'A' && byte <= 'Z')) {
            encoded += QLatin1Char(char(byte));
        } else {
            // Two hex digits, padded with a zero: byte E9 (é) becomes "%E9" and a line feed "%0A".
            encoded += QStringLiteral("%%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
        }
    }
    return encoded;
}

// Without fields this is empty, and SendRequest then adds neither query nor body.
QString HTTPClass::encodeFields() const
{
    QStringList pairs;
    for (const auto& field : m_fields) {
        pairs << URLEncode(field.first) + QLatin1Char('=') + URLEncode(field.second);
    }
    return pairs.join(QLatin1Char('&'));
}
