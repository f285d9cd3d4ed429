// The club's member list from the member service applied to the names register (who is a club
// member, who a guest, and on request each member's post code and rank), and the reading of
// members' national grades. The register is written once, in one transaction, after every
// reply has been read, so an interrupted sync leaves it as it was.
#pragma once

#include "core/NameReaders.h"
#include "national/MemberServiceClient.h"

class QWidget;

// A failure reply is shown (also when quiet) and changes nothing; otherwise the list applied.
void SyncClubMemberList(QWidget* owner, const MemberReply& reply, bool updateRanks, bool quiet);
// Members whose details cannot be read keep their post codes and ranks, and are counted at the
// end. A list without members is asked about (refused when quiet) before anything is marked,
// and a sync cancelled while the details are read writes nothing.
// False when nothing was written.
bool ApplyClubMemberList(QWidget* owner, const MemberReply& reply, bool updateRanks, bool quiet);

// The register's members that the reply lists, with the handicap of their grade (-100 for none);
// the lines of members the register lacks and of members without a grade are appended to the
// texts. Nothing is written. False for a failure reply (shown).
bool ReadMembersGrades(const MemberReply& reply, NameList& names, QString& missing,
                       QString& noGrade);
// The texts of one grade reply; an absent element leaves the caller's value.
void ReadGradeResponse(const MemberReply& reply, QString& failure, QString& grade,
                       QString& gradeBand, QString& processTime);

// The names window's "Sync Mem List": fetches the list and asks what to update.
void SyncMemberListCommand(QWidget* namesForm);
