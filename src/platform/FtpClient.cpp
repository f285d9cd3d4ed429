/*
 * Sends a file, fetches one or merely logs in, over a single libcurl handle per client. put, get
 * and check each fill a Job and hand it to perform, which sets the options anew, runs the transfer
 * and turns its outcome into a Result. While libcurl works, its progress callback runs Qt's event
 * loop, so user actions can reach the program's code in the middle of a transfer; a counter shared
 * by the clients lets busy() tell them so. A refusal is reported by the server's own reply line,
 * other failures by a libcurl code and text.
 */
#include "platform/FtpClient.h"

#include "platform/HttpClient.h"
#include "platform/Settings.h"

#include <curl/curl.h>
#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QUrl>

namespace {
// The body's member-list download has always allowed a minute without an answer.
constexpr long kDownloadTimeoutSeconds = 60;

// Counts the transfers now inside perform, over all clients; it is a plain int without a lock.
int g_activeTransfers = 0;

// Counts a transfer for as long as the object lives, so each return from perform takes it off
// again. A copy would be taken off twice, hence no copying.
class ActiveTransfer {
public:
    ActiveTransfer() { ++g_activeTransfers; }
    ~ActiveTransfer() { --g_activeTransfers; }
    ActiveTransfer(const ActiveTransfer&) = delete;
    ActiveTransfer& operator=(const ActiveTransfer&) = delete;
};

// libcurl's codes for a transfer the server refused by its reply, not by failing to answer.
bool isRefusal(CURLcode code) {
    switch (code) {
        case CURLE_LOGIN_DENIED:
        case CURLE_UPLOAD_FAILED:
        case CURLE_REMOTE_ACCESS_DENIED:
        case CURLE_REMOTE_FILE_NOT_FOUND:
        case CURLE_FTP_COULDNT_RETR_FILE:
        case CURLE_FTP_COULDNT_SET_TYPE:
        case CURLE_QUOTE_ERROR:
            return true;
        default:
            return false;
    }
}

// The three digits that open a reply line, followed by a blank or, in a reply of several lines, a
// hyphen: "550 No such file" and "550-No such file" both give 550. A shorter line, or one without
// a number there, gives 0, which perform passes over.
long replyCodeOf(const QByteArray& line) {
    if (line.size() < 4 || (line[3] != ' ' && line[3] != '-')) {
        return 0;
    }
    bool ok = false;
    const long code = line.left(3).toLong(&ok);
    return ok ? code : 0;
}

// libcurl hands over each line of the server's replies here. A return value other than the size
// received would end the transfer with an error.
size_t collectReply(char* data, size_t size, size_t count, void* user) {
    auto* lines = static_cast<QList<QByteArray>*>(user);
    lines->append(QByteArray(data, qsizetype(size * count)).trimmed());
    return size * count;
}

// Returning 0 tells libcurl that the upload is complete, so a failed read must return the abort
// code instead, or a cut-off file would pass for a whole one.
size_t readLocal(char* buffer, size_t size, size_t count, void* user) {
    const qint64 read = static_cast<QFile*>(user)->read(buffer, qint64(size * count));
    return read < 0 ? CURL_READFUNC_ABORT : size_t(read);
}

// Any count other than the one offered makes libcurl stop with a write error, so 0 reports the
// failure.
size_t writeLocal(char* data, size_t size, size_t count, void* user) {
    const qint64 written = static_cast<QSaveFile*>(user)->write(data, qint64(size * count));
    return written < 0 ? 0 : size_t(written);
}

// A result other than 0 makes libcurl abort the transfer. put and get leave the function empty, so
// it is tested before it is called.
int keepEventLoopRunning(void* data, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    QCoreApplication::processEvents();
    const auto* cancelled = static_cast<const std::function<bool()>*>(data);
    return *cancelled && (*cancelled)() ? 1 : 0;
}
}  // namespace

// What one call wants done. At most one of upload and download is set; with neither, perform only
// logs in. The file pointers are borrowed and must outlive perform. The authorities and the plain
// setting are looked up for each new Job, and check replaces them with its caller's values.
struct FtpClient::Job {
    QString url;
    QString user;
    QString password;
    QFile* upload = nullptr;
    QSaveFile* download = nullptr;
    long connectSeconds = 0;
    long stallSeconds = 0;
    QString caFile = HttpClient::caFile();
    bool plainAllowed = FtpClient::plainAllowed();
    std::function<bool()> cancelled = {};
};

bool FtpClient::Result::notConnected() const {
    return errorCode == CURLE_COULDNT_CONNECT || errorCode == CURLE_COULDNT_RESOLVE_HOST ||
           errorCode == CURLE_COULDNT_RESOLVE_PROXY;
}

FtpClient::FtpClient() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    m_curl = curl_easy_init();
}

FtpClient::~FtpClient() {
    curl_easy_cleanup(static_cast<CURL*>(m_curl));
    curl_global_cleanup();
}

QString FtpClient::serverUrl(const QString& host) {
    const QString prefix = QStringLiteral("ftp://");
    return host.left(prefix.size()).toLower() == prefix ? host : prefix + host;
}

QString FtpClient::fileUrl(const QString& host, const QString& remoteName) {
    QString server = serverUrl(host);
    while (server.endsWith(QLatin1Char('/'))) {
        server.chop(1);
    }
    return server + QLatin1Char('/') +
           QString::fromLatin1(QUrl::toPercentEncoding(remoteName, "/"));
}

bool FtpClient::plainAllowed() {
    return AppSettings::value(QStringLiteral("Network"), QStringLiteral("NzbFtpPlain"), false)
        .toBool();
}

