/*
 * Pins down the exact text that the helpers give for numbers, scores, dates and labels, and the
 * verdicts of the input validators. Many tests run a table of inputs and expected results through
 * one loop. Others hold a helper against a general counterpart, such as QString::number, the
 * database's NOCASE collation or Qt's ISO date reader, so that the two cannot drift apart. Tests
 * that need stored data put it into ScoreDb first, and messages that a helper shows are answered
 * in advance through ui.
 */
#include "core/AppContext.h"
#include "core/Database.h"
#include "core/TextHelpers.h"
#include "support/TestEnvironment.h"

#include <QLocale>
#include <QRandomGenerator>

class TextHelpersTest : public TestEnvironment {};

TEST_F(TextHelpersTest, NumbersAlwaysCarryADot)
{
    // A QLocale made without arguments copies the default in force, so this keeps the earlier one
    // for the end of the test. German writes a decimal comma: a helper that followed the locale
    // would give 1234,50.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(FormatNumberDot(1234.5, 2), QStringLiteral("1234.50"));
    EXPECT_EQ(VarToSqlNumber(2.5), QStringLiteral("2.5"));
    // As a double, 0.1f is 0.100000001490116, so a float has to be written with fewer digits than
    // a double to read 0.1.
    EXPECT_EQ(VarToSqlNumber(QVariant::fromValue(0.1f)), QStringLiteral("0.1"));
    // -3.25 is exact in binary and lies midway between two results; the tie goes away from zero.
    EXPECT_EQ(FormatNumberDot(-3.25, 1), QStringLiteral("-3.3"));
    QLocale::setDefault(saved);
}

// Whole numbers are written by a shorter way than the general conversion: both must give the
// same text, at the edges of the precision and for minus zero too.
TEST_F(TextHelpersTest, WholeNumbersReadAsTheGeneralConversionWritesThem) {
    // The values stand on both sides of the 15 digits: 999999999999999 is written in full, while
    // 1e15 needs a sixteenth digit and takes the exponent form 1e+15.
    for (const double value : {0.0, -0.0, 1.0, -20.0, 40.0, 123456789.0, 999999999999999.0, 1e15,
                               -1e15, 1e16, 2.5, -0.5, 1e-7}) {
        EXPECT_EQ(VarToSqlNumber(value), QString::number(value, 'g', 15)) << value;
    }
    // The same border for a float lies at 7 digits: 9999999 is written in full and 12345678
    // becomes 1.234568e+07.
    for (const float value : {0.f, -0.f, -20.f, 9999999.f, 1e7f, 12345678.f, 0.1f, -3.5f}) {
        EXPECT_EQ(VarToSqlNumber(QVariant::fromValue(value)),
                  QString::number(double(value), 'g', 7))
            << value;
    }
}

TEST_F(TextHelpersTest, ScoresAreNudgedTowardTheReference)
{
    // A tie at the last decimal kept goes toward the reference: 50.005 against 50 falls to 50,
    // 49.995 rises to it, and 0.125 against 0 gives 0.12. Zeros at the end are dropped. The row
    // with the fourth flag set keeps four decimals, so 3.14159 gives 3.1416.
    const std::vector<std::tuple<float, float, bool, bool, QString>> cases = {
        {12.f, 12.f, false, false, "12"},   {0.125f, 0.f, false, false, "0.12"},
        {7.5f, 9.f, true, false, "7.5"},    {50.005f, 50.f, false, false, "50"},
        {49.995f, 50.f, false, false, "50"}, {3.14159f, 0.f, false, true, "3.1416"},
        {-2.5f, 0.f, false, false, "-2.5"}};
    for (const auto& [value, reference, exact, fine, text] : cases) {
        EXPECT_EQ(FormatScoreNudged(value, reference, exact, fine), text) << value;
    }
    // Here one decimal is kept even when it is zero, and both neighbours of 50 are drawn to it.
    EXPECT_EQ(FormatNumberNudged(49.95f, 50.f), QStringLiteral("50.0"));
    EXPECT_EQ(FormatNumberNudged(50.05f, 50.f), QStringLiteral("50.0"));
    // In the pattern, # leaves out a digit that is not needed and 0 always writes one.
    EXPECT_EQ(FormatWithDot(0.5, QStringLiteral("#.##")), QStringLiteral(".5"));
    EXPECT_EQ(FormatWithDot(7, QStringLiteral("0.00")), QStringLiteral("7.00"));
}

