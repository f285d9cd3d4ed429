// The check of stored rows against what the program holds: every kind of value SQLite may keep in
// a number column (text that is a number, text with spaces, reals, Null, blobs, huge and negative
// numbers) gets the verdict and the message of reading that value, and the first fault found
// is that of the first row written, then of the first column.
#include "core/Database.h"
#include "core/NumberLimits.h"
#include "support/TestEnvironment.h"

#include <QString>
#include <QVariant>
#include <limits>
#include <optional>
#include <vector>

namespace {

const HeldRange kTables{0, 50, "a table number"};
const QString kOutsideTables =
    QStringLiteral(", outside the whole numbers from 0 to 50 that Velloscribe holds");
const QString kNotSingle = QStringLiteral(", which is not a number Velloscribe can hold");

class NumberLimitsTest : public TestEnvironment {
protected:
    void SetUp() override {
        TestEnvironment::SetUp();
        // Columns without a type keep each value as it was bound: text stays text, a blob a blob.
        ASSERT_TRUE(ExecuteCommand(
            QStringLiteral("create table tblProbe (Probe_key integer, Whole, Single)"), ScoreDb));
    }

    static void addRow(qint64 key, const QVariant& whole, const QVariant& single) {
        ASSERT_TRUE(ExecuteCommand(
            QStringLiteral("insert into tblProbe (Probe_key, Whole, Single) values (?,?,?)"),
            ScoreDb, true, {key, whole, single}));
    }

    // count rows of the key holding 1 and 0, but for the one numbered faultyRow, which holds 99
    // as its whole number.
    static void addRows(qint64 key, int count, int faultyRow = 0) {
        ASSERT_TRUE(ExecuteCommand(
            QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n "
                           "where i < ?) insert into tblProbe (Probe_key, Whole, Single) "
                           "select ?, case when i = ? then 99 else 1 end, 0 from n"),
            ScoreDb, true, {count, key, faultyRow}));
    }

    static std::optional<QString> check(qint64 key, const std::vector<RangedColumn>& columns) {
        return RowsOutsideRange(QStringLiteral("tblProbe"), QStringLiteral("Probe_key"), key,
                                columns, ScoreDb);
    }

    static std::vector<RangedColumn> bothColumns() {
        return {{QStringLiteral("Whole"), kTables},
                {QStringLiteral("Single"), SingleRange("a fine")}};
    }
};

TEST_F(NumberLimitsTest, EachStoredValueHasTheVerdictOfReadingIt) {
    struct Case {
        QVariant value;
        std::optional<QString> asTable;  // nullopt: it fits
        std::optional<QString> asFine;
    };
    const QString longText(50, QLatin1Char('x'));
    const QString shownLong =
        QStringLiteral("\"") + QString(40, QLatin1Char('x')) + QStringLiteral("...\"");
    const double infinity = std::numeric_limits<double>::infinity();
    const std::vector<Case> cases = {
        {7, std::nullopt, std::nullopt},
        {0, std::nullopt, std::nullopt},
        {50, std::nullopt, std::nullopt},
        {51, QStringLiteral("51 as a table number") + kOutsideTables, std::nullopt},
        {-1, QStringLiteral("-1 as a table number") + kOutsideTables, std::nullopt},
        {std::numeric_limits<qint64>::max(),
         QStringLiteral("9223372036854775807 as a table number") + kOutsideTables, std::nullopt},
        {3.0, std::nullopt, std::nullopt},
        {3.5, QStringLiteral("3.5 as a table number") + kOutsideTables, std::nullopt},
        {-1e30, QStringLiteral("-1e+30 as a table number") + kOutsideTables, std::nullopt},
        {1e300, QStringLiteral("1e+300 as a table number") + kOutsideTables,
         QStringLiteral("1e+300 as a fine") + kNotSingle},
        {infinity, QStringLiteral("inf as a table number") + kOutsideTables,
         QStringLiteral("inf as a fine") + kNotSingle},
        {QStringLiteral("3"), std::nullopt, std::nullopt},
        {QStringLiteral(" 3"), std::nullopt, std::nullopt},
        {QStringLiteral("3 "), std::nullopt, std::nullopt},
        {QStringLiteral("3.0"), std::nullopt, std::nullopt},
        {QStringLiteral("2.5"), QStringLiteral("2.5 as a table number") + kOutsideTables,
         std::nullopt},
        {QStringLiteral("1e2"), QStringLiteral("1e2 as a table number") + kOutsideTables,
         std::nullopt},
        {QStringLiteral("-0"), std::nullopt, std::nullopt},
        {QString(), std::nullopt, std::nullopt},
        {QStringLiteral(""), std::nullopt, std::nullopt},
        {QStringLiteral("lots"), QStringLiteral("\"lots\" as a table number") + kOutsideTables,
         QStringLiteral("\"lots\" as a fine") + kNotSingle},
        {QStringLiteral("0x10"), QStringLiteral("\"0x10\" as a table number") + kOutsideTables,
         QStringLiteral("\"0x10\" as a fine") + kNotSingle},
        {longText, shownLong + QStringLiteral(" as a table number") + kOutsideTables,
         shownLong + QStringLiteral(" as a fine") + kNotSingle},
        {QVariant(), std::nullopt, std::nullopt},
        {QByteArray("7"), std::nullopt, std::nullopt},
        {QByteArray("99"), QStringLiteral("99 as a table number") + kOutsideTables, std::nullopt},
        {QByteArray("x"), QStringLiteral("\"x\" as a table number") + kOutsideTables,
         QStringLiteral("\"x\" as a fine") + kNotSingle},
    };
    qint64 key = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString() + " of type " +
                     (c.value.isValid() ? c.value.typeName() : "none"));
        // The value as a whole number in one row, and as a fine in another.
        addRow(++key, c.value, 1.0);
        addRow(++key, 0, c.value);
        EXPECT_EQ(check(key - 1, bothColumns()), c.asTable);
        EXPECT_EQ(check(key, bothColumns()), c.asFine);
    }
}

