#include "platform/QuitSignals.h"

#include <fcntl.h>
#include <unistd.h>
#include <QApplication>
#include <QSocketNotifier>
#include <csignal>

namespace {
// A signal handler may do almost nothing safely, so it only wakes the event loop through this
// pipe; the quit itself runs on the GUI thread.
int gWakePipe[2] = {-1, -1};

extern "C" void wakeEventLoop(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(gWakePipe[1], &byte, 1);
}
}  // namespace

bool QuitOnTerminationSignals() {
    if (gWakePipe[0] >= 0) {
        return true;
    }
    if (::pipe2(gWakePipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        return false;
    }
    auto* notifier =
        new QSocketNotifier(gWakePipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char bytes[16];
        while (::read(gWakePipe[0], bytes, sizeof bytes) > 0) {
        }
        // A quit is heard only once the main event loop runs; a message shown before it (a
        // start-up failure, after which the start ends by itself) is closed directly.
        QApplication::closeAllWindows();
        QCoreApplication::quit();
    });
    struct sigaction action {};
    action.sa_handler = wakeEventLoop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    bool taken = true;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        taken = ::sigaction(signal, &action, nullptr) == 0 && taken;
    }
    return taken;
}
