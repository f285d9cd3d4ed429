#include "results/MasterpointCbai.h"

#include "core/AppContext.h"
#include "core/ClubValue.h"
#include "core/Database.h"
#include "core/EventStore.h"
#include "core/TextHelpers.h"
#include "platform/Messages.h"
#include "results/MasterpointShared.h"
#include "results/ResultsContext.h"

#include <cmath>

namespace {

const QString kCrLf2 = QStringLiteral("\r\n\r\n");
const QString kHandbook = QStringLiteral(" Not recommended in the CBAI Master Points Handbook.");
constexpr float kLeastShare = 10.0f;

// Bands of field size (up to 8, 9 to 12, 13 or more) of the two-winner and teams lists, by club
// factor 4, 5, 6.
using Bands = std::vector<std::vector<std::vector<int>>>;
const Bands kTwoWinnerLists{{{35, 15}, {50, 30, 10}, {60, 50, 35, 20}},
                            {{40, 20}, {60, 40, 20}, {80, 60, 40, 20}},
                            {{50, 25}, {75, 50, 25}, {95, 70, 55, 25}}};
const Bands kTeamsTLists{{{70, 30}, {100, 60, 20}, {120, 100, 70, 40}},
                         {{80, 40}, {120, 80, 40}, {160, 120, 80, 40}},
                         {{100, 50}, {150, 100, 50}, {190, 140, 110, 50}}};
// One winner: 3 to 8, 9 to 12, 13 to 16, 17 to 20, 21 to 24, 25 or more.
const Bands kOneWinnerLists{
    {{35, 20}, {40, 25, 15}, {60, 45, 30, 15}, {75, 60, 45, 30, 15}, {90, 75, 60, 45, 30, 15},
     {105, 90, 75, 60, 45, 30, 15}},
    {{40, 20}, {50, 35, 20}, {75, 55, 35, 15}, {95, 75, 55, 35, 15}, {120, 100, 80, 60, 40, 20},
     {150, 130, 110, 90, 70, 50, 30}},
    {{50, 25}, {60, 40, 20}, {85, 65, 45, 25}, {110, 90, 70, 50, 25}, {135, 115, 90, 70, 50, 25},
     {170, 145, 120, 100, 75, 50, 25}}};

// The register entries of the club, in one rank class, that are players of the event: the
// pairs' players of a pairs event, the teams' four players of a teams event.
// The club's register entries in the rank class, each name and rank once: the whole club is
// graded, not only the players of the event, which only has to have pairs stored.
int countRankClass(const QString& rankCondition, qint64 eventKey)
{
    const QString sql = QStringLiteral(
        "select count(*) from (select distinct n.Rank,n.Firstname,n.Surname from tblNames n where "
        "n.Club_key=? and (%1) and exists (select 1 from tblPlayers where Event_key=?))")
                            .arg(rankCondition);
    return DbScalar(sql, ScoreDb, {gCurrentClubKey, eventKey}).value_or(0).toInt();
}

// One part: places run from the top of the ranking to its end.
template <typename Records>
std::vector<RankingPart> wholeRanking(const Records& rows)
{
    return {RankingPart{0, rows.size()}};
}

// Awards the rows of one part from place 1: untied places by place, a tied group by its share.
template <typename Records, typename Place, typename Share>
void awardPart(Records& rows, RankingPart part, const Place& place, const Share& share)
{
    int k = 1;
    for (std::size_t row = part.first; row < part.end;) {
        const std::size_t last = TiedGroupEnd(rows, row, part.end);
        const int count = int(last - row) + 1;
        const int award = count > 1 ? share(k, count) : place(k);
        for (std::size_t i = row; i <= last; ++i) {
            rows[i].Master_points = award;
        }
        k += count;
        row = last + 1;
    }
}

// The ready reckoner: each place its list award times the scale factor (untied places are
// scaled as tie shares are, so that a tie never outweighs the places it shares); a tie share
// below 10 is raised (pairs to 10, teams to 10 x the scale factor) before it is scaled.
template <typename Records>
void awardReckoner(const std::vector<int>& list, float sf, bool teams, Records& rows,
                   const std::vector<RankingPart>& parts)
{
    const auto at = [&list](int k) { return k <= int(list.size()) ? list[std::size_t(k - 1)] : 0; };
    const auto place = [&](int k) { return Nearest(at(k) * double(sf)); };
    const auto share = [&](int k, int count) {
        int sum = 0;
        for (int i = k; i < k + count; ++i) {
            sum += at(i);
        }
        float average = float(sum) / float(count);
        if (average > 0 && average < kLeastShare) {
            average = teams ? kLeastShare * sf : kLeastShare;
        }
        return Nearest(double(average) * double(sf) + 0.49);
    };
    for (const RankingPart& part : parts) {
        awardPart(rows, part, place, share);
    }
}

// The linear formula: the top award to the winner, then equal steps down to the last of n / 4
// places (rounded up); a tie share below 10 is raised to 10 x the scale factor.
template <typename Records>
void awardFormula(int n, int top, float sf, Records& rows, const std::vector<RankingPart>& parts)
{
    const int places = Nearest(n / 4.0 + 0.49);
    if (places <= 0) {
        return;  // no field to award
    }
    const float step = float(top) / float(places);
    const auto value = [&](int k) { return k <= places ? double(places - k + 1) * double(step) : 0.0; };
    const auto place = [&](int k) {
        if (k == 1) {
            return Nearest(double(top) * double(sf));
        }
        return k <= places ? Nearest(double(sf) * value(k) + 0.49) : 0;
    };
    const auto share = [&](int k, int count) {
        double sum = 0;
        for (int i = k; i < k + count; ++i) {
            sum += value(i);
        }
        float average = float(sum / count);
        if (average > 0 && average < kLeastShare) {
            average = kLeastShare * sf;
        }
        return Nearest(double(average) * double(sf) + 0.49);
    };
    for (const RankingPart& part : parts) {
        awardPart(rows, part, place, share);
    }
}

void warnReckoner(bool tooLarge, const QString& what)
{
    if (tooLarge) {
        MsgBox(QStringLiteral("Do not use Ready Reckoner when number of ") + what + QStringLiteral(".") + kHandbook);
    }
}

}  // namespace

