/*
 * Sends requests to the member service one at a time and turns the answers into parsed replies or
 * reported failures. The public send functions all end in sendRequest, which obtains the password,
 * builds the address, performs the transfer and passes the text to readReply. Global flags guard
 * against a second request started from the event loop and carry the wish to abandon the current
 * one. A living MemberServiceConnection lends its HTTP client to the requests and holds back the
 * last reply until it is destroyed. A true result means only that a service reply was parsed, so
 * callers still have to apply IsXmlFailure.
 */
#include "national/MemberServiceClient.h"

#include "core/ErrorLog.h"
#include "national/StoredPasswords.h"
#include "platform/ConnectionFault.h"
#include "platform/HttpClient.h"
#include "platform/Settings.h"
#include "platform/Messages.h"
#include "shell/OutsideServices.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScopedValueRollback>
#include <QUrl>

namespace {
const QString kSection = QStringLiteral("Network");
bool gRequestAborted = false;
// A request is under way: the event loop turns while it waits, and a command started meanwhile
// must not send one of its own over the connection in use.
bool gRequestUnderWay = false;
// What the MemberServiceConnection that lives keeps, if one does.
MemberServiceConnection::Kept* gKept = nullptr;

// Without a token the encoded text is "number:password"; with one it is the club number alone,
// with no colon, because the token travels in the address.
QString authorisation(const QString& clubNumber, const QString& password, const QString& token) {
    return QStringLiteral("Basic ") +
           EncodeBase64(token.isEmpty() ? clubNumber + QLatin1Char(':') + password : clubNumber);
}

// Keeps the reply where the user can look at it, readable by the user alone.
void keepReply(const QByteArray& text) {
    QSaveFile file(MemberReplyFilePath());
    if (file.open(QIODevice::WriteOnly)) {
        // The permissions are narrowed before the text is written, and the target is replaced only
        // by the commit. If the file cannot be opened, the reply is simply not kept.
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        file.write(text + "\r\n");
        file.commit();
    }
}

bool reportUnsuccessful(const QString& text) {
    MsgBox(text + QStringLiteral("\r\n\r\nClear EBU member area password via \r\n\r\n"
                                 "Velloscribe front screen - Club - Clear EBU Password\r\n\r\n"
                                 "and try again."));
    return false;
}
}  // namespace

QString MemberServiceBaseUrl() {
    const QString host =
        AppSettings::value(kSection, QStringLiteral("MemberServiceHost")).toString().trimmed();
    return host.isEmpty() ? QString()
                          : QStringLiteral("https://") + host + QStringLiteral("/members/api-3.1/");
}

bool IsMemberServiceAddressSet() {
    return !RequiredServiceSetting(QStringLiteral("txtMemberServiceHost")).isEmpty();
}

int MemberServiceTimeout() {
    return AppSettings::value(kSection, QStringLiteral("MemberServiceTimeout"), 50).toInt();
}

QString MemberReplyFilePath() {
    const QString folder = WorkFolder();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/ebu.xml");
}

QString EncodeBase64(const QString& text) {
    // US-ASCII: a character outside it becomes "?", as the stream of the old design made it.
    QByteArray ascii;
    ascii.reserve(text.size());
    for (const QChar c : text) {
        // One "?" stands for each UTF-16 unit outside ASCII, so the text "12:é" is encoded as
        // "12:?", giving "MTI6Pw==".
        ascii.append(c.unicode() < 128 ? char(c.unicode()) : '?');
    }
    return QString::fromLatin1(ascii.toBase64());
}

