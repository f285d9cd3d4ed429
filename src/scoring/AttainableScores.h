// The scores a side can reach on a board: as declarer making a contract at its own
// vulnerability, or as defenders collecting a penalty at the opponents'. A typed score outside
// them is worth a second look.
#pragma once

#include <QString>
#include <vector>

struct AttainableScores {
    std::vector<int> daVulScores;
    std::vector<int> daNonVulScores;
    std::vector<int> daVulPenalty;
    std::vector<int> daNonVulPenalty;
};

// Every making score and every penalty, each value once, worked out from the scoring table.
AttainableScores BuildAttainableScores();

// side is "N/S" or "E/W", the side whose cell holds the positive score.
bool IsScoreAttainable(const AttainableScores& tables, int boardNo, const QString& side, int score);
