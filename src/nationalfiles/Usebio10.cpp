/*
 * Turns one event's input into the USEBIO 1.0 text and saves it. P2PGenerateUsebio10File reads the
 * input, checks that the event is closed and can be named, has BuildUsebio10File make the text and
 * then writes it encoded as Latin-1. The sections append to one ResultFileText in document order:
 * header, event data, contact, participants and, for pairs, boards. A missing player makes the
 * build return nullopt, so a partly built text never reaches the disk.
 */
#include "nationalfiles/Usebio10.h"

#include "core/AppContext.h"
#include "core/TextHelpers.h"
#include "nationalfiles/NationalFileChecks.h"
#include "nationalfiles/ResultFileNames.h"
#include "nationalfiles/Usebio10Sections.h"
#include "nationalfiles/Usebio12Sections.h"
#include "results/PairsScoring.h"

#include <QDate>

namespace {

// The leading blank lets the attribute follow a tag name such as PAIR directly.
QString attribute(const QString& eventType) {
    return QStringLiteral(" EVENT_TYPE=\"") + XmlText(eventType) + QLatin1Char('"');
}

// Leaves the EVENT element open; BuildUsebio10File closes it after the participants and boards.
void writeEvent(ResultFileText& file, const ResultFileInput& in, const QString& eventType) {
    const ResultEvent& e = in.event;
    const bool resultsOnly = e.row.Results_only == 1;
    auto element = [&file](const char* name, const QString& content) {
        file.element(6, QString::fromLatin1(name), content);
    };
    WriteUsebioEventStart(file, in, eventType);
    if (e.isAnyTeams()) {
        element("SCORING_METHOD", GetMatchScoringMethod(e.ovimps));
        if (!resultsOnly) {
            element("BOARDS_PLAYED", QString::number(GetMaxTeamBoardsPlayed(in.teams)));
        }
    }
    if (e.isPairs) {
        const QString winnerType = GetUsebioWinnerType(e);
        const int ewPairs = CountEWPairs(in.pairs);
        // EW_PAIRS is left out for a field with one winner and also when the count is 0.
        if (winnerType == QLatin1String("2") && ewPairs > 0) {
            element("EW_PAIRS", QString::number(ewPairs));
        }
        int scored = 0;
        CountScoredPairs(in.pairs, scored);
        element("PAIRS", QString::number(scored));
        if (!resultsOnly) {
            element("BOARDS_PLAYED", QString::number(GetMaxBoardsPlayed(in.pairs)));
        }
        element("WINNER_TYPE", winnerType);
    }
    // The flag is written as "Y" or not at all, and the scale's name goes with it.
    if (GetMpsAwardedFlag(e.row.MP_scale) == QLatin1String("Y")) {
        element("MPS_AWARDED_FLAG", QStringLiteral("Y"));
        element("MASTER_POINT_SCALE", GetMasterPointScaleName(e.row.MP_scale));
    }
    if (in.club.body == QLatin1String("SBU") && e.sbuEventCode) {
        element("EVENT_IDENTIFIER", *e.sbuEventCode);
    }
    file.emptyLine();
    WriteUsebioContact(file, in.club);
}

QString directionWord(const ResultFileInput& in, const PairRecord& pair) {
    if (GetUsebioWinnerType(in.event) != QLatin1String("2")) {
        return QString();
    }
    // Two divisions are split by pair number, not by the stored direction: with 20 pairs, 1 to 10
    // are NS and 11 to 20 are EW.
    if (in.event.twoDivisions != 0) {
        return pair.Pair_Number <= int(in.pairs.size()) / 2 ? QStringLiteral("NS")
                                                            : QStringLiteral("EW");
    }
    if (pair.Pair_direction == QLatin1String("N/S")) {
        return QStringLiteral("NS");
    }
    if (pair.Pair_direction == QLatin1String("E/W")) {
        return QStringLiteral("EW");
    }
    return pair.Pair_direction;
}

bool writePairParticipants(ResultFileText& file, const ResultFileInput& in,
                           const QString& eventType, const PlayerRegister& names,
                           PlayerLists& lists) {
    file.line(6, QStringLiteral("<PARTICIPANTS") + attribute(eventType) + QLatin1Char('>'));
    bool allFound = true;
    for (const PairRecord& pair : in.pairs) {
        // The same rule as in UnregisteredPlayers, so that the players checked there are those
        // written here.
        if (in.event.row.Results_only != 1 && pair.Boards_played <= 0) {
            continue;
        }
        const QString direction = directionWord(in, pair);
        // East-West pairs of a two-winner field follow the North-South numbers; pairs of a field
        // shown as two divisions keep their own numbers, which are already apart.
        const bool offset = direction == QLatin1String("EW") && in.event.twoDivisions == 0;
        // With 7 tables, East-West pair 3 of a two-winner field is written as number 10. A tied
        // third place reads "=3".
        WriteUsebioPairElements(
            file, in, pair, QStringLiteral("<PAIR") + attribute(eventType) + QLatin1Char('>'),
            pair.Pair_Number + (offset ? in.event.row.No_of_tables : 0), direction,
            (pair.Tie ? QStringLiteral("=") : QString()) + QString::number(pair.Position));
        const PairNames& p = pair.Names;
        // The call stands before allFound so that it still runs after an earlier miss. With the
        // operands swapped, && would skip the remaining players and they would go unchecked.
        allFound = WriteUsebioPlayer(file, names, lists, p.First1, p.Sur1, p.NGS_exempt1 != 0, 12,
                                     false) &&
                   allFound;
        allFound = WriteUsebioPlayer(file, names, lists, p.First2, p.Sur2, p.NGS_exempt2 != 0, 12,
                                     false) &&
                   allFound;
        // After the first miss the closing tags are dropped: the caller throws the text away, and
        // the loop goes on so that the other names are still checked.
        if (allFound) {
            file.line(9, QStringLiteral("</PAIR>"));
            file.emptyLine();
        }
    }
    if (allFound) {
        file.line(6, QStringLiteral("</PARTICIPANTS>"));
        file.emptyLine();
    }
    return allFound;
}

void writeBoards(ResultFileText& file, const ResultFileInput& in, const QString& eventType) {
    static const QHash<QString, QString> kBoardScoring{
        {QStringLiteral("MP_PAIRS"), QStringLiteral("MATCH_POINTS")},
        {QStringLiteral("BUTLER_PAIRS"), QStringLiteral("BUTLER_IMPS")},
        {QStringLiteral("CROSS_IMP"), QStringLiteral("CROSS_IMPS")}};
    // This has to agree with the number shift in writePairParticipants, or the boards would name
    // other pairs than the participants do. Two divisions need no test here, since
    // BuildUsebio10File writes no boards for them.
    const int ewOffset =
        GetUsebioWinnerType(in.event) == QLatin1String("2") ? in.event.row.No_of_tables : 0;
    WriteUsebioBoards(file, in, kBoardScoring.value(eventType),
                      QStringLiteral("<BOARD") + attribute(eventType) + QLatin1Char('>'), ewOffset);
}

}  // namespace

