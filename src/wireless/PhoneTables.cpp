/*
 * Exchanges small files with the table server through its folder. The address file and the table
 * codes of the smartphone database become the players' text and QR cards; the director's code and
 * the refused results go the other way. An empty address stands for a server that is not running,
 * and the text and the cards stop there before any codes are read.
 */
#include "wireless/PhoneTables.h"

#include "core/AppContext.h"
#include "core/ErrorLog.h"
#include "core/ProcessHelpers.h"
#include "platform/SecretStore.h"
#include "platform/Messages.h"
#include "tables/DirectorCode.h"
#include "tables/RefusedResultsFile.h"
#include "tables/TableStore.h"
#include "wireless/ScorerAccess.h"
#include "wireless/ScorerDatabase.h"
#include "wireless/ScorerFamilies.h"
#include "wireless/WlRefusals.h"

#include <QFile>
#include <QUrl>

namespace {
const QString kSection = QStringLiteral("Wireless");
const QString kDirectorCodeKey = QStringLiteral("DirectorCode");
}  // namespace

QString TableServerPhoneAddress() {
    QFile file(GetSmartphoneServerFolder() + QStringLiteral("velloscribe-tables.address"));
    if (!file.open(QIODevice::ReadOnly)) {
        return QString();
    }
    // At most 256 bytes are read, and trimming drops a line end after the address. Text that is no
    // valid URL counts as no address.
    const QUrl url(QString::fromUtf8(file.read(256)).trimmed());
    return url.isValid() ? url.toString() : QString();
}

QString TableServerResultsAddress() {
    const QString address = TableServerPhoneAddress();
    // The address file alone is not enough here: the server program must be running as well.
    if (address.isEmpty() || !IsWlFamilyProgramRunning(SmartphoneDb)) {
        return QString();
    }
    // The leading slash replaces the whole path and drops any query, while scheme, host and port
    // stay those of the phone address.
    return QUrl(address).resolved(QUrl(QStringLiteral("/results"))).toString();
}

QString PhoneTablesText() {
    const QString address = TableServerPhoneAddress();
    if (address.isEmpty()) {
        return QStringLiteral("The table server for the phones is not running.");
    }
    QString text = QStringLiteral("The players open ") + address +
                   QStringLiteral(" on their phones and join their table with its code:");
    // The key of each entry is the section number and the table, so the lines follow the order in
    // which ReadTableCodes gives them.
    for (const auto& [place, code] : ReadTableCodes(WlFilePath(SmartphoneDb, gWlDatabaseSuffix))) {
        text += QStringLiteral("\r\nSection %1, table %2: %3")
                    .arg(GetSectionLetter(place.first))
                    .arg(place.second)
                    .arg(code);
    }
    const QString director = ReadSecretSetting(kSection, kDirectorCodeKey);
    if (!director.isEmpty()) {
        text += QStringLiteral("\r\nThe director's code: ") + director;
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
        // Table 3 of section A gives s=A and t=3, with the table's code as c. The card also prints
        // section and code, for a player who types them in.
        join.setQuery(QStringLiteral("s=%1&t=%2&c=%3").arg(section).arg(place.second).arg(code));
        cards.push_back({QStringLiteral("Table %1").arg(place.second),
                         {QStringLiteral("Section ") + section, QStringLiteral("Code ") + code},
                         join.toString()});
    }
    return cards;
}

// Passes on whatever the secret store returns, an empty code included, so removing the code
// reaches the server too.
bool PassDirectorCodeToTableServer() {
    return WriteDirectorCode(GetSmartphoneServerFolder(),
                             ReadSecretSetting(kSection, kDirectorCodeKey));
}

bool AskDirectorCode() {
    // A code made here is offered, so that the director need not think of one strong enough.
    const std::optional<QString> code = InputBox(
        QStringLiteral("The director's code, which the tables need to correct a result after its "
                       "round and to change players after the first board (empty: none):"),
        QStringLiteral("Director's Code"), MakeDirectorCode());
    // Cancel gives no value and changes nothing, whereas an empty answer is a choice: it skips the
    // strength check and is stored as no code.
    if (!code) {
        return false;
    }
    if (!code->isEmpty() && !DirectorCodeIsStrong(*code)) {
        MsgBox(QStringLiteral("The director's code needs at least %1 characters, %2 of them "
                              "different: a shorter one could be guessed from the club's network "
                              "during the session.")
                   .arg(kShortestDirectorCode)
                   .arg(kFewestDirectorCodeCharacters),
               MsgStyle::OkOnly | MsgStyle::Exclamation, QStringLiteral("Director's Code"));
        return false;
    }
    // Stored first, because PassDirectorCodeToTableServer reads the code back from the store. If
    // storing fails, the second call is not made and the server is given nothing.
    if (!WriteSecretSetting(kSection, kDirectorCodeKey, *code) ||
        !PassDirectorCodeToTableServer()) {
        MsgBox(QStringLiteral("The director's code could not be kept."),
               MsgStyle::OkOnly | MsgStyle::Exclamation, QStringLiteral("Director's Code"));
        return false;
    }
    return true;
}

// Collects the refusals of all the events into one list, which replaces the earlier one. An empty
// list is handed over as well, so that refusals since settled disappear from the server's file.
void PassRefusalsToTableServer(const std::vector<qint64>& eventKeys) {
    std::vector<RefusedResult> refused;
    for (const qint64 key : eventKeys) {
        const int section = GetWlSectionId(key);
        for (const WlRefusal& r : GetWlRefusals(key)) {
            // Refusals from the other scorer families are left out, since the table server serves
            // the phones alone.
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
