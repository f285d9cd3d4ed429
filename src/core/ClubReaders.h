// The clubs of tblClub as records. One column and the club options are in ClubValue.h.
#pragma once

#include "core/ClubValue.h"

#include <QString>
#include <vector>

struct ClubRecord {
    qint64 Club_key = 0;
    QString Club_name;
    QString Club_town;
    int Club_county = 0;
    int Club_country = 0;
    QString Ecats_country;
    QString Contact_name;
    QString Phone_no;
    QString Contact_email;
    QString Ecats_session;
    float Unit_cost = 0;
    QString Club_folder;
    QString Club_union_id;
    bool Fullname_pref = false;
    int Name_merge = 0;
    int Colour_scheme = 0;
    bool ScCard_name_pref = false;
    bool Hand_records = false;
    bool Hand_diagrams = false;
    QString Website_URL;
    QString Website_pwd;
    int CBAI_club_factor = 0;
};

// The club's row; a blank record when there is none.
ClubRecord GetClub(qint64 clubKey);
// Key and name of every club, by name; a plain vector indexed from 0.
std::vector<ClubRecord> GetClubsInfo();
// True when the club's national club id is more than spaces.
bool HasClubUnionId(qint64 clubKey);
