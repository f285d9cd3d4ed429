/*
 * Picks the award scheme by the club's union (CBAI, NZB, ABF, or the table awards for any other)
 * and has it write Master_points into the ranked list it is given. Before that it gathers the
 * scale, factors and field size the scheme needs. A scale of zero or less returns early and leaves
 * the points as they were. Lists must arrive in ranking order, since ABF places are counted by
 * row. The entry points are reached through hooks, which have to be registered first.
 */
#include "results/MasterpointAwards.h"

#include "core/AppContext.h"
#include "core/ConstantTables.h"
#include "core/EventStore.h"
#include "core/MasterpointTables.h"
#include "results/MasterpointAbf.h"
#include "results/MasterpointCbai.h"
#include "results/MasterpointNzb.h"
#include "results/MasterpointTableAwards.h"
#include "results/PairRanking.h"
#include "results/ResultsHooks.h"
#include "results/TeamRanking.h"

namespace {

// Pairs and teams share this, so both use the same factor. Any colour other than 0 sets the flag.
// Callers check that clubFactor is above zero first.
CbaiAward cbaiAward(qint64 eventKey, qint64 sectionKey, int scale, int clubFactor)
{
    return {GetScaleFactor(QStringLiteral("CBAI"), scale, false), clubFactor,
            GetMpColour(eventKey, sectionKey) != 0};
}

// Read from the first of the event's keys. No key, no number or a 0 all come out as 1, which
// leaves the product of factors unchanged.
float abfMasterFactor(qint64 eventKey, qint64 sectionKey)
{
    const std::vector<qint64> keys = GetEventKeys(eventKey, sectionKey);
    const float factor = keys.empty() ? 0.0f : GetEventValue(keys.front(), QStringLiteral("Master_factor")).toFloat();
    return factor == 0.0f ? 1.0f : factor;
}

void awardCbaiPairs(qint64 eventKey, qint64 sectionKey, PairList& pairs, const QString& winners,
                    int twoDivisions, int scale, int pairCount)
{
    const bool twoWinners = winners == QLatin1String("Two");
    const int tables = (pairCount + 1) / 2;  // half the pairs rounded up
    // Two winners need at least 5 tables and one winner at least 3, so 8 pairs (4 tables) earn
    // nothing with two winners but do with one. Two divisions rule out a one-winner award, yet are
    // ignored with two winners.
    if ((twoWinners && tables <= 4) || (!twoWinners && tables < 3) || (!twoWinners && twoDivisions != 0)) {
        return;
    }
    const int clubFactor = GetCBAIClubFactor(eventKey, sectionKey);
    if (clubFactor <= 0) {
        return;
    }
    const CbaiAward award = cbaiAward(eventKey, sectionKey, scale, clubFactor);
    // The two loaders measure the field differently: one takes tables, the other pairs.
    if (twoWinners) {
        LoadMPs2WCBAI(award, tables, pairs);
    } else {
        LoadMPs1WCBAI(award, pairCount, pairs);
    }
}

void awardTablePairs(PairList& pairs, const QString& winners, int twoDivisions, int scale, int tables)
{
    const float factor = GetScaleFactor(GetClubUnion(gCurrentClubKey), scale, false);
    if (winners == QLatin1String("Two") || twoDivisions != 0) {
        // Each direction, or each division, is awarded from the same first award.
        const int band = FindMpBand(gMpRangeTable2, tables);
        // The band comes from the tables of the whole field, not from the size of each part.
        for (const RankingPart& part : PairRankingParts(pairs, winners == QLatin1String("Two"), twoDivisions != 0)) {
            LoadMPsTable(factor, band, gMpAwardTable2, pairs, part);
        }
        return;
    }
    // One ranking is a single part over the whole list, with a range and award table of its own.
    LoadMPsTable(factor, FindMpBand(gMpRangeTable3, tables), gMpAwardTable3, pairs, {0, pairs.size()});
}

}  // namespace

void AwardPairMasterPoints(qint64 eventKey, qint64 sectionKey, PairList& pairs, const QString& winners,
                           int twoDivisions)
{
    int pairCount = 0;
    // Sets pairCount as well as returning the tables.
    int tables = CountScoredPairs(pairs, pairCount);
    if (sectionKey <= 0 && IsResultsOnly(eventKey)) {
        // A results-only field was played elsewhere and has no boards here: every ranked pair counts.
        pairCount = int(pairs.size());
        // Rounds down, so 9 pairs make 4 tables. Only the table awards use this number; CBAI and
        // the ABF parts round up from pairCount, making 5.
        tables = pairCount / 2;
    }
    const int scale = GetMpScale(eventKey, sectionKey);
    if (scale <= 0) {
        return;
    }
    const QString body = GetClubUnion(gCurrentClubKey);
    if (body == QLatin1String("CBAI")) {
        awardCbaiPairs(eventKey, sectionKey, pairs, winners, twoDivisions, scale, pairCount);
    } else if (body == QLatin1String("NZB")) {
        // The scale only decides whether anything is awarded here; its factor is not passed on.
        LoadMPsNZB(winners, pairCount, GetNoOfBoards(eventKey, sectionKey), pairs);
    } else if (body == QLatin1String("ABF")) {
        // The three factors multiply, so a restricted factor of 0.5 halves the award.
        const float factor = GetScaleFactor(body, scale, false) * GetRestrictedFactor(eventKey, sectionKey) *
                             abfMasterFactor(eventKey, sectionKey);
        if (winners == QLatin1String("Two") || twoDivisions != 0) {
            LoadMPs2WABF(factor, pairCount, pairs,
                         PairRankingParts(pairs, winners == QLatin1String("Two"), twoDivisions != 0));
        } else {
            LoadMPs1WABF(factor, pairCount, pairs);
        }
    } else {
        awardTablePairs(pairs, winners, twoDivisions, scale, tables);
    }
}

