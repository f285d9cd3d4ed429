/*
 * Picks the members with the searched surname and parts them by whether the first names agree. One
 * pass fills both groups, so each keeps the order of the member list.
 */
#include "national/MemberCandidates.h"

#include "national/MemberScan.h"

bool IsCountyInScope(const QString& countyCode, const QString& scope) {
    return countyCode.compare(scope, Qt::CaseInsensitive) == 0 ||
           scope.compare(QLatin1String("ALL"), Qt::CaseInsensitive) == 0;
}

std::vector<std::optional<MemberRecord>> FindMemberCandidates(
    const std::vector<MemberRecord>& members, const QString& firstname, const QString& surname,
    const QString& countyScope, bool anyCounty) {
    std::vector<std::optional<MemberRecord>> agreeing;
    std::vector<std::optional<MemberRecord>> others;
    const QString searched = surname.trimmed();
    // Without this a blank search would match every member in scope whose surname is blank.
    if (searched.isEmpty()) {
        return {};
    }
    for (const MemberRecord& member : members) {
        if ((anyCounty || IsCountyInScope(member.countyCode, countyScope)) &&
            member.surname.trimmed().compare(searched, Qt::CaseInsensitive) == 0) {
            (IsPrefixMatch(member.firstname.trimmed(), firstname.trimmed()) ? agreeing : others)
                .push_back(member);
        }
    }
    // The separator goes in before the others are appended; a single group stands without one.
    if (!agreeing.empty() && !others.empty()) {
        agreeing.push_back(std::nullopt);
    }
    agreeing.insert(agreeing.end(), others.begin(), others.end());
    return agreeing;
}
