// The one step that puts a written file in its place: a rename over the old file, never a delete
// first, so that whoever reads the file finds the old one or the new one whole. Every writer that
// replaces a file and every set of files put in place as one goes through it, and a test's child
// process can stop the program here, as a kill at that moment would.
#pragma once

#include <QByteArray>
#include <QString>

// Renames from over to in one step (both on one disk); false with the reason.
bool MoveOver(const QString& from, const QString& to, QString* problem = nullptr);

// Where a file's bytes are written before a rename puts them in its place.
QString PartFilePath(const QString& path);

// One file written whole: its bytes go to its part file, which commit() renames over the old
// file. While it is written the part is noted in the data path's register of writes under way,
// so that the start removes what a kill left, wherever the file lies. Dropped uncommitted, it
// removes its part and leaves the old file as it was.
class WholeFileWrite {
public:
    explicit WholeFileWrite(const QString& path);
    ~WholeFileWrite();
    WholeFileWrite(const WholeFileWrite&) = delete;
    WholeFileWrite& operator=(const WholeFileWrite&) = delete;

    // Where the writer puts the bytes (a printer's output file, say).
    QString partPath() const { return PartFilePath(m_path); }
    // Puts the written part in place; false with the reason (the old file then stays).
    bool commit(QString* problem = nullptr);

private:
    QString m_path;
    QString m_note;
    bool m_done = false;
};

// Writes the bytes as the whole file through a WholeFileWrite; false with the reason.
bool SaveWholeFile(const QString& path, const QByteArray& bytes, QString* problem = nullptr);

// Removes the part files of whole-file writes a kill stopped. Only where no such write can be
// running: the start, before any work begins.
void RemoveUnfinishedWrites();

// A named moment of a write of several steps (its parts written, its marks made), where a test
// may stop the program.
void PassStep(const char* step);

// For a test's child process only: ends the process at once, as a kill would, just before the
// nth rename from now (1: the next one), or on reaching the named step.
void StopBeforeRenameForTesting(int nth);
void StopAtStepForTesting(const QString& step);
// The exit code of a process stopped so.
inline constexpr int kStoppedForTestingExitCode = 86;
