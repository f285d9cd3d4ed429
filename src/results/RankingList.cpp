/*
 * Builds the ranking as one growing text owned by the caller. ShowRankingList collects the choices
 * that hold for the whole list in a Layout, then appends headings and rows, taking settings and
 * results from the event's globals. Headings and rows are put together separately, so their fixed
 * widths must agree: a change to a field in one needs the matching change in the other. Pairs are
 * listed from a copy, so sorting by handicap leaves the global ranking in its own order. Teams
 * take a shorter branch that returns before the pair steps.
 */
#include "results/RankingList.h"

#include "core/AppContext.h"
#include "core/ClubValue.h"
#include "core/EventStore.h"
#include "core/TextHelpers.h"
#include "platform/Messages.h"
#include "results/PairRanking.h"
#include "results/PairsScoring.h"
#include "results/RankingNames.h"
#include "results/ResultsContext.h"
#include "results/ResultsHooks.h"

#include <algorithm>

namespace {

// The trailing space indents whatever is appended next, so lines begin in the second column.
const QString kLineEnd = QStringLiteral("\r\n ");

bool isTeamsEvent() { return gCurEventIsTeams || gCurEventIsTeamsT || gCurEventIsSwiss; }

// Numbers are never cut: a wider value widens its field rather than lose digits.
QString NumberField(const QString& text, int width)
{
    return text.size() > width ? text : RightField(text, width);
}

// Filled in steps by ShowRankingList: wholeNumbers is worked out from most, and nameWidth must be
// final before the first heading or row, since both are cut or padded to it.
struct Layout {
    bool resultsOnly = false;
    int nameWidth = 0;
    QString unit;  // the teams' ranking unit
    int most = 0;  // most boards played
    bool wholeNumbers = false;
    bool handicapped = false;
    bool fullNames = false;  // the club's choice of names, read once for the list
};

QString scoreTitle(const Layout& l)
{
    if (isTeamsEvent()) {
        return l.unit;
    }
    // Methods other than 1 and 2 count as matchpoints, here as in the heading and the rows.
    switch (gScoringMethod) {
    case 1:
        return QStringLiteral("    IMPs  ");
    case 2:
        return QStringLiteral("Cross IMPs");
    default:
        return l.resultsOnly ? QString() : QStringLiteral("MPs  Max");
    }
}

QString namesTitle() {
    return isTeamsEvent() ? QStringLiteral("Team Names") : QStringLiteral("Player Names");
}

// The handicap titles need both matchpoint scoring and handicapColumns, and the results-only line
// leaves them out.
void appendHeading(QString& text, const Layout& l, bool handicapColumns)
{
    const bool teams = isTeamsEvent();
    const bool mp = !teams && gScoringMethod != 1 && gScoringMethod != 2;
    const QString names = LeftField(namesTitle(), l.nameWidth);
    const QString percent = mp ? QStringLiteral("  %    ") : QString();
    const QString hcap = mp && handicapColumns ? QStringLiteral("Hcap ") : QString();
    const QString hcapPercent = mp && handicapColumns ? QStringLiteral("  Hcap%  ") : QString();
    const QString mpt = gMpScale != 0 ? QStringLiteral("MPt") : QString();
    QString line;
    if (l.resultsOnly) {
        line = QStringLiteral("Posn   ") + names + QStringLiteral("    ") + scoreTitle(l) +
               QStringLiteral("  ") + percent + mpt;
    } else {
        // The titles before the names take 12 characters, matching a row's place (5), space,
        // number (5) and space. The results-only heading takes 7, matching the place and two
        // spaces.
        line = QStringLiteral("Posn ") + (teams ? QStringLiteral("Team") : QStringLiteral("Pair")) +
               QStringLiteral("   ") + names + QStringLiteral("    ") + scoreTitle(l) +
               QStringLiteral("  ") + percent + hcap + hcapPercent + mpt;
    }
    // The underline is measured from the finished heading, so it follows the width of the names.
    text += line + kLineEnd + QString(line.size(), QLatin1Char('-')) + kLineEnd;
}

// A tie for place 3 gives " =3  " and an untied place 12 gives " 12  ", so the digits line up with
// or without the sign.
QString placeField(int position, bool tie)
{
    return RightField((tie ? QStringLiteral("=") : QString()) + QString::number(position) +
                          QStringLiteral("  "),
                      5);
}

// The number and three spaces in five characters; a longer number keeps all its digits and
// gives up trailing spaces first.
QString numberField(int number)
{
    const QString digits = QString::number(number);
    QString field = digits + QStringLiteral("   ");
    if (field.size() > 5) {
        // 12 gives "12   ", 123 gives "123  " and 123456 keeps its six digits with no space left.
        field = field.left(std::max<qsizetype>(5, digits.size()));
    }
    return NumberField(field, 5);
}

QString masterpointsPart(int masterPoints, int greenPoints)
{
    if (gMpScale <= 0) {
        return {};
    }
    // Green points are part of the master points, so the second figure is the remainder: 10 in all
    // with 4 green leaves 6 after the plus sign.
    if (greenPoints > 0) {
        return QStringLiteral(" ") + NumberField(FormatQuarters(greenPoints) + QStringLiteral(" + ") +
                                                     QString::number(masterPoints - greenPoints),
                                                 3);
    }
    if (masterPoints > 0) {
        return QStringLiteral(" ") + NumberField(FormatMasterPoints(masterPoints), 3);
    }
    return {};
}

}  // namespace

