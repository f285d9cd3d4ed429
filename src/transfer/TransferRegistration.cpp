/*
 * Stores the transfer functions in the hooks through which other windows call them, so it must run
 * before one of those hooks is used.
 */
#include "transfer/TransferRegistration.h"

#include "national/UnionFiles.h"
#include "nationalfiles/NationalFilesHooks.h"
#include "results/ResultsHooks.h"
#include "transfer/DirectWebsiteUpload.h"
#include "transfer/EcatsSend.h"
#include "transfer/NzbFtpExchange.h"
#include "transfer/frmEcats.h"
#include "web/NewWebsiteUpload.h"

void RegisterTransfers() {
    GetNationalFilesHooks().uploadNZBResultFile = &UploadNZBResultFile;
    GetNationalFilesHooks().sendNZBResultFile = &SendNZBResultFile;
    GetResultsHooks().showEcats = &ShowEcats;
    GetResultsHooks().sendSimPairs = &SendEcatsFilesStep;
    RegisterDirectWebsiteUpload(&DirectWebsiteUpload);
    // The hook takes the files last and FtpGetFile takes them first; all five are strings, so a
    // wrong order would compile.
    NzbFtpGetFile() = [](const QString& host, const QString& user, const QString& password,
                         const QString& remoteFile, const QString& localPath) {
        return FtpGetFile(remoteFile, localPath, host, user, password);
    };
}
