/*
 * Turns a password into marked Base64 text for the settings and back again. Sealing creates the
 * key file when there is none, while opening only reads it, so a failed read of old values leaves
 * no new key behind. The two settings functions at the end sit on top: writing stores the sealed
 * form, and reading opens it, passing a value found in the clear back through writing. Failures
 * travel up as an empty text, nullopt or false.
 */
#include "platform/SecretStore.h"

#include "platform/Settings.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <memory>

namespace {
const QString kMarker = QStringLiteral("vsec1:");
constexpr int kKeySize = 32;
constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

CipherContext newContext() {
    return CipherContext(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
}

const unsigned char* bytes(const QByteArray& data) {
    return reinterpret_cast<const unsigned char*>(data.constData());
}

unsigned char* bytes(QByteArray& data) {
    return reinterpret_cast<unsigned char*>(data.data());
}

QByteArray readKey() {
    QFile file(SecretStore::keyFilePath());
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    // On Unix Qt reports the current user's rights as User flags beside the Owner ones, so both
    // are masked out; whatever remains, such as group reading, triggers the repair.
    if (file.permissions() & ~(kOwnerOnly | QFileDevice::ReadUser | QFileDevice::WriteUser)) {
        file.setPermissions(kOwnerOnly);  // a copy that others could read is made private again
    }
    // One byte more than the key is asked for, so that a file that is too long shows: it yields 33
    // bytes and is refused, as a short one is.
    const QByteArray key = file.read(kKeySize + 1);
    return key.size() == kKeySize ? key : QByteArray();
}

// The key, made on first use. A file that exists but holds no usable key is left alone: the
// values sealed under it may still be opened once it is put right.
QByteArray keyForSealing() {
    if (QFileInfo::exists(SecretStore::keyFilePath())) {
        return readKey();
    }
    QByteArray key(kKeySize, '\0');
    if (RAND_bytes(bytes(key), kKeySize) != 1) {
        return {};
    }
    const QFileInfo info(SecretStore::keyFilePath());
    if (!QDir().mkpath(info.absolutePath())) {
        return {};
    }
    // The owner's execute right is needed to enter the folder.
    QFile::setPermissions(info.absolutePath(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QSaveFile file(info.absoluteFilePath());
    // The rights are narrowed before the key is written, and QSaveFile puts the file in place only
    // on commit, so a failed write leaves no partial key that later calls would find and refuse.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(kOwnerOnly) ||
        file.write(key) != kKeySize || !file.commit()) {
        return {};
    }
    return key;
}
}  // namespace

namespace SecretStore {

QString keyFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Velloscribe/secret.key");
}

bool isSealed(const QString& stored) {
    return stored.startsWith(kMarker);
}

QString seal(const QString& plain) {
    if (plain.isEmpty()) {
        return {};
    }
    const QByteArray key = keyForSealing();
    if (key.isEmpty()) {
        return {};
    }
    const QByteArray clear = plain.toUtf8();
    // GCM loses its protection if a nonce repeats under one key, so each sealing draws a new one;
    // the same password therefore gives a different text each time.
    QByteArray nonce(kNonceSize, '\0');
    // GCM adds no padding, so the sealed bytes are as many as the clear ones.
    QByteArray sealed(clear.size(), '\0');
    QByteArray tag(kTagSize, '\0');
    CipherContext context = newContext();
    int length = 0;
    if (!context || RAND_bytes(bytes(nonce), kNonceSize) != 1 ||
        EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, bytes(key), bytes(nonce)) !=
            1 ||
        EVP_EncryptUpdate(context.get(), bytes(sealed), &length, bytes(clear), int(clear.size())) !=
            1 ||
        EVP_EncryptFinal_ex(context.get(), bytes(sealed) + length, &length) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, bytes(tag)) != 1) {
        return {};
    }
    // The order nonce, sealed bytes, tag is what open cuts apart. A password of 8 bytes gives 12 +
    // 8 + 16 = 36 bytes, which is 48 Base64 characters after the marker.
    return kMarker + QString::fromLatin1((nonce + sealed + tag).toBase64());
}

std::optional<QString> open(const QString& stored) {
    if (!isSealed(stored)) {
        return stored;
    }
    const QByteArray key = readKey();
    const auto result = QByteArray::fromBase64Encoding(stored.mid(kMarker.size()).toLatin1(),
                                                       QByteArray::AbortOnBase64DecodingErrors);
    const QByteArray& decoded = result.decoded;
    // Fewer than 28 bytes cannot hold both nonce and tag, and the length taken for the middle part
    // below would be negative.
    if (key.isEmpty() || !result || decoded.size() < kNonceSize + kTagSize) {
        return std::nullopt;
    }
    const QByteArray nonce = decoded.left(kNonceSize);
    QByteArray tag = decoded.right(kTagSize);
    const QByteArray sealed = decoded.mid(kNonceSize, decoded.size() - kNonceSize - kTagSize);
    QByteArray clear(sealed.size(), '\0');
    CipherContext context = newContext();
    int length = 0;
    // The tag must be set before the final call, which compares it; until that succeeds the
    // decrypted bytes are unverified and must not be returned.
    if (!context ||
        EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, bytes(key), bytes(nonce)) !=
            1 ||
        EVP_DecryptUpdate(context.get(), bytes(clear), &length, bytes(sealed),
                          int(sealed.size())) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, bytes(tag)) != 1 ||
        EVP_DecryptFinal_ex(context.get(), bytes(clear) + length, &length) != 1) {
        return std::nullopt;
    }
    return QString::fromUtf8(clear);
}

}  // namespace SecretStore

QString ReadSecretSetting(const QString& section, const QString& key) {
    const QString stored = AppSettings::value(section, key).toString();
    const std::optional<QString> clear = SecretStore::open(stored);
    // If this sealing fails, the clear value stays in the settings and is still returned, and the
    // next read tries again.
    if (clear && !clear->isEmpty() && !SecretStore::isSealed(stored)) {
        WriteSecretSetting(section, key, *clear);
    }
    return clear.value_or(QString());
}

bool WriteSecretSetting(const QString& section, const QString& key, const QString& value) {
    const QString sealed = SecretStore::seal(value);
    // An empty value also seals to an empty text, so only an empty result for a value that is not
    // empty means failure; the stored setting is then left as it was.
    if (!value.isEmpty() && sealed.isEmpty()) {
        return false;
    }
    return AppSettings::setValue(section, key, sealed);
}
