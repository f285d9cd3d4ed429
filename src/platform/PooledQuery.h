// A query result that runs on a statement leased from its slot's pool instead of one compiled
// afresh for every call: reads repeat a few texts, and compiling them costs more than the read.
// Each live query holds its own statement, so nested reads of one text never share a cursor.
#pragma once

#include <QSqlResult>
#include <QVariantList>

class QSqlDriver;

// A result for QSqlQuery(QSqlResult*), forward-only; values come as the SQLite driver gives them
// (whole numbers as qlonglong, reals as double, text as QString, Null as a null QString). Each
// run binds the values given here, in order, to the statement's "?" placeholders: Qt's own
// binding names every value afresh, which cost more than a short read.
QSqlResult* NewPooledResult(const QSqlDriver* driver, int slot, QVariantList values);
