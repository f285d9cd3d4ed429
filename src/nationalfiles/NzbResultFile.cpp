/*
 * Turns the current event into comma-separated text and saves it in the club's P2P folder. The
 * event is read into a ResultFileInput, from which the header and then the result lines are built;
 * looking up the players for those lines also fills the lists of missing and unnumbered players.
 * The checks on the event and the file name come before old files are removed, so a refusal there
 * deletes nothing.
 */
#include "nationalfiles/NzbResultFile.h"

#include "core/AppContext.h"
#include "core/Files.h"
#include "core/TextHelpers.h"
#include "nationalfiles/NationalFileChecks.h"
#include "nationalfiles/ResultFileCodes.h"
#include "nationalfiles/ResultFileNames.h"
#include "nationalfiles/ResultFileText.h"
#include "results/RankingNames.h"

#include <QDate>

namespace {

QString quoted(const QString& text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Swiss teams are described as the other teams events are.
QString header(const ResultFileInput& in) {
    const ResultEvent& e = in.event;
    const bool teams = e.isAnyTeams();
    // Method 99 has no entry, so value() leaves the scoring field empty for it.
    static const QHash<int, QString> kPairsScoring{
        {0, QStringLiteral("PCT")}, {1, QStringLiteral("IMPS")}, {2, QStringLiteral("XIMPS")}};
    QString movement;
    QString scoring;
    if (teams) {
        movement = QStringLiteral("Dual");
        scoring = e.ovimps.toUpper();
    } else if (e.isPairs) {
        movement = e.twoWinnerMovement ? QStringLiteral("Mitchell") : QStringLiteral("Howell");
        scoring = kPairsScoring.value(e.scoringMethod);
    }
    // The line carries no column names, so a field is known only by its position, and the empty
    // quoted fields must stay to hold their places. GetUsebioWinnerType is asked for pairs events
    // only, as it answers 1 for teams where this line has 2.
    const QStringList fields{
        quoted(
            QDate::fromString(e.date.left(10), Qt::ISODate).toString(QStringLiteral("yyyy-MM-dd"))),
        in.club.unionId,
        quoted(QString()),
        quoted(EscapeXmlText(e.description)),
        quoted(teams ? QStringLiteral("Multiple Teams") : QStringLiteral("Pairs")),
        quoted(QString()),
        QStringLiteral("1"),
        quoted(movement),
        quoted(scoring),
        quoted(QStringLiteral("C")),
        QStringLiteral("40"),
        QString::number(e.row.No_of_boards),
        teams ? QStringLiteral("2") : GetUsebioWinnerType(e),
        quoted(QStringLiteral("VL") + QStringLiteral(VS_PROGRAM_VERSION)),
    };
    return fields.join(QLatin1Char(','));
}

// The player's member number, "0" without one; nullopt when the player is not in the register.
std::optional<QString> memberNumber(const PlayerRegister& names, PlayerLists& lists,
                                    const QString& first, const QString& surname) {
    const NameRecord* row = names.find(first, surname);
    // With guestNumber false, a guest without a number is listed as a player without one, which
    // matches the 0 written to the file.
    if (!ListPlayer(row, lists, first, surname, false)) {
        return std::nullopt;
    }
    return row->EBU_no.isEmpty() ? QStringLiteral("0") : row->EBU_no;
}

// One line, or none (false) when a player is missing; the second player is then not looked up.
bool resultLine(ResultFileText& file, const PlayerRegister& names, PlayerLists& lists,
                const QString& place, const QString& score, const PairNames& p) {
    const std::optional<QString> first = memberNumber(names, lists, p.First1, p.Sur1);
    if (!first) {
        return false;
    }
    const std::optional<QString> second = memberNumber(names, lists, p.First2, p.Sur2);
    if (!second) {
        return false;
    }
    // Written only when both numbers are known, so a failed lookup leaves no half line. A tied
    // first place without a score gives 1=,,1234,5678.
    file.line(0, QStringList{place, score, *first, *second}.join(QLatin1Char(',')));
    return true;
}

QString place(int position, bool tie) {
    return QString::number(position) + (tie ? QStringLiteral("=") : QString());
}

}  // namespace

QString BuildNzbResultFile(const ResultFileInput& in, PlayerLists& lists) {
    const ResultEvent& e = in.event;
    const PlayerRegister names(in.names);
    ResultFileText file;
    file.line(0, header(in));
    if (e.isPairs) {
        for (const PairRecord& pair : in.pairs) {
            // A pair that played no board is left out, unless Results_only is 1, when the number
            // of boards is not considered.
            if (e.row.Results_only != 1 && pair.Boards_played <= 0) {
                continue;
            }
            QString score;
            if (e.scoringMethod == 0) {
                score = FormatNumberDot(pair.Total_percent, 2);
            } else if (e.scoringMethod != 99) {
                score = FormatNumberDot(pair.Total_MPs, 2);
            }
            // A false result does not stop the loop: the pair is skipped and later pairs can still
            // add their missing names.
            resultLine(file, names, lists, place(pair.Position, pair.Tie), score, pair.Names);
        }
    } else if (e.isAnyTeams()) {
        // The North-South pairs of all teams come first, then the East-West pairs; both lines of a
        // team carry the same place and score.
        for (const bool northSouth : {true, false}) {
            for (const TeamRecord& team : in.teams) {
                const QString score =
                    e.scoringMethod == 99
                        ? QString()
                        : FormatMatchScore(team.Total_vimps, e.row.Event_vpscale, e.ovimps);
                resultLine(file, names, lists, place(team.Position, team.Tie), score,
                           northSouth ? team.NS_pair : team.EW_pair);
            }
        }
    }
    return file.text();
}

bool P2PGenerateNZBFile(qint64 clubKey, qint64 eventKey, PlayerLists& lists, QString& folder,
                        QString& fileName) {
    // Cleared before the checks, so that a refused run does not return the players of an earlier
    // file.
    lists = PlayerLists();
    const ResultFileInput in = ReadResultFileInput(clubKey, eventKey);
    if (!IsEventClosedForFile(in.event, QStringLiteral("NZB file"))) {
        return false;
    }
    const QString targetFolder = gClubFolder + QStringLiteral("/P2P/");
    const QString name = ResultFileName(in.club, in.event);
    if (!IsResultFileNamed(name)) {
        return false;
    }
    // Only the body's own result files: the folder also holds the USEBIO files.
    PurgeOldFiles(targetFolder, QStringLiteral("*.txt"), 30);
    const QString text = BuildNzbResultFile(in, lists);
    if (!SaveNationalFile(targetFolder, name, EncodeOutsideFile(name, text))) {
        return false;
    }
    folder = targetFolder;
    fileName = name;
    // False here means the file was saved but lacks the lines of missing players; folder and
    // fileName are already set, unlike after the refusals above.
    return lists.missing.isEmpty();
}
