// Number, date and text formatting, the validators of typed text with their warnings, and a few
// texts built from the current context. Numbers for SQL or files always carry a dot.
#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

// --- formatting
QString VarToSqlNumber(const QVariant& value);
QString FormatNumberDot(double value, int decimals);
QString FormatWithDot(double value, const QString& pattern);  // "#" optional, "0" required digit
QString StripTrailingDot(const QString& text);
QString FormatScoreNudged(float value, float reference, bool exact, bool fine);
QString FormatNumberNudged(float value, float reference);
QString FormatQuarters(int hundredths);
// "A" and the two sides' percentages of an artificial score; nullopt when a part is no number.
std::optional<QString> FormatPercentCode(const QString& text);
QString FormatDateDMY(const QDate& date);
QString KeepAlphanumeric(const QString& text);
// The text as the database's NOCASE columns compare it: only the letters A to Z fold, to lower
// case.
QString FoldNoCase(const QString& text);
// Orders two texts as those columns do: A to Z folded, then by character (the database's UTF-8
// order, which puts characters beyond U+FFFF last); negative, 0 or positive.
int CompareNoCase(QStringView a, QStringView b);
// The date of a stored date or date-and-time text (its first ten characters, YYYY-MM-DD);
// invalid when they are no date.
QDate StoredDate(QStringView stored);

// --- conversion of typed numbers: a 16-bit whole number, fractions rounded half to even
std::optional<int> ToInteger16(const QString& text);

// --- validation (those that warn show an OK box with the exclamation icon)
bool IsDigitsOnly(const QString& text);
bool IsSignedDigits(const QString& text);
bool IsNonNegativeInteger(const QString& text);
bool IsPositiveInteger(const QString& text);
bool IsPercentText(const QString& text);
bool NormaliseInteger(QString& text);
bool IsValidFolderName(const QString& name, const QString& fieldLabel);
bool IsValidPlainText(const QString& text);
bool IsValidText(const QString& text);
bool IsValidClubId(const QString& text);
QString ComplementPercent(const QString& text);

// --- context texts and look-ups
QString GetDirectionLabel(const QString& direction, const QString& winners);
QString GetAttachmentAdvice(bool shortForm);
QString GetBwebEventId(qint64 eventKey);
QString GetMinEventDate();
QString GetMaxEventDate();
