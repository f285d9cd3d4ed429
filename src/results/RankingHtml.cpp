/*
 * Builds the ranking's HTML tables from a snapshot of the scored event. LoadRankingHtmlInput
 * copies the shared results and the event's settings into a RankingHtmlInput, and WriteRankingHtml
 * sends it to the teams table or the pairs table, the latter twice for a handicapped event. The
 * writers append to one HtmlLines and take headings and cells from separate functions, so the two
 * must be changed together. Names lie in lists parallel to the pairs and teams, and are escaped on
 * loading because the writers insert them as they are.
 */
#include "results/RankingHtml.h"

#include "core/AppContext.h"
#include "core/ConstantTables.h"
#include "core/EventStore.h"
#include "core/TextHelpers.h"
#include "players/PlayerGrid.h"
#include "results/PairsScoring.h"
#include "results/RankingList.h"
#include "results/RankingNames.h"
#include "results/ResultsContext.h"
#include "results/VictoryPoints.h"

#include <algorithm>

namespace {

const QString kEnd = QStringLiteral("\r\n");

class HtmlLines {
public:
    void line(const QString& text) { m_text += text + kEnd; }
    QString text() const { return m_text; }

private:
    QString m_text;
};

QString placeText(int position, bool tie) {
    return (tie ? QStringLiteral("=") : QString()) + QString::number(position);
}

// A plain teams event is titled by its ovimps setting whatever the scoring method. The isTeamsT
// and Swiss events go through the method like the pairs, and a method outside 0 to 4 leaves the
// heading empty.
QString scoreTitle(const RankingHtmlInput& in, bool teamsEvent) {
    if (teamsEvent && !in.isTeamsT && !in.isSwiss) {
        return in.ovimps;
    }
    switch (in.scoringMethod) {
        case 0:
            return QStringLiteral("Total MP");
        case 1:
            return QStringLiteral("Total IMPs");
        case 2:
            return QStringLiteral("Cross IMPs");
        case 3:
        case 4:
            return in.ovimps;
        default:
            return QString();
    }
}

QString masterPoints(const RankingHtmlInput& in, int points) {
    return FormatMasterPoints(in.abfMasterPoints, points);
}

// Empty without a masterpoint scale or an award. Green points are part of Master_points, so they
// are taken off for the second figure: 50 with 20 green gives the 20 through FormatQuarters, then
// "+30".
QString pairMasterPoints(const RankingHtmlInput& in, const PairRecord& p) {
    if (in.mpScale <= 0 || p.Master_points <= 0) {
        return QString();
    }
    if (p.Green_points > 0) {
        return FormatQuarters(p.Green_points) + QStringLiteral("+") +
               QString::number(p.Master_points - p.Green_points);
    }
    return masterPoints(in, p.Master_points);
}

QString teamMasterPoints(const RankingHtmlInput& in, const TeamRecord& t) {
    if (in.mpScale <= 0 || t.Master_points <= 0) {
        return QString();
    }
    return masterPoints(in, t.Master_points);
}

// Writes the caption as a small table of its own above the ranking table. first drops the line
// break above the text and allows the hint about the names; highlight gives the larger red text of
// the handicap caption.
void writeCaption(HtmlLines& out, const RankingHtmlInput& in, const QString& caption, bool first,
                  const QString& width, bool highlight) {
    out.line(QStringLiteral("<TABLE  CELLPADDING=2  STYLE=\"Width:") + width +
             QStringLiteral("px;border:0;font-weight:bold;\">"));
    out.line(QStringLiteral("<THEAD Align=Center>"));
    if (!caption.isEmpty()) {
        const QString open =
            highlight ? QStringLiteral(
                            "<tr><td STYLE=\"border:0;background-color:#FFFFCC;font-size: "
                            "12pt;color: #FF0000;\"><i>")
                      : QStringLiteral("<tr><td STYLE=\"border:0;background-color:#FFFFCC\"><i>");
        out.line(open + (first ? QString() : QStringLiteral("<BR>")) + caption +
                 QStringLiteral("</i></td></tr>"));
    }
    // The hint belongs to pairs alone and appears once, under the first caption, not again for the
    // second direction or division.
    if (first && !in.pairs.empty()) {
        out.line(QStringLiteral(
            "<tr><td STYLE=\"border:0;background-color:#FFFFCC;font-size: 8pt;font-weight:normal;"
            "text-align:left\">Click on Player Names to see their Scorecard</td></tr></thead>"));
    }
    out.line(QStringLiteral("</table>"));
}

// The cell is left unclosed, which HTML allows for TH, so calls can simply be joined into one row.
QString th(const QString& width, const QString& label) {
    return QStringLiteral("<TH WIDTH=\"") + width + QStringLiteral("\">") + label;
}

// The matchpoint layouts follow the cells of pairRow: results-only has no pair number and no tops,
// and a handicapped table has two more columns before the masterpoints. A column added here needs
// its cell there.
void writePairsHeadings(HtmlLines& out, const RankingHtmlInput& in, bool resultsOnly,
                        bool handicapped) {
    out.line(resultsOnly
                 ? QStringLiteral("<TH WIDTH=\"10%\">Pos</TH><TH WIDTH=\"*\">Player Names</TH>")
                 : QStringLiteral("<TH WIDTH=\"5%\">Pos</TH><TH WIDTH=\"6%\" >Pair</TH><TH "
                                  "WIDTH=\"*\">Player Names</TH>"));
    const QString title = scoreTitle(in, false);
    if (in.scoringMethod != 0) {
        out.line(QStringLiteral("<TH WIDTH=\"15%\">") + title +
                 QStringLiteral("<TH colspan=2>MPt"));
    } else if (resultsOnly) {
        out.line(th("12%", "%") + th("10%", "MPt"));
    } else if (handicapped) {
        out.line(th("12%", title) + th("8%", "Tops") + th("8%", "%") + th("8%", "Hcap") +
                 th("8%", "Hcap%") + th("9%", "MPt"));
    } else {
        out.line(th("12%", title) + th("8%", "Tops") + th("8%", "%") + th("9%", "MPt"));
    }
}

void writeTeamsHeadings(HtmlLines& out, const RankingHtmlInput& in, bool resultsOnly, bool league,
                        int columns) {
    const QString title = scoreTitle(in, true);
    // Built once but placed by event type: ahead of the match columns for plain teams, after them
    // for Swiss. writeTeamsTable writes its cells in the same two orders.
    const QString totals =
        QStringLiteral("<TH width=35>") + title + QStringLiteral("</TH><TH width=35>Mpt</TH>");
    // A league lists its teams without a place, so its rows leave that cell out too.
    out.line(league
                 ? QStringLiteral("<TH WIDTH=35>Team</TH><TH WIDTH=*>Team Names</TH>")
                 : QStringLiteral(
                       "<TH WIDTH=25>Pos</TH><TH WIDTH=35>Team</TH><TH WIDTH=*>Team Names</TH>"));
    if (league) {
        out.line(
            QStringLiteral("<TH width=35>IMPs</TH><TH width=35>VPs</TH><TH width=35 "
                           "align=center>Master<br>points</TH>"));
    } else if (!in.isSwiss) {
        out.line(totals);
    }
    if (!resultsOnly && !league) {
        // Swiss columns are named by match, the others by opponent number, counting from 1 as
        // writeTeamMatchCells does.
        for (int k = 1; k <= columns; ++k) {
            const QString w = in.isSwiss ? QStringLiteral("60") : QStringLiteral("20");
            const QString label =
                in.isSwiss ? QStringLiteral("Match ") + QString::number(k) : QString::number(k);
            out.line(QStringLiteral("<TH  width=") + w +
                     QStringLiteral(" style=\"background-color:#FFFFCC;color:black\">") + label +
                     QStringLiteral("</TH>"));
        }
    }
    if (in.isSwiss) {
        out.line(totals);
    }
}

// Opens the table and its body and leaves both open; the caller closes them after the last row.
// The pairs headings do not use columns.
void writeHeaderRow(HtmlLines& out, const RankingHtmlInput& in, bool resultsOnly, bool league,
                    const QString& width, int columns, bool handicapped) {
    out.line(QStringLiteral("<TABLE  CELLPADDING=2  STYLE=\"font-weight:normal; Width:") + width +
             QStringLiteral("px\">"));
    out.line(QStringLiteral("<THEAD Align=Center><TR>"));
    if (in.isPairs) {
        writePairsHeadings(out, in, resultsOnly, handicapped);
    } else {
        writeTeamsHeadings(out, in, resultsOnly, league, columns);
    }
    out.line(QStringLiteral("</TR></THEAD><TBODY Align=Center>"));
}

// The letter is added only for pairs with two winners, where a number can occur in both
// directions. A scorecard's own anchor has to be built with the same letter, or the link finds no
// target.
QString anchorOpen(const RankingHtmlInput& in, qint64 eventKey, const QString& direction,
                   int number) {
    QString letter;
    if (in.isPairs && in.winners == QLatin1String("Two")) {
        letter = direction == QLatin1String("E/W") ? QStringLiteral("E") : QStringLiteral("N");
    }
    return QStringLiteral("<a href=\"#") + ScoreCardAnchor(eventKey, letter, number) +
           QStringLiteral("\">");
}

// Builds one whole table row without closing tags, which HTML allows for rows and cells. The order
// of the cells must agree with writePairsHeadings.
QString pairRow(const RankingHtmlInput& in, const PairRecord& p, const QString& names, bool links,
                bool handicapped, int most) {
    const QString place = placeText(p.Position, p.Tie);
    const QString nameCell = links ? anchorOpen(in, p.Event_key, p.Pair_direction, p.Pair_Number) +
                                         names + QStringLiteral("</a>")
                                   : names;
    const QString mp = pairMasterPoints(in, p);
    const bool matchpoints = in.scoringMethod == 0;
    // Decided by the pair's own event, so in a multi-section such rows can stand among ordinary
    // ones. They have no pair number cell and no tops, as no boards were counted.
    if (in.resultsOnlyEvents.contains(p.Event_key)) {
        const QString s = matchpoints ? FormatNumberDot(p.Total_percent, 2)
                                      : PadLeftNbsp(FormatNumberDot(p.Total_MPs, 1), 2, 3);
        return QStringLiteral("<TR><TD>") + place + QStringLiteral("<TD ALIGN=LEFT>") + nameCell +
               QStringLiteral("<TD>") + s + QStringLiteral("<TD>") + mp;
    }
    // The stored total is factored to the most boards played, and this takes it back to what the
    // pair scored: 217.8 over 20 boards with a most of 22 shows 198. The test on most avoids a
    // division by zero.
    const double scored = most > 0 ? double(p.Boards_played) * p.Total_MPs / most : 0.0;
    QString total = PadLeftNbsp(FormatNumberDot(scored, 1), 2, 3);
    QString scores;
    if (matchpoints) {
        // The highest total the pair could reach on its boards: a boardTop of 10 gives 18 a board,
        // so 360 over 20 boards. The product is taken in 64 bits.
        total += QStringLiteral("<TD>") +
                 StripTrailingDot(QString::number(qint64(2 * in.boardTop - 2) * p.Boards_played));
        scores = FormatNumberDot(p.Total_percent, 2);
        if (handicapped) {
            scores += QStringLiteral("<TD>") + HandicapText(p.Handicap) + QStringLiteral("<TD>") +
                      HandicappedPercent(p.Total_percent, p.Handicap);
        }
        scores += QStringLiteral("<TD>") + mp;
    } else {
        scores = mp;
    }
    return QStringLiteral("<TR><TD>") + place + QStringLiteral("<TD>") +
           QString::number(p.Pair_Number) + QStringLiteral("<TD ALIGN=LEFT>") + nameCell +
           QStringLiteral("<TD>") + total + QStringLiteral("<TD>") + scores;
}

void writePairsTable(HtmlLines& out, const RankingHtmlInput& in, bool links, bool handicapped) {
    // The ranking order of the input has to survive for its other readers, so the handicap sort
    // works on this copy. The copy's Table_no gives up its own value to carry the row's index in
    // the name list.
    PairList copy = in.pairs;
    // The names travel beside the records; sorting a copy by handicap must move them along.
    for (size_t i = 0; i < copy.size(); ++i) {
        copy[i].Table_no = int(i);
    }
    // Tests the event's setting, not the parameter, so the plain and the handicapped table of one
    // event get the same width.
    const QString width = in.handicapped ? QStringLiteral("700") : QStringLiteral("600");
    // Taken over all pairs, not per direction or division, as the totals were factored to that
    // same maximum.
    const int most = GetMaxBoardsPlayed(in.pairs);
    if (handicapped) {
        SortHandicapRanking(copy, in.winners, true);
        writeCaption(out, in,
                     QStringLiteral("<br><br><a name=\"Handicap\">Handicapped Results<br><br></a>"),
                     false, width, true);
    }
    if (!copy.empty()) {
        writeCaption(out, in, GetRankingHeading(in.winners, in.twoDivisions), true, width, false);
        writeHeaderRow(out, in, in.resultsOnly, false, width, 0, handicapped);
    }
    const bool twoWinners = in.winners == QLatin1String("Two");
    // Starting from the first pair's direction keeps the first row from opening a second table.
    QString block = copy.empty() ? QString() : copy.front().Pair_direction;
    for (size_t i = 0; i < copy.size(); ++i) {
        const PairRecord& p = copy[i];
        // Needs each direction in one unbroken block, since every change of direction closes the
        // table and opens another.
        if (twoWinners && p.Pair_direction != block) {
            block = p.Pair_direction;
            out.line(QStringLiteral("</TBODY></TABLE>"));
            writeCaption(out, in, QStringLiteral("East / West"), false, width, false);
            writeHeaderRow(out, in, in.resultsOnly, false, width, 0, handicapped);
        } else if (!twoWinners && in.twoDivisions != 0 && i > 0 && p.Position == 1 && !p.Tie) {
            out.line(QStringLiteral("</TBODY></TABLE>"));
            writeCaption(out, in, QStringLiteral("Division 2"), false, width, false);
            writeHeaderRow(out, in, in.resultsOnly, false, width, 0, handicapped);
        }
        if (in.resultsOnlyEvents.contains(p.Event_key) || p.Boards_played > 0) {
            // Table_no is the index stored above, so the names still belong to the right pair
            // after sorting.
            out.line(pairRow(in, p, in.pairNames[size_t(p.Table_no)], links, handicapped, most));
        }
    }
    out.line(QStringLiteral("</TBODY></TABLE>"));
}

void writeLeagueCells(HtmlLines& out, const RankingHtmlInput& in, size_t i) {
    // Rows pair off 1-2, 3-4, ...; a league with an odd number of teams leaves its last team
    // without a partner, and its cells stay empty.
    const size_t j = (i % 2 == 0) ? i + 1 : i - 1;
    QString imps;
    QString vps;
    if (j < in.teams.size()) {
        // Read from this team's side, so the partner row looks up the match the other way round.
        const TeamScoreCell* cell =
            ScoredMatch(in.matrix, in.teams[i].Team_no, in.teams[j].Team_no);
        // A match without boards leaves both cells empty and never reaches the VP conversion.
        if (cell && cell->Bds_per_match > 0) {
            const int score = cell->Team12_score;
            // Only a positive score is shown, so the loser's row, and both rows of a draw, get a
            // blank here. The VPs below are still written for them.
            imps = score > 0 ? QStringLiteral("+") + FormatNumberDot(score, 0)
                             : QStringLiteral("&nbsp;");
            // The target is fixed to VPs because this column holds them whatever the event's own
            // ovimps setting says.
            vps = FormatNumberDot(ConvertMatchScore(score, cell->Bds_per_match, in.vpScale,
                                                    in.ivimps, QStringLiteral("VPs")),
                                  0);
        }
    }
    out.line(QStringLiteral("<TD>") + imps + QStringLiteral("</TD>"));
    out.line(QStringLiteral("<TD>") + vps + QStringLiteral("</TD>"));
}

// Writes one cell for every column of the matrix, with a star where there is no scored match.
// Skipping a cell instead would move later results under the wrong opponent.
void writeTeamMatchCells(HtmlLines& out, const RankingHtmlInput& in, int team) {
    for (int j = 1; j <= in.matrix.cols(); ++j) {
        const TeamScoreCell* cell = ScoredMatch(in.matrix, team, j);
        if (!cell) {
            out.line(QStringLiteral("<TD>*</TD>"));
            continue;
        }
        const int v = ConvertMatchScore(cell->Team12_score, cell->Bds_per_match, in.vpScale,
                                        in.ivimps, in.ovimps);
        // The plus is added by hand for a positive score; zero stands without a sign.
        out.line(QStringLiteral("<TD>") + (v > 0 ? QStringLiteral("+") : QString()) +
                 FormatMatchScore(float(v), in.vpScale, in.ovimps) + QStringLiteral("</TD>"));
    }
}

// Takes the rows where the team stands first, in the order of swissRows. The headings Match 1,
// Match 2 and so on depend on that order.
void writeSwissMatchCells(HtmlLines& out, const RankingHtmlInput& in, int team) {
    for (const SwissMatchRow& row : in.swissRows) {
        if (row.Team1_no == team) {
            out.line(QStringLiteral("<TD>") + QString::number(row.Team1_score) +
                     QStringLiteral("</TD>"));
        }
    }
}

// Colours rows in twos so that the teams of one match share a colour: rows 1 and 2 get the first,
// 3 and 4 the second, and 5 and 6 the first again. It goes with the pairing of rows in
// writeLeagueCells.
QString leagueRowTag(size_t i) {
    const size_t n = i + 1;
    return (n % 4 == 1 || n % 4 == 2) ? QStringLiteral("<TR bgcolor = '#99FFFF'>")
                                      : QStringLiteral("<TR bgcolor = '#FFFFCC'>");
}

void writeTeamsTable(HtmlLines& out, const RankingHtmlInput& in, const QString& width, int teams,
                     bool links) {
    // One heading per match cell written below: the rounds, or the teams of the score matrix
    // (the tables in play the page passes can be fewer, and the cells would lose their headings).
    const int columns = in.isSwiss ? in.noOfBoards : std::max(teams, in.matrix.cols());
    if (!in.teams.empty()) {
        writeHeaderRow(out, in, in.resultsOnly, in.league, width, columns, false);
    }
    for (size_t i = 0; i < in.teams.size(); ++i) {
        const TeamRecord& t = in.teams[i];
        out.line(in.league ? leagueRowTag(i) : QStringLiteral("<TR>"));
        if (!in.league) {
            out.line(QStringLiteral("<TD>") + placeText(t.Position, t.Tie) +
                     QStringLiteral("</TD>"));
        }
        out.line(QStringLiteral("<TD>") + QString::number(t.Team_no) + QStringLiteral("</TD>"));
        const QString open = links ? anchorOpen(in, t.Event_key, QString(), t.Team_no) : QString();
        const QString close = links ? QStringLiteral("</a>") : QString();
        // The link opens before the first pair's names and is closed after the second pair's on
        // the next line, so the whole team is one link.
        out.line(QStringLiteral("<TD ALIGN=LEFT>") + open + in.teamNsNames[i] +
                 QStringLiteral("<BR>"));
        out.line(in.teamEwNames[i] + close + QStringLiteral("</TD>"));
        // For Swiss the total and masterpoints wait until after the match cells, as in its
        // headings; the other events write them here.
        if (!in.isSwiss) {
            if (in.league) {
                writeLeagueCells(out, in, i);
            } else {
                out.line(QStringLiteral("<TD>") +
                         FormatMatchScore(t.Total_vimps, in.vpScale, in.ovimps) +
                         QStringLiteral("</TD>"));
            }
            out.line(QStringLiteral("<TD>") + teamMasterPoints(in, t) + QStringLiteral("</TD>"));
        }
        // The same condition as in the headings: a league or a results-only event has no match
        // columns, so a cell here would have no heading.
        if (!in.resultsOnly && !in.league) {
            if (in.isSwiss) {
                writeSwissMatchCells(out, in, t.Team_no);
            } else {
                writeTeamMatchCells(out, in, t.Team_no);
            }
        }
        if (in.isSwiss) {
            out.line(QStringLiteral("<TD>") + FormatNumberDot(t.Total_vimps, 0) +
                     QStringLiteral("</TD>"));
            out.line(QStringLiteral("<TD>") + teamMasterPoints(in, t) + QStringLiteral("</TD>"));
        }
        out.line(QStringLiteral("</TR>"));
    }
    out.line(QStringLiteral("</TBODY></TABLE>"));
}

}  // namespace

