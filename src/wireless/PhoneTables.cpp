#include "wireless/PhoneTables.h"

#include "core/AppContext.h"
#include "core/ErrorLog.h"
#include "core/ProcessHelpers.h"
#include "platform/SecretStore.h"
#include "platform/Ui.h"
#include "tables/DirectorCode.h"
#include "tables/RefusedResultsFile.h"
#include "tables/TableStore.h"
#include "wireless/ScorerAccess.h"
#include "wireless/ScorerDatabase.h"
#include "wireless/ScorerFamilies.h"
#include "wireless/WlRefusals.h"

#include <QFile>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QUrl>

namespace {
const QString kSection = QStringLiteral("Wireless");
const QString kDirectorCodeKey = QStringLiteral("DirectorCode");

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

QString TableServerResultsAddress() {
    const QString address = TableServerPhoneAddress();
    if (address.isEmpty() || !IsWlFamilyProgramRunning(SmartphoneDb)) {
        return QString();
    }
    return QUrl(address).resolved(QUrl(QStringLiteral("/results"))).toString();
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

std::vector<QrCard> PhoneTableCards() {
    std::vector<QrCard> cards;
    const QString address = TableServerPhoneAddress();
    if (address.isEmpty()) {
        return cards;
    }
    for (const auto& [place, code] : ReadTableCodes(WlFilePath(SmartphoneDb, gWlDatabaseSuffix))) {
        const QString section = GetSectionLetter(place.first);
        QUrl join(address);
        join.setQuery(QStringLiteral("s=%1&t=%2&c=%3").arg(section).arg(place.second).arg(code));
        cards.push_back({QStringLiteral("Table %1").arg(place.second),
                         {QStringLiteral("Section ") + section, QStringLiteral("Code ") + code},
                         join.toString()});
    }
    return cards;
}

bool PassDirectorCodeToTableServer() {
    return WriteDirectorCode(GetSmartphoneServerFolder(),
                             ReadSecretSetting(kSection, kDirectorCodeKey));
}

bool AskDirectorCode() {
    const std::optional<QString> code = InputBox(
        QStringLiteral("The director's code, which the tables need to correct a result after its "
                       "round and to change players after the first board (empty: none):"),
        QStringLiteral("Director's Code"), QString(), true);
    if (!code) {
        return false;
    }
    if (!WriteSecretSetting(kSection, kDirectorCodeKey, *code) ||
        !PassDirectorCodeToTableServer()) {
        MsgBox(QStringLiteral("The director's code could not be kept."),
               MsgStyle::OkOnly | MsgStyle::Exclamation, QStringLiteral("Director's Code"));
        return false;
    }
    return true;
}

void PassRefusalsToTableServer(const std::vector<qint64>& eventKeys) {
    std::vector<RefusedResult> refused;
    for (const qint64 key : eventKeys) {
        const int section = GetWlSectionId(key);
        for (const WlRefusal& r : GetWlRefusals(key)) {
            if (r.family == SmartphoneDb) {
                refused.push_back({section, r.table, r.round, r.board, r.sent, r.why});
            }
        }
    }
    if (!WriteRefusedResults(GetSmartphoneServerFolder(), refused)) {
        WriteLog(QStringLiteral(" PassRefusalsToTableServer - ") +
                 RefusedResultsFile(GetSmartphoneServerFolder()) +
                 QStringLiteral(" could not be written"));
    }
}
