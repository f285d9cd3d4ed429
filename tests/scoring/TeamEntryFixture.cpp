/*
 * Drives the team score-entry windows as a scorer would: it stores a teams event, clicks the event
 * window's button and sends key presses to the grid's editor. A test seeds first, then presses
 * Enter Scores, then types; a cell must be open before text goes into it. Windows left open by a
 * test are destroyed before the base fixture is torn down.
 */
#include "TeamEntryFixture.h"

#include "core/AppContext.h"
#include "core/WindowChain.h"
#include "scoring/ScoreEntryRegistration.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

void TeamEntryFixture::SetUp() {
    ScoringFixture::SetUp();
    // Counts program ends so that a test can assert on them. The handler captures this fixture, so
    // TearDown must clear it.
    SetProgramEndForTesting([this] { ++programEnds; });
    RegisterScoreEntryWindows();
}

void TeamEntryFixture::TearDown() {
    // Deleting one form may destroy another; the QPointer then reads null and the loop skips it.
    std::vector<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<WorkForm*>(w)) {
            windows.emplace_back(w);
        }
    }
    for (const QPointer<QWidget>& w : windows) {
        if (auto* form = qobject_cast<WorkForm*>(w.data())) {
            // The form is deleted directly below, so closing it must not schedule a second
            // deletion.
            form->setAttribute(Qt::WA_DeleteOnClose, false);
            form->dbExit = true;
            delete form;
        }
    }
    delete eventForm.data();
    SetProgramEndForTesting({});
    ScoringFixture::TearDown();
}

qint64 TeamEntryFixture::seedTeamsEvent(const QString& kind, int teams, const ColumnValues& extra) {
    ColumnValues values{{QStringLiteral("Description"), QStringLiteral("Club Teams")},
                        {QStringLiteral("Event_qual"), kind},
                        {QStringLiteral("No_of_tables"), teams},
                        {QStringLiteral("Event_ivimps"), QStringLiteral("IMPs")},
                        {QStringLiteral("Event_ovimps"), QStringLiteral("VPs")},
                        {QStringLiteral("Data_changed"), 0}};
    values.insert(values.end(), extra.begin(), extra.end());
    const qint64 key = seedEvent(values);
    for (int t = 1; t <= teams; ++t) {
        EXPECT_TRUE(DbInsert(QStringLiteral("tblTeams"),
                             {{QStringLiteral("Event_key"), key}, {QStringLiteral("Team_no"), t}},
                             ScoreDb));
        // Only "Teams" gets a row for each ordered pair, a team against itself included: 4 teams
        // give 16 rows.
        for (int u = 1; kind == QLatin1String("Teams") && u <= teams; ++u) {
            EXPECT_TRUE(DbInsert(QStringLiteral("tblTeamScores"),
                                 {{QStringLiteral("Event_key"), key},
                                  {QStringLiteral("Team1_no"), t},
                                  {QStringLiteral("Team2_no"), u},
                                  {QStringLiteral("Bds_per_match"), 0}},
                                 ScoreDb));
        }
    }
    return key;
}

void TeamEntryFixture::pressEnterScores(qint64 eventKey) {
    gCurrentEventKey = eventKey;
    delete eventForm.data();
    eventForm = new frmEvent(&parent, nullptr);
    eventForm->show();
    // The click runs synchronously, so answers to dialogs it opens must be queued beforehand.
    eventForm->findChild<QPushButton*>(QStringLiteral("cmdEnterScores"))->click();
}

void TeamEntryFixture::openCell(Grid& grid, int row, int col) {
    grid.commitEditor();
    grid.setRow(row);
    grid.setCol(col);
    QTest::keyClick(&grid, Qt::Key_Space);
    // A failed assertion leaves only this helper, so typeAndLeave checks again before using the
    // editor.
    ASSERT_TRUE(grid.isEditing()) << row << "," << col;
}

void TeamEntryFixture::typeAndLeave(Grid& grid, const QString& text, Qt::Key key) {
    ASSERT_TRUE(grid.isEditing());
    grid.editor()->selectAll();
    // With everything selected, typing replaces the old text; empty text would press no key, so
    // Delete clears the cell.
    if (text.isEmpty()) {
        QTest::keyClick(grid.editor(), Qt::Key_Delete);
    } else {
        QTest::keyClicks(grid.editor(), text);
    }
    QTest::keyClick(grid.editor(), key);
    // Leaving a cell may reopen the editor later; waiting lets the next call type straight into
    // it.
    EXPECT_TRUE(WaitFor([&grid] { return !grid.isReopenPending(); }));
}

void TeamEntryFixture::typeCell(Grid& grid, int row, int col, const QString& text, Qt::Key key) {
    openCell(grid, row, col);
    typeAndLeave(grid, text, key);
}

QVariant TeamEntryFixture::teamScore(qint64 eventKey, int team1, int team2,
                                     const QString& column) const {
    // A column name cannot be a bound parameter, so it is joined into the SQL.
    return DbScalar(
               QStringLiteral("select ") + column +
                   QStringLiteral(
                       " from tblTeamScores where Event_key = ? and Team1_no = ? and Team2_no = ?"),
               ScoreDb, {eventKey, team1, team2})
        .value_or(QVariant());
}

void TeamEntryFixture::shot(QWidget& window, const QString& name) const {
    const QString folder = qEnvironmentVariable("VS_SHOTS");
    // Pictures are saved only when VS_SHOTS names a folder.
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        window.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
}
