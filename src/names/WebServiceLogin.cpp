/*
 * Looks up the club code and password in the club's stored values and asks the user for whichever
 * is blank. GetWebServiceLogin sends both through one helper, the club code first, and gives up
 * without touching the password if the code stays blank. A typed code is stored at once, so it is
 * kept even when the password prompt is then cancelled.
 */
#include "names/WebServiceLogin.h"

#include "core/AppContext.h"
#include "core/ClubValue.h"
#include "core/Database.h"
#include "core/ProtectedClubValue.h"
#include "platform/Messages.h"

namespace {
QString storedValue(const QString& column, bool secret)
{
    return (secret ? ReadProtectedClubValue(column) : GetClubValue(gCurrentClubKey, column))
        .trimmed();
}

// The stored value, or the typed one (stored when not blank); empty when none is given. A
// secret is typed masked and kept sealed.
QString storedOrAsked(const QString& column, const QString& prompt, const QString& title,
                      bool secret)
{
    QString value = storedValue(column, secret);
    if (!value.isEmpty()) {
        return value;
    }
    // A cancelled box gives no value and counts as blank, so nothing is stored.
    value = InputBox(QStringLiteral("Enter ") + prompt + QLatin1Char(':'), title, QString(), secret)
                .value_or(QString())
                .trimmed();
    if (value.isEmpty()) {
        return value;
    }
    if (secret) {
        StoreProtectedClubValue(column, value);
    } else {
        UpdateClub({{column, value}}, gCurrentClubKey);
    }
    return value;
}
}  // namespace

bool GetWebServiceLogin(QString& clubCode, QString& password, const QString& codePrompt,
                        const QString& codeTitle, const QString& passwordPrompt,
                        const QString& passwordTitle, bool skipPassword)
{
    clubCode = storedOrAsked(QStringLiteral("Website_URL"), codePrompt, codeTitle, false);
    if (clubCode.isEmpty()) {
        return false;
    }
    // The password is still read but not asked for, so it may come back blank with a true result.
    if (skipPassword) {
        password = storedValue(QStringLiteral("Website_pwd"), true);
        return true;
    }
    password = storedOrAsked(QStringLiteral("Website_pwd"), passwordPrompt, passwordTitle, true);
    return !password.isEmpty();
}
