/*
 * Cuts first and blanks afterwards, one character for one, so the length holds; a value that is no
 * string gives an empty text.
 */
#include "tables/OneLineText.h"

QString OneLineText(const QJsonValue& value, int longest) {
    QString text = value.toString().left(longest);
    for (QChar& c : text) {
        if (!c.isPrint()) {
            c = QLatin1Char(' ');
        }
    }
    return text;
}
