/*
 * Feeds a file to OpenSSL's SHA-256 in pieces of 1 MiB, so the memory used does not grow with the
 * file.
 */
#include "platform/FileDigest.h"

#include <openssl/evp.h>

#include <QFile>
#include <memory>

namespace {
constexpr qint64 kChunk = 1024 * 1024;
using DigestContext = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;
}  // namespace

QByteArray FileSha256(const QString& path) {
    QFile file(path);
    const DigestContext context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!context || !file.open(QIODevice::ReadOnly) ||
        EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1) {
        return {};
    }
    QByteArray chunk(kChunk, Qt::Uninitialized);
    for (;;) {
        const qint64 read = file.read(chunk.data(), kChunk);
        // A read error must not pass for the end of the file, or a part's digest would be returned
        // as the whole's.
        if (read < 0) {
            return {};
        }
        if (read == 0) {
            break;
        }
        if (EVP_DigestUpdate(context.get(), chunk.constData(), size_t(read)) != 1) {
            return {};
        }
    }
    QByteArray digest(EVP_MAX_MD_SIZE, Qt::Uninitialized);
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context.get(), reinterpret_cast<unsigned char*>(digest.data()),
                           &length) != 1) {
        return {};
    }
    // OpenSSL gives the real length, 32 for SHA-256; the rest of the buffer is cut off.
    digest.resize(int(length));
    return digest;
}
