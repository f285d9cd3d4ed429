#include "tables/DirectorCode.h"

#include "tables/ConstantTimeCompare.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QSaveFile>

namespace {
constexpr int kSaltBytes = 16;
constexpr int kDigestBytes = 32;
// Slow enough that the file read off a copied disk does not give a short code away at once,
// quick enough for the few requests a director makes.
constexpr int kIterations = 20000;
// The file holds two hexadecimal fields and a separator; anything longer is no file of ours.
constexpr qint64 kMostFileBytes = 256;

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
    const QList<QByteArray> fields = file.read(kMostFileBytes).trimmed().split(' ');
    if (fields.size() != 2) {
        return false;
    }
    const QByteArray salt = QByteArray::fromHex(fields[0]);
    const QByteArray digest = QByteArray::fromHex(fields[1]);
    return salt.size() == kSaltBytes && SameSecretBytes(digest, digestOf(given, salt));
}
