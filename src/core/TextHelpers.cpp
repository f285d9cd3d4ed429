/*
 * Turns numbers, dates and typed text into the forms the program writes, shows and compares, and
 * tests typed text before it is used. ToInteger16 is the common reader of typed numbers: the
 * integer and percentage tests, NormaliseInteger and FormatPercentCode build on it, so a change to
 * its rounding or range reaches them all. FormatWithDot does the pattern work behind the score
 * formatting, and allCharsIn does the character check behind the text validators. The event date
 * and attachment texts depend on gCurrentClubKey, so their results change with the current club.
 */
#include "core/TextHelpers.h"

#include "core/CountOf.h"

#include "core/AppContext.h"
#include "core/ClubValue.h"
#include "core/Database.h"
#include "core/ErrorLog.h"
#include "core/Rounding.h"
#include "platform/BorderText.h"
#include "platform/Messages.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Stops at the first character outside the range and hands it back in firstBad, which is left
// untouched when the text passes. Empty text passes, so a caller that needs some text must test
// for that itself.
bool allCharsIn(const QString& text, int low, int high, bool alsoHighRange, QChar* firstBad)
{
    for (QChar c : text) {
        const int code = Windows1252Code(c.unicode());
        const bool ok = (code >= low && code <= high) || (alsoHighRange && code >= 128 && code <= 253);
        if (!ok) {
            *firstBad = c;
            return false;
        }
    }
    return true;
}

void warn(const QString& text) { MsgBox(text, MsgStyle::OkOnly | MsgStyle::Exclamation); }

bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// The aggregate is pasted into the statement, because a function name cannot be bound; only the
// club key is bound. For a club without events, min and max still give one row holding Null, which
// is reported as an error under reportName and returned as empty text.
QString clubEventDate(const QString& aggregate, const QString& reportName)
{
    const auto value = DbScalar(QStringLiteral("select %1(Event_Date) from tblEvent where Club_key = ?")
                                    .arg(aggregate),
                                ScoreDb, {gCurrentClubKey});
    if (!value || value->isNull() || value->toString().isEmpty()) {
        ReportError(reportName, AppError{QStringLiteral("Invalid use of Null"), 94});
        return QString();
    }
    return value->toString();
}

}  // namespace

QString VarToSqlNumber(const QVariant& value)
{
    // A single-precision value carries about seven digits; more would show binary noise.
    const int precision = value.typeId() == QMetaType::Float ? 7 : 15;
    // Example: a float 0.1 widened to double prints as 0.100000001490116 with 15 digits, but as
    // 0.1 with 7.
    const double number = value.toDouble();
    // A whole number that the precision writes out in full is written as one, which spares the
    // general conversion (a handicap file or a register writes thousands); minus zero keeps its
    // sign through that conversion.
    if (std::abs(number) < std::pow(10.0, precision) && number == std::trunc(number) &&
        !(number == 0 && std::signbit(number))) {
        return QString::number(qint64(number));
    }
    QString text = QString::number(number, 'g', precision);
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    return text;
}

QString FormatNumberDot(double value, int decimals) { return FormatFixed(value, decimals); }

// Rounds to the pattern's full count of decimals first, then drops the zeros that only a "#"
// stands for. With "###0.##", 12.5 becomes "12.50" and then "12.5", while 12 becomes "12." with
// the dot left on, which is why FormatScoreNudged passes the result through StripTrailingDot. A
// "#" before the dot sets no limit on the digits.
QString FormatWithDot(double value, const QString& pattern)
{
    const int point = pattern.indexOf(QLatin1Char('.'));
    const QString intPart = point < 0 ? pattern : pattern.left(point);
    const QString fracPart = point < 0 ? QString() : pattern.mid(point + 1);
    const int requiredInt = intPart.count(QLatin1Char('0'));
    const int requiredFrac = fracPart.count(QLatin1Char('0'));
    const int maxFrac = fracPart.size();

    QString text = FormatFixed(value, maxFrac);
    // The sign is set aside so that padding puts its zeros after it: -5 with the pattern "00"
    // gives "-05".
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (negative) {
        text.remove(0, 1);
    }
    QString whole = maxFrac > 0 ? text.left(text.indexOf(QLatin1Char('.'))) : text;
    QString fraction = maxFrac > 0 ? text.mid(text.indexOf(QLatin1Char('.')) + 1) : QString();
    while (fraction.size() > requiredFrac && fraction.endsWith(QLatin1Char('0'))) {
        fraction.chop(1);
    }
    // A pattern that requires no digit before the dot drops a lone zero: 0.5 with "#.##" gives
    // ".5".
    if (whole == QLatin1String("0") && requiredInt == 0) {
        whole.clear();
    }
    whole = whole.rightJustified(requiredInt, QLatin1Char('0'));
    QString result = whole;
    if (point >= 0) {
        result += QLatin1Char('.') + fraction;
    }
    return negative ? QLatin1Char('-') + result : result;
}

