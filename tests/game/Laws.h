// Bridge's own definitions, written out here so that the program is checked against the game
// rather than against itself: contract scores by the Laws' table, vulnerability by the cycle of
// boards, matchpoints by counting, IMPs by the scale.
#pragma once

#include <QString>

#include <cstdlib>
#include <vector>

// The Laws' scoring table, trick by trick, as a scorer would add it up.
inline int LawsScore(int level, const QString& strain, int doubling, int tricks, bool vul) {
    const int need = level + 6;
    if (tricks < need) {
        const int down = need - tricks;
        int points = 0;
        for (int k = 1; k <= down; ++k) {
            if (doubling == 0) {
                points += vul ? 100 : 50;
            } else {
                int doubled = 0;
                if (vul) {
                    doubled = k == 1 ? 200 : 300;
                } else {
                    doubled = k == 1 ? 100 : (k <= 3 ? 200 : 300);
                }
                points += doubling == 2 ? 2 * doubled : doubled;
            }
        }
        return -points;
    }
    int trickScore = 0;
    for (int t = 1; t <= level; ++t) {
        if (strain == QLatin1String("NT")) {
            trickScore += t == 1 ? 40 : 30;
        } else if (strain == QLatin1String("C") || strain == QLatin1String("D")) {
            trickScore += 20;
        } else {
            trickScore += 30;
        }
    }
    const int multiplier = doubling == 0 ? 1 : (doubling == 1 ? 2 : 4);
    trickScore *= multiplier;
    int score = trickScore;
    const int over = tricks - need;
    const int undoubledOver =
        (strain == QLatin1String("C") || strain == QLatin1String("D")) ? 20 : 30;
    if (doubling == 0) {
        score += over * undoubledOver;
    } else {
        score += over * (vul ? 200 : 100) * (doubling == 2 ? 2 : 1);
    }
    score += trickScore >= 100 ? (vul ? 500 : 300) : 50;
    if (level == 6) {
        score += vul ? 750 : 500;
    }
    if (level == 7) {
        score += vul ? 1500 : 1000;
    }
    if (doubling == 1) {
        score += 50;
    } else if (doubling == 2) {
        score += 100;
    }
    return score;
}

// The side's vulnerability on the board by the cycle of sixteen boards (Law 2).
inline bool LawsVulnerable(int board, bool northSouth) {
    static const char* const cycle[] = {"None", "NS",  "EW",   "All", "NS",  "EW",   "All", "None",
                                        "EW",   "All", "None", "NS",  "All", "None", "NS",  "EW"};
    const QString v = QLatin1String(cycle[(board - 1) % 16]);
    return v == QLatin1String("All") || v == QLatin1String(northSouth ? "NS" : "EW");
}

// A contract's score on the board from North-South's side, for the declarer's seat letter.
inline int LawsNsScore(int board, int level, const QString& strain, int doubling,
                       const QString& declarer, int tricks) {
    const bool ns = declarer == QLatin1String("N") || declarer == QLatin1String("S");
    const int score = LawsScore(level, strain, doubling, tricks, LawsVulnerable(board, ns));
    return ns ? score : -score;
}

// The international match-point scale: the upper bound of each band, 0 IMPs to 23.
inline int GameImps(int difference) {
    static const int upper[] = {10,   40,   80,   120,  160,  210,  260,  310,
                                360,  420,  490,  590,  740,  890,  1090, 1290,
                                1490, 1740, 1990, 2240, 2490, 2990, 3490, 3990};
    const int d = std::abs(difference);
    for (int i = 0; i < 24; ++i) {
        if (d <= upper[i]) {
            return i;
        }
    }
    return 24;
}

// Each result's N/S matchpoints: 2 for every other result it beats, 1 for every tie.
inline std::vector<double> GameMatchpoints(const std::vector<int>& nets) {
    std::vector<double> mps;
    for (std::size_t i = 0; i < nets.size(); ++i) {
        double m = 0;
        for (std::size_t j = 0; j < nets.size(); ++j) {
            if (i != j) {
                m += nets[i] > nets[j] ? 2 : nets[i] == nets[j] ? 1 : 0;
            }
        }
        mps.push_back(m);
    }
    return mps;
}
