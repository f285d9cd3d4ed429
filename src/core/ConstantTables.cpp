/*
 * Fills the shared lists of countries, national bodies and pictures, and answers which national
 * body a club belongs to. A club's Club_country is used directly as an index into gUnionCodes, so
 * BuildConstantTables has to run before any of the union functions can give a code. The club
 * number's format and the replacement of the body's name in texts both depend on that code.
 */
#include "core/ConstantTables.h"

#include "core/AppContext.h"
#include "core/ClubValue.h"
#include "core/ErrorLog.h"
#include "core/MasterpointTables.h"
#include "core/NationalFileCaption.h"

#include <QStringList>
#include <stdexcept>

namespace {
// Empty when the club has no row or a country outside the table.
QString unionCodeOf(qint64 clubKey)
{
    // Without the check, a club with no row or a Null country would convert to 0 and pass for the
    // first entry, "EBU". An index outside the list gives empty text through value().
    bool ok = false;
    const int country = GetClubValue(clubKey, QStringLiteral("Club_country")).toInt(&ok);
    return ok ? gUnionCodes.value(country) : QString();
}
}  // namespace

void BuildConstantTables()
{
    // Each table is complete before it becomes visible, so a global holds all of it or nothing.
    BuildGameTables();
    gCountryNames = {QStringLiteral("England"),          QStringLiteral("Australia"),
                     QStringLiteral("Ireland"),          QStringLiteral("New Zealand"),
                     QStringLiteral("Northern Ireland"), QStringLiteral("Scotland"),
                     QStringLiteral("Wales"),            QStringLiteral("Other")};
    // Runs parallel to gCountryNames: index 2 is "Ireland" there and "CBAI" here. An entry added
    // or moved in one list needs the same change in the other.
    gUnionCodes = {QStringLiteral("EBU"),  QStringLiteral("ABF"), QStringLiteral("CBAI"),
                   QStringLiteral("NZB"),  QStringLiteral("NIBU"), QStringLiteral("SBU"),
                   QStringLiteral("WBU"),  QStringLiteral("NBU")};
    // The position is the stored number, not the digit in the file name: index 1 is f_pic4.jpg and
    // index 3 is f_pic2.gif.
    gFrontPictures = {QStringLiteral("f_pic1.jpg"), QStringLiteral("f_pic4.jpg"),
                      QStringLiteral("f_pic3.jpg"), QStringLiteral("f_pic2.gif"),
                      QStringLiteral("f_pic5.jpg")};
    BuildMasterpointTables();
}

void InitGlobalData()
{
    try {
        BuildConstantTables();
        // The flags are reached once all tables are built; an exception from the building skips
        // them and goes to the report below.
        gUnionFilesLoaded = false;
        gWlDatabaseOpen = false;
        gWlDatabaseSuffix.clear();
        gLoggingEnabled = true;
    } catch (const std::exception& e) {
        ReportError(QStringLiteral("InitGlobalData failed"), AppError{QString::fromUtf8(e.what()), 0});
    }
}

QString GetClubUnion(qint64 clubKey)
{
    if (clubKey < 1) {
        return QString();
    }
    return unionCodeOf(clubKey);
}

QString GetClubUnionIdPadded(int width)
{
    const QString id = GetClubValue(gCurrentClubKey, QStringLiteral("Club_union_id"));
    static const QStringList kUnpadded = {QStringLiteral("ABF"), QStringLiteral("NZB"), QStringLiteral("SBU")};
    if (kUnpadded.contains(GetClubUnion(gCurrentClubKey))) {
        return id;
    }
    // The rightmost digits, as the national result files take them: a longer number is cut
    // rather than allowed to overflow its field.
    return (QStringLiteral("00000000") + id).right(width);
}

// Without a club number the answer is "XML File" whatever the body; with one, bodies not named
// here, such as "CBAI" and "NIBU", get it too.
QString NationalFileCaption(const QString& body, bool hasClubNumber) {
    if (hasClubNumber && body == QLatin1String("NZB")) {
        return QStringLiteral("NZB File");
    }
    if (hasClubNumber && body == QLatin1String("ABF")) {
        return QStringLiteral("ABF Award File");
    }
    if (hasClubNumber && (body == QLatin1String("SBU") || body == QLatin1String("WBU") ||
                          body == QLatin1String("EBU"))) {
        return QStringLiteral("P2P File");
    }
    return QStringLiteral("XML File");
}

QString ReplaceUnionName(qint64 clubKey, const QString& text)
{
    const QString code = unionCodeOf(clubKey);
    QString replaced = text;
    // Replaces in the copy, since replace changes the string it is called on. The match is plain
    // text, so the letters are also replaced inside a longer word.
    return replaced.replace(QStringLiteral("EBU"), code, Qt::CaseSensitive);
}