// The code is the last two digits of the event key, filled with a zero: key 7 gives 07 and key
// 1234 gives 34. Pair 12 sitting North in event 1234 thus becomes 34N12. A link and its target
// must both be made here to stay equal.
QString ScoreCardAnchor(qint64 eventKey, const QString& directionLetter, int number) {
    QString code = QStringLiteral("0") + QString::number(eventKey);
    if (code.size() > 2) {
        code = code.right(2);
    }
    return code + directionLetter + QString::number(number);
}

QString PadLeftNbsp(const QString& text, int width1, int width2) {
    QString padded = text;
    while (padded.size() < width1 + width2) {
        padded.prepend(QStringLiteral("&nbsp;"));
    }
    return padded;
}

// The value -100 is exact in a float, so testing for equality is sound. A positive handicap gets a
// plus, and a negative one brings its own minus.
QString HandicapText(float handicap) {
    if (handicap == -100.0f) {
        return QStringLiteral("DNQ");
    }
    return (handicap > 0 ? QStringLiteral("+") : QString()) + FormatNumberDot(handicap, 2);
}

// Keeps the sum within what a percentage can show: 97.5 with 4 gives 101.5 and is shown as 99.99,
// while 3 with -5 gives -2 and is shown as 0. Without a handicap the plain percentage is returned.
QString HandicappedPercent(float percent, float handicap) {
    if (handicap == -100.0f) {
        return FormatNumberDot(percent, 2);
    }
    const double s = double(percent) + double(handicap);
    if (s > 100) {
        return QStringLiteral("99.99");
    }
    if (s < 0) {
        return QStringLiteral("0");
    }
    return FormatNumberDot(s, 2);
}

