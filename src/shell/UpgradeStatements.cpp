/*
 * Runs an upgrade's statements so that the first failure stops the rest. The state they share is
 * m_failure: exec and read test it before touching the database, and fail sets it once and answers
 * false for callers to pass on.
 */
#include "shell/UpgradeStatements.h"

#include "core/ErrorLog.h"

bool UpgradeStatements::exec(const QString& sql, const SqlParams& params) {
    if (failed()) {
        return false;
    }
    DbError error;
    return Db::execCommand(ScoreDb, sql, params, &error) || failStatement(sql, error);
}

bool UpgradeStatements::read(const QString& sql, const SqlParams& params,
                             const std::function<void(const DbRow&)>& onRow) {
    if (failed()) {
        return false;
    }
    DbError error;
    return Db::forEachRow(ScoreDb, sql, params, onRow, &error) || failStatement(sql, error);
}

std::optional<qint64> UpgradeStatements::number(const QString& sql, const SqlParams& params) {
    std::optional<qint64> value;
    const bool read = this->read(sql, params, [&value](const DbRow& row) {
        // Only the first row counts; later rows are read but ignored.
        if (!value) {
            value = row.integer(0);
        }
    });
    // If the read itself failed, its reason is already recorded, so only an empty answer is
    // reported here.
    if (read && !value) {
        fail(QStringLiteral("no row in answer to ") + sql);
    }
    return value;
}

bool UpgradeStatements::fail(const QString& reason) {
    if (!failed()) {
        // The added ": " keeps the text from being empty, which failed() depends on.
        m_failure = m_stage + QStringLiteral(": ") + reason;
        WriteLog(QStringLiteral(" Database upgrade - ") + m_failure);
    }
    return false;
}

bool UpgradeStatements::failStatement(const QString& sql, const DbError& error) {
    WriteLog(QStringLiteral(" Database upgrade - statement failed '") + sql + QLatin1Char('\''),
             error);
    return fail(error.description);
}
