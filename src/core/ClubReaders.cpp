/*
 * Turns rows of tblClub in the score database into ClubRecord values, either one full row picked
 * by its key or a short list of all clubs. Both readers run their statement through DbSelect,
 * which logs a failure, and then copy the columns by position. A failure comes back as a blank
 * record or an empty list, so a caller cannot tell it from missing data.
 */
#include "core/YesNo.h"
#include "core/ClubReaders.h"

#include "core/Database.h"

#include <QSqlQuery>

ClubRecord GetClub(qint64 clubKey)
{
    ClubRecord c;
    // The order of the columns here fixes the index of each q.value call below, so a new column
    // goes at the end or all later indexes move with it.
    auto query = DbSelect(QStringLiteral("select Club_key,Club_name,Club_town,Club_county,Club_country,Ecats_country,"
                                         "Contact_name,Phone_no,Contact_email,Ecats_session,Unit_cost,Fullname_pref,"
                                         "Name_merge,Club_folder,Club_union_id,Colour_scheme,ScCard_name_pref,"
                                         "Hand_records,Hand_diagrams,Website_URL,Website_pwd,CBAI_club_factor "
                                         "from tblClub where Club_key = ?"),
                          ScoreDb, {clubKey});
    // A failed query and an unknown key both leave the defaults, so Club_key 0 marks a record that
    // was not found.
    if (!query || !query->next()) {
        return c;
    }
    const QSqlQuery& q = *query;
    c.Club_key = q.value(0).toLongLong();
    c.Club_name = q.value(1).toString();
    c.Club_town = q.value(2).toString();
    c.Club_county = q.value(3).toInt();
    c.Club_country = q.value(4).toInt();
    c.Ecats_country = q.value(5).toString();
    c.Contact_name = q.value(6).toString();
    c.Phone_no = q.value(7).toString();
    c.Contact_email = q.value(8).toString();
    c.Ecats_session = q.value(9).toString();
    c.Unit_cost = q.value(10).toFloat();
    c.Fullname_pref = IsYes(q.value(11));
    c.Name_merge = q.value(12).toInt();
    c.Club_folder = q.value(13).toString();
    c.Club_union_id = q.value(14).toString();
    c.Colour_scheme = q.value(15).toInt();
    c.ScCard_name_pref = IsYes(q.value(16));
    c.Hand_records = IsYes(q.value(17));
    c.Hand_diagrams = IsYes(q.value(18));
    c.Website_URL = q.value(19).toString();
    c.Website_pwd = q.value(20).toString();
    c.CBAI_club_factor = q.value(21).toInt();
    return c;
}

std::vector<ClubRecord> GetClubsInfo()
{
    std::vector<ClubRecord> clubs;
    auto query = DbSelect(QStringLiteral("select Club_key,Club_name from tblClub order by Club_name"));
    if (!query) {
        return clubs;
    }
    while (query->next()) {
        // Just the key and the name are filled; the other members keep their defaults, so GetClub
        // is needed for the rest of a club.
        ClubRecord& club = clubs.emplace_back();
        club.Club_key = query->value(0).toLongLong();
        club.Club_name = query->value(1).toString();
    }
    return clubs;
}

bool HasClubUnionId(qint64 clubKey)
{
    // A missing club, a Null and a value of blanks all come out as empty text here and give false.
    return !GetClubValue(clubKey, QStringLiteral("Club_union_id")).trimmed().isEmpty();
}
