/*
 * Runs the openssl program to write a one-day certificate and its key, and succeeds only when it
 * exits with 0 within 30 seconds.
 */
#include "LoopbackCertificate.h"

#include <QProcess>

bool MakeLoopbackCertificate(const QString& certPath, const QString& keyPath) {
    QProcess openssl;
    // The key has no passphrase (-nodes), so servers load it unattended; clients look for an IP
    // address in subjectAltName.
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                   QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                   QStringLiteral("-keyout"), keyPath, QStringLiteral("-out"), certPath,
                   QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-subj"),
                   QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                   QStringLiteral("subjectAltName=IP:127.0.0.1")});
    return openssl.waitForFinished(30000) && openssl.exitCode() == 0;
}
