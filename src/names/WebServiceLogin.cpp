#include "names/WebServiceLogin.h"

#include "core/AppContext.h"
#include "core/ClubValue.h"
#include "core/Database.h"
#include "platform/Ui.h"

namespace {
// The stored value, or the typed one (stored when not blank); empty when none is given.
QString storedOrAsked(const QString& column, const QString& prompt, const QString& title,
                      bool masked)
{
    QString value = GetClubValue(gCurrentClubKey, column).trimmed();
    if (!value.isEmpty()) {
        return value;
    }
    value = InputBox(QStringLiteral("Enter ") + prompt + QLatin1Char(':'), title, QString(), masked)
                .value_or(QString())
                .trimmed();
    if (!value.isEmpty()) {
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
    if (skipPassword) {
        password = GetClubValue(gCurrentClubKey, QStringLiteral("Website_pwd")).trimmed();
        return true;
    }
    password = storedOrAsked(QStringLiteral("Website_pwd"), passwordPrompt, passwordTitle, true);
    return !password.isEmpty();
}
