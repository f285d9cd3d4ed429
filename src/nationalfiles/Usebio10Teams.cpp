/*
 * Writes the PARTICIPANTS section of a teams event: for each team its points, place and score, its
 * four players, then its matches. Swiss matches come from swissMatches; other events take theirs
 * from teamScores, and those with isTeamsT set add the boards found in the travellers. For these,
 * matchLines picks and sorts the lines and writeMatchBoards groups them by board. Once a player is
 * missing no more matches are written, and the false result tells the caller to discard the text.
 */
#include "nationalfiles/Usebio10Sections.h"

#include "core/TextHelpers.h"
#include "nationalfiles/ResultFileNames.h"
#include "nationalfiles/Usebio12Sections.h"
#include "results/RankingNames.h"
#include "results/VictoryPoints.h"

#include <algorithm>
#include <iterator>
#include <map>

namespace {

QString attribute(const QString& eventType) {
    return QStringLiteral(" EVENT_TYPE=\"") + XmlText(eventType) + QLatin1Char('"');
}

// The line's score from the team's side: its own positive score, the other side's as negative.
QString teamScoreText(const TravellerRecord& line, bool teamNorthSouth) {
    // An average replaces the score altogether; a code that cannot be formatted gives an empty
    // SCORE.
    if (!line.Average.isEmpty()) {
        return FormatPercentCode(line.Average).value_or(QString());
    }
    const int own = teamNorthSouth ? line.NS_score : line.EW_score;
    const int other = teamNorthSouth ? line.EW_score : line.NS_score;
    // With NS_score 0 and EW_score 420, the North-South team gets "-420" and the East-West team
    // "420"; a line with both at 0 gives "0".
    if (own > 0) {
        return QString::number(own);
    }
    return other > 0 ? QLatin1Char('-') + QString::number(other) : QStringLiteral("0");
}

// The team's played lines against the opponent, by board in stored order.
TravellerRows matchLines(const ResultFileInput& in, int team, int opponent) {
    TravellerRows lines;
    for (const TravellerRows& rows : in.boards) {
        std::copy_if(
            rows.begin(), rows.end(), std::back_inserter(lines), [&](const TravellerRecord& r) {
                // Both seatings are accepted, since the team can sit either way on a line of the
                // match. Unscored lines drop out here and so do not widen the board range that
                // writeTeamMatches gives.
                return IsTravellerLineScored(r) && ((r.Pair_NS == team && r.Pair_EW == opponent) ||
                                                    (r.Pair_NS == opponent && r.Pair_EW == team));
            });
    }
    // writeTeamMatches takes the first and last line as the ends of the board range, so the order
    // matters. A stable sort keeps the lines of one board in the order they were stored.
    std::stable_sort(
        lines.begin(), lines.end(),
        [](const TravellerRecord& a, const TravellerRecord& b) { return a.Board_no < b.Board_no; });
    return lines;
}

// One BOARD per board of the match with the team's lines on it, so that a board played at one
// table only still closes its element.
void writeMatchBoards(ResultFileText& file, int team, const QString& eventType,
                      const TravellerRows& lines) {
    // The map yields the boards in ascending order. An entry is made only when a line is added to
    // it, so boardLines is never empty and front() is valid.
    std::map<int, TravellerRows> byBoard;
    for (const TravellerRecord& line : lines) {
        byBoard[line.Board_no].push_back(line);
    }
    for (const auto& [board, boardLines] : byBoard) {
        const TravellerRecord& first = boardLines.front();
        const bool firstNorthSouth = first.Pair_NS == team;
        file.line(15, QStringLiteral("<BOARD") + attribute(eventType) + QLatin1Char('>'));
        file.element(18, QStringLiteral("BOARD_NUMBER"), QString::number(board));
        // IMPS is taken from the board's first line, not summed over its lines, and from the side
        // the team held on that line. The direction is worked out anew for each line below, as the
        // team may sit the other way there.
        file.element(18, QStringLiteral("IMPS"),
                     VarToSqlNumber(firstNorthSouth ? first.FMP_NS : first.FMP_EW));
        for (const TravellerRecord& line : boardLines) {
            const bool northSouth = line.Pair_NS == team;
            file.line(18, QStringLiteral("<TRAVELLER_LINE>"));
            file.element(21, QStringLiteral("DIRECTION"),
                         northSouth ? QStringLiteral("NS") : QStringLiteral("EW"));
            WriteUsebioContract(file, line, 21);
            file.element(21, QStringLiteral("SCORE"), teamScoreText(line, northSouth));
            file.line(18, QStringLiteral("</TRAVELLER_LINE>"));
        }
        file.line(15, QStringLiteral("</BOARD>"));
    }
}

void writeTeamMatches(ResultFileText& file, const ResultFileInput& in, int team,
                      const QString& eventType) {
    const ResultEvent& e = in.event;
    const auto scores = in.teamScores.find(team);
    // A team without an entry has no matches to write; this is not treated as an error.
    if (scores == in.teamScores.end()) {
        return;
    }
    for (const TeamScoreCell& cell : scores->second) {
        // A null score opens no MATCH, so that it does not appear as a result of 0.
        if (cell.Score_is_null) {
            continue;
        }
        file.line(12, QStringLiteral("<MATCH>"));
        for (const TeamScoreCell& same : scores->second) {
            if (same.Team2_no == cell.Team2_no && !same.Score_is_null) {
                file.element(15, QStringLiteral("OPPOSING_TEAM"), QString::number(same.Team2_no));
                // The stored score is converted with the match's number of boards before it is
                // formatted.
                file.element(15, QStringLiteral("SCORE"),
                             FormatMatchScore(
                                 float(ConvertMatchScore(same.Team12_score, same.Bds_per_match,
                                                         e.row.Event_vpscale, e.ivimps, e.ovimps)),
                                 e.row.Event_vpscale, e.ovimps));
            }
        }
        if (e.isTeamsT) {
            const TravellerRows lines = matchLines(in, team, cell.Team2_no);
            // Scored lines on boards 5 to 8 give 5 and 8; a match without scored lines gives 0 for
            // both and no BOARD.
            const int start = lines.empty() ? 0 : lines.front().Board_no;
            const int end = lines.empty() ? 0 : lines.back().Board_no;
            file.element(15, QStringLiteral("START_BOARD_NUMBER"), QString::number(start));
            file.element(15, QStringLiteral("END_BOARD_NUMBER"), QString::number(end));
            writeMatchBoards(file, team, eventType, lines);
        }
        file.line(12, QStringLiteral("</MATCH>"));
    }
}

void writeSwissMatches(ResultFileText& file, const ResultFileInput& in, int team) {
    const auto matches = in.swissMatches.find(team);
    if (matches == in.swissMatches.end()) {
        return;
    }
    // Swiss scores go out as stored, without the conversion that writeTeamMatches makes.
    for (const SwissMatchRow& m : matches->second) {
        file.line(12, QStringLiteral("<MATCH>"));
        file.element(15, QStringLiteral("ROUND_NUMBER"), QString::number(m.Round_no));
        file.element(15, QStringLiteral("OPPOSING_TEAM"), QString::number(m.Team2_no));
        file.element(15, QStringLiteral("SCORE"), QString::number(m.Team1_score));
        file.line(12, QStringLiteral("</MATCH>"));
    }
}

}  // namespace

