#include "results/VictoryPoints.h"

#include "core/ConstantTables.h"
#include "core/Rounding.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <vector>

namespace {

// Position c holds the winner's hundredths for a margin of c IMPs, up to the last margin below
// the full 2000; the increments never grow from one margin to the next.
std::vector<int> buildContinuousTable(int boards) {
    const double b = 15.0 * std::sqrt(double(boards));
    const int upper = int(RoundHalfEven(b + 2.5));
    const double tau = (std::sqrt(5.0) - 1.0) / 2.0;
    const double tauCubed = tau * tau * tau;
    std::vector<int> table(std::size_t(upper) + 1, 0);
    for (int c = 0; c < upper; ++c) {
        const double raw = 1000.0 * (1.0 - std::pow(tau, 3.0 * c / b)) / (1.0 - tauCubed) + 1000.05;
        table[std::size_t(c)] = int(std::min<qint64>(kContinuousVpTotal, RoundHalfEven(raw)));
    }
    // Rounding can leave an increment larger than the one before it; each pass lifts such a
    // value by one hundredth until none is left.
    bool raised = true;
    while (raised) {
        raised = false;
        for (int i = 1; i <= upper - 2; ++i) {
            const auto at = [&table](int k) { return table[std::size_t(k)]; };
            if (at(i + 1) - at(i) > at(i) - at(i - 1)) {
                ++table[std::size_t(i)];
                raised = true;
            }
        }
    }
    return table;
}

const std::vector<int>& continuousTable(int boards) {
    // The program has one thread; a table once built serves every later match of that length.
    static std::map<int, std::vector<int>> tables;
    auto found = tables.find(boards);
    if (found == tables.end()) {
        found = tables.emplace(boards, buildContinuousTable(boards)).first;
    }
    return found->second;
}

}  // namespace

int GetContinuousVPs(int margin, int boards) {
    if (boards < 1) {
        return 0;
    }
    const std::vector<int>& table = continuousTable(boards);
    const int last = int(table.size()) - 2;  // the highest margin the table holds
    const int size = std::abs(margin);
    if (size > last) {
        return margin > 0 ? kContinuousVpTotal : 0;
    }
    const int winner = table[std::size_t(size)];
    return margin > 0 ? winner : kContinuousVpTotal - winner;
}

int GetMatchVPs(int margin, int boards, int vpScale) {
    if (vpScale == kContinuousVpScale) {
        return GetContinuousVPs(margin, boards);
    }
    // The first side of the pair is the one whose margin it is.
    return MarginToVictoryPoints(vpScale, boards, margin).first;
}

int TypedVpsAsHeld(int vps, int vpScale) {
    return vpScale == kContinuousVpScale ? vps * 100 : vps;
}

int ConvertMatchScore(int score, int boards, int vpScale, const QString& ivimps,
                      const QString& ovimps) {
    if (ovimps == QLatin1String("VPs") && ivimps == QLatin1String("IMPs")) {
        return GetMatchVPs(score, boards, vpScale);
    }
    if (ovimps == QLatin1String("VPs") && ivimps == QLatin1String("VPs")) {
        return TypedVpsAsHeld(score, vpScale);
    }
    return score;
}
