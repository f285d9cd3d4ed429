// The table's page's view of its table, and of a result it sent, as JSON text written straight
// from the state: every phone reads its table again after each result it sends, and building Qt's
// JSON objects for a thirty-round movement cost the server more than storing the result.
#pragma once

#include "tables/TableStore.h"

#include <QByteArray>
#include <QString>

class JsonText;

// Its section, rounds, the moves after each round, results and seats; viewHands: the section
// lets the table see a board's hand record.
QByteArray TableStateJson(const TableState& state, bool viewHands);
// {"error": error, "stored": result}, the error left out when empty.
QByteArray StoredResultJson(const StoredResult& result, const QString& error = {});
