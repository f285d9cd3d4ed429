#include "movements/MovementTransfer.h"

#include "core/AppContext.h"
#include "core/ClubValue.h"
#include "core/Database.h"
#include "core/DatabaseFiles.h"
#include "core/TextHelpers.h"
#include "movements/MovementLibrary.h"
#include "platform/Db.h"
#include "shell/SchemaVersion.h"

#include <QDir>

namespace {
const QString kCrLf = QStringLiteral("\r\n");

void fail(AppError* error, const QString& text) {
    if (error) {
        *error = AppError{text, 0};
    }
}

// Copies every movement into the work file open on the work slot, all in one transaction.
bool fillWorkFile(const std::vector<qint64>& movementKeys, AppError* error) {
    DbTransaction transaction(WorkDb);
    for (qint64 key : movementKeys) {
        if (CopyMovementWithMatrix(key, MoveDb, WorkDb) <= 0) {
            fail(error, QStringLiteral("The movement could not be copied into the transfer file."));
            return false;
        }
    }
    if (!transaction.commit()) {
        fail(error, QStringLiteral("The transfer file could not be written."));
        return false;
    }
    return true;
}
}  // namespace

TransferFileRules MovementTransferFileRules() {
    return TransferFileRules{QStringLiteral("Db_move_version"),
                             1,
                             kCurrentMoveLibraryVersion,
                             {QStringLiteral("tblMovement"), QStringLiteral("tblMoveMatrix")},
                             QStringLiteral("movements")};
}

QString MovementWorkFilePath() {
    return QDir(gClubFolder).filePath(QStringLiteral("emailmovements.otx"));
}

QString MovementTransferFilePath(const QString& namePart) {
    return QDir(gClubFolder)
        .filePath(QStringLiteral("movement") + namePart + QStringLiteral(".otx"));
}

bool WriteMovementTransferFile(const std::vector<qint64>& movementKeys, const QString& finishedPath,
                               AppError* error) {
    const QString work = MovementWorkFilePath();
    return WriteTransferFile(
        work, finishedPath,
        // the clean library schema: the file carries only the movements chosen, none supplied
        [&](AppError* e) { return CreateTransferFile(work, MovementSchemaDdl(), e); },
        [&](AppError* e) { return fillWorkFile(movementKeys, e); }, error);
}

std::optional<std::vector<qint64>> ImportTransferMovements(const std::vector<qint64>& fileKeys,
                                                           AppError* error) {
    DbTransaction transaction(MoveDb);
    std::vector<qint64> imported;
    for (qint64 key : fileKeys) {
        const qint64 newKey = CopyMovementWithMatrix(key, WorkDb, MoveDb);
        if (newKey <= 0) {
            fail(error, QStringLiteral("a movement of the file could not be copied."));
            return std::nullopt;
        }
        imported.push_back(newKey);
    }
    if (!transaction.commit()) {
        fail(error, QStringLiteral("the imported movements could not be stored."));
        return std::nullopt;
    }
    return imported;
}

bool DeleteLibraryMovements(const std::vector<qint64>& movementKeys) {
    DbTransaction transaction(MoveDb);
    for (qint64 key : movementKeys) {
        if (!DeleteLibraryMovement(key)) {
            return false;
        }
    }
    return transaction.commit();
}

QString MovementMailNote(const QString& finishedPath) {
    return QStringLiteral(
               "Attached to this email are movement definitions from the Velloscribe database "
               "for ") +
           GetClubValue(gCurrentClubKey, QStringLiteral("Club_name")) +
           QStringLiteral(". Save it as follows:") + kCrLf + GetAttachmentAdvice(false) +
           QStringLiteral("AFTER you have saved the attachment as described above,  ") + kCrLf +
           QStringLiteral("- Start Velloscribe and click on the Movement Editor") + kCrLf +
           QStringLiteral("- Click on Import movement button and doubleclick the file ") +
           QDir::toNativeSeparators(finishedPath) + kCrLf +
           QStringLiteral(
               "- Click on the movement you want to import and then on the right arrow") +
           kCrLf +
           QStringLiteral("- Repeat this for every movement, if you received more than one.");
}