// The stored total is scaled up to the most boards played, and this scales it back: 270 with 24 of
// 27 boards played gives 240.00. The caller must make sure that most is not zero.
QString ScoredMatchpoints(const PairRecord& p, int most, bool wholeNumbers)
{
    const QString t = FormatNumberDot(double(p.Boards_played) * p.Total_MPs / most, 2);
    return wholeNumbers ? t.left(t.size() - 3) : t;
}

bool ScoredMatchpointsAreWhole(const PairList& pairs, int most)
{
    // One pair with decimals puts the whole list in decimals. The test of most comes first because
    // the lambda divides by it.
    return most > 0 && std::all_of(pairs.begin(), pairs.end(), [most](const PairRecord& p) {
        return FormatNumberDot(double(p.Total_MPs) * p.Boards_played / most, 2).endsWith(QLatin1String(".00"));
    });
}

namespace {

QString matchpointPart(const PairRecord& p, const Layout& l)
{
    const QString t = ScoredMatchpoints(p, l.most, l.wholeNumbers);
    // The maximum counts only the boards this pair played: a gBoardTop of 13 gives 24 a board, so
    // 576 over 24 boards.
    const QString top = StripTrailingDot(FormatNumberDot(double(2 * gBoardTop - 2) * p.Boards_played, 0));
    // Both forms come to 13 characters unless a number widens its field, so the percentage starts
    // in the same column either way.
    QString part = l.wholeNumbers
                       ? QStringLiteral("    ") + NumberField(t + QStringLiteral("  ") + top, 8) +
                             QStringLiteral(" ")
                       : QStringLiteral("   ") + NumberField(t + QStringLiteral(" ") + top, 10);
    part += QStringLiteral(" ") + NumberField(FormatNumberDot(p.Total_percent, 2), 5);
    if (l.handicapped) {
        // A handicap of -100 marks a pair without one. It shows DNQ and its plain percentage,
        // while SortHandicapRanking ranks it as 0.
        const bool none = p.Handicap == -100;
        const QString handicap = none ? QStringLiteral("DNQ")
                                 : p.Handicap >= 0 ? QStringLiteral("+") + FormatNumberDot(p.Handicap, 2)
                                                   : FormatNumberDot(p.Handicap, 2);
        const double hp = none ? double(p.Total_percent) : double(p.Total_percent + p.Handicap);
        part += QStringLiteral("  ") + NumberField(handicap, 5) + QStringLiteral("  ") +
                NumberField(FormatNumberDot(hp, 2), 5);
    }
    return part;
}

// The record is not const because GetPairNames may fill blank names in it from the nicknames.
void appendPairRow(QString& text, PairRecord& p, const Layout& l)
{
    // Pairs that played no boards get no row, except in a results-only event, whose rows don't use
    // the board count.
    if (p.Boards_played <= 0 && !l.resultsOnly) {
        return;
    }
    QString line = placeField(p.Position, p.Tie);
    line += l.resultsOnly ? QStringLiteral("  ")
                          : QStringLiteral(" ") + numberField(p.Pair_Number) + QStringLiteral(" ");
    line += LeftField(GetPairNames(p.Names, l.fullNames), l.nameWidth);
    // For methods 1 and 2 Total_MPs is shown directly as the IMP score, with one decimal and no
    // scaling by boards.
    if (gScoringMethod == 1 || gScoringMethod == 2) {
        line += QStringLiteral("       ") + NumberField(FormatNumberDot(p.Total_MPs, 1), 5) + QStringLiteral(" ");
    } else if (l.resultsOnly) {
        line += QStringLiteral("      ") + NumberField(FormatNumberDot(p.Total_percent, 2), 5);
    } else {
        line += matchpointPart(p, l);
    }
    line += masterpointsPart(p.Master_points, p.Green_points);
    text += line;
}

void appendTeamRow(QString& text, TeamRecord& t, const Layout& l, int vpScale)
{
    QString line = placeField(t.Position, t.Tie);
    line += l.resultsOnly ? QStringLiteral("  ")
                          : QStringLiteral(" ") + numberField(t.Team_no) + QStringLiteral(" ");
    line += LeftField(GetPairNames(t.NS_pair, l.fullNames), l.nameWidth);
    line += QStringLiteral("  ") + NumberField(FormatMatchScore(t.Total_vimps, vpScale, l.unit), 5);
    line += masterpointsPart(t.Master_points, t.Green_points);
    // This break lacks the indent of kLineEnd, so the spaces include it: 1 + 7 for results only, 1
    // + 12 otherwise. That puts the E/W names exactly under the N/S names.
    line += QStringLiteral("\r\n") + QString(l.resultsOnly ? 8 : 13, QLatin1Char(' ')) +
            LeftField(GetPairNames(t.EW_pair, l.fullNames), l.nameWidth);
    text += line;
}

// Only shows a message; the scale itself is left alone. Clubs without a union id, and events
// without a master point scale or boards, are passed over.
void checkAttendance()
{
    if (GetClubValue(gCurrentClubKey, QStringLiteral("Club_union_id")).trimmed().isEmpty() ||
        IsControlPanelLoaded() || gMpScale <= 0 || gNoOfBoards <= 0) {
        return;
    }
    // The pair with the most boards decides. Of 28 boards, 19 (67.9%) brings the message and 20
    // (71.4%) does not.
    if (double(GetMaxBoardsPlayed(gPairResults)) / gNoOfBoards < 0.7) {
        MsgBox(QStringLiteral("This event breaks 70% master point rule. Please set Master Point "
                              "Scale to None"));
    }
}

}  // namespace

