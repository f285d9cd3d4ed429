#include "results/MasterpointTableAwards.h"

#include "results/VictoryPoints.h"

namespace {

constexpr int kLeagueWin = 27;
constexpr int kLeagueDraw = 14;
constexpr int kLeastAward = 6;

bool withinTable(const std::vector<int>& awards, int index) { return index >= 0 && index < int(awards.size()); }

// The group shares the awards of the places it spans, summed with a rounding after each
// addition; places past the table add nothing but still count.
int tableShare(const std::vector<int>& awards, int index, int rows, float factor)
{
    int sum = withinTable(awards, index) ? Nearest(awards[std::size_t(index)] * double(factor)) : 0;
    for (int k = 1; k < rows; ++k) {
        if (withinTable(awards, index + k)) {
            sum = Nearest(sum + awards[std::size_t(index + k)] * double(factor));
        }
    }
    return Nearest(double(sum) / rows);
}

// A positive award below the least award is raised to it.
int atLeastLeast(int award) { return award > 0 && award < kLeastAward ? kLeastAward : award; }

int leagueScore(const TeamAwardEvent& event, const TeamRecord& team)
{
    const int score = Nearest(team.Total_vimps);
    return event.rankedBy == QLatin1String("VPs")
               ? score
               : ConvertMatchScore(score, event.boards, event.vpScale, QStringLiteral("IMPs"), QStringLiteral("VPs"));
}

void awardLeague(const TeamAwardEvent& event, TeamList& teams)
{
    std::size_t i = 0;
    for (; i + 1 < teams.size(); i += 2) {
        const int first = leagueScore(event, teams[i]);
        const int second = leagueScore(event, teams[i + 1]);
        if (first == second) {
            teams[i].Master_points = teams[i + 1].Master_points = kLeagueDraw;
        } else {
            (first > second ? teams[i] : teams[i + 1]).Master_points = kLeagueWin;
        }
    }
    // With an odd number of teams the last has no partner row to be compared with: it gets what
    // its own match record earns (a sit-out has won nothing).
    if (i < teams.size()) {
        TeamRecord& last = teams[i];
        last.Master_points = last.Wins_draws >= 1.0f ? kLeagueWin : last.Wins_draws > 0.0f ? kLeagueDraw : 0;
    }
}

}  // namespace

void LoadMPsTable(float factor, int band, const std::vector<int>& awards, PairList& pairs, RankingPart part)
{
    if (band < 0) {
        return;
    }
    int index = band;
    for (std::size_t row = part.first; row < part.end;) {
        const std::size_t last = TiedGroupEnd(pairs, row, part.end);
        const int rows = int(last - row) + 1;
        if (withinTable(awards, index)) {
            // A share below the least award is raised to it; a scale worth nothing gives nothing.
            const int award = rows > 1 ? atLeastLeast(tableShare(awards, index, rows, factor))
                                       : Nearest(awards[std::size_t(index)] * double(factor));
            for (std::size_t r = row; r <= last; ++r) {
                pairs[r].Master_points = award;
            }
        }
        row = last + 1;
        index += rows;
    }
}

void LoadMPsTmTable(const TeamAwardEvent& event, float factor, int band, const std::vector<int>& awards,
                    TeamList& teams)
{
    for (TeamRecord& t : teams) {
        t.Master_points = 0;
    }
    if (event.league) {
        awardLeague(event, teams);
        return;
    }
    if (band < 0) {
        return;
    }
    const bool bonus = event.rounds * event.boardsPerRound >= 36 && event.boardsPerRound >= 6;
    const int bonusPerWin = int(1.5 * event.boardsPerRound + 0.5);
    int index = band;
    for (std::size_t row = 0; row < teams.size();) {
        const std::size_t last = TiedGroupEnd(teams, row, teams.size());
        const int rows = int(last - row) + 1;
        int award = 0;
        if (rows > 1) {
            award = atLeastLeast(tableShare(awards, index, rows, factor));
        } else if (withinTable(awards, index)) {
            award = Nearest(awards[std::size_t(index)] * double(factor));
        }
        // Each team of a tied group adds the bonus of its own wins.
        for (std::size_t r = row; r <= last; ++r) {
            TeamRecord& t = teams[r];
            t.Master_points = award;
            if (bonus) {
                t.Master_points = Nearest(bonusPerWin * double(t.Wins_draws) * double(factor) + t.Master_points);
            }
            t.Master_points = atLeastLeast(t.Master_points);
        }
        row = last + 1;
        index += rows;
    }
}
