// Comparing a national file's bytes with its golden file (VS_WRITE_GOLDEN=1 rewrites them).
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// The bytes of the golden file name in the tests' data folder, after writing them there when
// VS_WRITE_GOLDEN is set.
QByteArray GoldenBytes(const QString& name, const QByteArray& made);
// Writes the bytes to a file of the folder and returns its path.
QString WriteTempFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes);
