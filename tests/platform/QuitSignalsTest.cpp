#include "platform/QuitSignals.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCloseEvent>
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
