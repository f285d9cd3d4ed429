#include "core/FileSet.h"

#include "core/Database.h"
#include "core/FileMoves.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringList>

namespace {

const QString kNoteName = QStringLiteral(".vs-fileset");
// A note's line of marks starts with a character no file name in a folder holds.
const QString kMarksLine = QStringLiteral("/marks");
// Far more than the names of any set and the events of any job.
constexpr qint64 kLongestNote = 1024 * 1024;

QString partOf(const QDir& folder, const QString& name) {
    return PartFilePath(folder.filePath(name));
}

// Whole or not at all, on the disk before the next step relies on it.
bool writeWhole(const QString& path, const QByteArray& bytes, QString& problem) {
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit()) {
        return true;
    }
    problem = QDir::toNativeSeparators(path) + QStringLiteral(": ") + file.errorString();
    return false;
}

bool putInPlace(const QDir& folder, const QString& name, QString& problem) {
    return MoveOver(partOf(folder, name), folder.filePath(name), &problem);
}

void removeParts(const QDir& folder) {
    for (const QString& part : folder.entryList({PartFilePath(QStringLiteral("*"))},
                                                QDir::Files | QDir::Hidden | QDir::System)) {
        QFile::remove(folder.filePath(part));
    }
}

QByteArray noteText(const QStringList& names, const EventMarks& marks) {
    QStringList lines = names;
    if (!marks.events.empty()) {
        QStringList keys;
        for (const qint64 key : marks.events) {
            keys << QString::number(key);
        }
        lines << QStringList{kMarksLine, marks.column, marks.value, keys.join(QLatin1Char(' '))}
                     .join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n')).toUtf8();
}

struct Note {
    QStringList names;
    EventMarks marks;
    bool found = false;
};

// The marks of a note's line; none unless the line names a column jobs mark, a date-like value
// and event keys.
EventMarks marksOf(const QString& line) {
    static const QRegularExpression value(QStringLiteral("^[0-9/.-]{1,16}$"));
    const QStringList fields = line.split(QLatin1Char('\t'));
    if (fields.size() != 4 || !kEventMarkColumns.contains(fields[1]) ||
        !value.match(fields[2]).hasMatch()) {
        return {};
    }
    EventMarks marks{fields[1], fields[2], {}};
    for (const QString& field : fields[3].split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 key = field.toLongLong(&ok);
        if (!ok || key <= 0) {
            return {};
        }
        marks.events.push_back(key);
    }
    return marks;
}

// The noted set: its names in order and its marks. A note is a file in the user's folder: only
// plain names of files in that folder, and only marks of the kind jobs make, are taken from it.
Note readNote(const QDir& folder) {
    QFile file(folder.filePath(kNoteName));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    Note note;
    note.found = true;
    for (const QString& line :
         QString::fromUtf8(file.read(kLongestNote)).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line.startsWith(kMarksLine + QLatin1Char('\t'))) {
            note.marks = marksOf(line);
        } else if (!line.contains(QLatin1Char('/')) && !line.contains(QLatin1Char('\\')) &&
                   line != QLatin1String("..") && line != QLatin1String(".")) {
            note.names << line;
        }
    }
    return note;
}

// One transaction: every event is marked or none.
bool makeMarks(const EventMarks& marks, QString& problem) {
    if (marks.events.empty()) {
        return true;
    }
    DbTransaction transaction(ScoreDb);
    bool made = transaction.isActive();
    for (const qint64 key : marks.events) {
        made = made && UpdateEvent({{marks.column, marks.value}}, key);
    }
    made = made && transaction.commit();
    if (!made) {
        problem = QStringLiteral("The events could not be marked as reported.");
    }
    return made;
}

}  // namespace

bool SaveFileSet(const QString& folder, const std::vector<SetFile>& files,
                 const std::function<bool(QString& problem)>& beforeReplacing, QString& problem,
                 const EventMarks& marks) {
    const QDir dir(folder);
    FinishFileSets(folder);
    QStringList names;
    for (const SetFile& file : files) {
        names << file.name;
        if (!writeWhole(partOf(dir, file.name), file.bytes, problem)) {
            removeParts(dir);
            return false;
        }
    }
    return PutFileSetInPlace(folder, names, beforeReplacing, problem, marks);
}

bool PutFileSetInPlace(const QString& folder, const QStringList& names,
                       const std::function<bool(QString& problem)>& beforeReplacing,
                       QString& problem, const EventMarks& marks) {
    const QDir dir(folder);
    if (!writeWhole(dir.filePath(kNoteName), noteText(names, marks), problem)) {
        removeParts(dir);
        return false;
    }
    PassStep("set noted");
    if (beforeReplacing && !beforeReplacing(problem)) {
        QFile::remove(dir.filePath(kNoteName));
        removeParts(dir);
        return false;
    }
    // From the note on the set is sure: a failure of the marks leaves the note for the next
    // FinishFileSets to make them.
    const bool marked = makeMarks(marks, problem);
    PassStep("set marked");
    bool placed = true;
    for (const QString& name : names) {
        placed = placed && putInPlace(dir, name, problem);
    }
    if (marked) {
        QFile::remove(dir.filePath(kNoteName));
    }
    removeParts(dir);
    return marked && placed;
}

bool RemoveEarlierFiles(const QString& folder, const QStringList& names, QString& problem) {
    const QDir dir(folder);
    for (const QString& name : names) {
        QFile file(dir.filePath(name));
        if (file.exists() && !file.remove()) {
            problem = QDir::toNativeSeparators(file.fileName()) + QStringLiteral(": ") +
                      file.errorString();
            return false;
        }
    }
    return true;
}

void FinishFileSets(const QString& folder) {
    const QDir dir(folder);
    const Note note = readNote(dir);
    for (const QString& name : note.names) {
        if (QFile::exists(partOf(dir, name))) {
            QString ignored;
            putInPlace(dir, name, ignored);
        }
    }
    QString ignored;
    if (note.found &&
        (note.marks.events.empty() || (Db::isOpen(ScoreDb) && makeMarks(note.marks, ignored)))) {
        QFile::remove(dir.filePath(kNoteName));
    }
    removeParts(dir);
}
