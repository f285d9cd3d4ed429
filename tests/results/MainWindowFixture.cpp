/*
 * Sets up and clears away the program's windows for tests that work through the real user
 * interface. SetUp registers the event and results windows, which has to happen before a test
 * opens any. A test then goes from the main window through the scorer list to an event window, and
 * waits for the results window to settle. TearDown closes the windows first and only then empties
 * the shared hooks.
 */
#include "MainWindowFixture.h"

#include "core/EventStore.h"
#include "core/GridHelpers.h"
#include "core/TravellerRecord.h"
#include "core/WindowChain.h"
#include "events/EventHooks.h"
#include "events/EventRegistration.h"
#include "events/frmScorer.h"
#include "platform/Grid.h"
#include "platform/ListGrid.h"
#include "results/ResultsRegistration.h"
#include "shell/ShellHooks.h"

#include <QDir>
#include <QPushButton>
#include <vector>

void MainWindowFixture::SetUp() {
    ResultsFixture::SetUp();
    SetProgramEndForTesting([this] { ++programEnds; });
    RegisterEventWindows();
    RegisterResultsWindows();
}

void MainWindowFixture::TearDown() {
    closeWindows();
    GetShellHooks() = ShellHooks{};
    GetEventHooks() = EventHooks{};
    GetBoardScorers() = BoardScorers{};
    // The handler set in SetUp holds a pointer to this fixture, so it must be gone before the
    // fixture is.
    SetProgramEndForTesting({});
    ResultsFixture::TearDown();
}

void MainWindowFixture::closeWindows() {
    // The windows are collected before any is deleted. Deleting one can take others with it, and
    // QPointer then turns null, so the loop below skips them.
    std::vector<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<WorkForm*>(w) || qobject_cast<frmScorer*>(w)) {
            windows.emplace_back(w);
        }
    }
    for (const QPointer<QWidget>& w : windows) {
        if (w) {
            if (auto* form = qobject_cast<WorkForm*>(w.data())) {
                form->dbExit = true;
            }
            w->setAttribute(Qt::WA_DeleteOnClose, false);
            delete w.data();
        }
    }
    main.reset();
}

frmEvent* MainWindowFixture::openEventThroughTheMainWindow(qint64 event) {
    main = std::make_unique<frmVelloscribe>();
    // The timer is stopped before the window is shown, so it cannot fire during the test.
    main->timCheck->stop();
    main->show();
    main->cmdScorer->click();
    frmScorer* list = visibleWindow<frmScorer>();
    EXPECT_NE(list, nullptr);
    if (!list) {
        return nullptr;
    }
    auto* grid = list->findChild<ListGrid*>("fgEvents");
    for (int row = 1; row < grid->rows(); ++row) {
        // Events are matched by description, so a test needs a description that is unique in the
        // list.
        if (grid->textMatrix(row, 2) == GetEventValue(event, "Description")) {
            for (int col = 0; col <= 5; ++col) {
                // The colour goes to the current cell, hence the row and column are set first;
                // OpenMarkedEvent relies on this marking.
                grid->setRow(row);
                grid->setCol(col);
                grid->setCellBackColor(kMarkColour);
            }
        }
    }
    list->OpenMarkedEvent();
    eventWindow = visibleWindow<frmEvent>();
    EXPECT_NE(eventWindow, nullptr);
    return eventWindow;
}

frmResults* MainWindowFixture::settledResults() {
    frmResults* results = visibleWindow<frmResults>();
    EXPECT_NE(results, nullptr);
    if (results) {
        EXPECT_TRUE(WaitFor([results] { return results->IsSettled(); }));
    }
    return results;
}

void MainWindowFixture::shoot(QWidget* w, const QString& name) {
    const QString folder = qEnvironmentVariable("VS_SHOTS");
    if (!folder.isEmpty()) {
        w->grab().save(QDir(folder).filePath(name + ".png"));
    }
}
