#include "national/StoredPasswords.h"

#include "core/AppContext.h"
#include "core/ClubReaders.h"
#include "core/ClubValue.h"
#include "core/Database.h"
#include "core/ErrorLog.h"
#include "platform/SecretStore.h"
#include "platform/Ui.h"
#include "shell/ConstantTables.h"

QString ReadProtectedClubValue(const QString& column) {
    const QString stored = GetClubValue(gCurrentClubKey, column);
    const std::optional<QString> clear = SecretStore::open(stored);
    if (!clear) {
        WriteLog(QStringLiteral("ReadProtectedClubValue - the stored ") + column +
                 QStringLiteral(" could not be opened; it will be asked for again"));
        return {};
    }
    if (!clear->isEmpty() && !SecretStore::isSealed(stored)) {
        StoreProtectedClubValue(column, *clear);
    }
    return *clear;
}

void StoreProtectedClubValue(const QString& column, const QString& value) {
    const QString sealed = SecretStore::seal(value);
    if (!value.isEmpty() && sealed.isEmpty()) {
        WriteLog(QStringLiteral("StoreProtectedClubValue - ") + column +
                 QStringLiteral(" could not be sealed and is not stored"));
        return;
    }
    UpdateClub({{column, sealed}}, gCurrentClubKey);
}

QString GetEBUPwd(QWidget* /*owner*/, QString& clubNumber) {
    clubNumber = GetClubUnionIdPadded(8);
    if (!HasClubUnionId(gCurrentClubKey)) {
        MsgBox(QStringLiteral("Please set Club EBU Number on the Club Admin screen"));
        return {};
    }
    gEbuPassword = ReadProtectedClubValue(QStringLiteral("EBU_password"));
    if (!gEbuPassword.isEmpty()) {
        return gEbuPassword;
    }
    const QString typed =
        InputBox(QStringLiteral("Enter EBU Member Area Password.") +
                     QStringLiteral("The password will be saved by Velloscribe for future use.") +
                     QStringLiteral("If you need to reset it, you can clear it from ") +
                     QStringLiteral("Velloscribe front screen - 'Club - Clear EBU password'"),
                 QStringLiteral("EBU Member Area Password"), QString(), true)
            .value_or(QString());
    WriteLog(QStringLiteral("GetEBUPwd - the member area password was asked for"));
    if (!typed.isEmpty()) {
        StoreProtectedClubValue(QStringLiteral("EBU_password"), typed);
    }
    gEbuPassword = typed;
    return gEbuPassword;
}
