#include "framework/BigNumberString.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "framework/BigNumberStringUnited.h"

using Orin::Core::BigNumberString;
using Orin::Core::BigNumberStringUnited;

namespace {

std::vector<std::string> Names(const BigNumberString::SuffixTable& table) {
    std::vector<std::string> names;
    for (const auto& suffix : table.Suffixes()) names.push_back(suffix.name);
    return names;
}

TEST(BigNumberStringTest, FormatsWithFourToSixDigitsAndTheSuffix) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {999999.9, "999,999"},
        {1234567, "1,234K"},
        {1e9, "1,000M"},
        {2.5e15, "2,500T"},
        {1e18, "1,000AA"},
        {0, "0"},
        {-1.5, "-2"},  // rounded down, not toward zero
        {kInf, "INF"},
        {std::nan(""), "INF"},
        // The table grows until a suffix's min passes the largest double.
        {std::numeric_limits<double>::max(), "179,769DS"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BigNumberString::ToBigNumberString(c.value), c.text) << c.value;
    }
}

TEST(BigNumberStringTest, UnitedPutsTheSignBeforeTheMagnitudesText) {
    EXPECT_EQ(BigNumberStringUnited::ToLargeNumberString(0.0), "0");
    EXPECT_EQ(BigNumberStringUnited::ToLargeNumberString(1e6), "1,000K");
    EXPECT_EQ(BigNumberStringUnited::ToLargeNumberString(-2e6), "-2,000K");
    EXPECT_EQ(BigNumberStringUnited::ToLargeNumberString(-1500), "-1,500");
    EXPECT_EQ(BigNumberStringUnited::ToLargeNumberString(INT_MIN), "-2,147M");
    EXPECT_EQ(BigNumberStringUnited::ToLargeNumberString(LLONG_MIN), "-9,223AA");
    EXPECT_EQ(BigNumberStringUnited::ToLargeNumberString(-std::numeric_limits<double>::infinity()),
              "-INF");
    // A float goes over as its exact value: 1e18f is 999,999,984,306,749,440.
    EXPECT_EQ(BigNumberStringUnited::ToLargeNumberString(1e18f), "999,999T");
    EXPECT_EQ(BigNumberStringUnited::ToLargeNumberString(-999999.9f), "-999,999");
}

TEST(BigNumberStringTest, ToStringWithCommaGroupsThousands) {
    const struct {
        int value;
        const char* text;
    } cases[] = {{0, "0"},
                 {999, "999"},
                 {1000, "1,000"},
                 {-1234567, "-1,234,567"},
                 {INT_MAX, "2,147,483,647"},
                 {INT_MIN, "-2,147,483,648"}};
    for (const auto& c : cases)
        EXPECT_EQ(BigNumberStringUnited::ToStringWithComma(c.value), c.text);
}

TEST(BigNumberStringTest, SuffixTableGrowsOnlyAsFarAsNeededAndIsReused) {
    BigNumberString::SuffixTable table;
    EXPECT_EQ(table.ToBigNumberString(1e21), "1,000AB");
    EXPECT_EQ(Names(table), (std::vector<std::string>{"K", "M", "B", "T", "AA", "AB", "AC"}));
    EXPECT_EQ(table.ToBigNumberString(1e18), "1,000AA");
    EXPECT_EQ(table.Suffixes().size(), 7u);
}

TEST(BigNumberStringTest, StaticCallsShareOneGrowingTable) {
    EXPECT_EQ(BigNumberString::ToBigNumberString(1e27), "1,000AD");
    const auto& shared = BigNumberString::Suffixes();
    ASSERT_GE(shared.size(), 9u);  // grown one past AD, maybe further by earlier calls
    EXPECT_EQ(shared[8].name, "AE");
    const std::size_t size = shared.size();
    EXPECT_EQ(BigNumberStringUnited::ToLargeNumberString(-1e27), "-1,000AD");
    EXPECT_EQ(BigNumberString::Suffixes().size(), size);
}

TEST(BigNumberStringTest, GeneratedNamesRunFromAAThroughAZToBA) {
    BigNumberString::SuffixTable table;
    for (int i = 0; i < 27; ++i) table.AddNewSuffix();
    const auto& suffixes = table.Suffixes();
    ASSERT_EQ(suffixes.size(), 31u);
    EXPECT_EQ(suffixes[4].name, "AA");
    EXPECT_EQ(suffixes[4].min, 1e18);
    EXPECT_EQ(suffixes[4].factor, 1e15);
    EXPECT_EQ(suffixes[29].name, "AZ");
    EXPECT_EQ(suffixes[30].name, "BA");
    EXPECT_DOUBLE_EQ(suffixes[30].min, 1e96);
    EXPECT_DOUBLE_EQ(suffixes[30].factor, 1e93);
}

}  // namespace
