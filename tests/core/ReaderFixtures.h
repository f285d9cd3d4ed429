// Small builders of fixture rows for the reader tests: each inserts one row and returns its key.
#pragma once

#include "core/Database.h"

#include <gtest/gtest.h>

// A failed insert marks the test as failed but does not stop it: the caller goes on with a key of
// 0.
inline qint64 AddRow(const QString& table, const ColumnValues& values, int slot = ScoreDb)
{
    const auto key = DbInsert(table, values, slot);
    EXPECT_TRUE(key.has_value()) << table.toStdString();
    return key.value_or(0);
}

inline qint64 AddEvent(qint64 club, const QString& name, const QString& date, ColumnValues more = {})
{
    // Club, name and date are put before the columns in more, which is a copy and can be changed
    // freely. Tests use more to tie the event to a section through P_Section_Key.
    more.insert(more.begin(), {{QStringLiteral("Club_key"), club},
                               {QStringLiteral("Description"), name},
                               {QStringLiteral("Event_Date"), date}});
    return AddRow(QStringLiteral("tblEvent"), more);
}

inline qint64 AddSection(qint64 club, const QString& name, const QString& date, qint64 session = 0)
{
    // Without a session, P_Session_Key is written as 0 and not left Null.
    return AddRow(QStringLiteral("tblMSections"), {{QStringLiteral("Club_key"), club},
                                                   {QStringLiteral("Section_Name"), name},
                                                   {QStringLiteral("Section_Date"), date},
                                                   {QStringLiteral("P_Session_Key"), session}});
}

inline qint64 AddSession(qint64 club, const QString& name, const QString& date, qint64 parent = 0)
{
    // A session without a parent likewise gets 0 in P_Session_key.
    return AddRow(QStringLiteral("tblMSessions"), {{QStringLiteral("Club_key"), club},
                                                   {QStringLiteral("Session_name"), name},
                                                   {QStringLiteral("Session_Date"), date},
                                                   {QStringLiteral("P_Session_key"), parent}});
}

inline int CountRows(const QString& table, qint64 eventKey)
{
    // The table name becomes part of the statement, while the key is bound. A count gives a row
    // even when nothing matches, so there is a 0 to read.
    return DbScalar(QStringLiteral("select count(*) from ") + table + QStringLiteral(" where Event_Key = ?"), ScoreDb,
                    {eventKey})
        ->toInt();
}
