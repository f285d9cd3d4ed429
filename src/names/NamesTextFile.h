// The names text file: the register written to a comma-separated text file in the Windows-1252
// code page and read from one in any encoding, so that a club can move its register between
// computers and undo a failed import from the backup.
#pragma once

#include <QString>
#include <QStringList>

inline const QString kNamesFileHeader = QStringLiteral(
    "First Name,Last Name,Nickname,EBUNo,,,Club Member No,Master Point Rank,,,Guest,Post "
    "Code,Rank,Club Code,"
    "Handicap");

// The first three delimiter-separated parts (absent parts empty); with fill, blank parts are
// filled by FillBlankNameParts.
void SplitNameFields(const QString& text, QString& firstname, QString& surname, QString& nickname,
                     const QString& delimiter, bool fill);
// An empty first name takes the surname or the nickname, then an empty surname the first name or
// the nickname, then an empty nickname the first name or the surname.
void FillBlankNameParts(QString& firstname, QString& surname, QString& nickname);

// The fields of one line (CsvLine): a field that holds a comma, a double quote or a line break is
// written between double quotes (inner quotes doubled), so that it reads back whole (SplitCsvLine);
// plain fields are written as they are.
QString JoinNamesFileFields(const QStringList& fields);

// Writes the current club's register; with no names, no file is left at the path.
void ExportNamesFile(const QString& path);

// Replaces the current club's register by the names of the file, all or nothing: a line that
// fails the name checks, holds a quote never closed or a field longer than the register keeps
// aborts the import and leaves the register as it was, and so does a file too large to read.
// Unless restoring, a non-empty register is first backed up to namesbackup.txt. False when the
// file cannot be read or the import was aborted.
bool ImportNames(const QString& path, bool restoring);