TEST_F(TextHelpersTest, QuartersPercentCodesAndDates)
{
    // Amounts are in hundredths: 175 is one and three quarters. Zero and negative amounts give an
    // empty text, a half has no 0 before it, and a remainder that is no quarter is dropped, so 310
    // gives 3.
    const std::vector<std::pair<int, QString>> quarters = {
        {175, QStringLiteral("1\u00BE")}, {50, QStringLiteral("\u00BD")}, {0, QString()}, {-25, QString()},
        {225, QStringLiteral("2\u00BC")}, {310, QStringLiteral("3")}};
    for (const auto& [amount, text] : quarters) {
        EXPECT_EQ(FormatQuarters(amount), text) << amount;
    }
    // The six digits are two groups of three, each written with two: 060 and 040 give 60 and 40.
    // 100 does not fit in two digits and comes out as 99. Empty input gives an empty text, but
    // unreadable input gives no value, and callers can tell the two apart.
    EXPECT_EQ(FormatPercentCode(QStringLiteral("060040")), std::optional<QString>(QStringLiteral("A6040")));
    EXPECT_EQ(FormatPercentCode(QStringLiteral("100000")), std::optional<QString>(QStringLiteral("A9900")));
    EXPECT_EQ(FormatPercentCode(QString()), std::optional<QString>(QString()));
    EXPECT_EQ(FormatPercentCode(QStringLiteral("ab")), std::nullopt);
    EXPECT_EQ(FormatDateDMY(QDate(2026, 1, 9)), QStringLiteral("09/01/2026"));
    EXPECT_EQ(KeepAlphanumeric(QStringLiteral("St. Mary's (Old) Club 2")), QStringLiteral("StMarysOldClub2"));
}

