#include "framework/NumberReducer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "framework/IntToFixedString.h"

using Orin::Core::IntToFixedString;
using Orin::Core::Architecture::Helper::NumberReducer;

namespace {

TEST(NumberReducerTest, ReducesToTwoDigitUnitsAndLeavesSmallValuesAsTheirDefaultText) {
    const struct {
        float value;
        const char* kilo;
        const char* mega;
    } cases[] = {
        {0, "0", "0"},
        {999, "999", "999"},
        {999.5f, "999.5", "999.5"},
        {1000, "01K", "1000"},
        {1500, "02K", "1500"},  // half rounds away from zero
        {12345, "12K", "12345"},
        {123456.7f, "123K", "123456.7"},
        {1e6f, "1000K", "01M"},
        {2.5e6f, "2500K", "03M"},
        {12345678, "12346K", "12M"},
        {-5000, "-5000", "-5000"},
        {1.0f / 3, "0.3333333", "0.3333333"},
        {0.0001f, "0.0001", "0.0001"},
        {0.000123f, "0.000123", "0.000123"},  // the last decade written out
        {1e-5f, "1E-05", "1E-05"},            // the first one in exponent form
        {-2.5e-5f, "-2.5E-05", "-2.5E-05"},
        {1e-6f, "1E-06", "1E-06"},
        {-1e20f, "-1E+20", "-1E+20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(NumberReducer::ToKiloFormat(c.value), c.kilo);
        EXPECT_EQ(NumberReducer::ToMegaFormat(c.value), c.mega);
    }
}

TEST(NumberReducerTest, QuotientIsTakenToSevenDigitsBeforeRounding) {
    // 2499.9998f / 1000 is the float 2.49999976..., which shows as 2.500000 and then rounds up.
    const float justBelow = std::nextafter(2500.0f, 0.0f);
    EXPECT_EQ(NumberReducer::ToKiloFormat(justBelow), "03K");
}

TEST(IntToFixedStringTest, GivesCachedTextsFrom0To199AndRefusesOthers) {
    for (int n : {0, 7, 10, 99, 100, 199}) {
        EXPECT_EQ(IntToFixedString::ToFixedString(n), std::to_string(n));
    }
    EXPECT_EQ(&IntToFixedString::ToFixedString(42), &IntToFixedString::ToFixedString(42));
    for (int n : {-1, IntToFixedString::MaxValue, 1000}) {
        EXPECT_THROW((void)IntToFixedString::ToFixedString(n), std::out_of_range) << n;
    }
}

}  // namespace
