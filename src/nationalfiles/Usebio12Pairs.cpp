/*
 * Writes the participants and boards of a pairs event, and the small score, contract and place
 * texts that other writers share. WriteUsebioPairs gives each pair its number, result and two
 * players, and WriteUsebioBoards then lists the scored lines of each board. Both must number
 * East-West pairs alike: in a two-winner field without divisions the number of tables is added to
 * the East-West numbers, which keeps them apart from the North-South ones.
 */
#include "nationalfiles/Usebio12Sections.h"

#include "core/TextHelpers.h"
#include "players/PlayerGrid.h"

namespace {

// Two divisions need no such offset: WriteUsebioPairs already tells the second division by its
// pair numbers above the table count.
bool twoWinnersInOneField(const ResultEvent& event) {
    return GetUsebioWinnerType(event) == QLatin1String("2") && event.twoDivisions == 0;
}

// An empty answer makes WriteUsebioPairElements leave out DIRECTION; a text other than the two
// known ones passes through unchanged.
QString directionWord(const ResultEvent& event, const QString& direction) {
    if (!twoWinnersInOneField(event)) {
        return QString();
    }
    if (direction == QLatin1String("N/S")) {
        return QStringLiteral("NS");
    }
    if (direction == QLatin1String("E/W")) {
        return QStringLiteral("EW");
    }
    return direction;
}

}  // namespace

void WriteLinePoints(ResultFileText& file, const TravellerRecord& line,
                     const QString& boardScoring) {
    static const QHash<QString, std::pair<QString, QString>> kElements{
        {QStringLiteral("MATCH_POINTS"),
         {QStringLiteral("NS_MATCH_POINTS"), QStringLiteral("EW_MATCH_POINTS")}},
        {QStringLiteral("BUTLER_IMPS"),
         {QStringLiteral("NS_BUTLER_POINTS"), QStringLiteral("EW_BUTLER_POINTS")}},
        {QStringLiteral("CROSS_IMPS"),
         {QStringLiteral("NS_CROSS_IMP_POINTS"), QStringLiteral("EW_CROSS_IMP_POINTS")}}};
    const auto it = kElements.constFind(boardScoring);
    if (it == kElements.constEnd()) {
        return;
    }
    // Only match points are nudged, which takes both sides' scores, so each call passes its own
    // side first and the other second.
    const bool exact = boardScoring != QLatin1String("MATCH_POINTS");
    file.element(12, it->first, FormatScoreNudged(line.FMP_NS, line.FMP_EW, exact, false));
    file.element(12, it->second, FormatScoreNudged(line.FMP_EW, line.FMP_NS, exact, false));
}

void WriteMasterPoints(ResultFileText& file, const ResultFileInput& in, int masterPoints) {
    if (in.event.mpScale <= 0 || masterPoints <= 0) {
        return;
    }
    file.line(12, QStringLiteral("<MASTER_POINTS>"));
    file.element(15, QStringLiteral("MASTER_POINTS_AWARDED"),
                 FormatMasterPoints(in.club.body == QLatin1String("ABF"), masterPoints));
    file.element(15, QStringLiteral("MASTER_POINT_TYPE"),
                 GetMasterPointType(in.event.row.MP_colour));
    file.line(12, QStringLiteral("</MASTER_POINTS>"));
}

// Opens the element but does not close it: the caller adds the players and then the end tag, also
// after the early return for method 99.
void WriteUsebioPairElements(ResultFileText& file, const ResultFileInput& in,
                             const PairRecord& pair, const QString& startTag, int number,
                             const QString& direction, const QString& place) {
    const ResultEvent& e = in.event;
    file.line(9, startTag);
    file.element(12, QStringLiteral("PAIR_NUMBER"), QString::number(number));
    if (pair.Boards_played > 0) {
        file.element(12, QStringLiteral("BOARDS_PLAYED"), QString::number(pair.Boards_played));
    }
    WriteMasterPoints(file, in, pair.Master_points);
    if (e.scoringMethod == 99) {
        return;
    }
    if (!direction.isEmpty()) {
        file.element(12, QStringLiteral("DIRECTION"), direction);
    }
    file.element(12, QStringLiteral("PLACE"), place);
    // Method 0 shows a percentage with two decimals, methods 1 and 2 a total with one; another
    // method has a place but no score line.
    if (e.scoringMethod == 0) {
        file.element(12, QStringLiteral("PERCENTAGE"), FormatNumberDot(pair.Total_percent, 2));
    } else if (e.scoringMethod == 1 || e.scoringMethod == 2) {
        file.element(12, QStringLiteral("TOTAL_SCORE"), FormatNumberDot(pair.Total_MPs, 1));
    }
}

QString UsebioPlace(int position, bool tie) {
    return QString::number(position) + (tie ? QStringLiteral("=") : QString());
}

bool IsTravellerLineScored(const TravellerRecord& line) {
    return !IsScoreMissing(line.NS_score, line.EW_score) || !line.Average.isEmpty();
}

