/*
 * Writes the participants of a teams event and its matches. WriteUsebioTeams gives each team its
 * result and its two pairs, named by team number and seats, such as 5-1-2 and 5-3-4.
 * WriteUsebioMatches then takes one of two paths: Swiss matches are copied from stored results,
 * while matches scored from travellers are rebuilt by collecting a team's North-South lines,
 * sorting them, splitting them at each change of round or opponent and joining the two tables'
 * lines board by board. The traveller lines refer to the pairs by the same names, so both places
 * must build them alike.
 */
#include "nationalfiles/Usebio12Sections.h"

#include "core/TextHelpers.h"
#include "nationalfiles/TeamImps.h"
#include "results/RankingNames.h"
#include "results/VictoryPoints.h"

#include <algorithm>
#include <iterator>

namespace {

QString number(float value) {
    return FormatScoreNudged(value, value, true, false);
}

bool isLeague(const ResultEvent& event) {
    return event.row.League == 1;
}

// For the body's file only teams scored from travellers and not exempt get pair totals, while the
// web-site copy gets them without a test of the event.
bool writesPairImps(const ResultEvent& event, bool webSite) {
    return webSite || (event.isTeamsT && event.row.NGS_event_exempt != 1);
}

// Answers whether both players were found. The element is closed either way, and the second lookup
// stands before && so that it runs after a failed first one.
bool writeTeamPair(ResultFileText& file, const ResultFileInput& in, const PlayerRegister& names,
                   PlayerLists& lists, const TeamRecord& team, bool northSouth, bool webSite) {
    const PairNames& p = northSouth ? team.NS_pair : team.EW_pair;
    file.line(12, QStringLiteral("<PAIR>"));
    file.element(15, QStringLiteral("PAIR_NUMBER"),
                 QString::number(team.Team_no) +
                     (northSouth ? QStringLiteral("-1-2") : QStringLiteral("-3-4")));
    file.element(15, QStringLiteral("BOARDS_PLAYED"), QString::number(p.Pair_boards_played));
    if (writesPairImps(in.event, webSite)) {
        const float imps = GetTeamPairImps(
            in, team.Team_no, northSouth ? QStringLiteral("NS") : QStringLiteral("EW"));
        file.element(15, QStringLiteral("PAIR_IMPS"), FormatNumberDot(imps, 2));
    }
    bool found =
        WriteUsebioPlayer(file, names, lists, p.First1, p.Sur1, p.NGS_exempt1 != 0, 15, true);
    found = WriteUsebioPlayer(file, names, lists, p.First2, p.Sur2, p.NGS_exempt2 != 0, 15, true) &&
            found;
    file.line(12, QStringLiteral("</PAIR>"));
    return found;
}

void writeTeamMatchScores(ResultFileText& file, const ResultFileInput& in, int team, int opponent) {
    const ResultEvent& e = in.event;
    // A team without a score row adds no score lines, and its MATCH goes on without them.
    const auto it = in.teamScores.find(team);
    if (it == in.teamScores.end()) {
        return;
    }
    for (const TeamScoreCell& cell : it->second) {
        // A null score is left out, not written as a margin of 0.
        if (cell.Team2_no != opponent || cell.Score_is_null) {
            continue;
        }
        // Turns a signed margin into the event's match score. The opponents' score comes from the
        // same margin with its sign reversed: a margin of 12 for the team is converted as 12, then
        // as -12 for the other side.
        auto score = [&](int margin) {
            return FormatMatchScore(
                float(ConvertMatchScore(margin, cell.Bds_per_match, e.row.Event_vpscale, e.ivimps,
                                        e.ovimps)),
                e.row.Event_vpscale, e.ovimps);
        };
        file.element(9, QStringLiteral("TEAM"), QString::number(team));
        file.element(9, QStringLiteral("OPPOSING_TEAM"), QString::number(cell.Team2_no));
        file.element(9, QStringLiteral("TEAM_SCORE"), score(cell.Team12_score));
        file.element(9, QStringLiteral("OPPOSING_TEAM_SCORE"), score(-cell.Team12_score));
    }
}

void writeTeamTravellerLine(ResultFileText& file, const ResultFileInput& in,
                            const TravellerRecord& line, const QString& direction,
                            const QString& nsPair, const QString& ewPair, bool webSite) {
    file.line(12, QStringLiteral("<TRAVELLER_LINE>"));
    file.element(15, QStringLiteral("DIRECTION"), direction);
    file.element(15, QStringLiteral("NS_PAIR_NUMBER"), nsPair);
    file.element(15, QStringLiteral("EW_PAIR_NUMBER"), ewPair);
    WriteUsebioContract(file, line, 15);
    file.element(15, QStringLiteral("SCORE"), GetTravellerScoreText(line));
    // For teams scored from travellers this is the same test as in writesPairImps, so PAIR_IMPS
    // and the points per board appear or vanish together.
    if (webSite || in.event.row.NGS_event_exempt != 1) {
        file.element(
            15, QStringLiteral("NS_CROSS_IMP_POINTS"),
            number(GetPairCrossImps(in, line.Board_no, line.Pair_NS, QStringLiteral("NS"), false)));
        file.element(
            15, QStringLiteral("EW_CROSS_IMP_POINTS"),
            number(GetPairCrossImps(in, line.Board_no, line.Pair_EW, QStringLiteral("EW"), false)));
    }
    file.line(12, QStringLiteral("</TRAVELLER_LINE>"));
}

// In a league the pairs change seats from round 2 on.
QString seatedPair(int team, bool swapped, bool startsNorthSouth) {
    // Two true flags cancel out: team 4 starting North-South is "4-1-2" and after a swap "4-3-4",
    // while starting East-West and swapped it is "4-1-2".
    return QString::number(team) +
           (startsNorthSouth != swapped ? QStringLiteral("-1-2") : QStringLiteral("-3-4"));
}

void writeTeamBoard(ResultFileText& file, const ResultFileInput& in, int team, int opponent,
                    const TravellerRecord& line, bool webSite) {
    if (!IsTravellerLineScored(line)) {
        return;
    }
    const bool league = isLeague(in.event);
    file.line(9, QStringLiteral("<BOARD>"));
    file.element(12, QStringLiteral("BOARD_NUMBER"), QString::number(line.Board_no));
    // The team sits North-South in this line, so the North-South points are its own IMPs.
    file.element(12, QStringLiteral("IMPS"), number(line.FMP_NS));
    // Only the opponents' pairs move. In a league match of 2 against 5, round 1 has 2-1-2 against
    // 5-3-4 here and 5-1-2 against 2-3-4 at the other table; from round 2 it is 2-1-2 against
    // 5-1-2 and 5-3-4 against 2-3-4.
    writeTeamTravellerLine(file, in, line, QStringLiteral("NS"), seatedPair(team, false, true),
                           seatedPair(opponent, league && line.Round_no != 1, false), webSite);
    const TravellerRows& rows = in.boardRows(line.Board_no);
    const auto other = std::find_if(rows.begin(), rows.end(), [&](const TravellerRecord& r) {
        return r.Pair_EW == team && r.Pair_NS == opponent;
    });
    // A board the other table has no line for is written with the first table alone.
    if (other != rows.end() && IsTravellerLineScored(*other)) {
        writeTeamTravellerLine(file, in, *other, QStringLiteral("EW"),
                               seatedPair(opponent, league && other->Round_no != 1, true),
                               seatedPair(team, false, false), webSite);
    }
    file.line(9, QStringLiteral("</BOARD>"));
}

// The team's lines at North-South against higher-numbered teams, by round and board.
TravellerRows northSouthLines(const ResultFileInput& in, int team) {
    TravellerRows lines;
    for (const TravellerRows& rows : in.boards) {
        std::copy_if(rows.begin(), rows.end(), std::back_inserter(lines),
                     [team](const TravellerRecord& r) {
                         // Keeping only rows where the team has the lower number writes a match
                         // once, not under both teams. For 2 against 5, the row with 2 at
                         // North-South is kept here, and the one with 5 at North-South is fetched
                         // by writeTeamBoard.
                         return r.Pair_NS == team && r.Pair_NS < r.Pair_EW;
                     });
    }
    // writeTravellerMatches starts a new MATCH when the round or opponent changes, so unsorted
    // lines would break one match into several.
    std::stable_sort(
        lines.begin(), lines.end(), [](const TravellerRecord& a, const TravellerRecord& b) {
            return std::pair(a.Round_no, a.Board_no) < std::pair(b.Round_no, b.Board_no);
        });
    return lines;
}

void writeTravellerMatches(ResultFileText& file, const ResultFileInput& in, int team,
                           bool webSite) {
    const TravellerRows lines = northSouthLines(in, team);
    int round = -1;
    int opponent = -1;
    for (const TravellerRecord& line : lines) {
        if (line.Round_no != round || line.Pair_EW != opponent) {
            if (round != -1) {
                file.line(6, QStringLiteral("</MATCH>"));
            }
            round = line.Round_no;
            opponent = line.Pair_EW;
            file.line(6, QStringLiteral("<MATCH>"));
            file.element(9, QStringLiteral("ROUND_NUMBER"), QString::number(round));
            writeTeamMatchScores(file, in, team, opponent);
            file.element(9, QStringLiteral("START_BOARD_NUMBER"), QString::number(line.Board_no));
            // The last board is counted from the first, not read from the lines: first board 7
            // with 6 boards per round ends at 12. The first line holds the lowest board only
            // because the lines are sorted.
            file.element(9, QStringLiteral("END_BOARD_NUMBER"),
                         QString::number(line.Board_no + in.event.row.Boards_per_round - 1));
        }
        writeTeamBoard(file, in, team, opponent, line, webSite);
    }
    // The loop closes a match only when the next begins, so the last is closed here; a team
    // without lines has none open.
    if (round != -1) {
        file.line(6, QStringLiteral("</MATCH>"));
    }
}

// The stored scores are written as they are, without the conversion used for traveller matches.
void writeSwissMatches(ResultFileText& file, const std::vector<SwissMatchRow>& matches) {
    for (const SwissMatchRow& m : matches) {
        file.line(6, QStringLiteral("<MATCH>"));
        file.element(9, QStringLiteral("ROUND_NUMBER"), QString::number(m.Round_no));
        file.element(9, QStringLiteral("TEAM"), QString::number(m.Team1_no));
        file.element(9, QStringLiteral("OPPOSING_TEAM"), QString::number(m.Team2_no));
        file.element(9, QStringLiteral("TEAM_SCORE"), QString::number(m.Team1_score));
        file.element(9, QStringLiteral("OPPOSING_TEAM_SCORE"), QString::number(m.Team2_score));
        file.line(6, QStringLiteral("</MATCH>"));
    }
}

}  // namespace

