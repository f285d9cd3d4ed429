/*
 * Turns one event's master points into the ABF award file, with a line for each player who has a
 * usable number and an award. P2PGenerateABFFile runs the whole job: it reads the event, checks
 * it, clears old award files, builds the text and saves it. BuildAbfAwardFile walks the pairs or
 * the teams, and AbfAwardLine formats each line. Players with a problem are gathered in
 * PlayerLists on the way, for the caller to report.
 */
#include "nationalfiles/AbfAwardFile.h"

#include "core/AppContext.h"
#include "core/Files.h"
#include "nationalfiles/NationalFileChecks.h"
#include "nationalfiles/ResultFileNames.h"
#include "nationalfiles/ResultFileText.h"

#include <QRegularExpression>

namespace {

constexpr int kLargestAward = 999999;

// The player's line when numbered and awarded; an unusable number lists the player with those
// without a number. False when the player is not in the register.
bool awardPlayer(ResultFileText& file, const PlayerRegister& names, PlayerLists& lists,
                 const QString& first, const QString& surname, int award) {
    const NameRecord* row = names.find(first, surname);
    // ListPlayer has to answer false for a null row, because the row is dereferenced right after.
    if (!ListPlayer(row, lists, first, surname, false)) {
        return false;
    }
    if (row->EBU_no.isEmpty() || award <= 0) {
        return true;
    }
    if (const std::optional<QString> line = AbfAwardLine(row->EBU_no, award)) {
        file.line(0, *line);
        return true;
    }
    QString listed = first + QLatin1Char(' ') + surname;
    // A longer number is no member's: cutting it to seven digits would credit someone else.
    static const QRegularExpression kLongNumber(QStringLiteral("^[0-9]{8,}$"));
    if (kLongNumber.match(row->EBU_no).hasMatch()) {
        listed += QLatin1Char(' ') + row->EBU_no +
                  QStringLiteral(" - number longer than 7 digits, not written");
    }
    lists.withoutNumber += listed + QStringLiteral("\r\n");
    return true;
}

void awardPair(ResultFileText& file, const PlayerRegister& names, PlayerLists& lists,
               const PairNames& p, int award) {
    if (awardPlayer(file, names, lists, p.First1, p.Sur1, award)) {
        awardPlayer(file, names, lists, p.First2, p.Sur2, award);
    }
}

}  // namespace

// The pattern and the limits are tested first because rightJustified pads but does not cut. Number
// 12345 with 150 hundredths gives 0012345 and 000150, so the line is 0012345000150.
std::optional<QString> AbfAwardLine(const QString& memberNumber, int hundredths) {
    static const QRegularExpression kNumber(QStringLiteral("^[0-9]{1,7}$"));
    if (!kNumber.match(memberNumber).hasMatch() || hundredths < 0 || hundredths > kLargestAward) {
        return std::nullopt;
    }
    return memberNumber.rightJustified(7, QLatin1Char('0')) +
           QString::number(hundredths).rightJustified(6, QLatin1Char('0'));
}

QString BuildAbfAwardFile(const ResultFileInput& in, PlayerLists& lists) {
    const ResultEvent& e = in.event;
    const PlayerRegister names(in.names);
    ResultFileText file;
    if (e.isPairs) {
        for (const PairRecord& pair : in.pairs) {
            if (e.row.Results_only == 1 || pair.Boards_played > 0) {
                awardPair(file, names, lists, pair.Names, pair.Master_points);
            }
        }
    } else if (e.isAnyTeams()) {
        // Every NS_pair is written before the first EW_pair, both with their team's Master_points.
        // An event that is neither pairs nor teams gives an empty text.
        for (const bool northSouth : {true, false}) {
            for (const TeamRecord& team : in.teams) {
                awardPair(file, names, lists, northSouth ? team.NS_pair : team.EW_pair,
                          team.Master_points);
            }
        }
    }
    return file.text();
}

// The refusals come before the purge, so an event that is not closed or has no file name removes
// nothing. The award text is built within the save call, and that fills lists before the last line
// tests lists.missing.
bool P2PGenerateABFFile(qint64 clubKey, qint64 eventKey, PlayerLists& lists, QString& folder,
                        QString& fileName) {
    lists = PlayerLists();
    const ResultFileInput in = ReadResultFileInput(clubKey, eventKey);
    if (!IsEventClosedForFile(in.event, QStringLiteral("ABF masterpoints award file"))) {
        return false;
    }
    const QString targetFolder = gClubFolder + QStringLiteral("/MasterPoints/");
    const QString name = ResultFileName(in.club, in.event);
    if (!IsResultFileNamed(name)) {
        return false;
    }
    // Only award files: the folder also holds the masterpoint spreadsheets and reports.
    for (const char* pattern : {"*.grn", "*.red", "*.gld"}) {
        PurgeOldFiles(targetFolder, QString::fromLatin1(pattern), 30);
    }
    if (!SaveNationalFile(targetFolder, name,
                          EncodeOutsideFile(name, BuildAbfAwardFile(in, lists)))) {
        return false;
    }
    folder = targetFolder;
    fileName = name;
    return lists.missing.isEmpty();
}
