// The base of the pairs and teams tests: events, stored pairs and teams, register names, and a
// grid laid out as the window lays it out.
#pragma once

#include "../events/EventFixture.h"
#include "platform/Grid.h"
#include "players/PlayerGrid.h"

#include <QString>

class PlayersFixture : public EventFixture {
protected:
    void TearDown() override;

    qint64 pairsEvent(int tables, const ColumnValues& extra = {});
    qint64 teamsEvent(const QString& kind, int teams, const ColumnValues& extra = {});
    // One stored pair: its number, direction label, seat letter and table.
    void storePair(qint64 event, int number, const QString& direction, const QString& seat, int table,
                   const ColumnValues& extra = {});
    // A Mitchell's pairs: N/S 1..T at tables 1..T, E/W 1..T likewise, two winners.
    void storeMitchell(qint64 event, int tables);
    void storeTeam(qint64 event, int team, const ColumnValues& extra = {});
    // A multi-section "Both" of two Mitchells, of 2 and 3 tables, with their pairs; its key.
    qint64 multiSectionOfTwoMitchells();
    qint64 addName(const QString& first, const QString& sur, const QString& nick);

    PlayersContext contextOf(qint64 event);
    // Fills the grid as the window does for the event.
    void load(qint64 event);
    QString at(int row, int col) const { return grid.textMatrix(row, col); }
    QColor colourAt(int row, int col);
    // Types a value into a cell as the window's commit would leave it, marking the row.
    void type(int row, int col, const QString& text);
    QVariant pairValue(qint64 event, int number, const QString& direction, const QString& column) const;

    Grid grid;
};
