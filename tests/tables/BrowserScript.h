// A browser script of the tests (python3 driving headless chromium), run to its end or stopped
// at its limit together with every driver and browser it started.
#pragma once

#include <QString>

struct BrowserScriptRun {
    bool finished = false;  // false: it ran past its limit and was stopped
    int exitCode = -1;
    QString errors;  // what it wrote on standard error
};

// Runs the script of this folder on the plan file; its standard output goes to the test's.
BrowserScriptRun RunBrowserScript(const QString& script, const QString& planFile, int mostMs);
