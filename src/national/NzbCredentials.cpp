/*
 * Reads, stores and asks for the three file-transfer values of the current club.
 * GetNZBFtpCredentials starts from the stored values and calls the dialog through a hook, so this
 * code does not depend on the window itself.
 */
#include "national/NzbCredentials.h"

#include "core/AppContext.h"
#include "core/ClubValue.h"
#include "core/Database.h"
#include "core/HookList.h"
#include "core/ProtectedClubValue.h"
#include "platform/Messages.h"

#include <QCoreApplication>

namespace {
const QString kHost = QStringLiteral("NZB_ftphost");
const QString kUser = QStringLiteral("NZB_ftpusername");
const QString kPassword = QStringLiteral("NZB_ftppassword");

ProgramHook<NzbCredentialsDialog> credentialsDialog("NzbCredentialsDialog");
}  // namespace

NzbCredentialsDialog& NzbCredentialsAsker() {
    return credentialsDialog;
}

// All three strings are filled even when the result is false, so the dialog can show what is
// already there.
bool StoredNZBFtpCredentials(QString& host, QString& user, QString& password) {
    password = ReadProtectedClubValue(kPassword);
    host = GetClubValue(gCurrentClubKey, kHost);
    user = ReadProtectedClubValue(kUser);
    return !host.isEmpty() && !user.isEmpty() && !password.isEmpty();
}

void StoreNZBFtpCredentials(const QString& host, const QString& user, const QString& password) {
    StoreProtectedClubValue(kPassword, password);
    UpdateClub({{kHost, host}}, gCurrentClubKey);
    StoreProtectedClubValue(kUser, user);
}

bool GetNZBFtpCredentials(QWidget* owner, QString& host, QString& user, QString& password,
                          bool force) {
    // The stored values are read first even when force is set, because the dialog starts from
    // them.
    if (!StoredNZBFtpCredentials(host, user, password) || force) {
        if (!force) {
            // Asked for in the middle of another task (choosing the body, fetching its member
            // list): the scorer is told why before the dialog appears.
            MsgBox(kNzbCredentialsReason, MsgStyle::Information, kNzbCredentialsTitle);
        }
        if (credentialsDialog) {
            credentialsDialog(owner, host, user, password);
        }
        QCoreApplication::processEvents();
    }
    // The values are judged again after the dialog: cancelling a reset still gives true when a
    // complete set was stored.
    return !host.isEmpty() && !user.isEmpty() && !password.isEmpty();
}
