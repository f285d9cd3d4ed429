#include "wireless/PhoneTables.h"

#include "core/AppContext.h"
#include "tables/TableStore.h"
#include "wireless/ScorerDatabase.h"
#include "wireless/ScorerFamilies.h"

#include <QFile>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QUrl>

namespace {
// The first address of this computer that another device on the network can reach.
QString networkAddress() {
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        if (!address.isLoopback() && address.protocol() == QAbstractSocket::IPv4Protocol) {
            return address.toString();
        }
    }
    return QStringLiteral("127.0.0.1");
}
}  // namespace

QString TableServerPhoneAddress() {
    QFile file(GetSmartphoneServerFolder() + QStringLiteral("velloscribe-tables.address"));
    if (!file.open(QIODevice::ReadOnly)) {
        return QString();
    }
    QUrl url(QString::fromUtf8(file.read(256)).trimmed());
    if (url.host() == QLatin1String("0.0.0.0")) {
        url.setHost(networkAddress());
    }
    return url.isValid() ? url.toString() : QString();
}

QString PhoneTablesText() {
    const QString address = TableServerPhoneAddress();
    if (address.isEmpty()) {
        return QStringLiteral("The table server for the phones is not running.");
    }
    QString text = QStringLiteral("The players open ") + address +
                   QStringLiteral(" on their phones and join their table with its code:");
    for (const auto& [place, code] : ReadTableCodes(WlFilePath(SmartphoneDb, gWlDatabaseSuffix))) {
        text += QStringLiteral("\r\nSection %1, table %2: %3")
                    .arg(GetSectionLetter(place.first))
                    .arg(place.second)
                    .arg(code);
    }
    return text;
}
