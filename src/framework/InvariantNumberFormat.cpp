#include "framework/InvariantNumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "framework/PortableCharConv.h"

namespace Orin::Core {
namespace {

std::string Grouped(std::string_view digits, bool negative) {
    std::string out;
    if (negative) out += '-';
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i != 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

std::string NonFinite(double value) {
    if (std::isnan(value)) return "NaN";
    return value > 0 ? "Infinity" : "-Infinity";
}

// A float as 7 significant digits d.dddddd x 10^exponent, the way its formats see it.
struct SevenDigits {
    bool negative = false;
    std::string digits;  // exactly 7
    int exponent = 0;
};

// to_chars rounds the exact binary value correctly and ignores the C locale.
SevenDigits Decompose(float value) {
    char text[32];
    const auto end = PortableCharConv::ToChars(text, text + sizeof text, static_cast<double>(value),
                                               std::chars_format::scientific, 6)
                         .ptr;
    SevenDigits out;
    const char* p = text;
    if (*p == '-') {
        out.negative = true;
        ++p;
    }
    for (; *p != 'e'; ++p) {
        if (*p != '.') out.digits += *p;
    }
    const char* exponent = p + 1;
    if (*exponent == '+') ++exponent;  // from_chars takes no plus sign
    std::from_chars(exponent, end, out.exponent);
    return out;
}

// Adds one to a string of decimal digits.
void Increment(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

// The whole number nearest to d, halves away from zero, judged on the 7 digits only.
std::string RoundedWhole(const SevenDigits& d) {
    if (d.exponent >= 6) {
        std::string whole = d.digits;
        return whole.append(static_cast<std::size_t>(d.exponent - 6), '0');
    }
    if (d.exponent >= 0) {
        const auto integerDigits = static_cast<std::size_t>(d.exponent) + 1;
        std::string whole = d.digits.substr(0, integerDigits);
        if (d.digits[integerDigits] >= '5') Increment(whole);
        return whole;
    }
    return std::string(1, d.exponent == -1 && d.digits[0] >= '5' ? '1' : '0');
}

}  // namespace

std::string InvariantNumberFormat::N0(double wholeValue) {
    if (!std::isfinite(wholeValue)) return NonFinite(wholeValue);
    char text[400];
    const auto end = PortableCharConv::ToChars(text, text + sizeof text, std::fabs(wholeValue),
                                               std::chars_format::fixed, 0)
                         .ptr;
    const std::string_view digits(text, static_cast<std::size_t>(end - text));
    return Grouped(digits, wholeValue < 0 && digits != "0");
}

std::string InvariantNumberFormat::N0(long long value) {
    // Through unsigned so the lowest value has a magnitude too.
    const unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                                   : static_cast<unsigned long long>(value);
    return Grouped(std::to_string(magnitude), value < 0);
}

std::string InvariantNumberFormat::General(float value) {
    if (!std::isfinite(value)) return NonFinite(value);
    if (value == 0) return "0";
    SevenDigits d = Decompose(value);
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    std::string out = d.negative ? "-" : "";
    if (d.exponent >= 7 || d.exponent < -4) {
        out += d.digits[0];
        if (d.digits.size() > 1) {
            out += '.';
            out.append(d.digits, 1);
        }
        char exponent[16];
        std::snprintf(exponent, sizeof exponent, "E%c%02d", d.exponent < 0 ? '-' : '+',
                      std::abs(d.exponent));
        return out += exponent;
    }
    if (d.exponent < 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-d.exponent - 1), '0');
        return out += d.digits;
    }
    const auto integerDigits = static_cast<std::size_t>(d.exponent) + 1;
    if (d.digits.size() <= integerDigits) {
        out += d.digits;
        return out.append(integerDigits - d.digits.size(), '0');
    }
    out.append(d.digits, 0, integerDigits);
    out += '.';
    return out.append(d.digits, integerDigits);
}

std::string InvariantNumberFormat::ZeroPadded(float value, int minDigits) {
    if (!std::isfinite(value)) return NonFinite(value);
    const SevenDigits d = value != 0 ? Decompose(value) : SevenDigits{false, "0000000", 0};
    const std::string whole = RoundedWhole(d);
    // Built front to back: GCC 12 at -O3 reports false -Wrestrict overlaps on inserts at the front.
    std::string out;
    if (d.negative && whole.find_first_not_of('0') != std::string::npos) out += '-';
    if (whole.size() < static_cast<std::size_t>(minDigits)) {
        out.append(static_cast<std::size_t>(minDigits) - whole.size(), '0');
    }
    return out += whole;
}

}  // namespace Orin::Core
