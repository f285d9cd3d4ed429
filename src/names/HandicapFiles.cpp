/*
 * Carries handicaps between the current club's rows in tblNames and text files. An export writes a
 * title line, a heading line and one line per name; an import takes that layout or one of two
 * foreign ones, told apart by the flags that ReadHandicapFile sets. The import reads the file
 * first, then makes its backup with the export's own writer, and only then clears and refills the
 * handicaps inside one transaction. gCurrentClubKey picks the names and gClubFolder the place of
 * the files, so both must be set before a call.
 */
#include "names/HandicapFiles.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/CsvFields.h"
#include "core/Database.h"
#include "core/ErrorLog.h"
#include "core/FileMoves.h"
#include "core/Files.h"
#include "core/HandicapFileReader.h"
#include "core/TextFileLines.h"
#include "core/TextHelpers.h"
#include "platform/Messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// LongFieldRefusal gets these headings for the program's own layout only; the foreign layouts pass
// an empty list, as their columns differ.
const QStringList kHandicapColumns = {QStringLiteral("FirstName"), QStringLiteral("Surname"),
                                      QStringLiteral("Handicap")};

QString handicapFolder()
{
    return gClubFolder + QStringLiteral("/Handicaps");
}

// "Lines 4, 9, 12." for the message that counts the invalid lines.
QString lineList(const std::vector<qsizetype>& lineNumbers) {
    QStringList numbers;
    for (const qsizetype number : lineNumbers) {
        numbers << QString::number(number);
    }
    return (numbers.size() == 1 ? QStringLiteral("Line ") : QStringLiteral("Lines ")) +
           numbers.join(QStringLiteral(", ")) + QLatin1Char('.');
}
}  // namespace

QString TodaysHandicapFilePath()
{
    return handicapFolder() + QStringLiteral("/Handicaps") +
           Today().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".txt");
}

// The name holds no date, so each backup replaces the one before it.
QString HandicapBackupPath()
{
    return handicapFolder() + QStringLiteral("/Handicapsbackup.txt");
}

bool MakeHandicapFile(const NameList& names, const QString& path, const QString& title) {
    QString titleLine = title;
    if (titleLine.isEmpty()) {
        titleLine = QStringLiteral("Date= ") + Today().toString(QStringLiteral("yyyy-MM-dd"));
    }
    QString text = titleLine + QStringLiteral("\r\n") + kHandicapFileHeader + QStringLiteral("\r\n");
    for (const NameRecord& n : names) {
        text += CsvLine({n.Firstname, n.Surname, FormatNumberDot(n.Handicap, 2)}) +
                QStringLiteral("\r\n");
    }
    // The first export of a club may find no Handicaps folder. mkpath makes it with its parents
    // and leaves an existing one alone; if it cannot, the save below fails and is logged.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The program reads the file back to find its players by name: every letter must survive.
    const QByteArray bytes =
        EncodeOutsideFile(QFileInfo(path).fileName(), text, Unencodable::Utf8WhenNeeded);
    QString problem;
    if (!SaveWholeFile(path, bytes, &problem)) {
        WriteLog(QStringLiteral("MakeHandicapFile"), AppError{problem, 75});
        return false;
    }
    return true;
}

