// The ranking as HTML tables for the results web page: the pairs tables by direction or
// division (and the handicapped ranking), or the teams table with every match or round. The
// event's settings, ranking and match scores are read once into RankingHtmlInput, and the
// writer turns that value into the page's lines (each ended by CR LF).
#pragma once

#include "core/PairLoader.h"
#include "core/TeamReaders.h"

#include <QSet>
#include <QString>
#include <vector>

struct RankingHtmlInput {
    // The ranking in ranking order, each with its names as the club shows them (already
    // escaped for HTML); a team carries its N/S names then its E/W names.
    PairList pairs;
    std::vector<QString> pairNames;
    TeamList teams;
    std::vector<QString> teamNsNames;
    std::vector<QString> teamEwNames;

    QString winners;  // "One" or "Two"
    int twoDivisions = 0;
    int scoringMethod = 0;
    int mpScale = 0;
    int boardTop = 0;
    int noOfBoards = 0;  // rounds for Swiss teams
    bool isPairs = false;
    bool isTeamsT = false;
    bool isSwiss = false;
    bool abfMasterPoints = false;  // masterpoints in hundredths

    int vpScale = 0;
    QString ivimps;            // unit the match scores were typed in
    QString ovimps;            // unit of the ranking
    bool resultsOnly = false;  // never for a multi-section
    bool league = false;
    bool handicapped = false;
    QSet<qint64> resultsOnlyEvents;  // the ranked pairs' own events that are results-only

    TeamScoresMatrix matrix;
    std::vector<SwissMatchRow> swissRows;
};

// Reads the current event's ranking (gPairResults, gTeamResults and the results state of the
// last calculation) and settings; names are escaped for HTML.
RankingHtmlInput LoadRankingHtmlInput();

// The ranking tables; links wraps each name in an anchor to its score card on the same page.
QString WriteRankingHtml(const RankingHtmlInput& in, bool links, int teams, const QString& width);

// The match of the team against the opponent when a score is stored for it, else nullptr.
const TeamScoreCell* ScoredMatch(const TeamScoresMatrix& matrix, int team, int opponent);
// The event's matches: every Swiss round's rows, or the matrix of the teams' match scores.
void LoadEventMatches(qint64 eventKey, bool swiss, TeamScoresMatrix& matrix,
                      std::vector<SwissMatchRow>& swissRows);

// The score-card anchor of a pair or team: the event's last two digits, then for a pair of a
// two-winner event "N" or "E", then the number (07E12, 12N3, 054).
QString ScoreCardAnchor(qint64 eventKey, const QString& directionLetter, int number);
// "&nbsp;" put in front until the text is at least width1 + width2 characters long.
QString PadLeftNbsp(const QString& text, int width1, int width2);
// The handicap column and the handicapped percentage of one pair (DNQ without a handicap).
QString HandicapText(float handicap);
QString HandicappedPercent(float percent, float handicap);
