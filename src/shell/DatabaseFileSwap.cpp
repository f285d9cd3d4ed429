/*
 * Copies or moves a score and movement database into a folder so that both change together. Each
 * file first goes to a part file beside its target; only when both parts are there does
 * putPairInPlace hand the names to PutFileSetInPlace as one set. Pairs kept as backups also get a
 * stamp of names, sizes and digests, which CheckPairStamp later compares with the files.
 * FinishFileSets runs before new parts are made and again after a failure to make them.
 */
#include "shell/DatabaseFileSwap.h"

#include "core/FileSet.h"
#include "core/Files.h"
#include "platform/FileDigest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
const QString kScoreName = QStringLiteral("velloscribe.mdb");
const QString kMovementName = QStringLiteral("rotaplan.mdb");
// Far more than a stamp of two lines.
constexpr qint64 kLongestStamp = 4096;

// The stamp's line for a file: its name, size and SHA-256; empty when it cannot be read.
QString stampLine(const QString& name, const QString& path) {
    const QByteArray digest = FileSha256(path);
    if (digest.isEmpty()) {
        return QString();
    }
    return name + QLatin1Char(' ') + QString::number(QFileInfo(path).size()) + QLatin1Char(' ') +
           QString::fromLatin1(digest.toHex());
}

// The lines use the fixed names whatever the paths are, so a pair stamped as part files or under
// work names still matches after it has been put in place.
QString stampOf(const QString& scorePath, const QString& movementPath) {
    const QString score = stampLine(kScoreName, scorePath);
    const QString movement = stampLine(kMovementName, movementPath);
    return score.isEmpty() || movement.isEmpty()
               ? QString()
               : score + QLatin1Char('\n') + movement + QLatin1Char('\n');
}

// Copies into the part file beside the target: a part is only ever put in place by its set.
bool copyToPart(const QString& source, const QString& target, QString& problem) {
    QFile in(source);
    QFile out(PartFilePath(target));
    if (!in.open(QIODevice::ReadOnly)) {
        problem = QDir::toNativeSeparators(source) + QStringLiteral(": ") + in.errorString();
        return false;
    }
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        problem =
            QDir::toNativeSeparators(out.fileName()) + QStringLiteral(": ") + out.errorString();
        return false;
    }
    // Read in pieces of 1 MiB, so a large database is never held in memory whole: 2.5 MiB takes
    // three rounds. An empty piece counts as a failure only when the source reports an error.
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1024 * 1024);
        if ((chunk.isEmpty() && in.error() != QFileDevice::NoError) ||
            out.write(chunk) != chunk.size()) {
            problem =
                QDir::toNativeSeparators(out.fileName()) + QStringLiteral(": ") + out.errorString();
            return false;
        }
    }
    // Forces out what is still buffered, as a full disk may show only now; left to the destructor,
    // that failure would go unnoticed.
    if (!out.flush()) {
        problem =
            QDir::toNativeSeparators(out.fileName()) + QStringLiteral(": ") + out.errorString();
        return false;
    }
    return true;
}

// Puts the pair's parts, written whole in the folder, in place as one set; the stamp first, when
// given, so that a set stopped part-way and never finished shows as a pair not made together.
bool putPairInPlace(const QString& folder, const std::optional<QString>& stamp, QString& problem) {
    QStringList names{kScoreName, kMovementName};
    if (stamp) {
        QSaveFile file(PartFilePath(QDir(folder).filePath(kPairStampName)));
        // An empty stamp means a file could not be read, so it is refused. Latin-1 gives one byte
        // per character, which lets the written count be compared with the text's length.
        if (stamp->isEmpty() || !file.open(QIODevice::WriteOnly) ||
            file.write(stamp->toLatin1()) != stamp->size() || !file.commit()) {
            problem = QStringLiteral("The stamp of the pair could not be written in ") +
                      QDir::toNativeSeparators(folder);
            FinishFileSets(folder);
            return false;
        }
        names.prepend(kPairStampName);
    }
    return PutFileSetInPlace(folder, names, {}, problem);
}
}  // namespace

DatabasePair DatabasePair::in(const QString& folder) {
    const QDir dir(folder);
    return {dir.filePath(kScoreName), dir.filePath(kMovementName)};
}

bool DatabasePair::bothExist() const {
    return IsFilePresent(score) && IsFilePresent(movement);
}

bool CopyPairInto(const DatabasePair& source, const QString& folder, QString& problem) {
    // What an earlier copy left is finished first, so that its parts are not taken for these.
    FinishFileSets(folder);
    const DatabasePair target = DatabasePair::in(folder);
    if (!copyToPart(source.score, target.score, problem) ||
        !copyToPart(source.movement, target.movement, problem)) {
        FinishFileSets(folder);
        return false;
    }
    // Taken from the parts, not the source, so the stamp describes the bytes that were written.
    return putPairInPlace(
        folder, stampOf(PartFilePath(target.score), PartFilePath(target.movement)), problem);
}

QString StampOfPair(const DatabasePair& pair) {
    return stampOf(pair.score, pair.movement);
}

bool MovePairInto(const DatabasePair& incoming, const QString& folder,
                  const std::optional<QString>& stamp, QString& problem) {
    FinishFileSets(folder);
    const DatabasePair target = DatabasePair::in(folder);
    // The first rename already takes the score file from its incoming path, so after a failure the
    // caller cannot count on the incoming pair still being there.
    if (!RenameFile(incoming.score, PartFilePath(target.score), true) ||
        !RenameFile(incoming.movement, PartFilePath(target.movement), true)) {
        problem =
            QStringLiteral("The files could not be moved into ") + QDir::toNativeSeparators(folder);
        FinishFileSets(folder);
        return false;
    }
    return putPairInPlace(folder, stamp, problem);
}

bool SwapInDatabasePair(const DatabasePair& incoming, const DatabasePair& live,
                        const DatabasePair& safety) {
    QString problem;
    // The folder comes from the score path alone, so both live files must be in it. No stamp is
    // given: the program writes to the live files, and the first change would make one wrong.
    if (MovePairInto(incoming, QFileInfo(live.score).absolutePath(), std::nullopt, problem)) {
        return true;
    }
    // Both files are copied back even if only one was replaced, so that they come from the same
    // source. The safety pair must therefore be complete before this function is called.
    CopyFileTo(safety.score, live.score, true);
    CopyFileTo(safety.movement, live.movement, true);
    return false;
}

PairStamp CheckPairStamp(const QString& folder) {
    QFile file(QDir(folder).filePath(kPairStampName));
    if (!file.exists()) {
        return PairStamp::Missing;
    }
    const DatabasePair pair = DatabasePair::in(folder);
    const QString stamp = stampOf(pair.score, pair.movement);
    // A stamp that cannot be opened, or a pair that cannot be read, counts as Differs and not as
    // Missing. That matters to a restore, which refuses Differs but goes on without a stamp.
    return file.open(QIODevice::ReadOnly) && !stamp.isEmpty() &&
                   QString::fromLatin1(file.read(kLongestStamp)) == stamp
               ? PairStamp::Matches
               : PairStamp::Differs;
}
