// Creating and deleting clubs: the new tblClub row with its defaults, the insert that makes the
// club current, and the removal of a club with its events, names, multi-sections and sessions.
#pragma once

#include "platform/Db.h"

#include <QString>
#include <optional>

// What the club window gives for a new club; texts as typed (trimmed).
struct NewClubInput {
    QString Club_name;
    QString Website_URL;
    QString Website_pwd;
    QString Contact_name;
    QString Phone_no;
    QString Contact_email;
    int Club_country = 0;
    QString Club_union_id;
};

// The 37 columns of a new row, in the order they are written, with their values.
ColumnValues NewClubRow(const NewClubInput& input, const QString& folderName);

// The refusal of a club name without a letter or digit, from which no folder name can be made.
QString NoFolderNameMessage(const QString& clubName);

// Inserts the club and makes it current (key, Last_Club_key, folder, national lists). A failed
// insert, or a name without a letter or digit, is reported and changes nothing: no other club
// becomes current.
std::optional<qint64> InsertClub(const NewClubInput& input);

// Removes the club's events (with their data), names, row, multi-sections and sessions, all or
// nothing; the club folder stays on disk. False after a reported failure.
bool DeleteClubData(qint64 clubKey);

// The country name of a country position ("England" for 0).
QString CountryName(int country);