// Gives null for a pairing outside the matrix, an empty cell or a score not yet entered, so
// callers can tell a missing score from a real 0. The pointer leads into the matrix and is good
// only while that exists unchanged.
const TeamScoreCell* ScoredMatch(const TeamScoresMatrix& matrix, int team, int opponent) {
    if (!matrix.contains(team, opponent)) {
        return nullptr;
    }
    const TeamScoreCell& cell = matrix.at(team, opponent);
    return cell.Team1_no != 0 && !cell.Score_is_null ? &cell : nullptr;
}

// Fills only the container that suits the event and leaves the other as it was passed.
void LoadEventMatches(qint64 eventKey, bool swiss, TeamScoresMatrix& matrix,
                      std::vector<SwissMatchRow>& swissRows) {
    if (swiss) {
        swissRows = GetSwissRound(eventKey, 0);
    } else {
        matrix = GetTeamScoresMatrix(eventKey);
    }
}

// For pairs the plain ranking always comes first and the handicapped one follows in the same text.
// teams and width serve the teams table; the pairs table sets its own width.
QString WriteRankingHtml(const RankingHtmlInput& in, bool links, int teams, const QString& width) {
    HtmlLines out;
    if (!in.isPairs) {
        writeTeamsTable(out, in, width, teams, links);
        return out.text();
    }
    writePairsTable(out, in, links, false);
    if (in.handicapped) {
        writePairsTable(out, in, links, true);
    }
    return out.text();
}

