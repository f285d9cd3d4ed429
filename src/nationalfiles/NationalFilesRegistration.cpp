#include "nationalfiles/NationalFilesRegistration.h"

#include "core/EventStore.h"
#include "nationalfiles/NationalFileCommand.h"
#include "nationalfiles/ResultFileCodes.h"
#include "nationalfiles/Usebio12.h"
#include "results/ResultsHooks.h"
#include "web/WebServiceUpload.h"

#include <QAction>
#include <QWidget>

void RegisterNationalFiles() {
    GetResultsHooks().makeNationalFile = [](QWidget* owner) {
        const auto* usebio12 =
            owner ? owner->findChild<QAction*>(QStringLiteral("mnuUsebio12")) : nullptr;
        MakeNationalFile(owner, usebio12 && usebio12->isChecked());
    };
    // The club web-site service takes a league's results as this body's file, and the results
    // site shows each event's masterpoint colour by the same word.
    GetWebHooks().generateUsebioFile = MakeUsebioWebsiteCopy;
    GetWebHooks().masterPointType = [](qint64 eventKey) {
        return GetMasterPointType(GetMpColour(eventKey, 0));
    };
}
