// A movement transfer file as the movement library imports it: the rows of a file the program
// wrote from two supplied movements changed, or the file's bytes themselves (see
// WriteReceivedFile). A movement imported must fit every array the program sizes from it, and an
// import that fails adds nothing to the library.
#include "FuzzClub.h"
#include "FuzzSupport.h"
#include "SqliteRowChanges.h"

#include "core/AppContext.h"
#include "core/Database.h"
#include "core/MovementReaders.h"
#include "core/NumberLimits.h"
#include "core/TransferFile.h"
#include "movements/MovementTransfer.h"

namespace {
int libraryMovements() {
    return DbScalar(QStringLiteral("select count(*) from tblMovement"), MoveDb).value_or(0).toInt();
}

// The file the program writes for two of the library's own movements, made once.
QString writtenFile() {
    static const QString path = [] {
        std::vector<qint64> keys;
        for (const MovementInfo& movement : GetMovementsInfo()) {
            if (keys.size() < 2 && movement.No_of_tables >= 3) {
                keys.push_back(movement.Movement_Key);
            }
        }
        const QString file = gClubFolder + QStringLiteral("/written-movements.otx");
        AppError error;
        FuzzCheck(keys.size() == 2 && WriteMovementTransferFile(keys, file, &error),
                  "the export of two library movements is written");
        return file;
    }();
    return path;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzClub();
    if (size == 0) {
        return 0;
    }
    const QString path = gClubFolder + QStringLiteral("/received-movements.otx");
    WriteReceivedFile(writtenFile(), data, size, path);
    const std::optional<std::vector<qint64>> fileKeys =
        OpenReceivedTransferFile(path, MovementTransferFileRules());
    if (!fileKeys) {
        return 0;
    }
    const int before = libraryMovements();
    AppError error;
    const std::optional<std::vector<qint64>> imported = ImportTransferMovements(*fileKeys, &error);
    CloseWorkDatabase();
    if (!imported) {
        FuzzCheck(libraryMovements() == before, "an import that fails adds nothing");
        return 0;
    }
    for (const qint64 key : *imported) {
        const MovementInfo movement = GetMovementRecord(key);
        FuzzCheck(movement.No_of_tables >= 0 && movement.No_of_tables <= kMostTables &&
                      movement.No_of_rounds >= 0 && movement.No_of_rounds <= kMostRounds &&
                      movement.No_of_sets >= 0 && movement.No_of_sets <= kMostSets &&
                      movement.Boards_per_set >= 0 &&
                      movement.Boards_per_set <= kMostBoardsPerRound,
                  "a movement imported fits the arrays sized from it");
        FuzzCheck(GetMatrixMaxPairNo(GetMoveMatrix(key)) <= kMostPairNo,
                  "a movement imported numbers its pairs within the limit");
    }
    FuzzCheck(DeleteLibraryMovements(*imported), "the movements imported are removed again");
    return 0;
}