QString GetUsebio10EventType(const ResultEvent& event) {
    if (event.isPairs) {
        // Method 99 shares the type of method 0; a method not listed gives an empty type.
        switch (event.scoringMethod) {
            case 0:
            case 99:
                return QStringLiteral("MP_PAIRS");
            case 1:
                return QStringLiteral("BUTLER_PAIRS");
            case 2:
                return QStringLiteral("CROSS_IMP");
            default:
                return QString();
        }
    }
    if (event.isTeams || event.isTeamsT) {
        return QStringLiteral("TEAMS_OF_FOUR");
    }
    return event.isSwiss ? QStringLiteral("SWISS_TEAMS") : QString();
}

std::optional<QString> BuildUsebio10File(const ResultFileInput& in, PlayerLists& lists) {
    ResultFileText file;
    const PlayerRegister names(in.names);
    const QString eventType = GetUsebio10EventType(in.event);
    WriteUsebioHeader(file, in.club, QStringLiteral("1.0"));
    writeEvent(file, in, eventType);
    if (in.event.isPairs) {
        if (!writePairParticipants(file, in, eventType, names, lists)) {
            return std::nullopt;
        }
        if (in.event.row.Results_only != 1 && in.event.twoDivisions == 0) {
            writeBoards(file, in, eventType);
        }
    }
    if (in.event.isAnyTeams() &&
        !WriteUsebio10TeamParticipants(file, in, eventType, names, lists)) {
        return std::nullopt;
    }
    file.line(3, QStringLiteral("</EVENT>"));
    file.line(0, QStringLiteral("</USEBIO>"));
    file.emptyLine();
    return file.text();
}

bool P2PGenerateUsebio10File(qint64 clubKey, qint64 eventKey, PlayerLists& lists, QString& folder,
                             QString& fileName, bool purge) {
    // Cleared before the first return, so that a failed call does not leave the players of an
    // earlier one in the lists.
    lists = PlayerLists();
    const ResultFileInput in = ReadResultFileInput(clubKey, eventKey);
    if (!IsEventClosedForFile(in.event, QStringLiteral("P2P file"))) {
        return false;
    }
    const QString targetFolder = gClubFolder + QStringLiteral("/P2P/");
    const QString name = ResultFileName(in.club, in.event);
    if (!IsResultFileNamed(name)) {
        return false;
    }
    const std::optional<QString> text = BuildUsebio10File(in, lists);
    // The text is tested first, so it is read only when there is one, and a failed build neither
    // writes a file nor purges the folder.
    if (!text || !SaveNationalFile(targetFolder, name, EncodeLatin1Xml(*text),
                                   purge ? QStringLiteral("*.xml") : QString())) {
        return false;
    }
    // The folder and name are handed out only after the file is saved; on false the caller's
    // values stay as they were.
    folder = targetFolder;
    fileName = name;
    return true;
}
