// Delimited text files as a reader nobody here wrote sees them: python3's csv module.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Each record of a Windows-1252 file (or a UTF-8 one by its byte-order mark) as csv.reader
// (strict) gives it, split into its fields.
QList<QStringList> CsvFileRecords(const QString& path, QChar delimiter = QLatin1Char(','));
// The same records, each one's fields joined by "|".
QStringList CsvRecords(const QString& path);
