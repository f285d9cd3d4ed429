// Putting a pair of database files in place as one: the two files of the score and movement
// databases must never end up from different sources, and the program must never be left
// without both. Each pair is written beside its place and put in place as one set of files
// (FileSet), which the start finishes when a kill stopped it after the set was noted. A pair kept
// outside the live folder (a backup, the copies a restore, a compaction or an upgrade keeps)
// carries a stamp of what each of its files holds, so that a restore can tell a pair made together
// from the files of two makings.
#pragma once

#include <QString>
#include <optional>

// The database pair in a folder: velloscribe.mdb and rotaplan.mdb.
struct DatabasePair {
    QString score;
    QString movement;
    static DatabasePair in(const QString& folder);
    bool bothExist() const;
};

// The stamp's name beside a pair.
inline const QString kPairStampName = QStringLiteral("velloscribe.pair");

// Copies the pair into the folder, with its stamp, as one set: the folder then holds its earlier
// pair or this one whole. False with the reason when a copy failed; the earlier pair then stays.
bool CopyPairInto(const DatabasePair& source, const QString& folder, QString& problem);

// The stamp of the pair's files as they are now; empty when one of them cannot be read. Reading
// a large pair takes a while, so a caller on the window thread takes it where it made the files.
QString StampOfPair(const DatabasePair& pair);

// Moves the pair (files on the folder's disk) into the folder as one set, with the stamp when
// given (StampOfPair of the incoming files; an empty one fails). False with the reason; the
// earlier pair then stays, unless putting a file in its place failed part-way.
bool MovePairInto(const DatabasePair& incoming, const QString& folder,
                  const std::optional<QString>& stamp, QString& problem);

// Replaces the live pair by the new pair (files that are moved away). On failure the live pair is
// put back from the safety pair, so it is the old pair or the new pair, never one of each.
bool SwapInDatabasePair(const DatabasePair& incoming, const DatabasePair& live,
                        const DatabasePair& safety);

// What a folder's stamp says of the pair beside it.
enum class PairStamp {
    Missing,  // no stamp: a pair kept by an older version, which made none
    Matches,  // both files are those the stamp was written with
    Differs,  // the files were not made together, or one was changed since
};
PairStamp CheckPairStamp(const QString& folder);
