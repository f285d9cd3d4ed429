/*
 * Gives the member-area password of the current club, from the sealed store or from the user, and
 * keeps the latest one in memory.
 */
#include "national/StoredPasswords.h"

#include "core/AppContext.h"
#include "core/ClubReaders.h"
#include "core/ClubValue.h"
#include "core/ConstantTables.h"
#include "core/Database.h"
#include "core/ErrorLog.h"
#include "platform/Messages.h"

QString GetEBUPwd(QWidget* /*owner*/, QString& clubNumber) {
    // The number is set before any check, so the caller receives it even when no password comes
    // back.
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
        InputBox(QStringLiteral("Enter EBU Member Area Password. The password will be saved by "
                                "Velloscribe for future use. If you need to reset it, you can "
                                "clear it from Velloscribe front screen - 'Club - Clear EBU "
                                "password'"),
                 QStringLiteral("EBU Member Area Password"), QString(), true)
            .value_or(QString());
    WriteLog(QStringLiteral("GetEBUPwd - the member area password was asked for"));
    // An empty entry is not stored, so the next call asks again. It does replace the text in
    // memory, which clears a password kept from an earlier call.
    if (!typed.isEmpty()) {
        StoreProtectedClubValue(QStringLiteral("EBU_password"), typed);
    }
    gEbuPassword = typed;
    return gEbuPassword;
}
