#include "tables/DirectorCode.h"

#include "tables/ConstantTimeCompare.h"
#include "tables/RandomCode.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMessageAuthenticationCode>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QSaveFile>
#include <mutex>
#include <set>

namespace {
constexpr int kSaltBytes = 16;
constexpr int kDigestBytes = 32;
// Slow enough that the file read off a copied disk does not give a short code away at once,
// quick enough for the few requests a director makes.
constexpr int kIterations = 20000;
// The file holds two hexadecimal fields and a separator; anything longer is no file of ours.
constexpr qint64 kMostFileBytes = 256;
constexpr int kMadeCodeLength = 12;

// The right code last worked out, as a hash under a key that lives only in this process: the
// director's page asks again every few seconds, and each slow digest would cost the server more
// than the request itself.
struct RightCode {
    std::mutex mutex;
    QByteArray key;
    QByteArray file;  // the digest file the code was checked against
    QByteArray hash;
};

RightCode& rightCode() {
    static RightCode kept;
    return kept;
}

QByteArray keyedHash(const QString& code, const QByteArray& key) {
    return QMessageAuthenticationCode::hash(code.toUtf8(), key, QCryptographicHash::Sha256);
}

QByteArray digestOf(const QString& code, const QByteArray& salt) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, code.toUtf8(), salt,
                                              kIterations, kDigestBytes);
}

}  // namespace

QString DirectorCodeFile(const QString& dataFolder) {
    return QDir(dataFolder).filePath(QStringLiteral("velloscribe-tables.director"));
}

bool WriteDirectorCode(const QString& dataFolder, const QString& code) {
    const QString path = DirectorCodeFile(dataFolder);
    if (code.isEmpty()) {
        return !QFile::exists(path) || QFile::remove(path);
    }
    QByteArray salt(kSaltBytes, '\0');
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()),
                                          kSaltBytes / int(sizeof(quint32)));
    QSaveFile file(path);
    return QDir().mkpath(dataFolder) && file.open(QIODevice::WriteOnly) &&
           file.setPermissions(QFile::ReadOwner | QFile::WriteOwner) &&
           file.write(salt.toHex() + ' ' + digestOf(code, salt).toHex() + '\n') > 0 &&
           file.commit();
}

bool DirectorCodeMatches(const QString& dataFolder, const QString& given) {
    QFile file(DirectorCodeFile(dataFolder));
    if (given.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray bytes = file.read(kMostFileBytes);
    RightCode& right = rightCode();
    {
        std::lock_guard guard(right.mutex);
        if (right.key.isEmpty()) {
            right.key.resize(kDigestBytes);
            QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(right.key.data()),
                                                  kDigestBytes / int(sizeof(quint32)));
        }
        if (right.file == bytes && SameSecretBytes(right.hash, keyedHash(given, right.key))) {
            return true;
        }
    }
    const QList<QByteArray> fields = bytes.trimmed().split(' ');
    if (fields.size() != 2) {
        return false;
    }
    const QByteArray salt = QByteArray::fromHex(fields[0]);
    const QByteArray digest = QByteArray::fromHex(fields[1]);
    if (salt.size() != kSaltBytes || !SameSecretBytes(digest, digestOf(given, salt))) {
        return false;
    }
    std::lock_guard guard(right.mutex);
    right.file = bytes;
    right.hash = keyedHash(given, right.key);
    return true;
}

bool DirectorCodeIsStrong(const QString& code) {
    const std::set<QChar> characters(code.begin(), code.end());
    return code.size() >= kShortestDirectorCode &&
           int(characters.size()) >= kFewestDirectorCodeCharacters;
}

QString MakeDirectorCode() {
    return RandomCode(kMadeCodeLength);
}