// Must run after the event has been scored into the shared results, as it copies what they hold at
// that moment. Later changes to them do not reach the snapshot.
RankingHtmlInput LoadRankingHtmlInput() {
    RankingHtmlInput in;
    const qint64 key = gCurrentEventKey;
    const bool multiSection = gCurrentSectionKey > 0;
    in.pairs = gPairResults;
    in.teams = gTeamResults;
    const bool fullNames = ClubPrefersFullNames();
    // The loop changes the copies in the snapshot, not the shared list. One name is added per pair
    // in list order, which keeps the index of a pair and its name equal.
    for (PairRecord& p : in.pairs) {
        in.pairNames.push_back(GetPairNames(p.Names, fullNames).toHtmlEscaped());
        // Events already known to be results-only are not looked up again for each of their pairs.
        if (!in.resultsOnlyEvents.contains(p.Event_key) && IsResultsOnly(p.Event_key)) {
            in.resultsOnlyEvents.insert(p.Event_key);
        }
    }
    for (TeamRecord& t : in.teams) {
        in.teamNsNames.push_back(GetPairNames(t.NS_pair, fullNames).toHtmlEscaped());
        in.teamEwNames.push_back(GetPairNames(t.EW_pair, fullNames).toHtmlEscaped());
    }
    in.winners = gEventWinners;
    in.twoDivisions = gTwoDivisions;
    in.scoringMethod = gScoringMethod;
    in.mpScale = gMpScale;
    in.boardTop = gBoardTop;
    in.noOfBoards = gNoOfBoards;
    in.isPairs = gCurEventIsPairs;
    in.isTeamsT = gCurEventIsTeamsT;
    in.isSwiss = gCurEventIsSwiss;
    in.abfMasterPoints = GetClubUnion(gCurrentClubKey) == QLatin1String("ABF");
    in.vpScale = GetEventValue(key, QStringLiteral("Event_vpscale")).toInt();
    in.ivimps = GetEventValue(key, QStringLiteral("Event_ivimps"));
    in.ovimps = GetEventValue(key, QStringLiteral("Event_ovimps"));
    // This flag shapes the headings and is false for a multi-section, even when a section in it is
    // results-only; the rows go by resultsOnlyEvents instead.
    in.resultsOnly = !multiSection && IsResultsOnly(key);
    in.league = IsLeagueEvent(key);
    in.handicapped = !multiSection && in.isPairs && IsHandicappedEvent(key);
    // Needs the flags set above. Pairs and results-only events have no match cells to fill, so the
    // matrix and the Swiss rows stay empty for them.
    if (!in.isPairs && !in.resultsOnly) {
        LoadEventMatches(key, in.isSwiss, in.matrix, in.swissRows);
    }
    return in;
}
