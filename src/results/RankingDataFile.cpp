/*
 * Turns the current results context into quoted comma-separated text and saves it in the club's
 * results folder. MakeRankingDataFile drives the work: it clears old ranking files, builds the
 * name and the text, saves, and reports the outcome. RankingDataText writes team or pair rows
 * under one shared heading line. It runs FillNamesFromNicknames on the shared result lists
 * themselves, not on copies, so names filled in there stay for later users of those lists.
 */
#include "results/RankingDataFile.h"

#include "core/AppContext.h"
#include "core/ErrorLog.h"
#include "core/EventStore.h"
#include "core/FileMoves.h"
#include "core/Files.h"
#include "core/TextHelpers.h"
#include "platform/Messages.h"
#include "results/RankingNames.h"
#include "results/ResultsContext.h"

#include <QDate>
#include <QDir>

namespace {

// Every field between double quotes; a quote inside is doubled, so that a spreadsheet reads
// the field whole.
QString csvLine(const QStringList& fields)
{
    QStringList quoted;
    for (const QString& field : fields) {
        // The field is copied first because replace changes a string in place. A field 4" x 3
        // comes out as "4"" x 3".
        quoted << QLatin1Char('"') + QString(field).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
                      QLatin1Char('"');
    }
    return quoted.join(QLatin1Char(',')) + QStringLiteral("\r\n");
}

QString playerName(const QString& first, const QString& surname)
{
    // The trim removes the joining space when one of the two names is empty.
    return (first + QLatin1Char(' ') + surname).trimmed();
}

QString eventDate(const char* format)
{
    // The first ten characters are the yyyy-MM-dd part, so a time after it is ignored. A text that
    // is no date gives an empty string.
    return QDate::fromString(gEventDate.left(10), Qt::ISODate).toString(QString::fromLatin1(format));
}

QString place(int position, bool tie)
{
    return (tie ? QStringLiteral("=") : QString()) + QString::number(position);
}

// Ends with a slash, so a file name can be appended directly.
QString resultsFolder() { return gClubFolder + QStringLiteral("/results/"); }

}  // namespace

QString RankingDataFileName()
{
    return (QStringLiteral("rank") + eventDate("yyMMdd") + KeepAlphanumeric(gEventDescription) +
            QStringLiteral(".txt"))
        .toLower();
}

QString RankingDataText()
{
    // The rows below depend on this order of fourteen columns: a field with no value still has to
    // be written, or those after it move under the wrong heading. A pair row fills all fourteen,
    // while a team row ends at Master Points.
    QString text = csvLine({"Type", "Event Name", "Event Date", "Position", "Number", "Pair Direction",
                            "Name1", "Name2", "Name3", "Name4", "Total MPs", "Total Percent",
                            "Master Points", "Handicap %"});
    const QString date = eventDate("dd/MM/yy");
    const QString space = QStringLiteral(" ");
    if (gCurEventIsTeams || gCurEventIsTeamsT || gCurEventIsSwiss) {
        // Totals on the continuous scale are held in hundredths; the file gives the VPs.
        const bool hundredths = IsHundredthsOfVps(GetEventValue(gCurrentEventKey, QStringLiteral("Event_vpscale")).toInt(),
                                                  GetEventValue(gCurrentEventKey, QStringLiteral("Event_ovimps")));
        for (TeamRecord& t : gTeamResults) {
            FillNamesFromNicknames(t.NS_pair);
            FillNamesFromNicknames(t.EW_pair);
            // With hundredths a held total of 1234 is written as 12.34; otherwise the total goes
            // out as held, to one decimal. The percentage column gets a space.
            text += csvLine({"Tms", gEventDescription, date, place(t.Position, t.Tie),
                             QString::number(t.Team_no), QString(),
                             playerName(t.NS_pair.First1, t.NS_pair.Sur1),
                             playerName(t.NS_pair.First2, t.NS_pair.Sur2),
                             playerName(t.EW_pair.First1, t.EW_pair.Sur1),
                             playerName(t.EW_pair.First2, t.EW_pair.Sur2),
                             hundredths ? FormatNumberDot(t.Total_vimps / 100.0, 2)
                                        : FormatNumberDot(t.Total_vimps, 1),
                             space,
                             FormatMasterPoints(t.Master_points)});
        }
        return text;
    }
    // Every method except 1 and 2 counts as matchpoints here, and only then are the two percentage
    // columns filled.
    const bool matchpoints = gScoringMethod != 1 && gScoringMethod != 2;
    for (PairRecord& p : gPairResults) {
        // Pairs without a played board are left out, except in a results-only event, where no
        // boards are counted.
        if (p.Boards_played <= 0 && !IsResultsOnly(p.Event_key)) {
            continue;
        }
        FillNamesFromNicknames(p.Names);
        // The mark -100 must not be added as if it were a handicap: 55 would become -45. Such a
        // pair shows its plain percentage in the handicap column.
        const double hp = p.Handicap == -100 ? double(p.Total_percent) : double(p.Total_percent + p.Handicap);
        text += csvLine({"Prs", gEventDescription, date, place(p.Position, p.Tie),
                         QString::number(p.Pair_Number),
                         gEventWinners == QLatin1String("One") ? space : p.Pair_direction,
                         playerName(p.Names.First1, p.Names.Sur1),
                         playerName(p.Names.First2, p.Names.Sur2), space, space,
                         FormatNumberDot(p.Total_MPs, 1),
                         matchpoints ? FormatNumberDot(p.Total_percent, 2) : space,
                         FormatMasterPoints(p.Master_points),
                         matchpoints ? FormatNumberDot(hp, 2) : space});
    }
    return text;
}

void MakeRankingDataFile()
{
    const QString folder = resultsFolder();
    // The folder is made first, as both the clearing and the saving below work in it.
    QDir().mkpath(folder);
    // Only the files this command makes: other .txt files of the folder are the club's own.
    PurgeOldFiles(folder, QStringLiteral("rank[0-9][0-9][0-9][0-9][0-9][0-9]*.txt"), 30);
    const QString path = folder + RankingDataFileName();
    const QByteArray bytes = EncodeOutsideFile(RankingDataFileName(), RankingDataText());
    QString problem;
    // A failed save is reported with the path and the reason, and the return keeps the success
    // message from appearing.
    if (!SaveWholeFile(path, bytes, &problem)) {
        ReportError(QStringLiteral("MakeRankingDataFile"),
                    AppError{QStringLiteral("The file ") + QDir::toNativeSeparators(path) +
                                 QStringLiteral(" could not be written: ") + problem,
                             0});
        return;
    }
    MsgBox(QStringLiteral("The data is in the file ") + QDir::toNativeSeparators(path));
}
