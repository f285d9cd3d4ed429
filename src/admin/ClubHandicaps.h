// Club handicaps from the players' own past percentages: per player, the best and worst scores
// dropped as the parameters say, the mean turned into a handicap; written as a details
// spreadsheet, the program's own handicap file and a web page.
#pragma once

#include "admin/AdminFiles.h"

#include <QString>
#include <optional>
#include <vector>

class ListGrid;

inline constexpr float kNoHandicap = 99;

struct HandicapParams {
    QString maxBestScores = QStringLiteral("ALL");  // "ALL" or a number
    QString percExcluded = QStringLiteral("10");
    QString minEvents = QStringLiteral("1");
    QString scalingFactor = QStringLiteral("0.75");
};

enum class HandicapBox { MaxBestScores, PercExcluded, MinEvents, ScalingFactor };
// Checks a box's text, rewriting an empty box (and "all") as the calculation takes it; the
// box's message when the value is refused.
std::optional<QString> ValidateHandicapBox(HandicapBox box, QString& text);

// scores: best first. The handicap rounded to two decimals, or kNoHandicap for a player with
// fewer scores than minEvents.
float CalculateHandicap(const std::vector<float>& scores, const QString& maxBestScores,
                        int minEvents, float percExcluded, float scalingFactor);

struct PlayerScoreRow {
    qint64 eventKey = 0;
    QString firstname;
    QString surname;
    float percent = 0;
};
// The pair percentages of the registered players in the events, by surname, first name and
// percentage, best first. False when there are no keys.
bool GetPlayerPercentages(std::vector<PlayerScoreRow>& rows, const std::vector<qint64>& eventKeys);
// The pairs neither of whose players is in the register, one name a line.
QString GetHandicapMissingNames(const std::vector<qint64>& eventKeys);

struct HandicapFiles {
    AdminFile details;
    AdminFile handicaps;
    AdminFile webPage;
};
HandicapFiles BuildHandicapFiles(const std::vector<PlayerScoreRow>& rows,
                                 const HandicapParams& params, const QString& fileRange,
                                 const QString& displayRange, const QString& clubName);

// The Calculate button's work over the grid's selected events.
void CalculateClubHandicaps(ListGrid& grid, const HandicapParams& params);
