// The member lists of the five bodies that publish one, each in its own layout, read into member
// records sorted by surname and first name. A list's read errors are counted and reported once.
#pragma once

#include "national/MemberData.h"

#include <QString>
#include <QStringList>
#include <vector>

// Every double-quoted part unquoted with its commas turned into ";"; empty text when a quote
// has no partner.
QString ConvertSubstr(const QString& text);
// The values of one comma-separated line of six: the line trimmed and unquoted in place, one
// comma added and split; each value but the last trimmed with its ";" back to ",". wellFormed
// is false when the quotes do not pair or the line does not hold six values.
QStringList GetLineElements(QString& line, bool& wellFormed);

// A member list as its reader found it, before anything is said: the members in name order and
// the record numbers of the lines that could not be read.
struct MemberListReading {
    bool opened = false;
    QString refusal;  // why the file was refused for its size (nothing read then)
    std::vector<MemberRecord> members;
    std::vector<qsizetype> failedRecords;
};

// The reader of the body's layout ("EBU", "WBU", "SBU", "NZB" or "ABF") over the file, silent;
// nothing opened for another body.
MemberListReading ReadMemberList(const QString& body, const QString& path);

// The readers of each body's layout over the file at the path; quiet keeps their messages
// back. A missing file gives the body's sample member (none for the Scottish list).
std::vector<MemberRecord> GetClubNumbers(const QString& path, bool quiet);
std::vector<MemberRecord> GetClubNumbersWBU(const QString& path, bool quiet);
std::vector<MemberRecord> GetClubNumbersSBU(const QString& path, bool quiet);
std::vector<MemberRecord> GetClubNumbersNZB(const QString& path, bool quiet);
std::vector<MemberRecord> GetClubNumbersABF(const QString& path, bool quiet);

// Ascending by surname and then first name, each cut or filled to 25 characters, letter case
// ignored; members of the same name keep their order.
void SortMembersByName(std::vector<MemberRecord>& members);
