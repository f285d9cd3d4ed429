/*
 * Passes values through the secret store on their way to and from the current club's row, so
 * gCurrentClubKey must be set first.
 */
#include "core/ProtectedClubValue.h"

#include "core/AppContext.h"
#include "core/ClubValue.h"
#include "core/Database.h"
#include "core/ErrorLog.h"
#include "platform/SecretStore.h"

QString ReadProtectedClubValue(const QString& column) {
    const QString stored = GetClubValue(gCurrentClubKey, column);
    const std::optional<QString> clear = SecretStore::open(stored);
    if (!clear) {
        WriteLog(QStringLiteral("ReadProtectedClubValue - the stored ") + column +
                 QStringLiteral(" could not be opened; it will be asked for again"));
        return {};
    }
    // An empty value has nothing to protect, so reading it causes no write.
    if (!clear->isEmpty() && !SecretStore::isSealed(stored)) {
        StoreProtectedClubValue(column, *clear);
    }
    return *clear;
}

void StoreProtectedClubValue(const QString& column, const QString& value) {
    const QString sealed = SecretStore::seal(value);
    // Empty output for a non-empty value means sealing failed; returning here keeps the old stored
    // value instead of overwriting it with nothing.
    if (!value.isEmpty() && sealed.isEmpty()) {
        WriteLog(QStringLiteral("StoreProtectedClubValue - ") + column +
                 QStringLiteral(" could not be sealed and is not stored"));
        return;
    }
    UpdateClub({{column, sealed}}, gCurrentClubKey);
}
