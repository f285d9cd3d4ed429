// The New Zealand body's FTP exchange: its clubs' result files go up to its server and its
// member list comes down from it. Each call tells the user plainly how the transfer ended.
#pragma once

#include "core/StepOutcome.h"

#include <QString>

class QWidget;

// Sends one local file; true when the server took it. A refusal shows the server's reply, a
// failure the "Upload Error" message.
bool FtpPutFile(const QString& localPath, const QString& remoteName, const QString& host,
                const QString& user, const QString& password);
// Fetches one file; true only when the whole file is at the local path.
bool FtpGetFile(const QString& remoteName, const QString& localPath, const QString& host,
                const QString& user, const QString& password);
// The results window's upload of the New Zealand result file folder + fileName, with the club's
// stored credentials (asked for when one is missing); "Upload Complete" only when it arrived.
void UploadNZBResultFile(QWidget* owner, const QString& folder, const QString& fileName);
// The same as a step of finishing a session: the stored credentials, nothing asked or shown; not
// set up while one is missing.
StepOutcome SendNZBResultFile(const QString& folder, const QString& fileName);
