// The base of the control panel tests: events whose movement, pairs and blank travellers are
// defined as the movement window leaves them, put into one session's scorer files, and the panel
// opened over them without the restart offer.
#pragma once

#include "WirelessFixture.h"

#include <QPointer>
#include <vector>

class frmBPControlPanel;

class PanelFixture : public WirelessFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A two-winner Mitchell (rounds = tables, two boards a round) with its pairs named
    // "North<n> Player & South<n> Player" (and any extra columns), ready for session 1.
    qint64 namedMitchell(const QString& description, int tables, const ColumnValues& extra = {});
    // n sections "Pairs 1" to "Pairs <n>" of that many tables in session n's files, closed.
    std::vector<qint64> session(int n, int tables = 3);
    // Writes the event into the open session files as a section and returns the section ID.
    int joinSession(qint64 eventKey);
    // Opens the panel for the current event, as the session start leaves it: files closed, the
    // panel opening them.
    frmBPControlPanel& openPanel(qint64 currentEvent);
    // A row as a table writes it into a family's file.
    void receive(int family, int sectionId, int table, int round, int board, int ns, int ew,
                 const QString& contract, const QString& result, const QString& declarer = {});
    // Sets a traveller line's scores as a score entered (net > 0 for N/S).
    void setScore(qint64 eventKey, int board, int ns, int net);
    // The text of the panel's progress grid of section i, row by row, "table|round|boards".
    QStringList progressRows(int i) const;

    QPointer<frmBPControlPanel> panel;
};
