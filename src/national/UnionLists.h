// The national lists of the current club's body as the program holds them in memory, the county
// and rank-code lists read from the reference folder, and the look-ups between their codes and
// names. Each load replaces a list whole.
#pragma once

#include "core/ClubReaders.h"
#include "national/MemberData.h"

#include <QString>
#include <QStringList>
#include <vector>


struct RankCodeRecord {
    QString name;
    int code = 0;
};

// One event type of the Scottish body: its code, name and the club it belongs to ("All Clubs").
struct SbuEventType {
    QString code;
    QString name;
    QString clubScope;
};

inline std::vector<MemberRecord> gUnionMembers;
inline std::vector<CodeNamePair> gCountyNames;
inline std::vector<RankCodeRecord> gRankCodes;
inline std::vector<ClubRecord> gEbuClubs;
inline std::vector<UnionClubEntry> gUnionClubs;
inline std::vector<SbuEventType> gSbuEventTypes;

// The bodies that keep county lists, club lists and member lists of their own.
bool HasCountyList(const QString& body);

// The county (region, state) list of the current club's body; "KEN"/"Kent" alone (and a log
// entry) when its file is missing, empty for a body without one.
std::vector<CodeNamePair> GetCountyNames();
// The rank-code list of the current club's body; "Unranked" alone when its file is missing.
std::vector<RankCodeRecord> GetRankCodes();

// The county names (and codes) of the current club's body, "ALL" first when asked, read afresh;
// the position to select: the club's stored county, held inside the list.
int CountyListItems(bool includeAll, QStringList& names, QStringList& codes);

// Exact look-ups in the loaded lists: the first entry that matches counts.
QString UnionClubNameOfCode(const QString& clubCode);  // "Unknown" when absent
QString GetUnionClubNumber(const QString& clubName);   // the club code; empty when absent
QString GetUnionClubRegion(const QString& clubCode);   // the region code; empty when absent
QString GetCountyCode(const QString& countyName);      // empty when absent
QString GetCountyNameVar(const QString& countyCode);   // empty when absent
// "/Junior", "/Intermediate", "/Open" for grades 1 to 3; empty otherwise.
QString GetGradeSuffix(int grade);
// The Scottish event types as "<code> - <name>", in list order.
QStringList SbuEventTypeTexts();
