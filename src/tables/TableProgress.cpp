/*
 * Works out from a table's seats and stored results which rounds it may be in, which pairs may sit
 * there and which boards they have played. RoundsOfTable sets the range of rounds,
 * PairsMayBeAtTable turns that range into pairs, and BoardsAllHavePlayed cuts their boards down to
 * the shared ones. Visible then looks a board up in the state's list. The functions keep nothing
 * between calls.
 */
#include "tables/TableProgress.h"

#include <algorithm>
#include <iterator>

namespace {
// A pair number of 0 means a side is empty, and a low board of 0 means no boards; either makes
// this a round without play.
bool bothPairsPlay(const RoundSeat& seat) {
    return seat.ns > 0 && seat.ew > 0 && seat.low > 0 && seat.high >= seat.low;
}

bool boardMissing(const std::vector<StoredResult>& results, const RoundSeat& seat) {
    for (int board = seat.low; board <= seat.high; ++board) {
        if (!HasResult(results, seat.round, board)) {
            return true;
        }
    }
    return false;
}
}  // namespace

bool HasResult(const std::vector<StoredResult>& results, int round, int board) {
    return std::any_of(results.begin(), results.end(),
                       [&](const StoredResult& r) { return r.round == round && r.board == board; });
}

bool HasResult(const TableState& state, int round, int board) {
    return HasResult(state.results, round, board);
}

// Rounds without play are skipped, so 0 also comes back for a table that plays no round at all.
int CurrentRound(const TableState& state) {
    for (const RoundSeat& seat : state.rounds) {
        if (bothPairsPlay(seat) && boardMissing(state.results, seat)) {
            return seat.round;
        }
    }
    return 0;
}

TableRounds RoundsOfTable(const std::vector<RoundSeat>& rounds,
                          const std::vector<StoredResult>& results, const RoomProgress& room) {
    if (rounds.empty()) {
        return {};
    }
    // The last element counts as the latest round, so the rounds must come in ascending order.
    const int last = rounds.back().round;
    // Once every board of the latest round is in, the room moves on to the next.
    const int roomRound =
        room.entered == 0
            ? 1
            : std::min(room.entered + (room.enteredComplete ? 1 : 0), std::max(room.lastRound, 1));
    // A round the table plays is over once its boards are in; a round at which a pair sits out
    // (or nobody sits) once the room has gone past it.
    int current = last + 1;
    for (const RoundSeat& seat : rounds) {
        const bool open =
            bothPairsPlay(seat) ? boardMissing(results, seat) : roomRound <= seat.round;
        if (open) {
            current = seat.round;
            break;
        }
    }
    TableRounds at;
    at.allIn = current == last + 1;
    // With all boards in, current is last + 1, and the cap brings it back to a real round. A table
    // still in round 2 while the room is in round 3 gets 3.
    at.high = std::min(std::max(current, roomRound), last);
    // While a pair sits out here, the pairs of the next round the table plays may come and
    // begin it.
    at.upTo = at.high;
    const auto now = std::find_if(rounds.begin(), rounds.end(),
                                  [&](const RoundSeat& seat) { return seat.round == at.high; });
    if (now != rounds.end() && !bothPairsPlay(*now)) {
        // The search may start at the current round because that round has just failed the same
        // test. Sitting out round 3 and playing round 4 gives upTo 4.
        const auto next = std::find_if(now, rounds.end(), bothPairsPlay);
        at.upTo = next == rounds.end() ? at.high : next->round;
    }
    // The pairs who last entered a board here may still sit at the table until the next pairs
    // enter one.
    int latest = 0;
    for (const StoredResult& result : results) {
        latest = std::max(latest, result.round);
    }
    // With round 1 entered and round 2 open, low is 1, so the pairs of both rounds count. Before
    // any result latest is 0, and the clamp lifts it to 1.
    at.low = std::clamp(std::min(current, latest), 1, at.high);
    return at;
}

std::vector<SeatedPair> PairsMayBeAtTable(const TableState& state) {
    std::vector<SeatedPair> pairs;
    const bool twoWinners = state.section.twoWinners;
    auto add = [&](int pair, bool northSouth) {
        if (pair <= 0) {
            return;
        }
        // With two winners the same number on the other side is another pair, so the side must
        // match too.
        const auto same = std::find_if(pairs.begin(), pairs.end(), [&](const SeatedPair& p) {
            return p.pair == pair && (!twoWinners || p.northSouth == northSouth);
        });
        if (same == pairs.end()) {
            pairs.push_back({pair, northSouth});
        } else {
            same->northSouth = northSouth;
        }
    };
    for (const RoundSeat& seat : state.rounds) {
        if (seat.round >= state.at.low && seat.round <= state.at.upTo) {
            add(seat.ns, true);
            add(seat.ew, false);
        }
    }
    return pairs;
}

std::vector<int> PlayedBoards(const std::vector<StoredResult>& results, int pair, bool northSouth,
                              bool twoWinners) {
    std::vector<int> played;
    for (const StoredResult& result : results) {
        // In a one-winner section a pair may change sides between rounds, so its results count
        // from either side.
        const bool atNs = result.ns == pair && (!twoWinners || northSouth);
        const bool atEw = result.ew == pair && (!twoWinners || !northSouth);
        if (atNs || atEw) {
            played.push_back(result.board);
        }
    }
    // BoardsAllHavePlayed intersects these lists, which needs them sorted.
    std::sort(played.begin(), played.end());
    played.erase(std::unique(played.begin(), played.end()), played.end());
    return played;
}

std::vector<int> BoardsAllHavePlayed(const std::vector<SeatedPair>& pairs,
                                     const std::vector<StoredResult>& sectionResults,
                                     bool twoWinners) {
    std::vector<int> common;
    for (size_t i = 0; i < pairs.size(); ++i) {
        const std::vector<int> played =
            PlayedBoards(sectionResults, pairs[i].pair, pairs[i].northSouth, twoWinners);
        // The first pair's boards seed the result, as intersecting with an empty list would stay
        // empty. Boards 1, 2, 3 and then 2, 3, 4 leave 2, 3.
        if (i == 0) {
            common = played;
            continue;
        }
        std::vector<int> both;
        std::set_intersection(common.begin(), common.end(), played.begin(), played.end(),
                              std::back_inserter(both));
        common = std::move(both);
    }
    return common;
}

bool Visible(const TableState& state, int board) {
    // The binary search relies on the visible boards being in ascending order.
    return std::binary_search(state.visible.begin(), state.visible.end(), board);
}