QString MemberApiText(const QString& text) {
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

std::optional<QString> MemberApiNumber(const QString& number) {
    static const QRegularExpression kDigits(QStringLiteral("^[0-9]{1,8}$"));
    const QString trimmed = number.trimmed();
    if (!kDigits.match(trimmed).hasMatch()) {
        return std::nullopt;
    }
    // Eight zeros go in front and the last eight characters are kept: "1234" becomes
    // "000000001234" and then "00001234".
    return (QStringLiteral("00000000") + trimmed).right(8);
}

QString SurnameSearchResource(const QString& surname, const QString& forenames) {
    QString resource = QStringLiteral("members/surname/") + MemberApiText(surname);
    if (!forenames.isEmpty()) {
        // The comma is added unencoded as the separator, while a comma inside a name becomes
        // "%2C". The initial is cut from the typed text before encoding, since cutting afterwards
        // could split a percent sequence. "Mary" gives "?forenames=Mary,M".
        resource += QStringLiteral("?forenames=") + MemberApiText(forenames) + QLatin1Char(',') +
                    MemberApiText(forenames.left(1));
    }
    return resource;
}

QString BuildMemberApiUrl(QWidget* owner, const QString& resource, QString& clubNumber,
                          QString& password, const QString& token) {
    password = GetEBUPwd(owner, clubNumber);
    if (password.isEmpty()) {
        return {};
    }
    QString url = MemberServiceBaseUrl() + resource;
    if (!token.isEmpty()) {
        // The token opens the query with "?", so a resource sent with a token must not bring a
        // query of its own.
        url += QStringLiteral("?token=") + token;
    }
    return url;
}

// What a run of requests shares. lastReply stays unset until a reply has come in, which tells the
// destructor whether there is anything to write.
struct MemberServiceConnection::Kept {
    HttpClient client;
    std::optional<QByteArray> lastReply;
};

namespace {
const QString kTryLater = QStringLiteral(" Please try again later.");

// A failed request: what the scorer is told, and what goes to the log under the routine's name.
struct Failure {
    QString routine;
    QString plain;
    AppError logged;
};

// Reports the failure, or hands its plain text to a caller that speaks for itself.
bool fail(const Failure& f, QString* failure) {
    // The log is written either way; the result is false in both cases so that callers can return
    // the call itself.
    if (failure) {
        *failure = f.plain;
        WriteLog(f.routine, f.logged);
    } else {
        ReportServiceFailure(f.routine, f.plain, f.logged);
    }
    return false;
}

bool isSuccess(long status) {
    return status >= 200 && status < 300;
}

// The parsed reply when it is one the service sends: a "response" with a success status, or a
// refusal (response/failure) with any status.
bool readReply(const QByteArray& text, long status, MemberReply& reply, QString* failure) {
    const QString inReply = QStringLiteral("SendreqToEBUApi3 - error in reply");
    const Failure statusError{
        inReply,
        QStringLiteral("The member service is not answering requests just now (HTTP status %1).")
                .arg(status) +
            kTryLater,
        {QStringLiteral("The member service answered with HTTP status %1.").arg(status), status}};
    XmlParseError error;
    // The text is parsed before the status is judged, because a refusal may come with an error
    // status and must still reach the caller. Status 404 with response/failure is therefore
    // accepted, status 500 with unreadable text becomes the status error, and status 200 with
    // unreadable text becomes the parse error.
    std::optional<XmlElement> root = ParseXml(text, &error);
    if (!root) {
        if (!isSuccess(status)) {
            return fail(statusError, failure);
        }
        return fail(
            {QStringLiteral("SendreqToEBUApi3 - error in objXML"),
             QStringLiteral("The member service sent a reply that could not be read.") + kTryLater,
             {error.reason +
                  QStringLiteral(" (line %1, column %2)").arg(error.line).arg(error.column),
              error.line}},
            failure);
    }
    if (root->name != QLatin1String("response")) {
        return isSuccess(status)
                   ? fail({inReply,
                           QStringLiteral("The member service sent a reply of another kind "
                                          "(a <%1> document), so nothing was read.")
                                   .arg(root->name) +
                               kTryLater,
                           {QStringLiteral("The reply is no member service reply: its root "
                                           "element is <%1>.")
                                .arg(root->name),
                            status}},
                          failure)
                   : fail(statusError, failure);
    }
    if (!isSuccess(status) && !root->child(QStringLiteral("failure"))) {
        return fail(statusError, failure);
    }
    reply.root = std::move(*root);
    reply.loaded = true;
    return true;
}

// The transport's failure in words, with where its address is set.
QString unreachable(const HttpClient::Result& result) {
    return QStringLiteral("The member service could not be reached: ") +
           ConnectionFaultText(ConnectionFaultOf(result.errorCode), MemberServiceTimeout()) +
           QStringLiteral(" Its address is set in Outside Services on the Club Admin screen.");
}

// A null failure means that errors are shown to the user; otherwise their text is handed back and
// nothing is shown for them. The order of the checks after the transfer matters, as one cause can
// set off several of them.
bool sendRequest(QWidget* owner, const QByteArray& method, const QString& resource,
                 MemberReply& reply, const QString& token, QString* failure) {
    if (gRequestUnderWay) {
        if (failure) {
            *failure = kMemberServiceBusy;
        } else {
            MsgBox(kMemberServiceBusy, MsgStyle::Exclamation);
        }
        return false;
    }
    // Set before the address check and the password question, which may wait for the user, and
    // restored on every return path.
    const QScopedValueRollback<bool> underWay(gRequestUnderWay, true);
    if (!IsMemberServiceAddressSet()) {
        return false;
    }
    QString clubNumber;
    QString password;
    HttpClient::Request request;
    request.url = BuildMemberApiUrl(owner, resource, clubNumber, password, token);
    if (request.url.isEmpty()) {
        return false;
    }
    request.method = method;
    request.httpsOnly = true;
    request.timeoutSeconds = MemberServiceTimeout();
    request.cancelled = [] { return gRequestAborted; };
    request.headers << "Authorization: " + authorisation(clubNumber, password, token).toLatin1()
                    << "Accept: application/xml";
    QByteArray text;
    bool tooLarge = false;
    std::optional<HttpClient> ownClient;
    // The kept client is borrowed by reference, so the MemberServiceConnection must live until the
    // request has ended.
    HttpClient& client = gKept ? gKept->client : ownClient.emplace();
    // Clears a wish to abort that came before this transfer, so that it cannot stop a request it
    // was not meant for.
    gRequestAborted = false;
    const HttpClient::Result result = client.perform(request, [&](const char* data, size_t size) {
        // The size is tested before the piece is appended, so text never grows beyond 4 MB;
        // returning false tells the client to stop.
        tooLarge = text.size() + qint64(size) > kMaxMemberReplyBytes;
        if (!tooLarge) {
            text.append(data, qsizetype(size));
        }
        return !tooLarge;
    });
    // Tested first, since a cancelled transfer would otherwise be reported as an unreachable
    // service. The failure text is left as it was.
    if (gRequestAborted) {
        gRequestAborted = false;
        return false;
    }
    // Tested before result.transferred, because the stop was made by the callback above and is no
    // connection fault. The shift by 20 turns 4194304 bytes into the 4 of the message.
    if (tooLarge) {
        const QString tooLargeText = QStringLiteral(
                                         "The member service sent a reply larger than %1 MB; "
                                         "it was not read.")
                                         .arg(kMaxMemberReplyBytes >> 20);
        return fail({QStringLiteral("SendreqToEBUApi3 - error in reply"),
                     tooLargeText + kTryLater,
                     {tooLargeText, result.status}},
                    failure);
    }
    if (!result.transferred) {
        return fail({QStringLiteral("SendreqToEBUApi3 - error in setRequestHeader"),
                     unreachable(result),
                     {result.error, result.errorCode}},
                    failure);
    }
    // The service says a wrong password in the reply's text, whatever its status.
    if (text.contains("unsuccessful")) {
        if (failure) {
            *failure = QString::fromUtf8(text.left(200));
            return false;
        }
        return reportUnsuccessful(QString::fromUtf8(text));
    }
    // The text is kept before it is parsed, so a reply that cannot be read is there to look at
    // too. A reply saying "unsuccessful" has returned above and is not kept.
    if (gKept) {
        gKept->lastReply = text;
    } else {
        keepReply(text);
    }
    // Emptied first, so that after a reading failure loaded is false and no earlier reply is taken
    // for this one.
    reply = MemberReply();
    return readReply(text, result.status, reply, failure);
}
}  // namespace

bool SendreqToEBUApi3(QWidget* owner, const QByteArray& method, const QString& resource,
                      MemberReply& reply, const QString& token) {
    return sendRequest(owner, method, resource, reply, token, nullptr);
}

bool EbuApiGetQuietly(QWidget* owner, const QString& resource, MemberReply& reply,
                      QString& failure) {
    return sendRequest(owner, "GET", resource, reply, QString(), &failure);
}

// Connections may nest: the one in force is remembered in m_outer before this one takes its place.
// They must be destroyed in reverse order, or gKept would point to a destroyed object.
MemberServiceConnection::MemberServiceConnection()
    : m_kept(std::make_unique<Kept>()), m_outer(gKept) {
    gKept = m_kept.get();
}

MemberServiceConnection::~MemberServiceConnection() {
    gKept = m_outer;
    if (!m_kept->lastReply) {
        return;
    }
    // An inner connection passes its last reply outwards, so the file is written once, when the
    // outermost one ends. With no reply received the file stays untouched.
    if (m_outer) {
        m_outer->lastReply = m_kept->lastReply;
    } else {
        keepReply(*m_kept->lastReply);
    }
}

bool IsMemberServiceFree() {
    // A kept connection belongs to a command that sends a series of requests (a sync with
    // ranks): another command started between two of them would run inside it.
    if (gRequestUnderWay || gKept) {
        MsgBox(kMemberServiceBusy, MsgStyle::Exclamation);
        return false;
    }
    return true;
}

// Only raises the flag; the transfer sees it through the request's cancelled function, and
// sendRequest then clears it. With no transfer running it has no effect on the next one.
void AbortMemberServiceRequest() {
    gRequestAborted = true;
}

bool EbuApiGet(QWidget* owner, const QString& resource, MemberReply& reply) {
    return SendreqToEBUApi3(owner, "GET", resource, reply);
}

bool EbuApiGetToken(QWidget* owner, const QString& resource, MemberReply& reply,
                    const QString& token) {
    return SendreqToEBUApi3(owner, "GET", resource, reply, token);
}

bool EbuApiPost(QWidget* owner, const QString& resource, MemberReply& reply) {
    return SendreqToEBUApi3(owner, "POST", resource, reply);
}

bool EbuApiDelete(QWidget* owner, const QString& resource, MemberReply& reply) {
    return SendreqToEBUApi3(owner, "DELETE", resource, reply);
}

// False also covers a reply that was never loaded, so it is no sign of success unless the request
// itself returned true.
bool IsXmlFailure(const MemberReply& reply, QString& failureText, bool silent) {
    const XmlElement* failure = reply.loaded && reply.root.name == QLatin1String("response")
                                    ? reply.root.child(QStringLiteral("failure"))
                                    : nullptr;
    if (!failure) {
        return false;
    }
    if (!silent) {
        MsgBox(failure->text, MsgStyle::Exclamation);
    }
    failureText = failure->text;
    return true;
}
