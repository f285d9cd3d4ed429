#include "core/FileSet.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <filesystem>

namespace {

const QString kPartSuffix = QStringLiteral(".vs-part");
const QString kNoteName = QStringLiteral(".vs-fileset");
// Far more than the names of any set.
constexpr qint64 kLongestNote = 64 * 1024;

QString partOf(const QDir& folder, const QString& name) {
    return folder.filePath(name + kPartSuffix);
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

// A rename over the target replaces it in one step.
bool putInPlace(const QDir& folder, const QString& name, QString& problem) {
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(partOf(folder, name)).constData(),
                            QFile::encodeName(folder.filePath(name)).constData(), error);
    if (error) {
        problem = QDir::toNativeSeparators(folder.filePath(name)) + QStringLiteral(": ") +
                  QString::fromStdString(error.message());
        return false;
    }
    return true;
}

void removeParts(const QDir& folder) {
    for (const QString& part : folder.entryList({QLatin1Char('*') + kPartSuffix},
                                                QDir::Files | QDir::Hidden | QDir::System)) {
        QFile::remove(folder.filePath(part));
    }
}

// The names of the noted set, in order; empty when no set was noted. A note is a file in the
// user's folder: only plain names of files in that folder are taken from it.
QStringList notedNames(const QDir& folder) {
    QFile note(folder.filePath(kNoteName));
    if (!note.open(QIODevice::ReadOnly)) {
        return {};
    }
    QStringList names;
    for (const QString& name :
         QString::fromUtf8(note.read(kLongestNote)).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (!name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
            name != QLatin1String("..") && name != QLatin1String(".")) {
            names << name;
        }
    }
    return names;
}

}  // namespace

bool SaveFileSet(const QString& folder, const std::vector<SetFile>& files,
                 const std::function<bool(QString& problem)>& beforeReplacing, QString& problem) {
    const QDir dir(folder);
    FinishFileSets(folder);
    QStringList names;
    bool saved = true;
    for (const SetFile& file : files) {
        names << file.name;
        saved = saved && writeWhole(partOf(dir, file.name), file.bytes, problem);
    }
    saved = saved &&
            writeWhole(dir.filePath(kNoteName), names.join(QLatin1Char('\n')).toUtf8(), problem);
    if (saved && beforeReplacing && !beforeReplacing(problem)) {
        saved = false;
        QFile::remove(dir.filePath(kNoteName));
    }
    if (!saved) {
        removeParts(dir);
        return false;
    }
    for (const QString& name : names) {
        saved = saved && putInPlace(dir, name, problem);
    }
    QFile::remove(dir.filePath(kNoteName));
    removeParts(dir);
    return saved;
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
    for (const QString& name : notedNames(dir)) {
        if (QFile::exists(partOf(dir, name))) {
            QString ignored;
            putInPlace(dir, name, ignored);
        }
    }
    QFile::remove(dir.filePath(kNoteName));
    removeParts(dir);
}
