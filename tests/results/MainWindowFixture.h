// The base of the results tests that drive the program from its main window: the event and
// results windows registered, the way from the Scorer button to an event's window, and every
// window a test left open closed after it.
#pragma once

#include "ResultsFixture.h"

#include "events/frmEvent.h"
#include "results/frmResults.h"
#include "shell/frmVelloscribe.h"
#include "support/WaitFor.h"

#include <QApplication>
#include <QPointer>
#include <memory>

// The shown top-level window of the class, or nullptr.
template <typename Form>
Form* visibleWindow() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* f = qobject_cast<Form*>(w); f && f->isVisible()) {
            return f;
        }
    }
    return nullptr;
}

class MainWindowFixture : public ResultsFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Every window the program opened, the main window too, closed without saving.
    void closeWindows();
    // Main window, Scorer, the event marked in the list and opened: the event window.
    frmEvent* openEventThroughTheMainWindow(qint64 event);
    // The shown results window once its first activation and write-back have run, or nullptr.
    static frmResults* settledResults();
    // The window as a picture <name>.png in the folder VS_SHOTS names, when it names one.
    static void shoot(QWidget* w, const QString& name);

    std::unique_ptr<frmVelloscribe> main;
    QPointer<frmEvent> eventWindow;
    int programEnds = 0;
};
