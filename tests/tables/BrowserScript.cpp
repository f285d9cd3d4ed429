#include "BrowserScript.h"

#include <signal.h>
#include <unistd.h>
#include <QProcess>

BrowserScriptRun RunBrowserScript(const QString& script, const QString& planFile, int mostMs) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    // A process group of its own: a script stopped at its limit takes its drivers and their
    // browsers with it, rather than leaving them to slow every test that comes after.
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
    process.start(QStringLiteral(VS_SYSTEM_PYTHON3),
                  {QStringLiteral(VS_TABLES_TEST_DIR "/") + script, planFile});
    if (!process.waitForFinished(mostMs)) {
        if (process.processId() > 0) {
            ::kill(-pid_t(process.processId()), SIGKILL);
        }
        process.waitForFinished();
        return {};
    }
    return {true, process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
}