bool FtpClient::busy() {
    return g_activeTransfers > 0;
}

FtpClient::Result FtpClient::put(const QString& localPath, const QString& remoteName,
                                 const QString& host, const QString& user,
                                 const QString& password) {
    QFile file(localPath);
    if (!file.open(QIODevice::ReadOnly)) {
        Result result;
        // Failures of the local file borrow libcurl's codes, so callers find local and network
        // errors in the same field.
        result.errorCode = CURLE_READ_ERROR;
        result.error = file.errorString();
        return result;
    }
    Job job{fileUrl(host, remoteName), user, password};
    job.upload = &file;
    job.connectSeconds = HttpClient::connectTimeout();
    job.stallSeconds = HttpClient::stallTimeout();
    return perform(job);
}

// The file is opened before the server is contacted, so a folder that cannot be written to costs
// no connection.
FtpClient::Result FtpClient::get(const QString& remoteName, const QString& localPath,
                                 const QString& host, const QString& user,
                                 const QString& password) {
    QSaveFile file(localPath);
    if (!file.open(QIODevice::WriteOnly)) {
        Result result;
        result.errorCode = CURLE_WRITE_ERROR;
        result.error = file.errorString();
        return result;
    }
    Job job{fileUrl(host, remoteName), user, password};
    job.download = &file;
    job.connectSeconds = kDownloadTimeoutSeconds;
    job.stallSeconds = kDownloadTimeoutSeconds;
    Result result = perform(job);
    if (!result.ok) {
        file.cancelWriting();
    } else if (!file.commit()) {
        // The transfer itself succeeded, but the file could not be put in place, so the success is
        // turned into a failure.
        result.ok = false;
        result.errorCode = CURLE_WRITE_ERROR;
        result.error = file.errorString();
    }
    return result;
}

FtpClient::Result FtpClient::check(const QString& host, const QString& user,
                                   const QString& password, int timeoutSeconds,
                                   const QString& caFile, bool plainAllowed,
                                   const std::function<bool()>& cancelled) {
    Job job{serverUrl(host), user, password};
    job.cancelled = cancelled;
    job.connectSeconds = timeoutSeconds;
    job.stallSeconds = timeoutSeconds;
    job.caFile = caFile;
    job.plainAllowed = plainAllowed;
    return perform(job);
}

FtpClient::Result FtpClient::perform(Job& job) {
    Result result;
    auto* curl = static_cast<CURL*>(m_curl);
    if (!curl) {
        result.errorCode = CURLE_FAILED_INIT;
        result.error = QStringLiteral("The file transfer could not be started");
        return result;
    }
    const ActiveTransfer active;
    // The handle still points at the previous call's replies and Job, which are gone by now.
    // Resetting drops those pointers, and options such as UPLOAD or NOBODY that would otherwise
    // carry over into a different kind of transfer.
    curl_easy_reset(curl);
    const QByteArray url = job.url.toUtf8();
    const QByteArray user = job.user.toUtf8();
    const QByteArray password = job.password.toUtf8();
    const QByteArray authorities = job.caFile.toLocal8Bit();
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    // Asks for TLS on the control connection and fails with CURLE_USE_SSL_FAILED when the server
    // has none; the second attempt below depends on that code.
    curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_CONTROL));
    if (!authorities.isEmpty()) {
        // Set only when a file is named; otherwise libcurl keeps its default authorities.
        curl_easy_setopt(curl, CURLOPT_CAINFO, authorities.constData());
    }
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 demands that the certificate carries the host's name.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, job.connectSeconds);
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, job.stallSeconds);
    // Together with the next option, ends a transfer that moves less than one byte a second for
    // stallSeconds. A slow transfer that keeps moving is not cut off, however long it takes.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, job.stallSeconds);
    // Each transfer ends its connection (QUIT), as the server expects of a finished exchange.
    curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
    // Binary mode, so that line endings in the file are not converted.
    curl_easy_setopt(curl, CURLOPT_TRANSFERTEXT, 0L);
    QList<QByteArray> replies;
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, collectReply);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &replies);
    if (job.upload) {
        curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(curl, CURLOPT_READFUNCTION, readLocal);
        curl_easy_setopt(curl, CURLOPT_READDATA, job.upload);
        curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(job.upload->size()));
    } else if (job.download) {
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeLocal);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, job.download);
    } else {
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    }
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, keepEventLoopRunning);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &job.cancelled);

    CURLcode code = curl_easy_perform(curl);
    // Allowing a plain server still takes TLS wherever the server offers it, so the name and
    // password go in clear only to a server that refused TLS before either was sent.
    if (code == CURLE_USE_SSL_FAILED && job.plainAllowed && (!job.upload || job.upload->seek(0))) {
        // The replies of the first attempt go, so that its refusal of TLS is not reported as the
        // reason why the second one failed. An upload was also set back to its start before this,
        // as the first attempt may have read from it.
        replies.clear();
        curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_NONE));
        code = curl_easy_perform(curl);
    }
    result.ok = code == CURLE_OK;
    if (result.ok) {
        return result;
    }
    if (isRefusal(code)) {
        // Searched from the end, because the last reply of 400 or above is the one that stopped
        // the transfer; earlier ones may have been overcome. If there is none, the libcurl code
        // below is reported instead.
        for (auto line = replies.crbegin(); line != replies.crend(); ++line) {
            const long replyCode = replyCodeOf(*line);
            if (replyCode >= 400) {
                result.replyCode = replyCode;
                result.replyText = QString::fromUtf8(*line);
                return result;
            }
        }
    }
    result.errorCode = int(code);
    result.error = QString::fromUtf8(curl_easy_strerror(code));
    return result;
}
