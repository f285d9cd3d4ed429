// File transfer with an FTP server on libcurl: one file sent or fetched per call, the user name
// and password protected by TLS on the control connection, certificates checked. The setting
// "Network/NzbFtpPlain" allows a server without TLS; TLS is still used whenever one offers it. The
// event loop keeps running while a transfer waits; the connection is closed after every transfer.
#pragma once

#include <QString>
#include <functional>

class FtpClient {
public:
    struct Result {
        bool ok = false;
        // The server refused (a reply of 400 or above): its reply line, as the server wrote it.
        long replyCode = 0;
        QString replyText;
        // A transport failure (no connection, time-out, certificate): libcurl's code and text.
        int errorCode = 0;
        QString error;
        bool refused() const { return !ok && replyCode >= 400; }
        bool notConnected() const;  // the server could not be reached at all
    };

    FtpClient();
    ~FtpClient();
    FtpClient(const FtpClient&) = delete;
    FtpClient& operator=(const FtpClient&) = delete;

    // The server's address: the host as given when it already starts with "ftp://" in any
    // letter case, else with "ftp://" in front.
    static QString serverUrl(const QString& host);
    // The remote file's address: names travel as URL paths, so blanks and other characters work.
    static QString fileUrl(const QString& host, const QString& remoteName);
    // True when the setting allows FTP without TLS with a server that does not offer it.
    static bool plainAllowed();

    // Sends the local file; an upload that receives no answer for the settings' stall time ends.
    Result put(const QString& localPath, const QString& remoteName, const QString& host,
               const QString& user, const QString& password);
    // Fetches the remote file into a temporary file beside the local path, put in place only when
    // whole: a failure leaves no file and any earlier one unchanged. Waits at most 60 seconds.
    Result get(const QString& remoteName, const QString& localPath, const QString& host,
               const QString& user, const QString& password);

    // Logs in and leaves again without a transfer, to show that the server and the account
    // answer. Waits at most timeoutSeconds, trusts the extra authorities in caFile (an empty name:
    // the system's own only) and speaks plain FTP to a server without TLS only when plainAllowed.
    // Asks cancelled, when given, while it waits; true ends the check at once.
    Result check(const QString& host, const QString& user, const QString& password,
                 int timeoutSeconds, const QString& caFile, bool plainAllowed,
                 const std::function<bool()>& cancelled = {});

    // True while a transfer of any client waits: the program runs one at a time.
    static bool busy();

private:
    struct Job;
    Result perform(Job& job);

    void* m_curl;
};
