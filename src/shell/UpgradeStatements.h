// The statements of one schema upgrade on the score database. Each is checked: the first that
// fails ends the upgrade, named by the stage it belonged to (a batch or a step) with SQLite's
// reason, and every later statement is passed over. Reads and writes go through the slot's own
// statements, so the upgrade may run on a thread of its own while the window thread waits.
#pragma once

#include "platform/Db.h"

#include <QString>
#include <functional>
#include <optional>

class UpgradeStatements {
public:
    // The stage the next statements belong to, as the message names it ("the step from version
    // 26 to 27").
    void setStage(const QString& stage) { m_stage = stage; }
    const QString& stage() const { return m_stage; }

    bool exec(const QString& sql, const SqlParams& params = {});
    bool read(const QString& sql, const SqlParams& params,
              const std::function<void(const DbRow&)>& onRow);
    // The first column of the first row as a whole number; nullopt when the read failed or gave
    // no row (a failure then).
    std::optional<qint64> number(const QString& sql, const SqlParams& params = {});

    // Ends the upgrade for a reason of the stage's own; false, so that a caller can return it.
    bool fail(const QString& reason);
    bool failed() const { return !m_failure.isEmpty(); }
    // "<stage>: <reason>" of the first failure; empty while none.
    const QString& failure() const { return m_failure; }

private:
    bool failStatement(const QString& sql, const DbError& error);

    QString m_stage;
    QString m_failure;
};
