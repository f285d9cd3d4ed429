#include "tables/TableStateJson.h"

#include "tables/JsonText.h"
#include "tables/TableProgress.h"

namespace {
// Members are written in the sorted order of their keys, as Qt orders an object's members.

void writeResult(JsonText& json, const StoredResult& result) {
    json.open('{');
    json.key("board").value(result.board);
    json.key("contract").value(result.contract);
    json.key("declarer").value(result.declarer);
    json.key("ew").value(result.ew);
    json.key("ewScore").value(result.ewScore);
    json.key("lead").value(result.lead);
    json.key("ns").value(result.ns);
    json.key("nsScore").value(result.nsScore);
    json.key("open").value(result.open);
    json.key("result").value(result.result);
    json.key("round").value(result.round);
    json.close('}');
}

QString sideText(bool northSouth) {
    return northSouth ? QStringLiteral("N/S") : QStringLiteral("E/W");
}

// Where a pair sits in the next round: its table, side and boards; table 0 when it sits out.
void writeMove(JsonText& json, int pair, bool northSouth, bool keepsSide,
               const std::vector<std::pair<int, RoundSeat>>& next) {
    const std::pair<int, RoundSeat>* found = nullptr;
    bool foundAtNs = false;
    for (const auto& seated : next) {
        const bool atNs = seated.second.ns == pair && (!keepsSide || northSouth);
        const bool atEw = seated.second.ew == pair && (!keepsSide || !northSouth);
        if (atNs || atEw) {
            found = &seated;  // the last seat of the pair, as the file's last row wins
            foundAtNs = atNs;
        }
    }
    json.open('{');
    json.key("from").value(sideText(northSouth));
    if (found) {
        json.key("high").value(found->second.high);
        json.key("low").value(found->second.low);
    }
    json.key("pair").value(pair);
    if (found) {
        json.key("seat").value(sideText(foundAtNs));
    }
    json.key("table").value(found ? found->first : 0);
    json.close('}');
}

void writeMoves(JsonText& json, const TableState& state) {
    json.open('[');
    for (const RoundSeat& seat : state.rounds) {
        const auto next = state.nextRounds.find(seat.round + 1);
        if (next == state.nextRounds.end()) {
            continue;
        }
        json.open('{');
        json.key("after").value(seat.round);
        json.key("moves").open('[');
        writeMove(json, seat.ns, true, state.section.twoWinners, next->second);
        writeMove(json, seat.ew, false, state.section.twoWinners, next->second);
        json.close(']');
        json.close('}');
    }
    json.close(']');
}
}  // namespace

QByteArray TableStateJson(const TableState& state, bool viewHands) {
    JsonText json;
    json.open('{');
    json.key("current").value(CurrentRound(state));
    json.key("moves");
    writeMoves(json, state);
    json.key("results").open('[');
    for (const StoredResult& result : state.results) {
        writeResult(json, result);
    }
    json.close(']');
    json.key("rounds").open('[');
    for (const RoundSeat& seat : state.rounds) {
        json.open('{');
        json.key("ew").value(seat.ew);
        json.key("high").value(seat.high);
        json.key("low").value(seat.low);
        json.key("ns").value(seat.ns);
        json.key("round").value(seat.round);
        json.close('}');
    }
    json.close(']');
    json.key("seats").open('[');
    for (const SeatPlayer& seat : state.seats) {
        json.open('{');
        json.key("direction").value(seat.direction);
        json.key("name").value(seat.name);
        json.key("number").value(seat.number);
        json.close('}');
    }
    json.close(']');
    json.key("section").open('{');
    json.key("askLead").value(state.section.askLead);
    json.key("description").value(state.section.description);
    json.key("id").value(state.section.id);
    json.key("letter").value(state.section.letter);
    json.key("tricksWon").value(state.section.tricksWon);
    json.key("viewHands").value(viewHands);
    json.close('}');
    json.key("table").value(state.table);
    json.close('}');
    return json.bytes();
}

QByteArray StoredResultJson(const StoredResult& result, const QString& error) {
    JsonText json;
    json.open('{');
    if (!error.isEmpty()) {
        json.key("error").value(error);
    }
    json.key("stored");
    writeResult(json, result);
    json.close('}');
    return json.bytes();
}
