/*
 * Moves library movements out to a transfer file and back, and deletes them in bulk. Both
 * directions use CopyMovementWithMatrix between the library slot and the work slot: an export
 * copies MoveDb to WorkDb, an import WorkDb to MoveDb. The transfer file must therefore be open on
 * the work slot before anything is copied. Each bulk step runs in one transaction that is
 * committed only after its last movement, and an import checks the ranges of the file's numbers
 * beforehand.
 */
#include "movements/MovementTransfer.h"

#include "core/AppContext.h"
#include "core/ClubValue.h"
#include "core/Database.h"
#include "core/DatabaseFiles.h"
#include "core/NumberLimits.h"
#include "core/TextHelpers.h"
#include "movements/MovementLibrary.h"
#include "platform/Db.h"
#include "shell/SchemaVersion.h"

#include <QDir>

namespace {
const QString kCrLf = QStringLiteral("\r\n");

// Callers may pass a null error when they need no reason; the result then tells of the failure
// alone.
void fail(AppError* error, const QString& text) {
    if (error) {
        *error = AppError{text, 0};
    }
}

// Holds a movement of the file to what the library's editor lets a movement have, before any of
// the file is copied: a larger number would size every movement array made from it.
bool checkMovementToImport(qint64 fileKey, AppError* error) {
    // Zero is allowed in each column, so a skip round of 0 passes. The table is static and is
    // built once, at the first call.
    static const std::vector<RangedColumn> header = {
        {QStringLiteral("No_of_tables"), {0, kMostTables, "its number of tables"}},
        {QStringLiteral("No_of_rounds"), {0, kMostRounds, "its number of rounds"}},
        {QStringLiteral("No_of_sets"), {0, kMostSets, "its number of board sets"}},
        {QStringLiteral("Boards_per_set"),
         {0, kMostBoardsPerRound, "its number of boards per set"}},
        {QStringLiteral("Skip_round"), {0, kMostRounds, "its skip round"}},
    };
    static const std::vector<RangedColumn> matrix = {
        {QStringLiteral("Table_no"), {0, kMostTables, "a table number"}},
        {QStringLiteral("Round_no"), {0, kMostRounds, "a round number"}},
        {QStringLiteral("Set_no"), {0, kMostSets, "a board set"}},
        {QStringLiteral("Pair_NS"), {0, kMostPairNo, "a pair number"}},
        {QStringLiteral("Pair_EW"), {0, kMostPairNo, "a pair number"}},
    };
    auto why = RowsOutsideRange(QStringLiteral("tblMovement"), QStringLiteral("Movement_Key"),
                                fileKey, header, WorkDb);
    // The matrix rows are examined only when the header has passed, so the message names the first
    // problem found.
    if (!why) {
        why = RowsOutsideRange(QStringLiteral("tblMoveMatrix"), QStringLiteral("Movement_key"),
                               fileKey, matrix, WorkDb);
    }
    if (why) {
        // The description is read from the work slot, because fileKey belongs to the file and
        // could name another movement in the library.
        fail(error, ItemOfFileRefusal(QStringLiteral("movement"),
                                      GetMovementRecord(fileKey, WorkDb).Description, *why));
    }
    return !why;
}

// Copies every movement into the work file open on the work slot, all in one transaction.
bool fillWorkFile(const std::vector<qint64>& movementKeys, AppError* error) {
    // Opened before the first copy so that it spans them all; the early return below leaves
    // without a commit.
    DbTransaction transaction(WorkDb);
    for (qint64 key : movementKeys) {
        // A result of 0 means that the movement was not copied, and one such movement ends the
        // whole export.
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
    // The values are matched by position, so their order must follow the members of
    // TransferFileRules.
    return TransferFileRules{QStringLiteral("Db_move_version"),
                             1,
                             kCurrentMoveLibraryVersion,
                             {QStringLiteral("tblMovement"), QStringLiteral("tblMoveMatrix")},
                             QStringLiteral("movements"),
                             {QStringLiteral("tblSystem"), QStringLiteral("tblMovement"),
                              QStringLiteral("tblMoveMatrix")},
                             QStringLiteral("movement"),
                             QStringLiteral("tblMovement"),
                             QStringLiteral("Movement_Key"),
                             QStringLiteral("Description")};
}

QString MovementWorkFilePath() {
    // The name is fixed, so each export or backup in the same club folder uses this one path.
    return QDir(gClubFolder).filePath(QStringLiteral("emailmovements.otx"));
}

QString MovementTransferFilePath(const QString& namePart) {
    // The name part is inserted as it stands, with no separator: "_club" gives
    // "movement_club.otx".
    return QDir(gClubFolder)
        .filePath(QStringLiteral("movement") + namePart + QStringLiteral(".otx"));
}

bool WriteMovementTransferFile(const std::vector<qint64>& movementKeys, const QString& finishedPath,
                               AppError* error) {
    const QString work = MovementWorkFilePath();
    // The first step creates the empty work file and the second fills it. Both capture by
    // reference, so they must run before this call returns.
    return WriteTransferFile(
        work, finishedPath,
        // the clean library schema: the file carries only the movements chosen, none supplied
        [&](AppError* e) { return CreateTransferFile(work, MovementSchemaDdl(), e); },
        [&](AppError* e) { return fillWorkFile(movementKeys, e); }, error);
}

std::optional<std::vector<qint64>> ImportTransferMovements(const std::vector<qint64>& fileKeys,
                                                           AppError* error) {
    // every movement is checked before the first is copied, so a refused one leaves all behind
    for (qint64 key : fileKeys) {
        if (!checkMovementToImport(key, error)) {
            return std::nullopt;
        }
    }
    // An empty list passes through to the commit and gives an empty vector, which differs from the
    // nullopt of a failure.
    DbTransaction transaction(MoveDb);
    std::vector<qint64> imported;
    for (qint64 key : fileKeys) {
        const qint64 newKey = CopyMovementWithMatrix(key, WorkDb, MoveDb);
        if (newKey <= 0) {
            fail(error, QStringLiteral("a movement of the file could not be copied."));
            return std::nullopt;
        }
        // The new keys stand in the order of fileKeys, so the caller can match them by position.
        imported.push_back(newKey);
    }
    // The keys are handed out only after the commit; before it they would name rows that may never
    // be stored.
    if (!transaction.commit()) {
        fail(error, QStringLiteral("the imported movements could not be stored."));
        return std::nullopt;
    }
    return imported;
}

bool DeleteLibraryMovements(const std::vector<qint64>& movementKeys) {
    DbTransaction transaction(MoveDb);
    for (qint64 key : movementKeys) {
        // The first failure returns before the commit, so the movements deleted earlier in the
        // loop are kept too. The caller gets no reason, only false.
        if (!DeleteLibraryMovement(key)) {
            return false;
        }
    }
    return transaction.commit();
}

// Builds plain text for the current club, read through gCurrentClubKey. The steps quote the names
// of windows and buttons, so they must be changed along with those captions. The path is only
// written into the text; whether the file exists is not checked.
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
