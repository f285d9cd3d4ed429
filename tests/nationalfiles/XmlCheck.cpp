/*
 * Runs the external xmllint program on one file and lets its exit code decide whether its output
 * is handed back: validation returns it only on failure, XPath reading only on success.
 */
#include "XmlCheck.h"

#include <QProcess>

namespace {
QString runXmllint(const QStringList& arguments, int* exitCode) {
    QProcess xmllint;
    xmllint.start(QStringLiteral("xmllint"), arguments);
    // A program that cannot start fails here too, as does a run over 60 seconds.
    if (!xmllint.waitForFinished(60000)) {
        *exitCode = -1;
        return QStringLiteral("xmllint did not run: ") + xmllint.errorString();
    }
    *exitCode = xmllint.exitCode();
    return QString::fromUtf8(xmllint.readAllStandardOutput() + xmllint.readAllStandardError());
}
}  // namespace

QString NationalFilesData(const QString& name) {
    return QStringLiteral(VS_NATIONALFILES_DATA "/") + name;
}

QString XmlValidationErrors(const QString& path, const QString& dtdName) {
    int exitCode = 0;
    const QString output =
        runXmllint({QStringLiteral("--nonet"), QStringLiteral("--noout"),
                    QStringLiteral("--dtdvalid"), NationalFilesData(dtdName), path},
                   &exitCode);
    return exitCode == 0 ? QString() : output;
}

QString XmlXPathText(const QString& path, const QString& xpath) {
    int exitCode = 0;
    const QString output = runXmllint({QStringLiteral("--nonet"), QStringLiteral("--xpath"),
                                       QStringLiteral("string(") + xpath + QLatin1Char(')'), path},
                                      &exitCode);
    return exitCode == 0 ? output.trimmed() : QString();
}
