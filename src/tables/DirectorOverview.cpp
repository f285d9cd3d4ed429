/*
 * Builds the director's JSON from the table store and the list of refused results. Each table's
 * state is first boiled down to a small record, and the furthest round is found over all of them
 * before a row is written, because lateness is relative to the other tables. The loop over the
 * sections also gathers their letters by id, which the refusals need, so the sections must be
 * built first.
 */
#include "tables/DirectorOverview.h"

#include "tables/TableProgress.h"

#include <QJsonArray>
#include <algorithm>
#include <map>

namespace {
struct TableAt {
    int table = 0;
    int round = 0;  // 0 once the table has entered all its boards
    QJsonArray boards;
};

TableAt tableAt(const TableState& state) {
    // A finished table has round 0, which matches no seat as long as rounds are numbered from 1,
    // so its board list stays empty.
    TableAt at{state.table, CurrentRound(state), {}};
    for (const RoundSeat& seat : state.rounds) {
        if (seat.round != at.round) {
            continue;
        }
        for (int board = seat.low; board <= seat.high; ++board) {
            at.boards.append(
                QJsonObject{{QStringLiteral("board"), board},
                            {QStringLiteral("entered"), HasResult(state, seat.round, board)}});
        }
    }
    return at;
}

// A table is late when another of its section has gone on to a later round (or finished).
QJsonObject sectionOverview(TableStore& store, const SectionInfo& section) {
    std::vector<TableAt> tables;
    int lastRound = 0;
    for (int table = 1; table <= section.tables; ++table) {
        // A table without a state gets no row and has no part in the rounds compared.
        if (const auto state = store.tableState(section.id, table)) {
            tables.push_back(tableAt(*state));
            for (const RoundSeat& seat : state->rounds) {
                lastRound = std::max(lastRound, seat.round);
            }
        }
    }
    int leading = 0;
    for (const TableAt& at : tables) {
        // A finished table counts as one round past the last, so that tables still playing the
        // last round are late too: with lastRound 6 and tables at 5, 6 and 0, leading is 7 and
        // both 5 and 6 are late.
        leading = std::max(leading, at.round == 0 ? lastRound + 1 : at.round);
    }
    QJsonArray rows;
    for (const TableAt& at : tables) {
        rows.append(QJsonObject{{QStringLiteral("table"), at.table},
                                {QStringLiteral("round"), at.round},
                                {QStringLiteral("boards"), at.boards},
                                {QStringLiteral("late"), at.round > 0 && at.round < leading}});
    }
    // The round is capped because leading is lastRound + 1 once a table has finished; with no
    // table states both are 0.
    return {{QStringLiteral("id"), section.id},
            {QStringLiteral("letter"), section.letter},
            {QStringLiteral("description"), section.description},
            {QStringLiteral("round"), std::min(leading, lastRound)},
            {QStringLiteral("tables"), rows}};
}
}  // namespace

QJsonObject DirectorOverview(TableStore& store, const std::vector<RefusedResult>& refused) {
    QJsonArray sections;
    std::map<int, QString> letters;
    for (const SectionInfo& section : store.sections()) {
        sections.append(sectionOverview(store, section));
        letters[section.id] = section.letter;
    }
    QJsonArray refusals;
    for (const RefusedResult& r : refused) {
        if (letters.count(r.section) == 0) {
            continue;  // a section no longer in the session
        }
        refusals.append(QJsonObject{{QStringLiteral("section"), letters[r.section]},
                                    {QStringLiteral("table"), r.table},
                                    {QStringLiteral("round"), r.round},
                                    {QStringLiteral("board"), r.board},
                                    {QStringLiteral("sent"), r.sent},
                                    {QStringLiteral("why"), r.why}});
    }
    return {{QStringLiteral("sections"), sections}, {QStringLiteral("refused"), refusals}};
}