// The order of the tests matters: an artificial score wins over entered scores, then the side with
// a score above zero decides the sign. N/S 0 and E/W 620 gives "-620", and 0 on both sides, as on
// a passed-out board, gives "0".
QString GetTravellerScoreText(const TravellerRecord& line) {
    if (!line.Average.isEmpty()) {
        return FormatPercentCode(line.Average).value_or(QString());
    }
    if (line.NS_score > 0) {
        return QString::number(line.NS_score);
    }
    if (line.EW_score > 0) {
        return QLatin1Char('-') + QString::number(line.EW_score);
    }
    return QStringLiteral("0");
}

void WriteUsebioContract(ResultFileText& file, const TravellerRecord& line, int indent) {
    // The declarer, lead and tricks are dropped with a missing contract, even when they are filled
    // in.
    if (line.Contract.isEmpty()) {
        return;
    }
    file.element(indent, QStringLiteral("CONTRACT"), line.Contract);
    if (!line.Declarer.isEmpty()) {
        file.element(indent, QStringLiteral("PLAYED_BY"), line.Declarer);
    }
    if (!line.Lead_card.isEmpty()) {
        file.element(indent, QStringLiteral("LEAD"), line.Lead_card);
    }
    if (line.Result_tricks > 0) {
        file.element(indent, QStringLiteral("TRICKS"), QString::number(line.Result_tricks));
    }
}

bool WriteUsebioPairs(ResultFileText& file, const ResultFileInput& in, const PlayerRegister& names,
                      PlayerLists& lists) {
    file.line(6, QStringLiteral("<PARTICIPANTS>"));
    bool allFound = true;
    for (const PairRecord& pair : in.pairs) {
        // In a results-only event this test is off, so a pair without a board count is still
        // written.
        if (in.event.row.Results_only != 1 && pair.Boards_played <= 0) {
            continue;
        }
        const QString direction = directionWord(in.event, pair.Pair_direction);
        const int tables = in.event.row.No_of_tables;
        // With 8 tables, East-West pair 3 becomes 11; the board lines reach the same number
        // through UsebioEastWestOffset.
        const int number =
            direction == QLatin1String("EW") ? tables + pair.Pair_Number : pair.Pair_Number;
        // The second division's places follow the first's.
        const bool secondDivision = in.event.twoDivisions != 0 && pair.Pair_Number > tables;
        // With 10 tables, pair 12 tied for second in its division gets the place "12=".
        WriteUsebioPairElements(
            file, in, pair, QStringLiteral("<PAIR>"), number, direction,
            UsebioPlace(pair.Position + (secondDivision ? tables : 0), pair.Tie));
        const PairNames& p = pair.Names;
        // Every player is looked up, so that the missing list names them all.
        allFound =
            WriteUsebioPlayer(file, names, lists, p.First1, p.Sur1, p.NGS_exempt1 != 0, 12, true) &&
            allFound;
        // The call stands before && because a false allFound on the left would skip the lookup.
        allFound =
            WriteUsebioPlayer(file, names, lists, p.First2, p.Sur2, p.NGS_exempt2 != 0, 12, true) &&
            allFound;
        // Once a player is missing the end tags stop and the text is no longer well formed; the
        // false answer below makes BuildUsebio12File drop it.
        if (allFound) {
            file.line(9, QStringLiteral("</PAIR>"));
            file.emptyLine();
        }
    }
    if (!allFound) {
        return false;
    }
    file.line(6, QStringLiteral("</PARTICIPANTS>"));
    file.emptyLine();
    return true;
}

int UsebioEastWestOffset(const ResultEvent& event) {
    return twoWinnersInOneField(event) ? event.row.No_of_tables : 0;
}

void WriteUsebioBoards(ResultFileText& file, const ResultFileInput& in, const QString& boardScoring,
                       const QString& startTag, int ewOffset) {
    // Boards run from 1 to noOfBoards without a gap, so a board with no scored line still gets an
    // element with its number.
    for (int board = 1; board <= in.event.noOfBoards; ++board) {
        // The given tag must open a BOARD, as the end tag is fixed.
        file.line(6, startTag);
        file.element(9, QStringLiteral("BOARD_NUMBER"), QString::number(board));
        for (const TravellerRecord& line : in.boardRows(board)) {
            if (IsTravellerLineScored(line)) {
                file.line(9, QStringLiteral("<TRAVELLER_LINE>"));
                file.element(12, QStringLiteral("NS_PAIR_NUMBER"), QString::number(line.Pair_NS));
                file.element(12, QStringLiteral("EW_PAIR_NUMBER"),
                             QString::number(ewOffset + line.Pair_EW));
                WriteUsebioContract(file, line, 12);
                file.element(12, QStringLiteral("SCORE"), GetTravellerScoreText(line));
                WriteLinePoints(file, line, boardScoring);
                file.line(9, QStringLiteral("</TRAVELLER_LINE>"));
            }
            file.emptyLine();
        }
        file.line(6, QStringLiteral("</BOARD>"));
    }
    file.emptyLine();
}
