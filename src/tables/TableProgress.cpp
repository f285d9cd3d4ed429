#include "tables/TableProgress.h"

#include <algorithm>

bool HasResult(const TableState& state, int round, int board) {
    return std::any_of(state.results.begin(), state.results.end(),
                       [&](const StoredResult& r) { return r.round == round && r.board == board; });
}

int CurrentRound(const TableState& state) {
    for (const RoundSeat& seat : state.rounds) {
        if (seat.ns <= 0 || seat.ew <= 0 || seat.low <= 0) {
            continue;
        }
        for (int board = seat.low; board <= seat.high; ++board) {
            if (!HasResult(state, seat.round, board)) {
                return seat.round;
            }
        }
    }
    return 0;
}
