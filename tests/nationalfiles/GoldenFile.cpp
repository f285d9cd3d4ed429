/*
 * Reads golden files, first rewriting them on request, so that a rewriting run compares the new
 * bytes with themselves.
 */
#include "GoldenFile.h"

#include "XmlCheck.h"

#include <QFile>

QByteArray GoldenBytes(const QString& name, const QByteArray& made) {
    QFile file(NationalFilesData(name));
    if (qEnvironmentVariableIsSet("VS_WRITE_GOLDEN") && file.open(QIODevice::WriteOnly)) {
        file.write(made);
        file.close();
    }
    // A file that cannot be opened gives empty bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString WriteTempFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    QFile file(dir.filePath(name));
    if (file.open(QIODevice::WriteOnly)) {
        file.write(bytes);
    }
    return file.fileName();
}
