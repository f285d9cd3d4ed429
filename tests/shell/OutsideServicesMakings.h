// Two complete sets of values of the outside-services window, different in every field, for the
// test that kills a save half-way and the program it kills.
#pragma once

#include "shell/OutsideServices.h"

inline ServiceValues OutsideServicesMaking(int making) {
    const QString n = QString::number(making);
    ServiceValues values;
    for (const ServiceField& field : OutsideServiceFields()) {
        const QString name = QString::fromLatin1(field.name);
        QString& value = values[name];
        switch (field.kind) {
            case ServiceFieldKind::HttpsAddress:
            case ServiceFieldKind::WebAddress:
                value = QStringLiteral("https://s%1.example.org/%2").arg(n, name);
                break;
            case ServiceFieldKind::HostName:
                value = QStringLiteral("h%1.example.org").arg(n);
                break;
            case ServiceFieldKind::FtpHost:
                value = QStringLiteral("ftp%1.example.org").arg(n);
                break;
            case ServiceFieldKind::MailAddress:
                value = QStringLiteral("m%1@example.org").arg(n);
                break;
            case ServiceFieldKind::CertificateFile:
                break;  // none: the system's own authorities in both
            case ServiceFieldKind::Seconds:
                value = QString::number(10 + making);
                break;
            case ServiceFieldKind::Flag:
                value = QString::fromLatin1(making % 2 ? "true" : "false");
                break;
            case ServiceFieldKind::UserName:
                value = QStringLiteral("user") + n;
                break;
            case ServiceFieldKind::Password:
                value = QStringLiteral("pass word ") + n;
                break;
        }
    }
    return values;
}
