#include "platform/QuitSignals.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCloseEvent>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <csignal>

namespace {
// A window that counts the closing work it was asked to do.
class CountingWindow : public QWidget {
public:
    int closes = 0;

protected:
    void closeEvent(QCloseEvent* event) override {
        ++closes;
        QWidget::closeEvent(event);
    }
};
}  // namespace

// A termination signal ends the event loop as the desktop's quit does: each open window gets
// its close event first, and the loop returns 0, not the 1 of the timer that ends a hung test.
TEST(QuitSignalsTest, ATerminationSignalClosesTheWindowsAndEndsTheEventLoop) {
    ASSERT_TRUE(QuitOnTerminationSignals());
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        CountingWindow window;
        window.show();
        QTimer::singleShot(0, [signal] { std::raise(signal); });
        QTimer hung;
        hung.setSingleShot(true);
        QObject::connect(&hung, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        hung.start(10000);
        EXPECT_EQ(QApplication::exec(), 0) << "signal " << signal;
        EXPECT_EQ(window.closes, 1) << "signal " << signal;
        EXPECT_FALSE(window.isVisible()) << "signal " << signal;
    }
}

// Before the main event loop runs a quit is not heard; a message shown then (a start-up failure)
// is closed, so the start goes on to its own end instead of waiting for a click.
TEST(QuitSignalsTest, AMessageShownBeforeTheEventLoopRunsIsClosed) {
    ASSERT_TRUE(QuitOnTerminationSignals());
    bool waitedForAClick = false;
    QTimer::singleShot(0, [] { std::raise(SIGTERM); });
    QTimer::singleShot(10000, [&waitedForAClick] {
        waitedForAClick = true;
        QApplication::activeModalWidget()->close();
    });
    QMessageBox::information(nullptr, QStringLiteral("Start-up"), QStringLiteral("A failure"));
    EXPECT_FALSE(waitedForAClick);
}