QString StripTrailingDot(const QString& text)
{
    return text.endsWith(QLatin1Char('.')) ? text.left(text.size() - 1) : text;
}

// Moves the value slightly towards the reference before rounding, so that a value halfway between
// two printable ones falls on the reference's side. Against 50, 50.125 is shown as 50.12 and
// 49.875 as 49.88. The nudge is smaller when four decimals are shown, and exact leaves the value
// as it is.
QString FormatScoreNudged(float value, float reference, bool exact, bool fine)
{
    const QString pattern = fine ? QStringLiteral("###0.####") : QStringLiteral("###0.##");
    const float nudge = fine ? 0.00001f : 0.0001f;
    float shown = value;
    if (!exact) {
        if (value > reference) {
            shown = value - nudge;
        } else if (value < reference) {
            shown = value + nudge;
        }
    }
    return StripTrailingDot(FormatWithDot(shown, pattern));
}

QString FormatNumberNudged(float value, float reference)
{
    double shown = value;
    if (value > reference) {
        // Widened to double before the nudge, so the subtraction is not rounded to float again.
        // Against 50, 50.25 becomes 50.2499 and prints as 50.2.
        shown = double(value) - 0.0001;
    } else if (value < reference) {
        shown = double(value) + 0.0001;
    }
    return FormatNumberDot(shown, 1);
}

// 175 gives "1¾" and 50 gives "½" without a leading zero. A remainder that is no quarter is
// dropped, so 130 gives "1"; zero and negative values give empty text.
QString FormatQuarters(int hundredths)
{
    const int whole = hundredths / 100;
    QString text = whole > 0 ? QString::number(whole) : QString();
    switch (hundredths % 100) {
    case 75: text += QChar(0x00BE); break;
    case 50: text += QChar(0x00BD); break;
    case 25: text += QChar(0x00BC); break;
    default: break;
    }
    return text;
}

// Reads two parts of three characters each: "060040" gives "A6040". Empty text gives empty text
// rather than nullopt, but text of three characters or fewer leaves the second part empty and so
// gives nullopt.
std::optional<QString> FormatPercentCode(const QString& text)
{
    if (text.isEmpty()) {
        return QString();
    }
    QString result = QStringLiteral("A");
    for (int start : {0, 3}) {
        const auto part = ToInteger16(text.mid(start, 3));
        if (!part) {
            return std::nullopt;
        }
        // Each side has two digits in the code, so 100 is written as 99: "100000" gives "A9900".
        const int value = *part == 100 ? 99 : *part;
        result += QString::number(value).rightJustified(2, QLatin1Char('0'));
    }
    return result;
}

QString FormatDateDMY(const QDate& date) { return date.toString(QStringLiteral("dd/MM/yyyy")); }

QString KeepAlphanumeric(const QString& text)
{
    QString result;
    for (QChar c : text) {
        const ushort u = c.unicode();
        if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z')) {
            result += c;
        }
    }
    return result;
}

// Only a count of exactly 1 takes the singular, so zero is worded with the plural.
QString CountOf(qsizetype count, const QString& singular, const QString& plural) {
    return QString::number(count) + QLatin1Char(' ') + (count == 1 ? singular : plural);
}

