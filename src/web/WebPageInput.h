// Everything one results web page shows, read once from the last results calculation, the
// club and the event: the page's writers take this value and never read the database.
#pragma once

#include "core/TravellerRecord.h"
#include "results/RankingHtml.h"
#include "web/HandDiagram.h"
#include "web/PbnReader.h"

#include <QDate>
#include <QString>
#include <vector>

struct ColourScheme {
    QString heading;
    QString bannerText;
    QString bannerBackground;
    QString headerBackground;
    QString headerText;
};

// A pair's or team's score card: its stored lines by board, and for a pair its section name.
struct ScoreCardInput {
    TravellerRows lines;
    QString sectionName;
};

struct WebPageInput {
    RankingHtmlInput ranking;

    ColourScheme colours;
    QString clubName;     // escaped for HTML
    QString contactName;  // escaped for HTML
    bool smartphones = false;
    bool bridgepads = false;
    bool bridgemates = false;

    QString description;  // escaped for HTML
    QDate date;
    bool omitClubName = true;
    bool travellers = false;
    bool handicapped = false;
    bool showContract = false;
    QString printHandsTarget;  // the Print Hands link; empty: none
    int tablesInPlay = 0;
    QString width;

    // Score cards in ranking order (element i: pair or team i), and the opponents' names as the
    // cards show them (already escaped).
    std::vector<ScoreCardInput> cards;
    std::vector<QString> pairCardNames;
    std::vector<QString> teamCardNames;

    // Travellers: element b-1 holds board b's lines with the values just computed.
    std::vector<TravellerRows> boards;
    std::vector<int> butlerDatums;  // element b-1: board b
    int scoresOmitted = 0;

    bool showHandDiagrams = false;
    int noOfBoards = 0;  // the event's boards, which the diagrams-only section walks
    DealList deals;
    ReplayLinkBase replay;
};
