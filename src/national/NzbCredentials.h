// The New Zealand body's file-transfer credentials: host, user name and password, kept with the
// club (user name and password sealed), and asked for in their dialog when one is missing or
// when the user resets them. The password is typed afresh every time.
#pragma once

#include <QString>
#include <functional>

class QWidget;

inline const QString kNzbCredentialsTitle = QStringLiteral("Set NZB FTP Credentials");
// Said before the dialog when it is asked for by a task rather than by the scorer.
inline const QString kNzbCredentialsReason = QStringLiteral(
    "New Zealand Bridge's member list and results files are exchanged through its FTP "
    "server.\r\n\r\n"
    "Please enter the server's address and the club's FTP user name and password in the next "
    "window; they are kept for later use.");

// The stored host, user name and password, asked for in the dialog when one is missing or
// force is set (which is the scorer's own reset: no reason is given first); true when all
// three are there. The user name and password are stored sealed.
bool GetNZBFtpCredentials(QWidget* owner, QString& host, QString& user, QString& password,
                          bool force);
// The stored host, user name and password, asking nothing; true when all three are there.
bool StoredNZBFtpCredentials(QString& host, QString& user, QString& password);
// Keeps the three for the current club.
void StoreNZBFtpCredentials(const QString& host, const QString& user, const QString& password);

// The dialog that asks for the credentials, showing the host and user name given; what the user
// saved replaces the three, a cancel leaves them. Filled by the national registration.
using NzbCredentialsDialog =
    std::function<void(QWidget* owner, QString& host, QString& user, QString& password)>;
NzbCredentialsDialog& NzbCredentialsAsker();
