/*
 * Carries events between the score database and a transfer file, using CopyEventWithRows in both
 * directions. For an export, WriteTransferFile is given one callback that creates the work file
 * and one that fills it from ScoreDb; for an import, the events in WorkDb are checked and then
 * copied into ScoreDb. Each direction commits once, after its last event, so a failed copy does
 * not leave part of the set behind.
 */
#include "events/EventTransfer.h"

#include "core/AppContext.h"
#include "core/ClubValue.h"
#include "core/Database.h"
#include "core/TextHelpers.h"
#include "core/TransferFile.h"
#include "events/EventCopy.h"
#include "events/EventRangeCheck.h"
#include "platform/Db.h"

#include <QDir>

namespace {
const QString kCrLf = QStringLiteral("\r\n");

// Copies every event into the work file open on the work slot, all in one transaction.
bool fillWorkFile(const std::vector<qint64>& eventKeys, AppError* error)
{
    DbTransaction transaction(WorkDb);
    for (qint64 key : eventKeys) {
        // The test is on the optional and not on the key inside it, so an event that is skipped
        // with key 0 does not stop the export. Returning here leaves the transaction uncommitted.
        if (!CopyEventWithRows(key, ScoreDb, WorkDb, error)) {
            return false;
        }
    }
    if (!transaction.commit()) {
        if (error) {
            *error = AppError{QStringLiteral("The transfer file could not be written."), 0};
        }
        return false;
    }
    return true;
}
}  // namespace

QString EventWorkFilePath() { return QDir(gClubFolder).filePath(QStringLiteral("emailevents.otx")); }

QString EventTransferFilePath(const QDate& date, const QString& name)
{
    return QDir(gClubFolder).filePath(QStringLiteral("event") + date.toString(QStringLiteral("yyMMdd")) +
                                      KeepAlphanumeric(name).toLower() + QStringLiteral(".otx"));
}

bool WriteEventTransferFile(const std::vector<qint64>& eventKeys, const QString& finishedPath, AppError* error)
{
    const QString work = EventWorkFilePath();
    return WriteTransferFile(
        work, finishedPath, [&](AppError* e) { return CreateEventTransferFile(work, e); },
        [&](AppError* e) { return fillWorkFile(eventKeys, e); }, error);
}

std::optional<std::vector<qint64>> ImportTransferEvents(const std::vector<qint64>& fileKeys, AppError* error)
{
    // every event is checked before the first is copied, so a refused one leaves all behind
    for (qint64 key : fileKeys) {
        if (!CheckEventToImport(key, WorkDb, error)) {
            return std::nullopt;
        }
    }
    // Opened only once all the checks have passed, and committed after the last copy.
    DbTransaction transaction(ScoreDb);
    std::vector<qint64> imported;
    for (qint64 key : fileKeys) {
        const auto newKey = CopyEventWithRows(key, WorkDb, ScoreDb, error);
        if (!newKey) {
            return std::nullopt;
        }
        // A skipped event adds no key but the import goes on. The result can therefore be shorter
        // than fileKeys, or even empty, and still mean success; failure is nullopt.
        if (*newKey > 0) {
            imported.push_back(*newKey);
        }
    }
    if (!transaction.commit()) {
        if (error) {
            *error = AppError{QStringLiteral("The imported events could not be stored."), 0};
        }
        return std::nullopt;
    }
    return imported;
}

QString EventMailNote(const QString& finishedPath)
{
    // The path is shown with the platform's own separators, because Qt paths use forward slashes
    // and the reader has to recognise the file in a dialog.
    return QStringLiteral("Attached to this email are results from the Velloscribe database for ") +
           GetClubValue(gCurrentClubKey, QStringLiteral("Club_name")) + QStringLiteral(". Save it as follows:") + kCrLf +
           GetAttachmentAdvice(false) + QStringLiteral("AFTER you have saved the attachment as described above,  ") +
           kCrLf + QStringLiteral("- Start Velloscribe and click on Scorer") + kCrLf +
           QStringLiteral("- Click on Import event button and doubleclick the file ") +
           QDir::toNativeSeparators(finishedPath) + kCrLf +
           QStringLiteral("- Click on the event you want to import and then on the right arrow") + kCrLf +
           QStringLiteral("- Repeat this for every event.");
}
