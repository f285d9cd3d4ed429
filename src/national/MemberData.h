// What the lookup, the scan and the club-number dialog read of the national body's lists: the
// records and one hook set that the member-data loaders fill when they are built. An empty hook
// means the lists are not there: the command that needs them says so and does nothing.
#pragma once

#include "core/ClubReaders.h"

#include <QString>
#include <functional>
#include <vector>

class QWidget;

struct CodeNamePair {
    QString code;
    QString name;
};

// One member of a body's member list, or one candidate of the online search.
struct MemberRecord {
    QString number;
    QString firstname;
    QString surname;
    QString countyCode;
    QString town;
    QString clubCode;
    QString rankText;
    int rankCode = 0;
};

// One club of the Welsh, Scottish, Irish, New Zealand or Australian body's club list.
struct UnionClubEntry {
    QString name;
    QString code;
    QString shortCode;
    QString areaName;
    QString areaCode;
};

// A member's details as the member service gives them ("members/<number>").
struct MemberDetails {
    QString surname;
    QString firstnames;
    QString countyCode;
    QString town;
    QString postCode;
    QString rankCode;
    QString rankName;
    QString detailsText;  // "?" and six blanks, then one line per element
};

struct MemberDataHooks {
    // The member list of the club's body, in ascending order of surname, then first name,
    // compared without regard to letter case.
    std::function<const std::vector<MemberRecord>&()> unionMembers;
    std::function<const std::vector<CodeNamePair>&()> countyNames;
    std::function<std::vector<ClubRecord>()> ebuClubs;
    std::function<std::vector<UnionClubEntry>()> unionClubs;
    // Makes sure the body's lists are loaded (offering a download when old); true when they are.
    std::function<bool(QWidget* owner, int maxAgeDays)> ensureUnionMemberFile;
    // The member service's search by name; false when it failed (already reported).
    std::function<bool(QWidget* owner, std::vector<MemberRecord>& results, const QString& surname,
                       const QString& forenames)>
        searchMembersByName;
    // One member's details, with the club sessions; false when the request failed.
    std::function<bool(const QString& memberNumber, MemberDetails& details, bool withSessions,
                       bool silent)>
        getMemberDetails;
};

MemberDataHooks& GetMemberDataHooks();

// The body's lists are loaded (offering their download when old); a missing member-data
// service says so. False when there is no member list to read.
bool EnsureUnionMemberFile(QWidget* owner, int maxAgeDays);

// The county name of a code in the body's county list; the code itself when it is not there.
QString GetCountyName(const QString& countyCode);
// The name of a club code in the body's club list; "Unknown" when it is not there.
QString GetUnionClubName(const QString& clubCode);
// The code of a rank name in the body's rank list; 0 when it is not there.
int GetRankCodeOfName(const QString& rankName);
