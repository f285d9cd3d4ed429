/*
 * Reads handicap lists in three text layouts and returns their data lines, telling the layouts
 * apart by their first two lines. IsHandicapFile is the quiet test, which only logs a failure,
 * while ReadHandicapFile reports failures and announces a foreign layout. Both load the whole file
 * through readLines, and HandicapNumber checks a single number.
 */
#include "core/HandicapFileReader.h"

#include "core/ErrorLog.h"
#include "core/Files.h"
#include "core/TextFileLines.h"
#include "platform/Messages.h"

#include <cmath>
#include <limits>

namespace {
const QString kClubSiteCsvHeader = QStringLiteral("First Name,Surname,Position,Average");

// The file's lines without their ends; nullopt when it cannot be opened or is refused for its
// size (error then says which).
std::optional<QStringList> readLines(const QString& path, AppError* error)
{
    TextFileLines read = ReadTextFileLines(path);
    if (!read.isRead()) {
        if (error) {
            *error = read.opened ? AppError{read.refusal, 0}
                                 : AppError{QStringLiteral("File not found: ") + path, 53};
        }
        return std::nullopt;
    }
    return std::move(read.lines);
}

// Works on its own copy of the line, so a title with quoted column names matches too.
bool isClubSiteCsvTitle(QString line)
{
    return line.remove(QLatin1Char('"')).contains(kClubSiteCsvHeader);
}
}  // namespace

// An unreadable file also gives 0; only error tells it from an empty one. A line of spaces is
// counted, since lines are not trimmed here.
int CountLinesInFile(const QString& path, bool skipFirstLine, AppError* error)
{
    AppError failure;
    const std::optional<QStringList> lines = readLines(path, &failure);
    if (!lines) {
        ReportError(QStringLiteral("CountLinesInFile"), failure);
        if (error) {
            *error = failure;
        }
        return 0;
    }
    int count = 0;
    for (qsizetype i = skipFirstLine ? 1 : 0; i < lines->size(); ++i) {
        if (!lines->at(i).isEmpty()) {
            ++count;
        }
    }
    return count;
}

std::optional<QStringList> ReadHandicapFile(const QString& path, bool& isHanFile,
                                            bool& isClubSiteCsv, AppError* error,
                                            std::vector<qsizetype>* lineNumbers) {
    isHanFile = false;
    isClubSiteCsv = false;
    // Rewrites the file on disk, so it must come before the reads below.
    NormaliseLineEnds(path);
    AppError failure;
    // Called for its error report, not for the count: readLines itself only hands the failure
    // back.
    CountLinesInFile(path, true, &failure);
    const std::optional<QStringList> lines = readLines(path, &failure);
    if (!lines) {
        if (error) {
            *error = failure;
        }
        return std::nullopt;
    }
    qsizetype first = 2;  // the own format: a title line and the header line
    // The title test comes first, so "Version" in the second line of such a file, which is already
    // data, is not looked at.
    if (!lines->isEmpty() && isClubSiteCsvTitle(lines->at(0))) {
        isClubSiteCsv = true;
        MsgBox(QStringLiteral("Trying to import Bridgewebs handicaps"));
        first = 1;
    } else if (lines->size() > 1 && lines->at(1).contains(QStringLiteral("Version"))) {
        isHanFile = true;
        MsgBox(QStringLiteral("Trying to import Vidovidezud handicaps"));
        first = 3;  // that program's column header follows its version line
    }
    QStringList data;
    for (qsizetype i = first; i < lines->size(); ++i) {
        if (!lines->at(i).trimmed().isEmpty()) {
            data.append(lines->at(i));
            if (lineNumbers) {
                lineNumbers->push_back(i + 1);
            }
        }
    }
    return data;
}

std::optional<double> HandicapNumber(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || std::abs(value) > std::numeric_limits<float>::max()) {
        return std::nullopt;
    }
    return value;
}

bool IsHandicapFile(const QString& path, bool allowForeign)
{
    AppError failure;
    const std::optional<QStringList> lines = readLines(path, &failure);
    // Both lines are needed by the tests below, so a file with a title alone is turned down and
    // logged as ending too early.
    if (!lines || lines->size() < 2) {
        if (lines) {
            failure = AppError{QStringLiteral("Input past end of file"), 62};
        }
        WriteLog(QStringLiteral("IsHandicapFile"), failure);
        return false;
    }
    if (!allowForeign) {
        return lines->at(1).contains(kHandicapFileHeader);
    }
    return isClubSiteCsvTitle(lines->at(0)) || lines->at(1).contains(QStringLiteral("Version")) ||
           lines->at(1).contains(kHandicapFileHeader);
}