TEST_F(NumberLimitsTest, TheFirstFaultIsThatOfTheFirstRowWrittenThenOfTheFirstColumn) {
    // A row whose text fits comes first, then one whose second column does not, then one whose
    // first column does not; rows of another key are not looked at.
    addRow(1, QStringLiteral("4"), 1.0);
    addRow(2, 99, 1.0);
    addRow(1, 3, std::numeric_limits<double>::infinity());
    addRow(1, 99, 1.0);
    EXPECT_EQ(check(1, bothColumns()), QStringLiteral("inf as a fine") + kNotSingle);
    addRow(3, 77, QStringLiteral("lots"));
    EXPECT_EQ(check(3, bothColumns()), QStringLiteral("77 as a table number") + kOutsideTables);
    EXPECT_EQ(check(4, bothColumns()), std::nullopt);
}

TEST_F(NumberLimitsTest, RowsPastTheMostAnyTableHoldsAreRefusedAfterTheFaultsBeforeThem) {
    const QString tooMany = QStringLiteral("more than %1 rows of tblProbe").arg(kMostRowsOfATable);
    struct Case {
        int rows;
        int faultyRow;
        std::optional<QString> why;
    };
    const std::vector<Case> cases = {
        {kMostRowsOfATable, 0, std::nullopt},
        {kMostRowsOfATable + 1, 0, tooMany},
        {kMostRowsOfATable + 1, kMostRowsOfATable,
         QStringLiteral("99 as a table number") + kOutsideTables},
        {kMostRowsOfATable + 1, kMostRowsOfATable + 1, tooMany},
    };
    qint64 key = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + " rows, row " + std::to_string(c.faultyRow));
        addRows(++key, c.rows, c.faultyRow);
        EXPECT_EQ(check(key, bothColumns()), c.why);
        // With no column to check, only the number of rows counts.
        EXPECT_EQ(check(key, {}),
                  c.rows > kMostRowsOfATable ? std::optional(tooMany) : std::nullopt);
    }
}

TEST_F(NumberLimitsTest, ATableThatCannotBeReadIsSaidSo) {
    EXPECT_EQ(RowsOutsideRange(QStringLiteral("tblMissing"), QStringLiteral("Probe_key"), 1,
                               bothColumns(), ScoreDb),
              QStringLiteral("rows of tblMissing that cannot be read"));
    EXPECT_EQ(check(1, {{QStringLiteral("No_such_column"), kTables}}),
              QStringLiteral("rows of tblProbe that cannot be read"));
}

}  // namespace