QString RightField(const QString& text, int width)
{
    return (QString(width, QLatin1Char(' ')) + text).right(width);
}

QString LeftField(const QString& text, int width)
{
    return (text + QString(width, QLatin1Char(' '))).left(width);
}

void ShowRankingList(QString& text, bool warning, bool handicapped)
{
    Layout l;
    // A current section rules out the results-only layout, whatever the event says.
    l.resultsOnly = gCurrentSectionKey <= 0 && IsResultsOnly(gCurrentEventKey);
    l.nameWidth = GetMaxNameLength();
    l.fullNames = ClubPrefersFullNames();
    text += QStringLiteral("\r\n\r\n ");
    // A negative width means there are no results, so only the blank lines are added. This test
    // has to precede the widening below, which would hide the -1.
    if (l.nameWidth < 0) {
        return;
    }
    // Names shorter than their title (teams known only by number, say) would cut the title to
    // "Tea"; the column is as wide as the title then, rows and heading alike.
    l.nameWidth = std::max(l.nameWidth, int(namesTitle().size()));
    if (isTeamsEvent()) {
        l.unit = GetEventValue(gCurrentEventKey, QStringLiteral("Event_ovimps"));
        const int vpScale = GetEventValue(gCurrentEventKey, QStringLiteral("Event_vpscale")).toInt();
        appendHeading(text, l, false);
        for (TeamRecord& t : gTeamResults) {
            appendTeamRow(text, t, l, vpScale);
            text += kLineEnd;
        }
        return;
    }
    l.most = GetMaxBoardsPlayed(gPairResults);
    l.handicapped = handicapped;
    const bool twoWinners = gEventWinners == QLatin1String("Two");
    if (twoWinners) {
        text += QStringLiteral("            North/South\r\n\r\n ");
    } else if (gTwoDivisions != 0) {
        text += QStringLiteral("            Division 1\r\n\r\n ");
    }
    appendHeading(text, l, handicapped);
    l.wholeNumbers = ScoredMatchpointsAreWhole(gPairResults, l.most);
    PairList copy = gPairResults;
    if (handicapped) {
        SortHandicapRanking(copy, gEventWinners, true);
    }
    // Starting from the first pair's direction keeps the loop from repeating the heading already
    // written. Pairs of one direction must stand together, since a change of direction starts a
    // new block.
    QString blockDirection = copy.empty() ? QString() : copy.front().Pair_direction;
    // Taken after any handicap sort, because it is an index into the order being listed. Without
    // divisions it is the list's size, which the loop never reaches.
    const std::size_t secondDivision = !twoWinners && gTwoDivisions != 0 ? SecondDivisionStart(copy) : copy.size();
    for (int i = 0; i < int(copy.size()); ++i) {
        PairRecord& p = copy[i];
        if (twoWinners && p.Pair_direction != blockDirection) {
            blockDirection = p.Pair_direction;
            text += QStringLiteral("\r\n             East/West\r\n\r\n ");
            appendHeading(text, l, handicapped);
        } else if (i > 0 && std::size_t(i) == secondDivision) {
            text += QStringLiteral("\r\n             Division 2\r\n\r\n ");
            appendHeading(text, l, false);
        }
        appendPairRow(text, p, l);
        text += kLineEnd;
    }
    if (warning) {
        checkAttendance();
    }
}

void SortHandicapRanking(PairList& pairs, const QString& winners, bool handicapMode)
{
    const bool twoWinners = winners == QLatin1String("Two");
    auto key = [](const PairRecord& p) {
        // Compares percentages as rounded for display, so 55.351 and 55.349 both count as 55.35
        // and the stable sort keeps their order.
        return p.Handicap == -100 ? 0.0 : FormatNumberDot(double(p.Total_percent + p.Handicap), 2).toDouble();
    };
    auto group = [twoWinners](const PairRecord& p) {
        return twoWinners && p.Direction != QLatin1String("N") ? 1 : 0;
    };
    std::stable_sort(pairs.begin(), pairs.end(), [&](const PairRecord& a, const PairRecord& b) {
        if (group(a) != group(b)) {
            return group(a) < group(b);
        }
        return key(a) > key(b);
    });
    // Places depend on the new order, so they are given only after the sort.
    AssignPairPlaces(pairs, winners, gTwoDivisions != 0, handicapMode);
}
