// The base of the shell's tests: the test world with the constant tables built, the program's
// ending recorded instead of performed, and a helper that makes a club row.
#pragma once

#include "shell/frmVelloscribe.h"
#include "support/TestEnvironment.h"

#include <memory>

class ShellTestEnvironment : public TestEnvironment {
protected:
    void SetUp() override;
    void TearDown() override;

    // A club row as the club window would write it; its key.
    qint64 addClub(const QString& name, int country = 0, const QString& folder = QString());
    QString clubValue(qint64 key, const QString& column) const;
    QString systemValue(const QString& column) const;

    int programEnds = 0;
};

// The shell's test world with the main window built and its start-up timer stopped, for tests
// that drive the club windows and menus over it.
class MainWindowTestEnvironment : public ShellTestEnvironment {
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<frmVelloscribe> main;
};
