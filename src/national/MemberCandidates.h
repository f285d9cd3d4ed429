// The candidates of the member lookup for a searched name: the members of the same surname
// whose first names agree with the searched one, then the others, within the county scope.
#pragma once

#include "national/MemberData.h"

#include <optional>
#include <vector>

// Equal ignoring letter case, or the scope is "ALL" in any letter case.
bool IsCountyInScope(const QString& countyCode, const QString& scope);

// The rows of the lookup grid: agreeing members, a separator (nullopt) when both groups have
// members, then the others. With anyCounty every member counts whatever its county. Nothing
// for an empty surname.
std::vector<std::optional<MemberRecord>> FindMemberCandidates(
    const std::vector<MemberRecord>& members, const QString& firstname, const QString& surname,
    const QString& countyScope, bool anyCounty);