bool CalcCBAIClubFactor(qint64 eventKey, qint64 sectionKey, float& factor, QString& text)
{
    const std::vector<qint64> keys = GetEventKeys(eventKey, sectionKey);
    if (keys.empty()) {
        return false;
    }
    const int novices = countRankClass(
        QStringLiteral("n.Rank like 'Intermediate B%' or n.Rank like 'Nov%'"), keys.front());
    const int intermediates = countRankClass(QStringLiteral("n.Rank like 'Intermediate A%'"), keys.front());
    const int masters = countRankClass(QStringLiteral("n.Rank like 'Mas%' or n.Rank like 'Reg%' or "
                                                      "n.Rank like 'Lif%' or n.Rank like 'Nat%' or "
                                                      "n.Rank like 'Gra%'"),
                                       keys.front());
    const int total = novices + intermediates + masters;
    if (total == 0) {
        return false;
    }
    factor = float(4 * novices + 5 * intermediates + 6 * masters) / float(total);
    const auto n = [](int v) { return QString::number(v); };
    text = n(novices) + QStringLiteral("*4 + ") + n(intermediates) + QStringLiteral("*5 + ") + n(masters) +
           QStringLiteral("*6)/") + n(total) + QStringLiteral(")") + kCrLf2 + QStringLiteral("(") + n(novices) +
           QStringLiteral(" Novices/Intermediate B, ") + n(intermediates) + QStringLiteral(" Intermediate A, ") +
           n(masters) + QStringLiteral(" Master or higher");
    return true;
}

