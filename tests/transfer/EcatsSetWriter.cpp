// Makes simultaneous-pairs file sets one after another in a folder until it is killed: each
// set's files carry the number of their making, so that a reader can tell two makings apart.
// Usage: vs_ecats_set_writer FOLDER/ FIRST-MAKING; prints "ready" once its first set is made.
#include "transfer/EcatsFiles.h"

#include <QCoreApplication>
#include <cstdio>

namespace {
// Large enough that a kill often lands while a file is still being written.
QByteArray content(char kind, qint64 making) {
    const QByteArray stamp = QByteArray(1, kind) + ' ' + QByteArray::number(making) + "\r\n";
    return stamp.repeated(4096);
}
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const qint64 first = QByteArray(argv[2]).toLongLong();
    for (qint64 making = first;; ++making) {
        const EcatsFileSet set{content('p', making), content('r', making), content('c', making),
                               QByteArray("End\r\n")};
        QString problem;
        if (!SaveEcatsFiles(folder, set, problem)) {
            std::fprintf(stderr, "%s\n", qPrintable(problem));
            return 1;
        }
        if (making == first) {
            std::printf("ready\n");
            std::fflush(stdout);
        }
    }
}