bool ImportHandicaps(const QString& path, bool skipBackup)
{
    bool isHan = false;
    bool isCsv = false;
    std::vector<qsizetype> lineNumbers;
    // lineNumbers runs parallel to the lines: entry i is the place in the file of line i, and the
    // messages quote it. An unreadable file returns here, before the earlier backup is replaced.
    const std::optional<QStringList> lines =
        ReadHandicapFile(path, isHan, isCsv, nullptr, &lineNumbers);
    if (!lines) {
        return false;
    }
    if (!skipBackup) {
        const NameList all =
            GetNames(gCurrentClubKey, QStringLiteral("Surname asc, Firstname asc"));
        if (!all.empty()) {
            MakeHandicapFile(all, HandicapBackupPath());
            MsgBox(QStringLiteral("Current handicaps have been backed up to ") +
                       HandicapBackupPath() + QLatin1Char('.'),
                   MsgStyle::Information, QStringLiteral("Backup Handicaps"));
        }
    }
    DbTransaction transaction(ScoreDb);
    // Clearing first means that a player the file does not list ends at -100, the value
    // ImportNames also stores for an empty handicap field. It lies outside the accepted -49 to 49,
    // so no imported figure can equal it.
    if (!transaction.isActive() ||
        !ExecuteCommand(QStringLiteral("update tblNames set Handicap = -100 where Club_key = ?"),
                        ScoreDb, true, {gCurrentClubKey})) {
        return false;
    }
    QString notFound;
    int updated = 0;
    std::vector<qsizetype> invalid;
    for (qsizetype i = 0; i < lines->size(); ++i) {
        const QString& line = lines->at(i);
        // The foreign layouts are cut at every comma and keep their quotes, which are removed
        // field by field below. Only the program's own layout goes through SplitCsvLine, so only
        // there can the split be nullopt.
        const std::optional<QStringList> split =
            isHan || isCsv ? std::optional(line.split(QLatin1Char(','))) : SplitCsvLine(line);
        const QStringList fields = split.value_or(QStringList());
        if (const std::optional<QString> refusal =
                LongFieldRefusal(fields, lineNumbers[size_t(i)], QFileInfo(path).fileName(),
                                 isHan || isCsv ? QStringList() : kHandicapColumns)) {
            transaction.rollback();
            MsgBox(*refusal + QStringLiteral("\r\n\r\nNo handicap has been changed."),
                   MsgStyle::Exclamation);
            return false;
        }
        QString first;
        QString sur;
        QString valueText;
        if (isHan) {
            if (fields.size() < 4) {
                transaction.rollback();
                MsgBox(VisibleControls(line) +
                       QStringLiteral(" - Invalid Vidovidezud handicap values, import aborted"));
                return false;
            }
            // Both names sit in one field here: "Anna Berg" in quotes becomes Anna,Berg without
            // them, then the two parts.
            const QStringList parts = QString(fields[3])
                                          .replace(QLatin1Char(' '), QLatin1Char(','))
                                          .remove(QLatin1Char('"'))
                                          .split(QLatin1Char(','));
            first = parts.value(0).trimmed();
            sur = parts.value(1).trimmed();
            valueText = fields[1];
        } else if (isCsv) {
            if (fields.size() < 6) {
                transaction.rollback();
                MsgBox(VisibleControls(line) +
                       QStringLiteral(" - Invalid Bridgewebs handicap values, import aborted"));
                return false;
            }
            first = QString(fields[1]).remove(QLatin1Char('"'));
            sur = QString(fields[2]).remove(QLatin1Char('"'));
            valueText = fields[4];
        } else {
            // value() gives empty text for a missing field, so a short line of this layout does
            // not stop the import as a short foreign line does.
            first = fields.value(0);
            sur = fields.value(1);
            valueText = fields.value(2);
        }
        const std::optional<double> value = HandicapNumber(valueText);
        float handicap = 0;
        if (value) {
            // The foreign layouts hold percentages, turned into a distance from 50: 5250 in the
            // first or 52.5 in the second both give -2.5, so a better score means a lower
            // handicap. The program's own file already holds the handicap.
            handicap = isHan   ? float(50 - *value / 100)
                       : isCsv ? float(50 - *value)
                               : float(*value);
        }
        // A quote that is never closed leaves the line's names unknown: it counts as invalid.
        if (!split || !value || handicap > 49 || handicap < -49) {
            WriteLog(QStringLiteral("ImportHandicaps - invalid handicap ignored -") + line,
                     AppError{QStringLiteral("Invalid handicap"), 0});
            // Both limits are themselves accepted: 49 is stored, 49.01 is skipped. The import goes
            // on, and the player keeps the -100 set above unless another line supplies a value.
            invalid.push_back(lineNumbers[size_t(i)]);
            continue;
        }
        // The file has no nicknames, so namesakes cannot be told apart; ordering by key makes the
        // choice the same each time.
        const auto key = DbScalar(
            QStringLiteral("select Names_key from tblNames where Club_key = ? and Firstname = ? "
                           "and Surname = ? order by Names_key"),
            ScoreDb, {gCurrentClubKey, first, sur});
        if (!key) {
            notFound += QStringLiteral("\r\n") + VisibleControls(first + QLatin1Char(' ') + sur);
            continue;
        }
        UpdateName({{QStringLiteral("Handicap"), double(handicap)}}, key->toLongLong());
        ++updated;
    }
    // The reports wait for the commit, so that they never announce changes that were not kept.
    if (!transaction.commit()) {
        return false;
    }
    if (!notFound.isEmpty()) {
        MsgBox(QStringLiteral(
                   "The following names have not been found in the Names database: \r\n\r\n") +
               notFound);
    }
    if (updated > 0) {
        MsgBox(QString::number(updated) + QStringLiteral(" handicaps have been updated."));
    }
    if (!invalid.empty()) {
        MsgBox(QString::number(invalid.size()) +
               QStringLiteral(" invalid handicaps have been ignored - see Velloscribe log file.") +
               QStringLiteral("\r\n\r\n") + lineList(invalid));
    }
    return true;
}
