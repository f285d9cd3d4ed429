#include "nationalfiles/NationalFilesRegistration.h"

#include "nationalfiles/NationalFileCommand.h"
#include "results/ResultsHooks.h"

#include <QAction>
#include <QWidget>

void RegisterNationalFiles() {
    GetResultsHooks().makeNationalFile = [](QWidget* owner) {
        const auto* usebio12 =
            owner ? owner->findChild<QAction*>(QStringLiteral("mnuUsebio12")) : nullptr;
        MakeNationalFile(owner, usebio12 && usebio12->isChecked());
    };
}
