#include "shell/DatabaseFileSwap.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool CopyFileReplacing(const QString& source, const QString& target)
{
    if (!QFileInfo(source).isFile()) {
        return false;
    }
    const QString part = target + QStringLiteral(".part");
    QFile::remove(part);
    if (!QFile::copy(source, part)) {
        return false;
    }
    if (QFileInfo::exists(target) && !QFile::remove(target)) {
        QFile::remove(part);
        return false;
    }
    return QFile::rename(part, target);
}

bool MoveFileReplacing(const QString& source, const QString& target)
{
    if (!QFileInfo(source).isFile()) {
        return false;
    }
    if (QFileInfo::exists(target) && !QFile::remove(target)) {
        return false;
    }
    return QFile::rename(source, target);
}

DatabasePair DatabasePair::in(const QString& folder)
{
    const QDir dir(folder);
    return {dir.filePath(QStringLiteral("velloscribe.mdb")), dir.filePath(QStringLiteral("rotaplan.mdb"))};
}

bool DatabasePair::bothExist() const { return QFileInfo(score).isFile() && QFileInfo(movement).isFile(); }

bool SwapInDatabasePair(const DatabasePair& incoming, const DatabasePair& live, const DatabasePair& safety)
{
    if (MoveFileReplacing(incoming.score, live.score) &&
        MoveFileReplacing(incoming.movement, live.movement)) {
        return true;
    }
    CopyFileReplacing(safety.score, live.score);
    CopyFileReplacing(safety.movement, live.movement);
    return false;
}
