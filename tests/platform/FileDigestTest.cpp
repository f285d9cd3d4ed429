#include "platform/FileDigest.h"

#include <gtest/gtest.h>
#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

// Checked against Qt's own digest of the same bytes: empty, shorter than a chunk, and across
// chunks with a tail.
TEST(FileDigestTest, MatchesTheSha256OfTheWholeFile) {
    QTemporaryDir dir;
    for (const qsizetype size : {qsizetype(0), qsizetype(1000), qsizetype(3 * 1024 * 1024 + 17)}) {
        QByteArray bytes(size, Qt::Uninitialized);
        for (qsizetype i = 0; i < size; ++i) {
            bytes[i] = char((i * 131 + i / 7) & 0xff);
        }
        const QString path = dir.filePath(QStringLiteral("f%1").arg(size));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), size);
        file.close();
        EXPECT_EQ(FileSha256(path), QCryptographicHash::hash(bytes, QCryptographicHash::Sha256))
            << size;
    }
    EXPECT_TRUE(FileSha256(dir.filePath(QStringLiteral("missing"))).isEmpty());
}
