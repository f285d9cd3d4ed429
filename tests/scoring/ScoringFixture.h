// The base of the score-entry tests: the program's world with one club, a pairs event played
// as a 7-table Mitchell of 14 boards (2 per round) with its pairs and blank travellers, and
// helpers to read and seed traveller lines.
#pragma once

#include "core/Database.h"
#include "core/TravellerRecord.h"
#include "support/TestEnvironment.h"

#include <QVariant>

class ScoringFixture : public TestEnvironment {
public:
    // A pairs event of the current club with the columns given added; a defined Mitchell when
    // tables > 0.
    static qint64 seedEvent(const ColumnValues& values, int tables = 0);
    // A defined Mitchell of two boards a round, with the columns given added.
    static qint64 seedMitchell(int tables = 7, const ColumnValues& extra = {});

protected:
    void SetUp() override;
    void TearDown() override;

    void seedLine(qint64 eventKey, int board, int ns, int ew, int nsScore, int ewScore,
                  const ColumnValues& extra = {});
    QVariant lineValue(qint64 eventKey, int board, int ns, int ew, const QString& column) const;
    int lineCount(qint64 eventKey, int board = 0) const;
    QVariant eventValue(qint64 eventKey, const QString& column) const;
};
