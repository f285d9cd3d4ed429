// The table's page's view of its table, and of a result it sent, as JSON text written straight
// from the state: every phone reads its table again after each result it sends, and building Qt's
// JSON objects for a thirty-round movement cost the server more than storing the result.
#pragma once

#include "tables/TableStore.h"

#include <QByteArray>
#include <QString>
#include <vector>

class JsonText;

// Its section, rounds, the moves after each round, results and seats; viewHands: the section
// lets the table see a board's hand record.
QByteArray TableStateJson(const TableState& state, bool viewHands);
// {"error": error, "stored": result}, the error left out when empty.
QByteArray StoredResultJson(const StoredResult& result, const QString& error = {});
// A result the opponents have just agreed, with what the section shows of its board then: the
// board's traveller (every result of it in the section) where it shows results, and the table's
// percentages on it where it shows them ("compared" false while no other table has played it).
// Only for a board that every pair who may sit at the table has played.
QByteArray AgreedResultJson(const StoredResult& result, const SectionInfo& section,
                            const std::vector<StoredResult>& boardResults);
