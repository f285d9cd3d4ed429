// Saves the outside-services values again and again, alternating two complete sets, until it is
// killed; or reads them as the program does after a restart and prints them.
// Usage: vs_outside_services_saver save|read DATA-PATH SETTINGS-FILE CLUB-KEY
// "save" prints "ready" once its first save has ended; "read" prints "name=value" lines.
#include "OutsideServicesMakings.h"

#include "core/AppContext.h"
#include "core/DataPath.h"
#include "core/Database.h"
#include "platform/Settings.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 5) {
        return 2;
    }
    const QByteArray mode(argv[1]);
    SetFolderGlobals(QString::fromLocal8Bit(argv[2]));
    AppSettings::useFileForTesting(QString::fromLocal8Bit(argv[3]));
    gCurrentClubKey = QByteArray(argv[4]).toLongLong();
    if (!OpenScoreDatabase()) {
        return 1;
    }
    if (mode == "read") {
        const ServiceValues values = ReadOutsideServices();
        for (auto value = values.cbegin(); value != values.cend(); ++value) {
            std::printf("%s=%s\n", qPrintable(value.key()), value.value().toUtf8().constData());
        }
        return 0;
    }
    for (int making = 1, saves = 0;; making = 1 - making, ++saves) {
        if (const auto problem = SaveOutsideServices(OutsideServicesMaking(making))) {
            std::fprintf(stderr, "%s\n", qPrintable(problem->message));
            return 1;
        }
        if (saves == 0) {
            std::printf("ready\n");
            std::fflush(stdout);
        }
    }
}
