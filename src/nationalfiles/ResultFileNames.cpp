/*
 * Builds result file names from the club's body, number, event date and description, and holds the
 * escapes for text that goes into the files. ResultFileName prepares its parts first and then
 * branches on the body; the last return serves bodies without a branch of their own. An empty name
 * means that none could be built, so a caller has to test for it. XmlDescription rests on XmlText,
 * which leaves the escaping itself to AppendXmlText.
 */
#include "nationalfiles/ResultFileNames.h"

#include "core/TextHelpers.h"

#include <QDate>
#include <QMap>
#include <iterator>

namespace {

QString clubPart(const QString& clubName) {
    QString name = clubName;
    // The name is cut before the last "Bridge Club" in any letter case, so "Ayr Bridge Club" goes
    // on as "Ayr ". The test for at > 0 keeps a name that begins with those words from becoming
    // empty.
    const int at = name.lastIndexOf(QStringLiteral("Bridge Club"), -1, Qt::CaseInsensitive);
    if (name.size() > 1 && at > 0) {
        name = name.left(at);
    }
    return KeepAlphanumeric(name);
}

QString isoDate(const QString& date, const char* format) {
    // The first ten characters hold the date, so a time after them does not matter. A date that
    // cannot be parsed gives an empty string.
    return QDate::fromString(date.left(10), Qt::ISODate).toString(QString::fromLatin1(format));
}

}  // namespace

QString SafeFileNamePart(const QString& text) {
    QString part = text;
    part.replace(QLatin1Char('/'), QLatin1Char('-'));
    part.remove(QLatin1Char('\\'));
    part.remove(QLatin1Char(':'));
    // This comes last because removing a backslash or colon can bring a dot to the front: ":.a"
    // becomes ".a" and then "a".
    while (part.startsWith(QLatin1Char('.'))) {
        part.remove(0, 1);
    }
    return part;
}

QString ResultFileName(const ResultClub& club, const ResultEvent& event) {
    const QString description = KeepAlphanumeric(event.description);
    const QString number = SafeFileNamePart(club.unionId);
    const QString dashedDate = isoDate(event.date, "yyyy-MM-dd");
    if (club.body == QLatin1String("SBU")) {
        if (!event.sbuEventCode) {
            return QString();
        }
        return QStringLiteral("VELLOSCRIBEXML-") + number + QLatin1Char('-') + dashedDate +
               QLatin1Char('-') + SafeFileNamePart(*event.sbuEventCode) + QLatin1Char('-') +
               description + QStringLiteral(".xml");
    }
    const QString numbered = clubPart(club.name) + QLatin1Char('_') + number + QLatin1Char('-') +
                             dashedDate + QLatin1Char('-') + description;
    if (club.body == QLatin1String("NZB")) {
        return numbered.toLower() + QStringLiteral(".txt");
    }
    if (club.body == QLatin1String("ABF")) {
        static const QMap<QString, QString> extensions{
            {QStringLiteral("green"), QStringLiteral(".grn")},
            {QStringLiteral("blue"), QStringLiteral(".grn")},
            {QStringLiteral("red"), QStringLiteral(".red")},
            {QStringLiteral("gold"), QStringLiteral(".gld")}};
        return numbered.toLower() + extensions.value(GetAbfMpColour(event.row.MP_scale));
    }
    return (clubPart(club.name) + QLatin1Char('_') + isoDate(event.date, "yyMMdd") +
            QLatin1Char('_') + description)
               .toLower() +
           QStringLiteral(".xml");
}

QString GetAbfMpColour(int mpScale) {
    // The index is the scale: 1, 3 and 4 are green, 2 is blue, 5 to 11 are red and 12 to 14 gold;
    // 0 is empty.
    static const char* const kColours[] = {"",    "green", "blue", "green", "green",
                                           "red", "red",   "red",  "red",   "red",
                                           "red", "red",   "gold", "gold",  "gold"};
    if (mpScale < 0 || mpScale >= int(std::size(kColours))) {
        return QString();
    }
    return QString::fromLatin1(kColours[mpScale]);
}

QString EscapeXmlText(const QString& text) {
    QString escaped = text;
    // The ampersand goes first; done after the quotes, it would escape the ampersand of their new
    // entities again.
    escaped.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    escaped.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
    escaped.replace(QLatin1Char(','), QLatin1Char(' '));
    return escaped;
}

void AppendXmlText(QString& out, QStringView text) {
    // run is the start of the text not yet copied. For "A&B" the match at 1 appends "A" and the
    // entity and sets run to 2; the final append adds "B".
    qsizetype run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        QLatin1StringView entity;
        switch (text.at(i).unicode()) {
            case u'&':
                entity = QLatin1StringView("&amp;");
                break;
            case u'<':
                entity = QLatin1StringView("&lt;");
                break;
            case u'>':
                entity = QLatin1StringView("&gt;");
                break;
            case u'"':
                entity = QLatin1StringView("&quot;");
                break;
            default:
                continue;
        }
        out += text.sliced(run, i - run);
        out += entity;
        run = i + 1;
    }
    out += text.sliced(run);
}

QString XmlText(const QString& text) {
    if (!text.contains(QLatin1Char('&')) && !text.contains(QLatin1Char('<')) &&
        !text.contains(QLatin1Char('>')) && !text.contains(QLatin1Char('"'))) {
        return text;
    }
    QString escaped;
    escaped.reserve(text.size() + 16);
    AppendXmlText(escaped, text);
    return escaped;
}

QString XmlDescription(const QString& text) {
    return XmlText(QString(text).replace(QLatin1Char(','), QLatin1Char(' ')));
}
