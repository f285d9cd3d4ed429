// The member service's search, member details and club sessions: the requests and the reading of
// their replies into member records and a details text. Details are read in memory only and
// never logged.
#pragma once

#include "national/MemberData.h"
#include "national/MemberServiceClient.h"

#include <vector>

class QWidget;

// The records of a search reply, exact matches of a forename of two letters or more first;
// false for a failure reply (shown), which leaves the records as they were.
bool ReadSearchRecords(const MemberReply& reply, const QString& forenames,
                       std::vector<MemberRecord>& records);
bool SearchMembersByName(QWidget* owner, std::vector<MemberRecord>& records, const QString& surname,
                         const QString& forenames);

// The fields and the details text of a details reply; false for a failure reply (shown unless
// quiet), which leaves the fields as they were.
bool ReadMemberDetails(const MemberReply& reply, MemberDetails& details, bool quiet);
// "Club Sessions: " and one line per session, the latest of the reply first.
bool ReadClubSessions(const MemberReply& reply, QString& text);
// The member's details, with the club sessions appended when asked.
bool GetMemberDetails(QWidget* owner, const QString& memberNumber, MemberDetails& details,
                      bool withSessions, bool quiet);
