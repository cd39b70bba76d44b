// The stand-in number conversions give exactly the standard library's texts and values, so the
// browser build writes and reads the same numbers as the desktop one.
#include "framework/PortableCharConv.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace Orin::Core::PortableCharConv;

template <class Convert>
std::string Text(Convert convert) {
    char buffer[512];
    const std::to_chars_result result = convert(buffer, buffer + sizeof buffer);
    EXPECT_EQ(result.ec, std::errc{});
    return std::string(buffer, result.ptr);
}

// Hand-picked edges: zeros, the ends of the range, subnormals, where fixed and scientific trade
// places, halves, powers of two (whose rounding interval is lopsided).
std::vector<double> EdgeDoubles() {
    std::vector<double> values = {
        0.0,     -0.0,    1.0,    -1.0,  0.1,         0.3,    1.5,
        100.0,   1e15,    1e16,   1e20,  1e21,        1e22,   1e23,
        0.001,   1e-4,    1e-5,   1e-7,  123.456,     2.5e-8, 9007199254740993.0,
        1.0 / 3, 2.0 / 3, 5e-324, 1e308, 299792458.0, 0.5,    1234567.0};
    values.push_back(std::numeric_limits<double>::max());
    values.push_back(std::numeric_limits<double>::min());
    values.push_back(std::numeric_limits<double>::denorm_min());
    values.push_back(std::numeric_limits<double>::infinity());
    values.push_back(-std::numeric_limits<double>::infinity());
    for (int exponent = -1074; exponent <= 1023; exponent += 7)
        values.push_back(std::ldexp(1.0, exponent));
    return values;
}

std::vector<double> RandomDoubles(std::size_t count) {
    std::mt19937_64 random(20240611);
    std::vector<double> values;
    while (values.size() < count) {
        const double value = std::bit_cast<double>(random());
        if (std::isfinite(value)) values.push_back(value);
    }
    return values;
}

std::vector<float> FloatsToCheck() {
    std::vector<float> values = {0.0f,    -0.0f,  1.0f,        0.1f,        0.2f,  1e7f,  1e-5f,
                                 3.4e38f, 1e-45f, 16777216.0f, 16777217.0f, 0.25f, -7.5f, 1e10f};
    for (int exponent = -149; exponent <= 127; exponent += 3)
        values.push_back(std::ldexp(1.0f, exponent));
    std::mt19937 random(7);
    while (values.size() < 5000) {
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (std::isfinite(value)) values.push_back(value);
    }
    return values;
}

#if WS_HAS_FLOAT_CHARCONV

TEST(PortableCharConvTest, ShortestTextsMatchTheStandardLibrary) {
    std::vector<double> doubles = EdgeDoubles();
    const std::vector<double> random = RandomDoubles(5000);
    doubles.insert(doubles.end(), random.begin(), random.end());
    for (const double value : doubles) {
        const std::string expected =
            Text([&](char* a, char* b) { return std::to_chars(a, b, value); });
        ASSERT_EQ(Text([&](char* a, char* b) { return FallbackToChars(a, b, value); }), expected)
            << "double bits " << std::bit_cast<std::uint64_t>(value);
    }
    for (const float value : FloatsToCheck()) {
        const std::string expected =
            Text([&](char* a, char* b) { return std::to_chars(a, b, value); });
        ASSERT_EQ(Text([&](char* a, char* b) { return FallbackToChars(a, b, value); }), expected)
            << "float bits " << std::bit_cast<std::uint32_t>(value);
    }
}

