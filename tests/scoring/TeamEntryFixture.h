// The base of the team score-entry tests: a teams event with its teams (and, with scorecards, its
// team-against-team rows) opened from the event window's Enter Scores, and the keys a scorer
// types into a grid's cell editor.
#pragma once

#include "ScoringFixture.h"

#include "events/frmEvent.h"
#include "platform/Grid.h"
#include "support/WaitFor.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

class TeamEntryFixture : public ScoringFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A saved event of the kind ("Teams", "SwissT") with teams 1 to n; a "Teams" event also gets
    // its n x n match rows.
    qint64 seedTeamsEvent(const QString& kind, int teams, const ColumnValues& extra = {});
    // Enter Scores on the event window; the score window that it opened, or null.
    template <class Form>
    Form* enterScores(qint64 eventKey) {
        pressEnterScores(eventKey);
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* f = qobject_cast<Form*>(w); f && f->isVisible()) {
                f->activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(f));
                EXPECT_TRUE(WaitForGridEditors(f));
                return f;
            }
        }
        return nullptr;
    }
    void pressEnterScores(qint64 eventKey);

    // Opens the editor on a cell as Space on the grid does.
    static void openCell(Grid& grid, int row, int col);
    // Types into the open editor and leaves it with the key; waits for the editor to reopen.
    static void typeAndLeave(Grid& grid, const QString& text, Qt::Key key = Qt::Key_Return);
    // Opens the cell, types and leaves it.
    static void typeCell(Grid& grid, int row, int col, const QString& text,
                         Qt::Key key = Qt::Key_Return);
    QVariant teamScore(qint64 eventKey, int team1, int team2,
                       const QString& column = QStringLiteral("Team12_score")) const;
    void shot(QWidget& window, const QString& name) const;

    QWidget parent;
    QPointer<frmEvent> eventForm;
    int programEnds = 0;
};
