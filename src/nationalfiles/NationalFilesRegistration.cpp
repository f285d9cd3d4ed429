#include "nationalfiles/NationalFilesRegistration.h"

#include "core/EventStore.h"
#include "events/EventHooks.h"
#include "national/UnionLists.h"
#include "national/UnionPages.h"
#include "nationalfiles/NationalFileCommand.h"
#include "nationalfiles/NationalFilesHooks.h"
#include "nationalfiles/ResultFileCodes.h"
#include "nationalfiles/Usebio12.h"
#include "results/ResultsHooks.h"
#include "web/WebServiceUpload.h"

#include <QAction>
#include <QWidget>

namespace {

// The result files name the body's lists and pages as the member data has loaded them.
void registerNationalLists() {
    NationalFilesHooks& hooks = GetNationalFilesHooks();
    hooks.unionClubName = &UnionClubNameOfCode;
    hooks.sbuEventTypeCodes = [] {
        QStringList codes;
        for (const SbuEventType& type : gSbuEventTypes) {
            codes << type.code;
        }
        return codes;
    };
    hooks.openUnionUploadPage = [](QWidget*, const QString& saved, const QString& question) {
        OpenUnionUploadPage(question, saved);
    };
}

}  // namespace

void RegisterNationalFiles() {
    GetResultsHooks().makeNationalFile = [](QWidget* owner) {
        const auto* usebio12 =
            owner ? owner->findChild<QAction*>(QStringLiteral("mnuUsebio12")) : nullptr;
        MakeNationalFile(owner, usebio12 && usebio12->isChecked());
    };
    GetResultsHooks().makeNationalFileStep = MakeNationalFileStep;
    GetResultsHooks().sendNationalFile = SendNationalFileStep;
    // The club web-site service takes a league's results as this body's file, and the results
    // site shows each event's masterpoint colour by the same word.
    GetWebHooks().generateUsebioFile = MakeUsebioWebsiteCopy;
    GetWebHooks().masterPointType = [](qint64 eventKey) {
        return GetMasterPointType(GetMpColour(eventKey, 0));
    };
    // The event window turns the English body's charge code into the masterpoint colour.
    GetEventHooks().p2pChargeRate = [](qint64 eventKey) {
        ResultEvent event;
        event.row = GetEvent(eventKey);
        return GetP2PChargeRate(event).value_or(QString());
    };
    registerNationalLists();
}
