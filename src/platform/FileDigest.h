// The SHA-256 of a whole file, through the processor's own instructions for it where it has them:
// a database file of a club of many years runs to hundreds of megabytes, which a plain C digest
// takes over a second to read.
#pragma once

#include <QByteArray>
#include <QString>

// The file's digest, 32 bytes; empty when the file cannot be read whole.
QByteArray FileSha256(const QString& path);