bool WriteUsebio10TeamParticipants(ResultFileText& file, const ResultFileInput& in,
                                   const QString& eventType, const PlayerRegister& names,
                                   PlayerLists& lists) {
    const ResultEvent& e = in.event;
    file.line(6, QStringLiteral("<PARTICIPANTS") + attribute(eventType) + QLatin1Char('>'));
    bool allFound = true;
    for (const TeamRecord& team : in.teams) {
        file.line(9, QStringLiteral("<TEAM TEAM_ID=\"") + QString::number(team.Team_no) +
                         QLatin1Char('"') + attribute(eventType) + QLatin1Char('>'));
        if (in.club.body == QLatin1String("SBU") && e.sbuEventCode) {
            file.element(6, QStringLiteral("EVENT_IDENTIFIER"), *e.sbuEventCode);
        }
        WriteMasterPoints(file, in, team.Master_points);
        // Scoring method 99 leaves out both the place and the total; a league leaves out the place
        // alone.
        if (e.scoringMethod != 99) {
            if (e.row.League != 1) {
                file.element(
                    12, QStringLiteral("PLACE"),
                    (team.Tie ? QStringLiteral("=") : QString()) + QString::number(team.Position));
            }
            file.element(12, QStringLiteral("TOTAL_SCORE"),
                         FormatMatchScore(team.Total_vimps, e.row.Event_vpscale, e.ovimps));
        }
        // The North-South players come before the East-West ones. Each call precedes allFound so
        // that all four are checked even after a miss.
        for (const PairNames* p : {&team.NS_pair, &team.EW_pair}) {
            allFound = WriteUsebioPlayer(file, names, lists, p->First1, p->Sur1,
                                         p->NGS_exempt1 != 0, 12, false) &&
                       allFound;
            allFound = WriteUsebioPlayer(file, names, lists, p->First2, p->Sur2,
                                         p->NGS_exempt2 != 0, 12, false) &&
                       allFound;
        }
        // allFound is not reset between teams, so from the first miss on no team gets matches or a
        // closing tag, while the players of later teams are still checked.
        if (!allFound) {
            continue;
        }
        if (e.row.Results_only != 1) {
            if (e.isSwiss) {
                writeSwissMatches(file, in, team.Team_no);
            } else {
                writeTeamMatches(file, in, team.Team_no, eventType);
            }
        }
        file.line(9, QStringLiteral("</TEAM>"));
        file.emptyLine();
    }
    if (allFound) {
        file.line(0, QStringLiteral("</PARTICIPANTS>"));
    }
    return allFound;
}