int GetCBAIClubFactor(qint64 eventKey, qint64 sectionKey)
{
    int clubFactor = GetClubValue(gCurrentClubKey, QStringLiteral("CBAI_club_factor")).toInt();
    if (clubFactor != 0) {
        return clubFactor;
    }
    const bool show = !gClubFactorWarned;
    if (show) {
        MsgBox(QStringLiteral("CBAI Club Factor is zero. Will try and calculate it using information on the "
                              "names database."));
    }
    float factor = 0;
    QString text;
    if (CalcCBAIClubFactor(eventKey, sectionKey, factor, text)) {
        clubFactor = int(std::ceil(factor));
        if (show) {
            MsgBox(QStringLiteral("Calculated club factor is ") + VarToSqlNumber(QVariant(factor)) +
                   QStringLiteral(" (") + text + QStringLiteral(").") + kCrLf2 +
                   QStringLiteral("It will be rounded up to ") + QString::number(clubFactor) + QStringLiteral("."));
        }
    } else if (show) {
        MsgBox(QStringLiteral("There is not enough information in the names database") + kCrLf2 +
               QStringLiteral("to calculate the club factor.") + kCrLf2 +
               QStringLiteral("Please enter CBAI Club Factor on the Club Admin screen."));
    }
    gClubFactorWarned = gClubFactorWarned || show;
    return clubFactor;
}

std::vector<int> GetCBAIMptsArr(int clubFactor, int n, const QString& winners, bool teamsT)
{
    if (clubFactor < 4 || clubFactor > 6) {
        return {};
    }
    const std::size_t byFactor = std::size_t(clubFactor - 4);
    if (teamsT || winners == QLatin1String("Two")) {
        const std::size_t band = n <= 8 ? 0 : n <= 12 ? 1 : 2;
        return (teamsT ? kTeamsTLists : kTwoWinnerLists)[byFactor][band];
    }
    if (n < 3) {
        return {};
    }
    const std::size_t band = n <= 8 ? 0 : std::min<std::size_t>(std::size_t((n - 9) / 4 + 1), 5);
    return kOneWinnerLists[byFactor][band];
}

void LoadMPs2WCBAI(const CbaiAward& award, int tables, PairList& pairs)
{
    const std::vector<RankingPart> parts = PairRankingParts(pairs, true, false);
    if (award.bluePoints) {
        warnReckoner(tables > 16, QStringLiteral("tables greater than 16"));
        awardReckoner(GetCBAIMptsArr(award.clubFactor, tables, QStringLiteral("Two"), false), award.scaleFactor,
                      false, pairs, parts);
    } else {
        awardFormula(tables, tables * award.clubFactor, award.scaleFactor, pairs, parts);
    }
}

void LoadMPs1WCBAI(const CbaiAward& award, int pairCount, PairList& pairs)
{
    if (award.bluePoints) {
        warnReckoner(pairCount >= 30, QStringLiteral("pairs greater than 29"));
        awardReckoner(GetCBAIMptsArr(award.clubFactor, pairCount, QStringLiteral("One"), false),
                      award.scaleFactor, false, pairs, wholeRanking(pairs));
    } else {
        awardFormula(pairCount, (pairCount - 1) * award.clubFactor, award.scaleFactor, pairs, wholeRanking(pairs));
    }
}

void LoadMPsTmCBAI(const CbaiAward& award, int tables, bool teamsT, TeamList& teams)
{
    if (award.bluePoints) {
        warnReckoner(tables > 16, QStringLiteral("teams greater than 16"));
        awardReckoner(GetCBAIMptsArr(award.clubFactor, tables, QStringLiteral("One"), teamsT), award.scaleFactor,
                      true, teams, wholeRanking(teams));
    } else {
        awardFormula(tables, 2 * (tables - 1) * award.clubFactor, award.scaleFactor, teams, wholeRanking(teams));
    }
}
