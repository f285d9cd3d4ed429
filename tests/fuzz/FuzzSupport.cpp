/*
 * Gives a fuzz target the process it runs in and its input as a file. StartFuzzSession can be
 * called on each input, as its statics make the application and the folder once, and
 * WriteFuzzInput puts its files in that same folder. A folder or a write that fails aborts the run
 * just as FuzzCheck does, so no target goes on with half an environment.
 */
#include "FuzzSupport.h"

#include "core/DataPath.h"
#include "platform/Reporter.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace {
QTemporaryDir& sessionFolder() {
    static QTemporaryDir folder;
    return folder;
}
}  // namespace

void StartFuzzSession() {
    // Static because QCoreApplication keeps referring to argc and argv for as long as it lives.
    static int argc = 1;
    static char name[] = "velloscribe-fuzz";
    static char* argv[] = {name, nullptr};
    // Kept to the end of the process, reachable, so that nothing is torn down behind the fuzzer.
    static const QCoreApplication* const application = new QCoreApplication(argc, argv);
    Q_UNUSED(application);
    InstallReporter(FuzzReporter());
    if (!sessionFolder().isValid()) {
        std::fprintf(stderr, "No temporary folder for the fuzz session\n");
        std::abort();
    }
    SetFolderGlobals(sessionFolder().path());
}

Reporter FuzzReporter() {
    return Reporter{
        [](const QString&, MsgStyles style, const QString&, const std::function<void()>&) {
            return CautiousAnswer(style);
        },
        [](const QString&, const QString&, const QString&, bool) {
            return std::optional<QString>();
        }};
}

QString WriteFuzzInput(const uint8_t* data, size_t size, const QString& fileName) {
    const QString path = sessionFolder().filePath(fileName);
    QFile file(path);
    // Truncate lets an input replace a longer one of the same name without leaving its tail.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(FuzzBytes(data, size)) != qint64(size)) {
        std::fprintf(stderr, "Cannot write the fuzz input to %s\n", qPrintable(path));
        std::abort();
    }
    return path;
}

QByteArray FuzzBytes(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

void FuzzCheck(bool holds, const char* promise) {
    if (!holds) {
        std::fprintf(stderr, "Broken promise of the reader: %s\n", promise);
        std::abort();
    }
}
