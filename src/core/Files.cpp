#include "core/Files.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/ErrorLog.h"
#include "core/FileMoves.h"
#include "core/HTTPClass.h"
#include "core/NumberLimits.h"
#include "platform/ProcessLock.h"
#include "platform/Messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>

namespace {
// An ordinary file as a directory listing shows it: folders and hidden files count as missing.
bool isListedFile(const QString& path)
{
    const QFileInfo info(path);
    return !path.isEmpty() && info.isFile() && !info.isHidden();
}

// Copies source into target through a temporary file beside the target, so the target is
// replaced only once the whole copy is written.
bool copyWhole(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        return false;
    }
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly)) {
        return false;
    }
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(64 * 1024);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError) {
            out.cancelWriting();
            return false;
        }
        if (out.write(chunk) != chunk.size()) {
            out.cancelWriting();
            return false;
        }
    }
    return out.commit();
}

// One message for all the files, listing each changed name once: a long register would give
// a box taller than the screen, so the list stops after a screenful with the count of the rest.
void tellReplacedWords(const QString& opening, const std::vector<ReplacedWord>& replaced) {
    constexpr size_t kShown = 25;
    QString text = opening + QStringLiteral("\r\n");
    for (size_t i = 0; i < replaced.size() && i < kShown; ++i) {
        text += QStringLiteral("\r\n") + replaced[i].original + QStringLiteral(" \u2192 ") +
                replaced[i].written;
    }
    if (replaced.size() > kShown) {
        text += QStringLiteral("\r\n... and %1 more.").arg(replaced.size() - kShown);
    }
    MsgBox(text, MsgStyle::OkOnly | MsgStyle::Information);
}
}  // namespace

QString DeleteToRecycleBin(const QString& path) {
    // The home trash lives in the user's data location, which a fresh home folder may lack;
    // without it the trash would be set up in the current folder instead.
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dataHome.isEmpty() || !QDir().mkpath(dataHome)) {
        return QString();
    }
    QString trashed;
    if (!QFile::moveToTrash(path, &trashed)) {
        return QString();
    }
    return QFileInfo(trashed).absoluteFilePath();
}

bool IsInTrash(const QString& trashedPath) {
    // A trash keeps each item in its "files" folder beside the "info" folder that records where
    // the item came from, so that the desktop can put it back.
    const QDir files = QFileInfo(trashedPath).dir();
    QDir trash = files;
    return files.dirName() == QLatin1String("files") && trash.cdUp() &&
           trash.exists(QStringLiteral("info"));
}

bool RenameFile(const QString& oldPath, const QString& newPath, bool replace)
{
    if (!isListedFile(oldPath) || newPath.isEmpty()) {
        return false;
    }
    if (QFileInfo::exists(newPath) && !replace) {
        return false;
    }
    // A rename over the target replaces it in one step, so a failure never loses it.
    if (MoveOver(oldPath, newPath)) {
        return true;
    }
    // Another file system: copy whole, then remove the source.
    return copyWhole(oldPath, newPath) && QFile::remove(oldPath);
}

bool CopyFileTo(const QString& source, const QString& target, bool overwrite)
{
    if (!isListedFile(source) || target.isEmpty()) {
        return false;
    }
    if (!overwrite && isListedFile(target)) {
        return false;
    }
    return copyWhole(source, target);
}

void RemoveUnfinishedCopies(const QString& folder, const QString& targetPattern) {
    // A copy writes its target through a save file, named as the target and six characters more.
    const QDir dir(folder);
    for (const QString& name :
         dir.entryList({targetPattern + QStringLiteral(".??????")}, QDir::Files | QDir::Hidden)) {
        QFile::remove(dir.filePath(name));
    }
}

bool IsFilePresent(const QString& path) { return QFileInfo(path).isFile(); }

bool PurgeOldFiles(const QString& folder, const QString& pattern, int ageDays)
{
    const QDir dir(folder);
    const QDateTime now = Now();
    bool allDeleted = true;
    const QFileInfoList files = dir.entryInfoList({pattern}, QDir::Files);
    for (const QFileInfo& file : files) {
        if (file.lastModified().addDays(ageDays) <= now && !QFile::remove(file.filePath())) {
            allDeleted = false;
        }
    }
    return allDeleted;
}

