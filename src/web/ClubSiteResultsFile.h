// The club web-site service's results file: header lines "#Tag;value", the pairs or teams
// "#Scores" sections and, where the event has travellers, the "#Travellers" section. The event,
// its ranking, fines and travellers are read once into ClubSiteInput; the file is built from it
// in memory and written whole.
#pragma once

#include "core/PairLoader.h"
#include "core/StepOutcome.h"
#include "core/TeamReaders.h"
#include "core/TravellerRecord.h"

#include <QDate>
#include <QString>
#include <vector>

struct ClubSiteInput {
    QString email;
    QString contactName;
    QDate date;
    QString title;
    bool isPairs = false;
    bool isTeamsT = false;
    bool isSwiss = false;
    bool resultsOnly = false;
    bool handicapped = false;
    QString winners;
    int scoringMethod = 0;
    int noOfBoards = 0;  // rounds for Swiss teams
    int boardTop = 0;
    int mpScale = 0;
    int twoDivisions = 0;
    bool abfMasterPoints = false;

    int tables = 0;  // No_of_tables
    int rounds = 0;
    int boardsPerRound = 0;
    QString movementType;
    bool mitchell = false;
    int missRoverNo = 0;
    QString missRoverDir;
    bool missOrRover = false;
    int tablesInPlay = 0;

    QString ivimps;
    QString ovimps;
    int vpScale = 0;

    // The ranking in ranking order; names as "First Sur;First Sur" (a team: N/S pair then E/W).
    PairList pairs;
    std::vector<QString> pairNames;
    std::vector<float> pairFines;  // minus the sum of the pair's fines
    TeamList teams;
    std::vector<QString> teamNames;
    std::vector<float> teamFines;

    // Element b-1: board b's lines by round and N/S pair.
    std::vector<TravellerRows> boards;
    std::vector<int> butlerDatums;
    TeamScoresMatrix matrix;
    std::vector<SwissMatchRow> swissRows;
};

// Reads the current event's results state, settings, fines and travellers.
ClubSiteInput LoadClubSiteInput();

// The whole file (lines ended by CR LF). exportFile keeps more decimals in the travellers.
QString WriteClubSiteFile(const ClubSiteInput& in, bool exportFile);

// A name or title as one field of a format without quoting: ";" becomes ",", a double quote an
// apostrophe and a line break a blank, so no column shifts and no reader takes a field for quoted.
QString ClubSiteField(const QString& text);

// Copies one ranking entry into another, field by field.
void CopyRankingEntry(const PairRecord& source, PairRecord& target);

// Writes the current event's file in <ClubFolder>/BridgeWebs and names it; a failure says why.
StepOutcome WriteClubSiteResultsFile(bool exportFile, QString& folder, QString& fileName);
// Makes the current event's file in <ClubFolder>/BridgeWebs and tells the user (asking, for an
// upload, whether to go on). True when the caller may upload it.
bool CreateClubSiteFile(QString& folder, QString& fileName, bool exportFile);
// "The BridgeWebs file … has been created in …" and the question whether to upload it to the
// club's site, named by its stored club code when there is one.
QString ClubSiteUploadQuestion(const QString& folder, const QString& fileName);
// The event's file stem: yymmdd and the description's letters and digits, lower case.
QString ClubSiteFileStem();
