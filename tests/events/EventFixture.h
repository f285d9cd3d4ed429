// The base of the event tests: the program's world with one club, and small helpers to read
// and seed event rows.
#pragma once

#include "core/Database.h"
#include "support/TestEnvironment.h"

#include <QVariant>

class QWidget;

class EventFixture : public TestEnvironment {
protected:
    void SetUp() override;

    // Makes the current club belong to a national body ("" for none), with or without a club
    // number.
    void setUnion(const QString& code, bool withClubNumber);
    // Sets columns of the current club.
    void setClub(const ColumnValues& values);
    // Inserts an event row of the current club with the given columns and returns its key.
    qint64 seedEvent(const ColumnValues& values);
    // The base columns with the extra ones put in their place or added.
    static ColumnValues mergedColumns(ColumnValues values, const ColumnValues& extra);
    QVariant eventValue(qint64 eventKey, const QString& column) const;
    QVariant clubValue(const QString& column) const;
    int rowCount(const QString& table, qint64 eventKey = -1) const;
    // With VS_SHOTS naming a folder, saves a picture of the window there to be looked at.
    static void shot(QWidget& window, const QString& name);
};