// The reading with a decimal dot comes first, so the system's locale decides only about text which
// that reading refuses, such as a decimal comma. Rounding comes before the range test: "2.5" gives
// 2, "3.5" gives 4, and "32767.5" rounds to 32768 and is refused.
std::optional<int> ToInteger16(const QString& text)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    double value = QLocale::c().toDouble(trimmed, &ok);
    if (!ok) {
        value = QLocale::system().toDouble(trimmed, &ok);
    }
    // The conversion accepts words such as "inf" and "nan" as numbers, so a successful reading
    // alone is not enough.
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    const qint64 rounded = RoundHalfEven(value);
    if (rounded < -32768 || rounded > 32767) {
        return std::nullopt;
    }
    return static_cast<int>(rounded);
}

bool IsDigitsOnly(const QString& text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), isAsciiDigit);
}

// Takes off one sign at most, so "+" alone and "--5" fail in IsDigitsOnly.
bool IsSignedDigits(const QString& text)
{
    QString rest = text;
    if (rest.startsWith(QLatin1Char('+')) || rest.startsWith(QLatin1Char('-'))) {
        rest.remove(0, 1);
    }
    return IsDigitsOnly(rest);
}

bool IsNonNegativeInteger(const QString& text)
{
    // The digits are tested first because ToInteger16 would also take "2.5" or "1e3". It still has
    // to run afterwards, to refuse digits beyond 32767.
    if (!IsSignedDigits(text)) {
        return false;
    }
    const auto value = ToInteger16(text);
    return value && *value >= 0;
}

bool IsPositiveInteger(const QString& text)
{
    // The second conversion can be dereferenced without a test, because the first condition holds
    // only when the same text converted.
    return IsNonNegativeInteger(text) && *ToInteger16(text) > 0;
}

// The number goes through ToInteger16, so fractions are accepted and rounded: "12.5%" passes as
// 12, and ComplementPercent then gives "88%". A lone "%" is refused by its length.
bool IsPercentText(const QString& text)
{
    if (text.size() <= 1 || !text.endsWith(QLatin1Char('%'))) {
        return false;
    }
    const auto value = ToInteger16(text.left(text.size() - 1));
    return value && *value >= 0 && *value <= 100;
}

// Rewrites the text in place, so " 7.5 " becomes "8"; on failure the text keeps what was typed.
bool NormaliseInteger(QString& text)
{
    const auto value = ToInteger16(text);
    if (!value) {
        return false;
    }
    text = QString::number(*value);
    return true;
}

// An empty name is refused without a warning, so the caller has to tell the user about that case.
// Dots and slashes are among the refused characters, which keeps an accepted name to a single part
// of a path.
bool IsValidFolderName(const QString& name, const QString& /*fieldLabel*/)
{
    if (name.isEmpty()) {
        return false;
    }
    for (QChar c : name) {
        const ushort u = c.unicode();
        const bool ok = (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') ||
                        u == '-' || u == ' ';
        if (!ok) {
            warn(QStringLiteral("The folder name '") + name +
                 QStringLiteral("' is invalid. Valid characters are 0-9, A-Z, a-z, -, and space."));
            return false;
        }
    }
    return true;
}

bool IsValidPlainText(const QString& text)
{
    QChar bad;
    if (allCharsIn(text, 32, 122, false, &bad)) {
        return true;
    }
    warn(QStringLiteral("This string '") + text +
         QStringLiteral("' is invalid. Valid characters are from 'space' up to lower case 'z'."));
    return false;
}

// Accepts more than IsValidPlainText: codes 128 to 253 pass too, such as é (233 in Windows-1252).
// Codes 123 to 127, which include the braces, stay refused, as do control characters.
bool IsValidText(const QString& text)
{
    QChar bad;
    if (allCharsIn(text, 32, 122, true, &bad)) {
        return true;
    }
    warn(QStringLiteral("This string '") + VisibleControls(text) + QStringLiteral("' is invalid."));
    return false;
}

bool IsValidClubId(const QString& text)
{
    QChar bad;
    if (allCharsIn(text, 32, 122, false, &bad)) {
        return true;
    }
    warn(QStringLiteral("Invalid club ID '") + text +
         QStringLiteral("'Valid characters are from 'space' up to lower case 'z'."));
    return false;
}

QString ComplementPercent(const QString& text)
{
    if (!IsPercentText(text)) {
        return QString();
    }
    return QString::number(100 - *ToInteger16(text.left(text.size() - 1))) + QLatin1Char('%');
}

// The winners setting is tested first and overrides the direction. Any direction other than N or
// S, even an empty one, counts as E/W.
QString GetDirectionLabel(const QString& direction, const QString& winners)
{
    if (winners == QLatin1String("One")) {
        return QStringLiteral("N/E");
    }
    if (direction == QLatin1String("N") || direction == QLatin1String("S")) {
        return QStringLiteral("N/S");
    }
    return QStringLiteral("E/W");
}

QString GetAttachmentAdvice(bool shortForm)
{
    QString text = kCrLf + QStringLiteral("Save attachment into your ClubData/") +
                   GetClubValue(gCurrentClubKey, QStringLiteral("Club_folder")) +
                   QStringLiteral(" folder.");
    if (!shortForm) {
        text += kCrLf + kCrLf + QStringLiteral("DO NOT OPEN it as this may lose key data.") + kCrLf +
                kCrLf;
    }
    return text;
}

QString GetBwebEventId(qint64 eventKey)
{
    const auto value =
        DbScalar(QStringLiteral("select BwebEventID from tblEvent where Event_key = ?"), ScoreDb,
                 {eventKey});
    return value ? value->toString() : QString();
}

QString GetMinEventDate() { return clubEventDate(QStringLiteral("min"), QStringLiteral("GetMinEventDate")); }

QString GetMaxEventDate() { return clubEventDate(QStringLiteral("max"), QStringLiteral("GetMaxEventDate")); }

// QString::toLower would also fold letters such as É, and so treat as equal two texts that the
// database keeps apart.
QString FoldNoCase(const QString& text) {
    QString folded = text;
    for (QChar& c : folded) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) {
            c = QChar(c.unicode() + ('a' - 'A'));
        }
    }
    return folded;
}

