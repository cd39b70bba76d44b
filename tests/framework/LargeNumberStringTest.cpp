#include "framework/LargeNumberString.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using Orin::Core::LargeNumberString;

namespace {

TEST(LargeNumberStringTest, FormatsWithALetterAndTruncatedDecimals) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {999, "999"},
        {1500, "1.5k"},
        {1050, "1.05k"},
        {1234, "1.23k"},
        {12000, "12k"},
        {2000000, "2m"},
        {0, "0"},
        {999.999, "999.99"},
        {999999, "999.99k"},
        // Negative values use the other formatter's text.
        {-1500, "-1,500"},
        {-2e6, "-2,000K"},
        {std::nan(""), "INF"},
    };
    for (const auto& c : cases) EXPECT_EQ(LargeNumberString::ToLargeNumberString(c.value), c.text);
    EXPECT_EQ(LargeNumberString::ToLargeNumberString(1500), "1.5k");  // int
}

TEST(LargeNumberStringTest, EachThresholdStartsItsLetter) {
    const struct {
        double threshold;
        int power;
        const char* atThreshold;
        char letterBelow;
    } rows[] = {
        {LargeNumberString::pM, 6, "1m", 'k'},    {LargeNumberString::pB, 9, "1b", 'm'},
        {LargeNumberString::pT, 12, "1t", 'b'},   {LargeNumberString::pQ, 15, "1q", 't'},
        {LargeNumberString::pQ2, 18, "1Q", 'q'},  {LargeNumberString::pS, 21, "1s", 'Q'},
        {LargeNumberString::pS2, 24, "1S", 's'},  {LargeNumberString::pO, 27, "1o", 'S'},
        {LargeNumberString::pN, 30, "1n", 'o'},   {LargeNumberString::pD, 33, "1d", 'n'},
        {LargeNumberString::INF, 36, "INF", 'd'},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.power);
        // The thresholds are the single-precision values of the powers of ten.
        EXPECT_EQ(row.threshold,
                  static_cast<double>(static_cast<float>(std::pow(10.0, row.power))));
        EXPECT_EQ(LargeNumberString::ToLargeNumberString(row.threshold), row.atThreshold);
        const std::string below =
            LargeNumberString::ToLargeNumberString(std::nextafter(row.threshold, 0.0));
        EXPECT_EQ(below.back(), row.letterBelow) << below;
    }
    // 10^12 itself lies above pT; just below pS the quotient by pQ2 passes 1000.
    EXPECT_EQ(LargeNumberString::ToLargeNumberString(1e12), "1t");
    EXPECT_EQ(LargeNumberString::ToLargeNumberString(1e21), "1000Q");
    EXPECT_EQ(LargeNumberString::ToLargeNumberString(999999999.0), "999.99m");
}

TEST(LargeNumberStringTest, PrefixNumberCutsToTwoDecimalsWithoutRounding) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {1.05, "1.05"},
        {1.5, "1.5"},
        {2.999, "2.99"},
        {3, "3"},
        {0.07, "0.07"},
        {12.25, "12.25"},
        // 1.2 and 12.34 are stored a little below, and truncation keeps that.
        {1.2, "1.19"},
        {12.34, "12.33"},
    };
    for (const auto& c : cases) EXPECT_EQ(LargeNumberString::GetPrefixNumber(c.value), c.text);
}

}  // namespace
