/*
 * Gives the table server's folder from the settings and its file name for the platform it is built
 * on.
 */
#include "core/TableServerProgram.h"

#include "platform/Settings.h"

#include <QCoreApplication>

QString TableServerFolder() {
    const QString folder =
        AppSettings::value(QStringLiteral("Wireless"), QStringLiteral("SmartphoneFolder"),
                           QCoreApplication::applicationDirPath())
            .toString();
    // An empty setting stays empty, since a separator added to it would name the root folder;
    // "C:/Tables" becomes "C:/Tables/".
    return folder.isEmpty() || folder.endsWith(QLatin1Char('/')) ||
                   folder.endsWith(QLatin1Char('\\'))
               ? folder
               : folder + QLatin1Char('/');
}

QString TableServerProgramName() {
#ifdef Q_OS_WIN
    return QStringLiteral("velloscribe-tables.exe");
#else
    return QStringLiteral("velloscribe-tables");
#endif
}
