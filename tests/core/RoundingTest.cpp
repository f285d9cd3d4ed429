#include "core/Rounding.h"
#include "core/TextHelpers.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

TEST(RoundingTest, WholeNumbers)
{
    const std::vector<std::tuple<double, qint64, qint64>> cases = {
        {2.5, 2, 3}, {3.5, 4, 4}, {-2.5, -2, -3}, {0.49, 0, 0}, {7.6, 8, 8}, {1e12 + 0.5, 1000000000000, 1000000000001}};
    for (const auto& [value, even, away] : cases) {
        EXPECT_EQ(RoundHalfEven(value), even) << value;
        EXPECT_EQ(RoundHalfAway(value), away) << value;
    }
}

// A number past 64 bits, as a hostile file gives one, is held at the nearest end rather than
// converted (which is undefined), so that range checks after the rounding refuse it.
TEST(RoundingTest, NumbersPast64BitsAreHeldAtTheEnds) {
    constexpr qint64 kMost = std::numeric_limits<qint64>::max();
    constexpr qint64 kLeast = std::numeric_limits<qint64>::min();
    const std::vector<std::tuple<double, qint64>> cases = {
        {3.93089e25, kMost},
        {-1e300, kLeast},
        {std::numeric_limits<double>::infinity(), kMost},
        {std::nan(""), kMost}};
    for (const auto& [value, end] : cases) {
        EXPECT_EQ(RoundHalfEven(value), end) << value;
        EXPECT_EQ(RoundHalfAway(value), end) << value;
    }
    EXPECT_EQ(ToInteger16(QStringLiteral("888888888888888888888888888")), std::nullopt);
}

TEST(RoundingTest, FormatFixedRoundsTheDecimalFormHalfAway)
{
    const std::vector<std::tuple<double, int, QString>> cases = {
        {1.005, 2, "1.01"}, {2.675, 2, "2.68"}, {1234.5, 2, "1234.50"}, {-1.005, 2, "-1.01"},
        {0.125, 2, "0.13"}, {-0.001, 2, "0.00"}, {0.0, 0, "0"}, {99.95, 1, "100.0"},
        {0.5, 0, "1"}, {123456789012.5, 0, "123456789013"}, {0.000123, 3, "0.000"}, {0.0005, 3, "0.001"},
        // binary values just short of a half that their decimal form reaches
        {0.995, 2, "1.00"}, {-8.345, 2, "-8.35"}, {1.0000049999999999, 5, "1.00001"},
        // values clearly on one side of a half, in a sheet's ranges and beyond
        {48.046153846153846, 2, "48.05"}, {37.833333333333336, 2, "37.83"}, {-0.0049, 2, "0.00"},
        {-12.3456, 3, "-12.346"}, {0.999999, 2, "1.00"}, {9999999.994, 2, "9999999.99"},
        {12345678.4, 0, "12345678"}, {-2.5e-7, 6, "0.000000"}, {55.5, 2, "55.50"}, {1e13 / 3, 2, "3333333333333.33"}};
    for (const auto& [value, decimals, text] : cases) {
        EXPECT_EQ(FormatFixed(value, decimals), text) << value << " " << decimals;
    }
}
