// The check of the names register against the body's member list: one merge pass over both
// lists in surname order, finding register names the list knows without their number (member
// match), numbers whose member has another surname (surname mismatch) and rows without a number.
#pragma once

#include "core/NameReaders.h"
#include "national/MemberData.h"

#include <vector>

enum class ScanRowKind { NoNumber = 0, MemberMatch = 1, SurnameMismatch = 2 };
enum class ScanMode { InitialAndSurname, SurnameOnly };

struct ScanFinding {
    ScanRowKind kind = ScanRowKind::NoNumber;
    NameRecord name;
    MemberRecord member;  // empty for a row without a number
};

// The register rows under check and the chosen counties, kept for the re-scans of the results
// window's options.
inline NameList gScanNames;
inline std::vector<CodeNamePair> gSelectedCounties;

// Every finding, in the order the grid lists them. Both lists are sorted here by one
// case-insensitive comparison of surname, then first name, so their order as given does not
// matter; every register row is examined, those after the last merged surname too.
std::vector<ScanFinding> ScanNamesAgainstMembers(const NameList& names,
                                                 const std::vector<MemberRecord>& members,
                                                 const std::vector<CodeNamePair>& counties,
                                                 ScanMode mode);

// Neither empty, and the shorter equals the start of the longer, ignoring letter case.
bool IsPrefixMatch(const QString& a, const QString& b);
// True when the first chosen entry is "ALL" or the code is one of the chosen ones.
bool IsCountySelected(const QString& countyCode, const std::vector<CodeNamePair>& counties);
