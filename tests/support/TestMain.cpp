// The main of every test executable: a QApplication (offscreen in CI), the program's message-box
// reporter, which a test's UiScript answers, and then the tests.
#include "platform/ProcessList.h"
#include "platform/MessageBoxReporter.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Each test process gets a home of its own, so that tests run side by side never share the
    // trash, the private work folder or any other per-user folder.
    QTemporaryDir home;
    if (home.isValid()) {
        qputenv("HOME", QFile::encodeName(home.path()));
        for (const char* name : {"XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"}) {
            const QString folder = home.path() + '/' + QString::fromLatin1(name).toLower();
            QDir().mkpath(folder);
            qputenv(name, QFile::encodeName(folder));
        }
    }
    // The programs a test starts (the stand-in scorer servers) are found and ended by their
    // names; each test process sees only its own, never those another test runs beside it.
    LimitProcessesToOwnScope(home.isValid() ? home.path()
                                            : QString::number(QCoreApplication::applicationPid()));
    QApplication app(argc, argv);
    InstallMessageBoxReporter();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
