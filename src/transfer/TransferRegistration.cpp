#include "transfer/TransferRegistration.h"

#include "nationalfiles/NationalFilesHooks.h"
#include "results/ResultsHooks.h"
#include "transfer/DirectWebsiteUpload.h"
#include "transfer/NzbFtpExchange.h"
#include "transfer/frmEcats.h"
#include "web/NewWebsiteUpload.h"

void RegisterTransfers() {
    GetNationalFilesHooks().uploadNZBResultFile = &UploadNZBResultFile;
    GetResultsHooks().showEcats = &ShowEcats;
    RegisterDirectWebsiteUpload(&DirectWebsiteUpload);
}
