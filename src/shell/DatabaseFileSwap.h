// File moves for putting a pair of database files in place as one: the two files of the score
// and movement databases must never end up from different sources, and the program must never be
// left without both.
#pragma once

#include <QString>

// Copies a file, replacing the target only once the copy is whole.
bool CopyFileReplacing(const QString& source, const QString& target);

// Moves a file, replacing the target (across file systems by copy and delete).
bool MoveFileReplacing(const QString& source, const QString& target);

// The database pair in a folder: velloscribe.mdb and rotaplan.mdb.
struct DatabasePair {
    QString score;
    QString movement;
    static DatabasePair in(const QString& folder);
    bool bothExist() const;
};

// Replaces the live pair by the new pair (files that are moved away). On failure the live pair is
// put back from the safety pair, so it is the old pair or the new pair, never one of each.
bool SwapInDatabasePair(const DatabasePair& incoming, const DatabasePair& live, const DatabasePair& safety);
