/*
 * Turns the name fields of pairs and teams into display text according to the club's settings, and
 * formats match scores and master points for the rankings. The full-name routes first fill blank
 * names from nicknames, which changes the record passed in.
 */
#include "results/RankingNames.h"

#include "core/AppContext.h"
#include "core/ClubValue.h"
#include "core/ConstantTables.h"
#include "core/TextHelpers.h"
#include "players/PlayerGrid.h"
#include "results/ResultsContext.h"
#include "results/VictoryPoints.h"

#include <algorithm>

namespace {

// A missing or empty setting counts as off, like any text other than "1" or "true".
bool clubFlag(const char* column)
{
    const QString value = GetClubValue(gCurrentClubKey, QString::fromLatin1(column));
    return value == QLatin1String("1") || value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

QString joinTrimmed(const QString& a, const QString& b) { return (a + QLatin1Char(' ') + b).trimmed(); }

}  // namespace

// A nickname stands in only when first name and surname are both blank, so a half-filled name
// stays as it is. Repeating the call changes nothing more.
void FillNamesFromNicknames(PairNames& n)
{
    if (n.First1.trimmed().isEmpty() && n.Sur1.trimmed().isEmpty()) {
        n.Sur1 = n.Nick1;
    }
    if (n.First2.trimmed().isEmpty() && n.Sur2.trimmed().isEmpty()) {
        n.Sur2 = n.Nick2;
    }
}

QString GetMergedPairNames(PairNames& n, bool merge)
{
    FillNamesFromNicknames(n);
    // Equal surnames are written once, as in "Ann & Bob Smith". Without a first name for the first
    // player the text would open with the ampersand, so that case takes the long form.
    if ((merge || n.Nam_merge) && n.Sur1 == n.Sur2 && !n.First1.trimmed().isEmpty()) {
        return n.First1.trimmed() + QStringLiteral(" & ") + joinTrimmed(n.First2, n.Sur1);
    }
    return joinTrimmed(n.First1, n.Sur1) + QStringLiteral(" & ") + joinTrimmed(n.First2, n.Sur2);
}

bool ClubPrefersFullNames()
{
    return clubFlag("Fullname_pref");
}

// Taking the choice as an argument lets a loop over many names read the club's setting once.
QString GetPairNames(PairNames& n, bool fullNames)
{
    if (fullNames) {
        return GetMergedPairNames(n, false);
    }
    return n.Nick1 + QStringLiteral(" & ") + n.Nick2;
}

QString GetPairNames(PairNames& n)
{
    return GetPairNames(n, ClubPrefersFullNames());
}

QString GetScorecardNames(PairNames& n, bool merge)
{
    FillNamesFromNicknames(n);
    // Full names must be on before the first-names-only setting has any effect.
    if (!clubFlag("Fullname_pref")) {
        return n.Nick1 + QStringLiteral(" & ") + n.Nick2;
    }
    if (clubFlag("ScCard_name_pref")) {
        return n.First1 + QStringLiteral(" & ") + n.First2;
    }
    return GetMergedPairNames(n, merge);
}

// Ignores the club's settings and never merges equal surnames.
QString GetPairFullNames(PairNames& n)
{
    FillNamesFromNicknames(n);
    return joinTrimmed(n.First1, n.Sur1) + QStringLiteral(" & ") + joinTrimmed(n.First2, n.Sur2);
}

// Returns -1 for an empty ranking, which ShowRankingList uses to stop. Names are measured in the
// form the rows print, so the longest one fits its column.
int GetMaxNameLength()
{
    int longest = -1;
    const bool fullNames = ClubPrefersFullNames();
    if (gCurEventIsTeams || gCurEventIsTeamsT || gCurEventIsSwiss) {
        for (TeamRecord& t : gTeamResults) {
            longest = std::max({longest, int(GetPairNames(t.NS_pair, fullNames).size()),
                                int(GetPairNames(t.EW_pair, fullNames).size())});
        }
        return longest;
    }
    for (PairRecord& p : gPairResults) {
        longest = std::max(longest, int(GetPairNames(p.Names, fullNames).size()));
    }
    return longest;
}

QString GetRankingHeading(const QString& winners, int twoDivisions)
{
    // Two winners take precedence over divisions.
    if (winners == QLatin1String("Two")) {
        return QStringLiteral("North / South");
    }
    return twoDivisions != 0 ? QStringLiteral("Division 1") : QString();
}

bool IsHundredthsOfVps(int vpScale, const QString& unit)
{
    return unit != QLatin1String("IMPs") && vpScale == kContinuousVpScale;
}

// On the continuous scale a total of 1234 shows as 12.34; in IMPs or on another scale it shows as
// 1234.
QString FormatMatchScore(float total, int vpScale, const QString& unit)
{
    if (IsHundredthsOfVps(vpScale, unit)) {
        return FormatNumberDot(total / 100.0, 2);
    }
    return FormatNumberDot(total, 0);
}

QString FormatMasterPoints(int points)
{
    return FormatMasterPoints(GetClubUnion(gCurrentClubKey) == QLatin1String("ABF"), points);
}
