/*
 * Turns a table's state and its results into JSON text, appended member by member to a JsonText
 * whose bytes are returned. The three public writers share writeResult, so a result has the same
 * members in the table's view, in the reply to a submission and in a traveller. Nothing is fetched
 * from the store here: the state must arrive with its moves, visible boards, open flags and seats
 * already filled in. In the table's view, whether a board may be shown is settled before its
 * contract or score is written.
 */
#include "tables/TableStateJson.h"

#include "tables/BoardMatchpoints.h"
#include "tables/JsonText.h"
#include "tables/TableProgress.h"

#include <algorithm>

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

// A result the table's code may not show (a board some pair who may sit there has still to
// play): only that it is in, and whether the table may still correct it.
void writeEnteredOnly(JsonText& json, const StoredResult& result) {
    json.open('{');
    json.key("board").value(result.board);
    json.key("hidden").value(true);
    json.key("open").value(result.open);
    json.key("round").value(result.round);
    json.close('}');
}

// Where the pair goes after a round: its next round, table, side and boards; round 0 when it
// plays no more.
void writeMove(JsonText& json, const PairMove& move) {
    json.open('{');
    json.key("from").value(sideText(move.fromNs));
    // A pair that plays no more has round 0 and gets no boards or side, while its table member is
    // written all the same.
    if (move.round > 0) {
        json.key("high").value(move.to.seat.high);
        json.key("low").value(move.to.seat.low);
    }
    json.key("pair").value(move.pair);
    json.key("round").value(move.round);
    // The same test a second time, because seat sorts after pair and round while high and low sort
    // before them.
    if (move.round > 0) {
        json.key("seat").value(sideText(move.to.northSouth));
    }
    json.key("table").value(move.to.table);
    json.close('}');
}

// Gives one entry for each round of the table, with an empty moves list when no move follows it.
// Moves are matched to their round by after, so their order in the state shows only within a
// round.
void writeMoves(JsonText& json, const TableState& state) {
    json.open('[');
    for (const RoundSeat& seat : state.rounds) {
        json.open('{');
        json.key("after").value(seat.round);
        json.key("moves").open('[');
        for (const PairMove& move : state.moves) {
            if (move.after == seat.round) {
                writeMove(json, move);
            }
        }
        json.close(']');
        json.close('}');
    }
    json.close(']');
}
}  // namespace

QByteArray TableStateJson(const TableState& state, bool viewHands) {
    JsonText json;
    json.open('{');
    json.key("allIn").value(state.at.allIn);
    json.key("current").value(state.at.high);
    json.key("low").value(state.at.low);
    json.key("moves");
    writeMoves(json, state);
    // Any result of the table counts here, also one outside the rounds listed below: it is the
    // condition on which TableStore::setPlayers refuses a change by the table itself.
    json.key("playersFixed").value(!state.results.empty());
    // Only the rounds whose pairs may sit at the table now.
    json.key("results").open('[');
    for (const StoredResult& result : state.results) {
        // With low 2 and upTo 4, results of rounds 2, 3 and 4 are written and those of rounds 1
        // and 5 are left out.
        if (result.round < state.at.low || result.round > state.at.upTo) {
            continue;
        }
        // A hidden board keeps its place in the list in the short form, so the page can still tell
        // that it is entered.
        if (Visible(state, result.board)) {
            writeResult(json, result);
        } else {
            writeEnteredOnly(json, result);
        }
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
    json.key("validateLead").value(state.section.validateLead);
    // Comes from the caller, unlike the other members of this object, which are the section's own
    // settings.
    json.key("viewHands").value(viewHands);
    json.close('}');
    json.key("table").value(state.table);
    json.key("upTo").value(state.at.upTo);
    json.close('}');
    return json.bytes();
}

QByteArray StoredResultJson(const StoredResult& result, const QString& error) {
    JsonText json;
    json.open('{');
    if (!error.isEmpty()) {
        json.key("error").value(error);
    }
    // Written beside an error too, so a reply about a conflict can carry the result that is
    // already in the store.
    json.key("stored");
    writeResult(json, result);
    json.close('}');
    return json.bytes();
}

QByteArray AgreedResultJson(const StoredResult& result, const SectionInfo& section,
                            const std::vector<StoredResult>& boardResults) {
    JsonText json;
    json.open('{');
    if (PercentShown(section)) {
        const auto northSouth = NorthSouthPercent(result, boardResults);
        json.key("percent").open('{');
        // Without a percentage, compared is false and both figures are left out, so a reader must
        // test it before reading them.
        json.key("compared").value(northSouth.has_value());
        if (northSouth) {
            // The two sides share 100: a North-South figure of 62.5 gives ew "37.50" and ns
            // "62.50", as text with two decimals.
            json.key("ew").value(QString::number(100.0 - *northSouth, 'f', 2));
            json.key("ns").value(QString::number(*northSouth, 'f', 2));
        }
        json.close('}');
    }
    json.key("stored");
    writeResult(json, result);
    if (section.showResults) {
        // Sorted in a copy, as the caller's list is const; the stable sort leaves lines with the
        // same North-South pair in the order they came.
        std::vector<StoredResult> lines = boardResults;
        std::stable_sort(lines.begin(), lines.end(),
                         [](const StoredResult& a, const StoredResult& b) { return a.ns < b.ns; });
        json.key("traveller").open('[');
        for (const StoredResult& line : lines) {
            writeResult(json, line);
        }
        json.close(']');
    }
    json.close('}');
    return json.bytes();
}
