// The special club results site's JSON file: the event's header, its pairs or teams with their
// calculation texts, and every board's traveller. Read once into ResultsSiteInput, written from
// that value in the site's line layout; every string is escaped for JSON.
#pragma once

#include "core/PairLoader.h"
#include "core/TeamReaders.h"
#include "core/TravellerRecord.h"

#include <QDate>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

// The first and second player of a pair as the ranking names them.
using PlayerNames = std::pair<QString, QString>;
// Splits the names that the joiner makes of the pair between its players, at the joiner's own
// " & " only: an "&" inside a name stays in it.
PlayerNames SplitJoinedNames(PairNames names, const std::function<QString(PairNames&)>& join);
// The same for the ranking's names of the pair.
PlayerNames SplitPairNames(PairNames names);

struct ResultsSiteInput {
    QString version;  // "Velloscribe 1.0.0" and the wireless wording
    QDate date;
    QString title;
    bool bluePoints = false;
    QString scorer;
    QString pdfFile;  // bare name; empty: none
    bool isPairs = false;
    bool isTeamsT = false;
    bool isSwiss = false;
    bool league = false;
    bool resultsOnly = false;
    bool multiSection = false;
    bool usebioPlayers =
        false;  // the service has the event as its USEBIO file (BwebCsvXml 0): pairs carry seats
    bool showContract = false;
    QString winners;
    int scoringMethod = 0;
    int noOfBoards = 0;
    int boardTop = 0;
    int mpScale = 0;
    QString ivimps;
    QString ovimps;
    int vpScale = 0;

    // In ranking order; each pair's two players as the ranking names them, with the lines read
    // for each pair's (or team's) calculation.
    PairList pairs;
    std::vector<PlayerNames> pairNames;
    std::vector<TravellerRows> pairLines;
    TeamList teams;
    std::vector<PlayerNames> teamNsNames;
    std::vector<PlayerNames> teamEwNames;
    std::vector<TravellerRows> teamLines;
    TeamScoresMatrix matrix;

    std::vector<TravellerRows> boards;  // element b-1: board b
    std::vector<int> butlerDatums;
};

// A JSON string's contents: quotes, backslashes and control characters escaped, and every
// character beyond ASCII as a \u escape, so the file reads the same in any code page.
QString JsonText(const QString& text);

// The pair's calculation text: "Total=110.5/(24*10)=46.04%" or "Total= 12.0*27/24=13.5IMPs".
QString PairCalculation(const ResultsSiteInput& in, const PairRecord& pair,
                        const TravellerRows& lines);
// The team's: "Total= 34.0 IMPs" or "Total= 41 VPs"; an odd last line is counted on its own.
QString TeamCalculation(const ResultsSiteInput& in, const TeamRecord& team,
                        const TravellerRows& lines);

QString WriteResultsSiteJson(const ResultsSiteInput& in);
ResultsSiteInput LoadResultsSiteInput(const QString& pdfFile);