TEST_F(TextHelpersTest, NumberValidators)
{
    // The first two verdicts look at the characters, the last two also at the value. So 40000 is
    // all digits yet beyond the range of the integer checks, and -0 is not digits only but counts
    // as non-negative.
    struct Case { QString text; bool digits, signedDigits, nonNegative, positive; };
    const std::vector<Case> cases = {
        {"12", true, true, true, true},   {"+", false, false, false, false},
        {"-12", false, true, false, false}, {"+-1", false, false, false, false},
        {"40000", true, true, false, false}, {"-0", false, true, true, false},
        {"0", true, true, true, false},   {"", false, false, false, false},
        {"1.5", false, false, false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(IsDigitsOnly(c.text), c.digits) << c.text.toStdString();
        EXPECT_EQ(IsSignedDigits(c.text), c.signedDigits) << c.text.toStdString();
        EXPECT_EQ(IsNonNegativeInteger(c.text), c.nonNegative) << c.text.toStdString();
        EXPECT_EQ(IsPositiveInteger(c.text), c.positive) << c.text.toStdString();
    }
    // A percentage needs a number before the sign, and that number may not pass 100.
    EXPECT_FALSE(IsPercentText(QStringLiteral("%")));
    EXPECT_FALSE(IsPercentText(QStringLiteral("101%")));
    EXPECT_TRUE(IsPercentText(QStringLiteral("0%")));
    EXPECT_EQ(ComplementPercent(QStringLiteral("40%")), QStringLiteral("60%"));
    EXPECT_EQ(ComplementPercent(QStringLiteral("abc")), QString());

    // NormaliseInteger rewrites its argument in place: blanks and leading zeros go, and 7.6 is
    // rounded to 8. When it returns false the text is left as it was.
    QString text = QStringLiteral(" 07");
    EXPECT_TRUE(NormaliseInteger(text));
    EXPECT_EQ(text, QStringLiteral("7"));
    text = QStringLiteral("7.6");
    EXPECT_TRUE(NormaliseInteger(text));
    EXPECT_EQ(text, QStringLiteral("8"));
    text = QStringLiteral("seven");
    EXPECT_FALSE(NormaliseInteger(text));
    EXPECT_EQ(text, QStringLiteral("seven"));
}

TEST_F(TextHelpersTest, TextValidatorsWarnOnceWithTheirOwnMessage)
{
    // These calls count toward the total at the end of the test as well: an empty folder name is
    // refused without a message.
    EXPECT_FALSE(IsValidFolderName(QString(), QStringLiteral("club folder name")));
    EXPECT_TRUE(IsValidFolderName(QStringLiteral("River side-2"), QStringLiteral("club folder name")));
    EXPECT_TRUE(IsValidText(QStringLiteral("Ren\u00E9e")));
    EXPECT_TRUE(IsValidPlainText(QString()));

    // One answer for each of the four refusals below, listed in the order of the calls.
    ui.answerMessage(MsgResult::Ok, QStringLiteral("The folder name 'my_club' is invalid. Valid characters are 0-9, A-Z, a-z, -, and space."))
        .answerMessage(MsgResult::Ok, QStringLiteral("This string '{x}' is invalid."))
        .answerMessage(MsgResult::Ok, QStringLiteral("This string 'Ren\u00E9e' is invalid. Valid characters are from 'space' up to lower case 'z'."))
        .answerMessage(MsgResult::Ok, QStringLiteral("Invalid club ID 'a{b}'Valid characters are from 'space' up to lower case 'z'."));
    EXPECT_FALSE(IsValidFolderName(QStringLiteral("my_club"), QStringLiteral("club folder name")));
    // The brace follows z in ASCII, so it lies just past the range that the messages name.
    // IsValidText still takes é, which IsValidPlainText refuses.
    EXPECT_FALSE(IsValidText(QStringLiteral("{x}")));
    EXPECT_FALSE(IsValidPlainText(QStringLiteral("Ren\u00E9e")));
    EXPECT_FALSE(IsValidClubId(QStringLiteral("a{b}")));
    EXPECT_EQ(ui.messages().size(), 4);
}

TEST_F(TextHelpersTest, ContextTexts)
{
    // The second argument decides how directions are paired: E with One gives N/E, while S with
    // Two gives N/S.
    EXPECT_EQ(GetDirectionLabel(QStringLiteral("E"), QStringLiteral("One")), QStringLiteral("N/E"));
    EXPECT_EQ(GetDirectionLabel(QStringLiteral("S"), QStringLiteral("Two")), QStringLiteral("N/S"));
    EXPECT_EQ(GetDirectionLabel(QStringLiteral("W"), QString()), QStringLiteral("E/W"));

    const auto club = DbInsert(QStringLiteral("tblClub"), {{QStringLiteral("Club_folder"), QStringLiteral("riverside")}}, ScoreDb);
    ASSERT_TRUE(club);
    // GetAttachmentAdvice takes the folder name from the row of the current club, so the key must
    // be set before the call.
    gCurrentClubKey = *club;
    EXPECT_EQ(GetAttachmentAdvice(true), QStringLiteral("\r\nSave attachment into your ClubData/riverside folder."));
    EXPECT_TRUE(GetAttachmentAdvice(false).endsWith(QStringLiteral(" folder.\r\n\r\nDO NOT OPEN it as this may lose key data.\r\n\r\n")));

    // With no event stored the function shows a message and returns an empty text, so the answer
    // has to be ready before the call.
    ui.answerMessage(MsgResult::Ok, QStringLiteral("GetMinEventDate"));
    EXPECT_EQ(GetMinEventDate(), QString());
    // The earliest date is stored second, so taking the first row instead of the smallest date
    // would fail.
    for (const char* date : {"2026-03-01", "2025-11-20", "2026-07-04"}) {
        ASSERT_TRUE(DbInsert(QStringLiteral("tblEvent"), {{QStringLiteral("Club_key"), *club}, {QStringLiteral("Event_Date"), QString::fromLatin1(date)}}, ScoreDb));
    }
    EXPECT_EQ(GetMinEventDate(), QStringLiteral("2025-11-20"));
    EXPECT_EQ(GetMaxEventDate(), QStringLiteral("2026-07-04"));
}

// Texts ordered as the database's NOCASE columns order them: A to Z without regard to case,
// everything else by character, including characters beyond U+FFFF.
TEST_F(TextHelpersTest, CompareNoCaseOrdersAsTheDatabaseDoes)
{
    ASSERT_TRUE(ExecuteCommand(QStringLiteral("create temp table nocase_order (x text collate nocase)"), ScoreDb,
                               true, {}));
    // NOCASE folds A to Z alone, so é and É, or A and its full-width form, must stay different.
    // U+1F600 and U+E000 catch a comparison by 16-bit units: the first starts with the unit D83D,
    // which sorts before E000, although its code point is the higher one.
    const QStringList pieces = {"a", "A", "b", "Z", "z", "_", "0", " ", "\u00e9", "\u00c9", "\u00df",
                                "\uff21", "\U0001F600", "\ue000", ""};
    // The fixed seed makes each run use the same texts. They have 0 to 4 pieces, so empty and
    // equal ones occur.
    QRandomGenerator random(16);
    QStringList texts;
    for (int i = 0; i < 400; ++i) {
        QString text;
        for (int length = random.bounded(5); length > 0; --length) {
            text += pieces[random.bounded(int(pieces.size()))];
        }
        texts << text;
        ASSERT_TRUE(ExecuteCommand(QStringLiteral("insert into nocase_order (x) values (?)"), ScoreDb, true,
                                   {text}));
    }
    QStringList ordered;
    ASSERT_TRUE(DbReadRows(QStringLiteral("select x from nocase_order order by x"), ScoreDb, {},
                           [&](const DbRow& row) { ordered << row.text(0); }));
    ASSERT_EQ(ordered.size(), texts.size());
    // Texts that NOCASE holds equal may come back in either order, so neighbours are compared
    // instead of whole lists. The database is also asked whether the two are equal, as a
    // comparison that always gave 0 would pass the order check.
    for (qsizetype i = 1; i < ordered.size(); ++i) {
        EXPECT_LE(CompareNoCase(ordered[i - 1], ordered[i]), 0) << i;
        const auto same = DbScalar(QStringLiteral("select ? = ? collate nocase"), ScoreDb,
                                   {ordered[i - 1], ordered[i]});
        ASSERT_TRUE(same);
        EXPECT_EQ(CompareNoCase(ordered[i - 1], ordered[i]) == 0, same->toBool()) << i;
        // Swapping the arguments must turn the sign and keep the size of the result.
        EXPECT_EQ(CompareNoCase(ordered[i], ordered[i - 1]), -CompareNoCase(ordered[i - 1], ordered[i]));
    }
}

// A stored date reads as the general ISO reader reads its first ten characters.
TEST_F(TextHelpersTest, StoredDateReadsAsTheIsoReaderDoes)
{
    // Refusals have to agree too: 2023 has no 29 February, and for such input both sides give an
    // invalid date, which compares equal.
    const QStringList stored = {"2024-02-29", "2023-02-29", "2024-13-01", "2024-00-10", "2024-04-31",
                                "0999-01-01", "1000-01-01", "9999-12-31", "2024-1-05", "2024-01-05T10:00:00",
                                "2024-01-05 10:00", "", "abcd-ef-gh", "2024/01/05", "+2024-01-0", "2024-01-0x",
                                "20240105"};
    for (const QString& text : stored) {
        EXPECT_EQ(StoredDate(text), QDate::fromString(text.left(10), Qt::ISODate)) << text.toStdString();
    }
    EXPECT_EQ(StoredDate(u"2026-12-16T08:00:00"), QDate(2026, 12, 16));
}