namespace {
char16_t foldedNoCase(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
}

// A UTF-16 unit moved so that units compare in the order of the characters they make up:
// surrogates (characters beyond U+FFFF) after U+E000 to U+FFFF.
char32_t inCharacterOrder(char16_t c)
{
    if (c < 0xD800) {
        return c;
    }
    // Moves U+E000 to U+FFFF down to 0xD800 to 0xF7FF, directly after the units below, and the
    // surrogates up to 0xF800 to 0xFFFF. The lead unit 0xD83D becomes 0xF83D and so sorts after
    // U+FFFF, now 0xF7FF.
    return c >= 0xE000 ? char32_t(c - 0x800) : char32_t(c + 0x2000);
}
}  // namespace

// The first pair of units that differ after folding decides. When one text is the start of the
// other, the shorter comes first, so "Bob" sorts before "bobby".
int CompareNoCase(QStringView a, QStringView b)
{
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t x = foldedNoCase(a[i].unicode());
        const char16_t y = foldedNoCase(b[i].unicode());
        if (x != y) {
            return inCharacterOrder(x) < inCharacterOrder(y) ? -1 : 1;
        }
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

QDate StoredDate(QStringView stored)
{
    // The program stores plain YYYY-MM-DD, which is read here directly: the general ISO reader
    // costs more than the rest of a long list's row. Anything else goes through that reader.
    const QStringView iso = stored.left(10);
    const auto digit = [&iso](qsizetype i) { return iso[i] >= u'0' && iso[i] <= u'9'; };
    // The length is tested first, so the indexed reads stay inside the view. A year with a leading
    // zero is left to the general reader.
    bool plain = iso.size() == 10 && iso[4] == u'-' && iso[7] == u'-' && iso[0] != u'0';
    int parts[3] = {0, 0, 0};
    // Collects year, month and day in one pass, moving to the next part at each dash: "2024-03-15"
    // fills 2024, 3 and 15. Digits that form no real date, such as "2024-02-30", give an invalid
    // QDate.
    for (qsizetype i = 0, part = 0; plain && i < iso.size(); ++i) {
        if (i == 4 || i == 7) {
            ++part;
        } else if (digit(i)) {
            parts[part] = parts[part] * 10 + (iso[i].unicode() - u'0');
        } else {
            plain = false;
        }
    }
    return plain ? QDate(parts[0], parts[1], parts[2]) : QDate::fromString(iso, Qt::ISODate);
}
