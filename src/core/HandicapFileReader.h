// Reading handicap files: the program's own file and the two kinds other programs write (the
// club web-site service's CSV and another scoring program's .HAN file). The data lines come
// back as read, so that the look-up and the import split them by the file's kind.
#pragma once

#include "platform/AppError.h"

#include <QStringList>
#include <optional>
#include <vector>

// The number of lines that are not empty (a line of blanks counts), from line 1 or from line 2.
// An unreadable file is reported under "CountLinesInFile" and gives 0 (error, when given, says
// why).
int CountLinesInFile(const QString& path, bool skipFirstLine, AppError* error = nullptr);

// Rewrites the file with CR LF line ends, recognises its kind (the club web-site service's CSV
// by line 1, a .HAN file by "Version" in line 2, else the own format whose data start at line
// 3), says "Trying to import ..." for the two foreign kinds, and returns every data line that
// is not blank, exactly as read. nullopt when the file cannot be read or is refused for the size
// of a line or of the whole (ReadTextFileLines); the failure has then been reported and error
// (when given) describes it. A data line's fields split by SplitCsvLine.
// lineNumbers, when given, receives the file's line number (from 1) of each data line returned.
std::optional<QStringList> ReadHandicapFile(const QString& path, bool& isHanFile,
                                            bool& isClubSiteCsv, AppError* error = nullptr,
                                            std::vector<qsizetype>* lineNumbers = nullptr);

// A number field of a handicap or names file, with a dot as the decimal point and blanks around
// it allowed; nullopt unless it is a finite number that a single-precision column holds ("nan",
// "inf" and 1e308 are no handicaps), so that the caller treats it as a read error of its line.
std::optional<double> HandicapNumber(const QString& text);

// True when the file looks like a handicap file: with foreign kinds allowed, the club web-site
// service's CSV, a .HAN file or the own format; otherwise only the own format (by its header in
// line 2). An unreadable file, or one of fewer than two lines, is logged and gives False.
bool IsHandicapFile(const QString& path, bool allowForeign);

// The header line of the program's own handicap file.
inline const QString kHandicapFileHeader =
    QStringLiteral("Velloscribe - FirstName,Surname,Handicap");
