// The base of the shell's tests: the test world with the constant tables built, the program's
// ending recorded instead of performed, and a helper that makes a club row.
#pragma once

#include "support/TestEnvironment.h"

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
