#include "core/FileMoves.h"

#include "core/AppContext.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <cstdlib>
#include <filesystem>

namespace {
const QString kPartSuffix = QStringLiteral(".vs-part");
// The register of writes under way, in the data path: hidden, and no club folder is so named.
const QString kRegisterFolder = QStringLiteral(".vs-writing");
// Far more than any path.
constexpr qint64 kLongestNote = 16 * 1024;

// Unarmed unless a test's child process arms it: a rename count of 0 never stops.
std::atomic<int> renamesBeforeStop{0};
QString& stopStep() {
    static QString step;
    return step;
}

[[noreturn]] void stopNow() {
    // No destructor, buffer flush or exit handler runs: the files stay as a kill leaves them.
    std::_Exit(kStoppedForTestingExitCode);
}

QString registerFolder() {
    return gDataPath.isEmpty() ? QString() : QDir(gDataPath).filePath(kRegisterFolder);
}

// Notes the part in the register; the note's path, or "" when there is no register.
QString notePart(const QString& part) {
    const QString folder = registerFolder();
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        return QString();
    }
    const QString note = QDir(folder).filePath(QString::fromLatin1(
        QCryptographicHash::hash(QFile::encodeName(part), QCryptographicHash::Sha1).toHex()));
    QFile file(note);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return QString();
    }
    file.write(part.toUtf8());
    return note;
}
}  // namespace

bool MoveOver(const QString& from, const QString& to, QString* problem) {
    if (renamesBeforeStop.load() > 0 && renamesBeforeStop.fetch_sub(1) == 1) {
        stopNow();
    }
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(from).toStdString(),
                            QFile::encodeName(to).toStdString(), error);
    if (error && problem) {
        *problem = QDir::toNativeSeparators(to) + QStringLiteral(": ") +
                   QString::fromStdString(error.message());
    }
    return !error;
}

QString PartFilePath(const QString& path) {
    return path + kPartSuffix;
}

WholeFileWrite::WholeFileWrite(const QString& path) : m_path(path) {
    m_note = notePart(partPath());
}

WholeFileWrite::~WholeFileWrite() {
    if (!m_done) {
        QFile::remove(partPath());
    }
    if (!m_note.isEmpty()) {
        QFile::remove(m_note);
    }
}

bool WholeFileWrite::commit(QString* problem) {
    m_done = MoveOver(partPath(), m_path, problem);
    return m_done;
}

bool SaveWholeFile(const QString& path, const QByteArray& bytes, QString* problem) {
    WholeFileWrite write(path);
    QFile part(write.partPath());
    if (!part.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        part.write(bytes) != bytes.size() || !part.flush()) {
        if (problem) {
            *problem = QDir::toNativeSeparators(path) + QStringLiteral(": ") + part.errorString();
        }
        return false;
    }
    part.close();
    return write.commit(problem);
}

void RemoveUnfinishedWrites() {
    const QDir folder(registerFolder());
    if (registerFolder().isEmpty()) {
        return;
    }
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden)) {
        QFile note(folder.filePath(name));
        if (note.open(QIODevice::ReadOnly)) {
            // A note is a file in the user's data path: only a part file is taken from it.
            const QString part = QString::fromUtf8(note.read(kLongestNote));
            if (part.endsWith(kPartSuffix) && QFileInfo(part).isFile()) {
                QFile::remove(part);
            }
            note.close();
        }
        note.remove();
    }
}

void PassStep(const char* step) {
    if (!stopStep().isEmpty() && stopStep() == QLatin1String(step)) {
        stopNow();
    }
}

void StopBeforeRenameForTesting(int nth) {
    renamesBeforeStop = nth;
}

void StopAtStepForTesting(const QString& step) {
    stopStep() = step;
}