void AwardTeamMasterPoints(qint64 eventKey, qint64 sectionKey, TeamList& teams)
{
    const int scale = GetMpScale(eventKey, sectionKey);
    if (scale <= 0) {
        return;
    }
    TeamAwardEvent event;
    // Rounds and boards per round are read for the whole event, while the tables follow the
    // section.
    event.rounds = GetNoOfRounds(eventKey);
    event.boardsPerRound = GetBoardsPerRound(eventKey);
    const int tables = GetTablesInPlay(eventKey, sectionKey);
    const QString body = GetClubUnion(gCurrentClubKey);
    if (body == QLatin1String("CBAI")) {
        const int clubFactor = GetCBAIClubFactor(eventKey, sectionKey);
        if (clubFactor > 0) {
            LoadMPsTmCBAI(cbaiAward(eventKey, sectionKey, scale, clubFactor), tables, IsTeamsTEvent(eventKey), teams);
        }
    } else if (body == QLatin1String("NZB")) {
        LoadMPsTmNZB(tables, event.rounds * event.boardsPerRound, teams);
    } else if (body == QLatin1String("ABF")) {
        // The last argument true asks for the scale's teams factor; the other calls here pass
        // false.
        LoadMPsTmABF(GetScaleFactor(body, scale, true), tables, event.boardsPerRound, teams);
    } else {
        event.boards = GetNoOfBoards(eventKey, sectionKey);
        event.league = IsLeagueEvent(eventKey);
        event.rankedBy = GetEventValue(eventKey, QStringLiteral("Event_ovimps"));
        event.vpScale = GetEventValue(eventKey, QStringLiteral("Event_vpscale")).toInt();
        // Six rounds of 6 boards reach 36 and count as long; five rounds of 7 make 35 and do not.
        // Ranges and awards must switch together, because the band found in one is used in the
        // other.
        const bool long36 = event.rounds * event.boardsPerRound >= 36;
        const std::vector<int>& ranges = long36 ? gMpRangeTable1 : gMpRangeTable2;
        const std::vector<int>& awards = long36 ? gMpAwardTable1 : gMpAwardTable2;
        LoadMPsTmTable(event, GetScaleFactor(body, scale, false), FindMpBand(ranges, tables), awards, teams);
    }
}

std::vector<MasterPointAward> ResultsOnlyAwards(qint64 eventKey, qint64 sectionKey, const QString& winners)
{
    std::vector<MasterPointAward> awards;
    // A section key above zero takes the pairs path without asking what kind of event it is.
    if (sectionKey > 0 || IsPairsEvent(eventKey)) {
        bool namesMissing = false;
        // The awards are worked out on a freshly loaded list and only returned, not stored here.
        // The reader needs namesMissing, but its answer is not used.
        PairList pairs = GetResultsPairsInfo(eventKey, sectionKey, namesMissing);
        // The divisions of this event, as its places were counted.
        AwardPairMasterPoints(eventKey, sectionKey, pairs, winners,
                              GetDblHowDivisor(gCurrentClubKey, eventKey, sectionKey));
        for (const PairRecord& p : pairs) {
            awards.push_back({p.Pair_Number, p.Pair_direction, p.Master_points});
        }
        return awards;
    }
    bool namesMissing = false;
    TeamList teams = GetResultsTeamsInfo(eventKey, sectionKey, namesMissing);
    AwardTeamMasterPoints(eventKey, sectionKey, teams);
    for (const TeamRecord& t : teams) {
        // Teams have no direction, so that field stays empty.
        awards.push_back({t.Team_no, QString(), t.Master_points});
    }
    return awards;
}

// Calling this again just sets the same functions. The first two fill the caller's list, while the
// third loads its own and returns the awards.
void RegisterMasterpointAwards()
{
    GetResultsHooks().awardPairMasterPoints = &AwardPairMasterPoints;
    GetResultsHooks().awardTeamMasterPoints = &AwardTeamMasterPoints;
    GetPlayersHooks().addMasterPoints = &ResultsOnlyAwards;
}