void SplitPath(QString& fileName, QString& folder, const QString& path)
{
    const qsizetype cut =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    if (cut < 0) {
        return;
    }
    fileName = path.mid(cut + 1);
    folder = path.left(cut + 1);
}

void NormaliseLineEnds(const QString& path)
{
    QFile file(path);
    // A file too large to be read is refused by its reader, and a UTF-16 file's line ends are
    // two bytes each: both are left as they are.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMostTextFileBytes) {
        return;
    }
    QByteArray text = file.readAll();
    if (text.startsWith("\xFF\xFE") || text.startsWith("\xFE\xFF")) {
        return;
    }
    if (text.endsWith('\x1A')) {
        text.chop(1);  // an old editor's end-of-file mark, no line of the file
    }
    file.close();
    text.replace("\r\n", "\n").replace('\r', '\n').replace("\n", "\r\n");
    if (!text.isEmpty() && !text.endsWith("\r\n")) {
        text += "\r\n";
    }
    QSaveFile out(path);
    if (out.open(QIODevice::WriteOnly) && out.write(text) == text.size()) {
        out.commit();
    }
}

QString ReadFileText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return QString();
    }
    return DecodeOutsideText(file.readAll());
}

std::vector<QByteArray> EncodeOutsideFiles(const std::vector<OutsideFile>& files) {
    std::vector<QByteArray> bytes;
    QStringList names;
    std::vector<ReplacedWord> replaced;
    for (const OutsideFile& file : files) {
        Windows1252Text encoded = EncodeWindows1252(file.text, file.policy);
        if (!encoded.replaced.empty()) {
            names << file.name;
        }
        for (ReplacedWord& word : encoded.replaced) {
            if (std::find(replaced.begin(), replaced.end(), word) == replaced.end()) {
                replaced.push_back(std::move(word));
            }
        }
        bytes.push_back(std::move(encoded.bytes));
    }
    if (!replaced.empty()) {
        tellReplacedWords(
            (names.size() == 1 ? QStringLiteral("The file ") : QStringLiteral("The files ")) +
                names.join(QStringLiteral(", ")) +
                QStringLiteral(" cannot hold every letter of these names, so they are written "
                               "as shown:"),
            replaced);
    }
    return bytes;
}

QString EncodeOutsideForm(const QString& serviceName,
                          const std::vector<std::pair<QString, QString>>& fields,
                          const QString& secretField) {
    QStringList pairs;
    std::vector<ReplacedWord> replaced;
    std::vector<ReplacedWord> secretReplaced;
    for (const auto& [name, value] : fields) {
        pairs << HTTPClass::URLEncode(name) + QLatin1Char('=') +
                     HTTPClass::URLEncode(value, name == secretField ? &secretReplaced : &replaced);
    }
    if (!replaced.empty()) {
        tellReplacedWords(
            serviceName + QStringLiteral(" cannot take every letter of these names, so "
                                         "they are sent as shown:"),
            replaced);
    }
    if (!secretReplaced.empty()) {
        // The password itself is never shown, not even as it was changed.
        MsgBox(serviceName +
                   QStringLiteral(" cannot take every letter of the password, so each such "
                                  "letter is sent as its nearest plain letter. If the password "
                                  "is refused, choose one of plain letters and digits."),
               MsgStyle::Exclamation);
    }
    return pairs.join(QLatin1Char('&'));
}

QByteArray EncodeOutsideFile(const QString& name, const QString& text, Unencodable policy) {
    return EncodeOutsideFiles({{name, text, policy}}).front();
}

int GetSemaphore(const QString& lockFilePath)
{
    AppError error;
    const int handle = LockFileExclusive(lockFilePath, &error);
    if (handle < 0) {
        WriteLog(QStringLiteral(" GetSemaphore failed"), error);
    }
    return handle;
}