bool WriteUsebioTeams(ResultFileText& file, const ResultFileInput& in, const PlayerRegister& names,
                      PlayerLists& lists, bool webSite) {
    const ResultEvent& e = in.event;
    file.line(6, QStringLiteral("<PARTICIPANTS>"));
    bool allFound = true;
    for (const TeamRecord& team : in.teams) {
        file.line(9, QStringLiteral("<TEAM TEAM_ID=\"") + QString::number(team.Team_no) +
                         QStringLiteral("\">"));
        // Method 99 leaves out the total, wins and place, but masterpoints and pairs are still
        // written.
        if (e.scoringMethod != 99) {
            file.element(12, QStringLiteral("TOTAL_SCORE"),
                         FormatMatchScore(team.Total_vimps, e.row.Event_vpscale, e.ovimps));
            file.element(12, QStringLiteral("WINS_OR_DRAWS"), VarToSqlNumber(team.Wins_draws));
            // In a league each team gets place 1, whatever its Position.
            file.element(12, QStringLiteral("PLACE"),
                         isLeague(e) ? QStringLiteral("1") : UsebioPlace(team.Position, team.Tie));
        }
        WriteMasterPoints(file, in, team.Master_points);
        allFound = writeTeamPair(file, in, names, lists, team, true, webSite) && allFound;
        allFound = writeTeamPair(file, in, names, lists, team, false, webSite) && allFound;
        file.line(9, QStringLiteral("</TEAM>"));
        file.emptyLine();
    }
    if (allFound) {
        file.line(6, QStringLiteral("</PARTICIPANTS>"));
    }
    return allFound;
}

void WriteUsebioMatches(ResultFileText& file, const ResultFileInput& in, bool webSite) {
    const int tables = in.event.tablesInPlay;
    if (in.event.isSwiss) {
        for (int team = 1; team <= tables; ++team) {
            const auto it = in.swissMatches.find(team);
            if (it != in.swissMatches.end()) {
                writeSwissMatches(file, it->second);
            }
        }
    } else if (in.event.isTeamsT) {
        // Stops before the last team, which has no higher-numbered opponent in play and so no
        // match to write under its own number.
        for (int team = 1; team < tables; ++team) {
            writeTravellerMatches(file, in, team, webSite);
        }
    }
}
