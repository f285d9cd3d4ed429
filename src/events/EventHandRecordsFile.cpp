/*
 * Reads and stores the path of an event's hand-record file, testing the file on disk at each read
 * and passing a newly stored path on to the table scorers through the wlStatement hook.
 */
#include "events/EventHandRecordsFile.h"

#include "core/Database.h"
#include "core/EventStore.h"
#include "events/EventHooks.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QString kColumn = QStringLiteral("Hand_records_file");
}  // namespace

// A key of 0 or less, or a blank path, leaves both fields empty: no file, but no problem either.
HandRecordsFile EventHandRecordsFile(qint64 eventKey) {
    HandRecordsFile file;
    file.path = eventKey > 0 ? GetEventValue(eventKey, kColumn).trimmed() : QString();
    if (file.path.isEmpty()) {
        return file;
    }
    const QFileInfo info(file.path);
    const QString shown = QDir::toNativeSeparators(file.path);
    if (!info.exists()) {
        file.problem = QStringLiteral("the event's hand-record file %1 is not there").arg(shown);
    } else if (!info.isFile() || !info.isReadable()) {
        file.problem = QStringLiteral("the event's hand-record file %1 cannot be read").arg(shown);
    }
    return file;
}

bool StoreEventHandRecordsFile(qint64 eventKey, const QString& path) {
    // The update comes last, so a refused key or path writes nothing.
    if (eventKey <= 0 || path.size() > kLongestHandRecordsPath ||
        !UpdateEvent({{kColumn, path}}, eventKey)) {
        return false;
    }
    const int section = GetEventValue(eventKey, QStringLiteral("Bridgepad_section_id")).toInt();
    // The hook may be empty and returns nothing, so the result stays true once the event's own row
    // is updated.
    if (const auto& scorers = GetEventHooks().wlStatement; scorers && section > 0) {
        scorers(eventKey, QStringLiteral("update [Section] set HandRecordFilePath=?  where [ID]=?"),
                {path, section});
    }
    return true;
}

QString WhereToChooseHandRecordsText() {
    return QStringLiteral("Choose it in the event window (Hand-Record File, Browse...)");
}
