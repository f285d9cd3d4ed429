/*
 * Gathers the club, event, results and player names for a result file into one structure. Part is
 * read by key and part is copied from the globals of the event now loaded, so the key passed in
 * must be that event's. The steps build on each other: the club's body decides whether there is an
 * event code, the kind of event decides which team scores are read, and the pairs and teams supply
 * the names to look up.
 */
#include "nationalfiles/ResultFileInput.h"

#include "core/ClubReaders.h"
#include "core/ConstantTables.h"
#include "movements/MovementParams.h"
#include "nationalfiles/NationalFilesHooks.h"
#include "results/ResultsContext.h"

#include <set>

namespace {

bool keepsNumberAsStored(const QString& body) {
    return body == QLatin1String("ABF") || body == QLatin1String("NZB") ||
           body == QLatin1String("SBU");
}

std::optional<QString> listedClubName(const ResultClub& club) {
    const NationalFilesHooks& hooks = GetNationalFilesHooks();
    // Calling an empty std::function throws, so an unfilled hook is caught here. nullopt means
    // that no list was asked, unlike the Unknown of a list that lacks the number.
    if ((club.body != QLatin1String("SBU") && club.body != QLatin1String("WBU")) ||
        !hooks.unionClubName) {
        return std::nullopt;
    }
    return hooks.unionClubName(club.paddedUnionId(8));
}

// Every name the files look up: both players of each pair and of both pairs of each team.
std::vector<std::pair<QString, QString>> playerNames(const ResultFileInput& in) {
    std::vector<std::pair<QString, QString>> names;
    const auto add = [&names](const PairNames& p) {
        names.emplace_back(p.First1, p.Sur1);
        names.emplace_back(p.First2, p.Sur2);
    };
    for (const PairRecord& pair : in.pairs) {
        add(pair.Names);
    }
    for (const TeamRecord& team : in.teams) {
        add(team.NS_pair);
        add(team.EW_pair);
    }
    return names;
}

}  // namespace

std::optional<QString> SbuEventCode(const ResultClub& club, int chargeRate) {
    const NationalFilesHooks& hooks = GetNationalFilesHooks();
    if (club.body != QLatin1String("SBU") || !hooks.sbuEventTypeCodes) {
        return std::nullopt;
    }
    const QStringList codes = hooks.sbuEventTypeCodes();
    // The rate is a position in the body's list: with five codes, 0 to 4 are valid.
    if (chargeRate < 0 || chargeRate >= codes.size()) {
        return std::nullopt;
    }
    return codes.at(chargeRate);
}

QString ResultClub::paddedUnionId(int width) const {
    if (keepsNumberAsStored(body)) {
        return unionId;
    }
    // Number 1234 becomes 00001234 at width 8 and 001234 at width 6. A number longer than width
    // keeps only its last digits.
    return (QStringLiteral("00000000") + unionId).right(width);
}

const TravellerRows& ResultFileInput::boardRows(int board) const {
    static const TravellerRows none;
    // Boards count from 1 and the vector from 0. The empty rows are static because a reference to
    // them is returned.
    return board >= 1 && board <= int(boards.size()) ? boards[board - 1] : none;
}

ResultClub ReadResultClub(qint64 clubKey) {
    const ClubRecord row = GetClub(clubKey);
    ResultClub club;
    club.key = clubKey;
    club.name = row.Club_name;
    club.body = GetClubUnion(clubKey);
    club.unionId = row.Club_union_id;
    club.country = gCountryNames.value(row.Club_country);
    club.contactName = row.Contact_name;
    club.phone = row.Phone_no;
    club.email = row.Contact_email;
    // Must come after body and unionId are set, since the lookup reads both from club.
    club.listedName = listedClubName(club);
    return club;
}

ResultFileInput ReadResultFileInput(qint64 clubKey, qint64 eventKey) {
    ResultFileInput in;
    in.club = ReadResultClub(clubKey);
    ResultEvent& e = in.event;
    e.key = eventKey;
    e.row = GetEvent(eventKey);
    e.description = gEventDescription;
    e.date = gEventDate;
    e.ivimps = GetEventValue(eventKey, QStringLiteral("Event_ivimps"));
    e.ovimps = GetEventValue(eventKey, QStringLiteral("Event_ovimps"));
    e.dataChanged = IsEventDataChanged(eventKey, QStringLiteral("1"));
    e.isPairs = gCurEventIsPairs;
    e.isTeams = gCurEventIsTeams;
    e.isTeamsT = gCurEventIsTeamsT;
    e.isSwiss = gCurEventIsSwiss;
    e.scoringMethod = gScoringMethod;
    e.mpScale = gMpScale;
    e.twoDivisions = gTwoDivisions;
    e.noOfBoards = gNoOfBoards;
    e.tablesInPlay = GetTablesInPlay(eventKey, 0);
    e.twoWinnerMovement = e.isPairs && IsMovementMitType(e.row.Movement_Key);
    e.sbuEventCode = SbuEventCode(in.club, e.row.P2P_charge_rate);

    in.pairs = gPairResults;
    in.teams = gTeamResults;
    // Boards are added in order and without gaps, which boardRows relies on to find board n at n -
    // 1.
    for (int board = 1; board <= gNoOfBoards; ++board) {
        in.boards.push_back(GetBoardRows(board));
    }
    if (e.isAnyTeams()) {
        std::set<int> teamNumbers;
        for (const TeamRecord& team : in.teams) {
            teamNumbers.insert(team.Team_no);
        }
        // Table numbers are added as team numbers, so a team without a result row is read too: 6
        // tables and results for teams 1 to 5 and 9 give 1 to 6 and 9.
        for (int t = 1; t <= e.tablesInPlay; ++t) {
            teamNumbers.insert(t);
        }
        for (int t : teamNumbers) {
            if (e.isSwiss) {
                in.swissMatches[t] = GetSwissMatchesOfTeam(eventKey, t);
            } else {
                in.teamScores[t] = GetTeamScoresOfTeam(eventKey, t);
            }
        }
    }
    // Has to follow the filling of in.pairs and in.teams, from which playerNames takes the names.
    in.names = GetNamesOfPlayers(clubKey, playerNames(in));
    return in;
}
