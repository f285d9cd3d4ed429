// One event's national result file input: the club, the event's settings and the last results
// calculation, read once into plain values so that every writer works without the database.
#pragma once

#include "core/EventStore.h"
#include "core/NameReaders.h"
#include "core/PairLoader.h"
#include "core/TeamReaders.h"
#include "core/TravellerRecord.h"

#include <QString>
#include <map>
#include <optional>
#include <vector>

struct ResultClub {
    qint64 key = 0;
    QString name;  // Club_name
    QString body;  // national body code: "EBU", "ABF", "CBAI", "NZB", "NIBU", "SBU", "WBU", "NBU"
    QString unionId;  // Club_union_id as stored
    QString country;  // the country's name by Club_country
    QString contactName;
    QString phone;
    QString email;
    // The name the Scottish or Welsh body's own club list gives for the club's number; empty
    // while that list is not available.
    std::optional<QString> listedName;

    bool hasUnionId() const { return !unionId.trimmed().isEmpty(); }
    // The last width characters of the number after eight zeros, except for the bodies that
    // keep it as stored (as GetClubUnionIdPadded).
    QString paddedUnionId(int width) const;
};

struct ResultEvent {
    qint64 key = 0;
    EventRecord row;
    QString description;  // as the results calculation left it
    QString date;         // ISO date
    QString ivimps;       // Event_ivimps
    QString ovimps;       // Event_ovimps
    bool dataChanged = false;
    bool isPairs = false;
    bool isTeams = false;
    bool isTeamsT = false;
    bool isSwiss = false;
    int scoringMethod = 0;
    int mpScale = 0;
    int twoDivisions = 0;
    int noOfBoards = 0;
    int tablesInPlay = 0;
    bool twoWinnerMovement = false;  // the event's movement is of the Mitchell kind
    // The Scottish body's code for the event's type; empty when the list is not available or the
    // event's charge rate lies outside it.
    std::optional<QString> sbuEventCode;

    bool isAnyTeams() const { return isTeams || isTeamsT || isSwiss; }
};

struct ResultFileInput {
    ResultClub club;
    ResultEvent event;
    PairList pairs;                     // ranking order
    TeamList teams;                     // ranking order
    std::vector<TravellerRows> boards;  // element b-1: board b's lines in stored order
    std::map<int, std::vector<TeamScoreCell>> teamScores;    // by Team1_no
    std::map<int, std::vector<SwissMatchRow>> swissMatches;  // by Team1_no
    NameList names;  // the register's rows of the event's players, by surname and first name

    const TravellerRows& boardRows(int board) const;
};

// Reads the club's and event's rows and the register's rows of the event's players, and copies
// the results state of the last calculation. The event's and the club's rows are read whole
// once; the register only where a player of the event is named, so that a file costs the same
// in a club of any size.
ResultFileInput ReadResultFileInput(qint64 clubKey, qint64 eventKey);
// The club's row alone, as the file names and messages need it.
ResultClub ReadResultClub(qint64 clubKey);
// The Scottish body's code of the event type at the charge-rate index; empty for other bodies,
// while the list is not available, or outside it.
std::optional<QString> SbuEventCode(const ResultClub& club, int chargeRate);
