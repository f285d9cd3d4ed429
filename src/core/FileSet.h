// Files a job writes as one set (the simultaneous-pairs files, an administration job's
// spreadsheets and reports): stopped at any moment, by a failure, a kill or a power cut, the job
// leaves in its folder the earlier files or the whole new set, never a mix of the two, and once
// FinishFileSets has run on the folder (the start-up runs it) no part file of it either.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

struct SetFile {
    QString name;  // in the folder
    QByteArray bytes;
};

// Writes each file whole beside its place, notes the set in the folder, runs beforeReplacing
// (what must be done once the set is sure to replace the earlier files; false, with the reason,
// gives the set up), puts the files in their places in the order given and removes the note.
// False with the reason; the earlier files are then as they were, unless putting a file in its
// place failed part-way.
bool SaveFileSet(const QString& folder, const std::vector<SetFile>& files,
                 const std::function<bool(QString& problem)>& beforeReplacing, QString& problem);

// Removes the files of the folder named (those there), as a set's beforeReplacing does with the
// earlier files the set drops. False with the reason at the first that cannot be removed.
bool RemoveEarlierFiles(const QString& folder, const QStringList& names, QString& problem);

// Finishes what a stopped save left in the folder: a set that was noted is put in place, the
// part files of one that was not are removed.
void FinishFileSets(const QString& folder);
