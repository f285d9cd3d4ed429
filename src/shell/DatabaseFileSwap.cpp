#include "shell/DatabaseFileSwap.h"

#include "core/Files.h"

#include <QDir>

DatabasePair DatabasePair::in(const QString& folder)
{
    const QDir dir(folder);
    return {dir.filePath(QStringLiteral("velloscribe.mdb")), dir.filePath(QStringLiteral("rotaplan.mdb"))};
}

bool DatabasePair::bothExist() const { return IsFilePresent(score) && IsFilePresent(movement); }

bool SwapInDatabasePair(const DatabasePair& incoming, const DatabasePair& live, const DatabasePair& safety)
{
    if (RenameFile(incoming.score, live.score, true) && RenameFile(incoming.movement, live.movement, true)) {
        return true;
    }
    CopyFileTo(safety.score, live.score, true);
    CopyFileTo(safety.movement, live.movement, true);
    return false;
}
