// What the national result files call in the national bodies' member data (club lists, event
// types, upload pages) and in the New Zealand file transfer; all filled by the program's
// registration at start-up. An empty entry means the service is not there; the callers say so
// instead of inventing its answer.
#pragma once

#include "core/StepOutcome.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

struct NationalFilesHooks {
    // The Scottish or Welsh body's name for a club number; "Unknown" when it is not listed.
    std::function<QString(const QString& clubNumber)> unionClubName;
    // The Scottish body's event-type codes, in the order of its list.
    std::function<QStringList()> sbuEventTypeCodes;
    // Puts the club number on the clipboard, asks the question and opens the body's upload page;
    // saved (what was saved and where) comes first, also when the page's address is not set.
    std::function<void(QWidget* owner, const QString& saved, const QString& question)>
        openUnionUploadPage;
    // Sends the New Zealand result file to the body's server.
    std::function<void(QWidget* owner, const QString& folder, const QString& fileName)>
        uploadNZBResultFile;
    // The same, asking nothing, as a step of finishing a session.
    std::function<StepOutcome(const QString& folder, const QString& fileName)> sendNZBResultFile;
};

NationalFilesHooks& GetNationalFilesHooks();
