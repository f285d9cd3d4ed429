/*
 * Gives each pair the mean of its two players' handicaps, looked up in the event's file when a
 * path is given and otherwise in the names register. The value -100 stands for no handicap
 * throughout, and one such player makes the whole pair -100. A file that cannot be read leaves the
 * pairs' Handicap values as they were.
 */
#include "results/Handicaps.h"

#include "core/AppContext.h"
#include "core/CsvFields.h"
#include "core/ErrorLog.h"
#include "core/HandicapFileReader.h"
#include "core/NameReaders.h"
#include "core/TextHelpers.h"

float GetHcapFromFile(const QStringList& lines, const QString& firstName, const QString& surname)
{
    for (const QString& line : lines) {
        // A line that cannot be split becomes an empty list, which the size test below turns into
        // a logged end of the search.
        const QStringList fields = SplitCsvLine(line).value_or(QStringList());
        // The size is tested before the fields are indexed. A two-field line for another player is
        // passed over; for this player it ends the search.
        const bool matches = fields.size() >= 2 && fields[0] == firstName && fields[1] == surname;
        if (fields.size() < 2 || (matches && fields.size() < 3)) {
            WriteLog(QStringLiteral("GetHcapFromFile ") + line,
                     AppError{QStringLiteral("The handicap line cannot be read."), 0});
            return -100;
        }
        if (matches) {
            // A value that is no finite number leaves the player without a handicap, never
            // with an infinite one that would carry the pair off the ranking.
            if (const std::optional<double> handicap = HandicapNumber(fields[2])) {
                return float(*handicap);
            }
            WriteLog(QStringLiteral("GetHcapFromFile ") + line,
                     AppError{QStringLiteral("The handicap is not a number."), 0});
            return -100;
        }
    }
    return -100;
}

namespace {

float registerHandicap(const QString& first, const QString& surname, const QString& nick)
{
    return FindNameValue(gCurrentClubKey, QStringLiteral("Handicap"), first, surname, nick, 0).toFloat();
}

}  // namespace

void AddPairHandicaps(PairList& pairs, const QString& handicapFile)
{
    QStringList lines;
    const bool fromFile = !handicapFile.isEmpty();
    if (fromFile) {
        bool hanFile = false;
        bool clubSiteCsv = false;
        AppError error;
        const std::optional<QStringList> read = ReadHandicapFile(handicapFile, hanFile, clubSiteCsv, &error);
        if (!read) {
            // The reader has reported the file; no pair gets a handicap from it.
            WriteLog(QStringLiteral("AddHandicapError"), error);
            return;
        }
        lines = *read;
    }
    for (PairRecord& p : pairs) {
        const PairNames& n = p.Names;
        const float h1 = fromFile ? GetHcapFromFile(lines, n.First1, n.Sur1)
                                  : registerHandicap(n.First1, n.Sur1, n.Nick1);
        const float h2 = fromFile ? GetHcapFromFile(lines, n.First2, n.Sur2)
                                  : registerHandicap(n.First2, n.Sur2, n.Nick2);
        // Rounds by formatting to two decimals and reading the text back: 4.5 and 7 give 5.75.
        // Comparing floats with == is sound here because -100 is held exactly.
        p.Handicap = h1 == -100 || h2 == -100 ? -100.0f
                                              : FormatNumberDot((h1 + h2) / 2.0f, 2).toFloat();
    }
}
