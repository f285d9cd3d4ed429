// The club's register of players (tblNames): lists, single names, look-ups by name or member
// number, and the next free player number. Text comparisons ignore letter case.
#pragma once

#include "platform/Db.h"

#include <QHash>
#include <QString>
#include <utility>
#include <vector>

struct NameRecord {
    qint64 Club_key = 0;
    qint64 Names_key = 0;
    QString Firstname;
    QString Surname;
    QString Nickname;
    QString EBU_no;  // national member number
    int Player_number = 0;
    int Rank_code = 0;
    QString Rank;
    QString Club_code;
    QString Post_code;
    int Guest = 0;  // 1 for a guest
    float Handicap = 0;  // -100: none
};

// Lists of names are plain vectors indexed from 0: element 0 is the first row.
using NameList = std::vector<NameRecord>;

// The order is a list of column names each with an optional asc/desc ("Surname asc, Firstname
// asc"); any other text is refused and gives no rows. Conditions are SQL written by the
// program with "?" for every value, the values given in params.

// Every column; a non-empty condition starts with "and" ("and Guest=1").
NameList GetNames(qint64 clubKey, const QString& order, const QString& condition = QString(),
                  const SqlParams& params = {});
// Distinct names with the columns the reports need, by surname and first name; a bare
// condition ("Guest=1").
NameList GetNamesWhere(qint64 clubKey, const QString& condition = QString(), const SqlParams& params = {});
// The rows with these first names and surnames (each pair in that order), compared as the
// database compares them (letter case of A-Z ignored), with GetNamesWhere's columns, by surname,
// first name and key: read through the index of names, so the cost follows the names asked for,
// not the size of the register.
NameList GetNamesOfPlayers(qint64 clubKey, const std::vector<std::pair<QString, QString>>& players);
// Keys and the three names.
NameList GetNameList(qint64 clubKey, const QString& order);
// Every member but Club_key; a blank record when the club has no such row.
NameRecord GetName(qint64 clubKey, qint64 namesKey);
// The three names, empty when the club has no such row.
void GetNameParts(qint64 clubKey, qint64 namesKey, QString& nickname, QString& firstname, QString& surname);
// The column of the club's row with exactly these names (case ignored); the default as text
// when there is none.
QString FindNameValue(qint64 clubKey, const QString& column, const QString& firstname,
                      const QString& surname, const QString& nickname, int defaultValue);
// The key of the club's row with this surname and member number, or with the member number
// alone when the surname is empty; the surname's letter case is ignored in every alphabet, and
// the number is read from the start of the text (00123 is 123). 0 when there is none.
qint64 FindNameKey(qint64 clubKey, const QString& surname, const QString& memberNumber);
// FindNameKey for many members of one club: the club's names are read once, not once a member.
class ClubNameKeys {
public:
    explicit ClubNameKeys(qint64 clubKey);
    qint64 find(const QString& surname, const QString& memberNumber) const;

private:
    // The keys and folded surnames of the names with each member number, in the order of their
    // keys; the number's letter case folded as the database compares it.
    QHash<QString, std::vector<std::pair<qint64, QString>>> m_byNumber;
};
// The first gap above the smallest player number in use, else one above the highest; 1 with
// no names.
int GetFreePlayerNumber(qint64 clubKey);
