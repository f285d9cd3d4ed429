// Files a job writes as one set (the simultaneous-pairs files, an administration job's
// spreadsheets and reports, a pair of databases): stopped at any moment, by a failure, a kill or
// a power cut, the job leaves in its folder the earlier files or the whole new set, never a mix
// of the two, and once FinishFileSets has run on the folder (the start-up runs it) no part file
// of it either. The marks a job makes on the events it reports go with its files: made in the
// step that puts them in place, and made by FinishFileSets when it puts a set in place.
#pragma once

#include "core/FileMoves.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

struct SetFile {
    QString name;  // in the folder
    QByteArray bytes;
};

// What a job marks on the events it reported: the column set to the value on each event. Only
// the columns jobs mark (kEventMarkColumns) are taken.
struct EventMarks {
    QString column;
    QString value;
    std::vector<qint64> events;
};
inline const QStringList kEventMarkColumns{QStringLiteral("BwebEventID")};

// Writes each file whole beside its place, then puts the set in place (PutFileSetInPlace).
bool SaveFileSet(const QString& folder, const std::vector<SetFile>& files,
                 const std::function<bool(QString& problem)>& beforeReplacing, QString& problem,
                 const EventMarks& marks = {});

// Puts in place the set whose parts (PartFilePath of each name in the folder) are written whole:
// notes the set and its marks in the folder, runs beforeReplacing (what must be done once the set
// is sure to replace the earlier files; false, with the reason, gives the set up), makes the
// marks in the score database, puts the files in their places in the order given and removes the
// note. False with the reason; the earlier files and marks are then as they were, unless the
// marks or putting a file in its place failed part-way, which the next FinishFileSets completes.
bool PutFileSetInPlace(const QString& folder, const QStringList& names,
                       const std::function<bool(QString& problem)>& beforeReplacing,
                       QString& problem, const EventMarks& marks = {});

// Removes the files of the folder named (those there), as a set's beforeReplacing does with the
// earlier files the set drops. False with the reason at the first that cannot be removed.
bool RemoveEarlierFiles(const QString& folder, const QStringList& names, QString& problem);

// Finishes what a stopped save left in the folder: a set that was noted is put in place and its
// marks made (with the score database open; otherwise its note stays for a later run), the part
// files of one that was not are removed.
void FinishFileSets(const QString& folder);
