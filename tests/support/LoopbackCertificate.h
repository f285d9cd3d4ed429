// A self-signed certificate for 127.0.0.1 and its key, made with openssl for the loopback
// stand-ins of the outside services.
#pragma once

#include <QString>

bool MakeLoopbackCertificate(const QString& certPath, const QString& keyPath);
