#include "shell/StartUp.h"

#include "core/DataPath.h"
#include "core/ErrorLog.h"
#include "platform/Ui.h"
#include "shell/frmVelloscribe.h"

#include <QApplication>
#include <QDir>
#include <QLockFile>

std::unique_ptr<QLockFile> LockSingleCopy(const QString& dataPath)
{
    auto lock = std::make_unique<QLockFile>(QDir(dataPath).filePath(QStringLiteral("velloscribe.lock")));
    // A lock left by a copy that died is taken over; only a live copy refuses the start.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        MsgBox(QString::fromLatin1(kSecondCopyMessage));
        return nullptr;
    }
    return lock;
}

int Main()
{
    const QString dataPath = GetSetDataPath();
    if (dataPath.isEmpty()) {
        ReportError(QStringLiteral("Main"), AppError{QStringLiteral("The data path cannot be used."), 0});
        return 1;
    }
    // Held until the program ends, also when it ends through std::exit.
    static std::unique_ptr<QLockFile> lock;
    lock = LockSingleCopy(dataPath);
    if (!lock) {
        return 1;
    }
    frmVelloscribe window;
    window.show();
    return QApplication::exec();
}
