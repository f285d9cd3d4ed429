// Makes a smartphone scorer file for a session of phones, as the table server's tests do, for
// the scripts that draw the phone pages: vs_phone_scorer_file <file> <sections> <tables>
// <boards a round>.
#include "PhoneScorerFile.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 5) {
        std::fprintf(stderr, "usage: vs_phone_scorer_file <file> <sections> <tables> <boards>\n");
        return 2;
    }
    const PhoneSession session{arguments[2].toInt(), arguments[3].toInt(), arguments[4].toInt()};
    QString why;
    if (session.sections < 1 || session.tables < 1 || session.boardsPerRound < 1 ||
        !MakePhoneScorerFile(arguments[1], QStringLiteral(VS_WIRELESS_DDL), session, why)) {
        std::fprintf(stderr, "vs_phone_scorer_file: %s\n", qPrintable(why));
        return 1;
    }
    return 0;
}