TEST(PortableCharConvTest, FixedPrecisionTextsMatchTheStandardLibrary) {
    struct Case {
        std::chars_format format;
        int precision;
    };
    const Case cases[] = {{std::chars_format::scientific, 6},
                          {std::chars_format::scientific, 0},
                          {std::chars_format::fixed, 0},
                          {std::chars_format::fixed, 3}};
    std::vector<double> values = EdgeDoubles();
    const std::vector<double> random = RandomDoubles(2000);
    values.insert(values.end(), random.begin(), random.end());
    // Halves, where rounding to even matters.
    for (const double half : {0.5, 1.5, 2.5, -2.5, 1234.5, 0.125, 2.0625}) values.push_back(half);
    for (const Case& c : cases) {
        for (const double value : values) {
            // Fixed texts of the largest values are longer than any buffer a caller keeps.
            if (c.format == std::chars_format::fixed && std::fabs(value) > 1e300) continue;
            const std::string expected = Text([&](char* a, char* b) {
                return std::to_chars(a, b, value, c.format, c.precision);
            });
            ASSERT_EQ(Text([&](char* a, char* b) {
                          return FallbackToChars(a, b, value, c.format, c.precision);
                      }),
                      expected)
                << "precision " << c.precision << ", bits " << std::bit_cast<std::uint64_t>(value);
        }
    }
}

TEST(PortableCharConvTest, ReadingMatchesTheStandardLibrary) {
    const std::string_view texts[] = {"5",
                                      "-0.25",
                                      "1e-3",
                                      "1E+3",
                                      " 1",
                                      "+1",
                                      "0x10",
                                      "1e",
                                      "1e+",
                                      ".5",
                                      "5.",
                                      ".",
                                      "-",
                                      "",
                                      "-.5e2",
                                      "inf",
                                      "-Infinity",
                                      "INFx",
                                      "nan",
                                      "nan(1)",
                                      "nan(",
                                      "1e400",
                                      "-1e400",
                                      "1e-400",
                                      "4e-320",
                                      "abc",
                                      "1.5x",
                                      "3.4028236e38",
                                      "1.17549435e-38",
                                      "00012.50",
                                      "1e5000000000",
                                      "0.1234567890123456789"};
    for (const std::string_view text : texts) {
        for (const bool single : {true, false}) {
            const char* first = text.data();
            const char* last = text.data() + text.size();
            if (single) {
                float expected = -42.0f, actual = -42.0f;
                const auto want = std::from_chars(first, last, expected);
                const auto got = FallbackFromChars(first, last, actual);
                EXPECT_EQ(got.ec, want.ec) << "float '" << text << "'";
                EXPECT_EQ(got.ptr - first, want.ptr - first) << "float '" << text << "'";
                if (!std::isnan(expected))
                    EXPECT_EQ(std::bit_cast<std::uint32_t>(actual),
                              std::bit_cast<std::uint32_t>(expected))
                        << "float '" << text << "'";
                else
                    EXPECT_TRUE(std::isnan(actual)) << "float '" << text << "'";
            } else {
                double expected = -42.0, actual = -42.0;
                const auto want = std::from_chars(first, last, expected);
                const auto got = FallbackFromChars(first, last, actual);
                EXPECT_EQ(got.ec, want.ec) << "double '" << text << "'";
                EXPECT_EQ(got.ptr - first, want.ptr - first) << "double '" << text << "'";
                if (!std::isnan(expected))
                    EXPECT_EQ(std::bit_cast<std::uint64_t>(actual),
                              std::bit_cast<std::uint64_t>(expected))
                        << "double '" << text << "'";
                else
                    EXPECT_TRUE(std::isnan(actual)) << "double '" << text << "'";
            }
        }
    }
}

#endif

// Whatever the library, every shortest text reads back to the value it came from.
TEST(PortableCharConvTest, ShortestTextsReadBackExactly) {
    for (const double value : RandomDoubles(5000)) {
        const std::string text = Text([&](char* a, char* b) { return ToChars(a, b, value); });
        double back = 0;
        const auto result = FromChars(text.data(), text.data() + text.size(), back);
        ASSERT_EQ(result.ec, std::errc{}) << text;
        ASSERT_EQ(result.ptr, text.data() + text.size()) << text;
        ASSERT_EQ(back, value) << text;
    }
}

TEST(PortableCharConvTest, AShortBufferIsReportedNotOverrun) {
    char buffer[4] = {'x', 'x', 'x', 'x'};
    const auto result = FallbackToChars(buffer, buffer + 3, 123456.0);
    EXPECT_EQ(result.ec, std::errc::value_too_large);
    EXPECT_EQ(buffer[3], 'x');
}

}  // namespace
