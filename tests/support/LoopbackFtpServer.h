// An FTP server on loopback for the file-transfer tests: pyftpdlib from Debian's packages, run
// in a child process with a certificate made for 127.0.0.1 (trust it through `Network/CaFile`).
// The user "club" (password "s3cret pw") may write the folder clubFolder(); "reader" (password
// "readonly") may only read it.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

class LoopbackFtpServer {
public:
    enum class Tls { Required, Offered, None };
    // Starts the server in folder; TLS on the control connection is required unless tls is false.
    LoopbackFtpServer(const QString& folder, bool tls = true);
    LoopbackFtpServer(const QString& folder, Tls tls);
    ~LoopbackFtpServer();
    LoopbackFtpServer(const LoopbackFtpServer&) = delete;
    LoopbackFtpServer& operator=(const LoopbackFtpServer&) = delete;

    bool isRunning() const { return m_port != 0; }
    quint16 port() const { return m_port; }
    QString host() const;  // "127.0.0.1:<port>", no scheme
    QString certificatePath() const { return m_certPath; }
    QString clubFolder() const;
    // Each user name the server received, with "tls" or "plain" for the control connection then.
    QStringList logins() const;

private:
    QProcess m_process;
    QString m_folder;
    QString m_certPath;
    quint16 m_port = 0;
};
