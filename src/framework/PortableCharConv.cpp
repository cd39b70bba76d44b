#include "framework/PortableCharConv.h"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>

namespace Orin::Core::PortableCharConv {
namespace {

std::to_chars_result Copy(char* first, char* last, const std::string& text) {
    if (static_cast<std::size_t>(last - first) < text.size())
        return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc{}};
}

// printf writes the C locale's decimal point; the texts always use '.'.
std::string Printed(const char* format, int precision, double value) {
    char text[512];
    const int length = std::snprintf(text, sizeof text, format, precision, value);
    std::string out(text, static_cast<std::size_t>(length > 0 ? length : 0));
    for (char& c : out) {
        if (c != '-' && c != '+' && c != 'e' && (c < '0' || c > '9') && (c < 'a' || c > 'z'))
            c = '.';
    }
    return out;
}

std::string NonFinite(double value) {
    std::string out = std::signbit(value) ? "-" : "";
    return out += std::isnan(value) ? "nan" : "inf";
}

template <class T>
T ReadBack(const std::string& text) {
    if constexpr (std::is_same_v<T, float>)
        return std::strtof(text.c_str(), nullptr);
    else
        return std::strtod(text.c_str(), nullptr);
}

// Significant digits and the decimal exponent of a "%.*e" text.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

Decimal Split(const std::string& scientific) {
    Decimal d;
    std::size_t i = scientific[0] == '-' ? 1 : 0;
    for (; scientific[i] != 'e'; ++i)
        if (scientific[i] != '.') d.digits += scientific[i];
    d.exponent = std::atoi(scientific.c_str() + i + 1);
    return d;
}

std::string Scientific(const Decimal& d) {
    std::string out(1, d.digits[0]);
    if (d.digits.size() > 1) out.append(".").append(d.digits, 1);
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exponent < 0 ? '-' : '+',
                  std::abs(d.exponent));
    return out += exponent;
}

std::string Fixed(const Decimal& d) {
    const int count = static_cast<int>(d.digits.size());
    if (d.exponent < 0)
        return "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    if (d.exponent + 1 >= count)
        return d.digits + std::string(static_cast<std::size_t>(d.exponent + 1 - count), '0');
    const auto whole = static_cast<std::size_t>(d.exponent + 1);
    return d.digits.substr(0, whole) + "." + d.digits.substr(whole);
}

// One more or one less in the last digit of a "%.*e" text, for the values at a power of two
// whose nearer neighbour is twice as close on one side.
std::string Nudged(std::string scientific, int step) {
    Decimal d = Split(scientific);
    long long units = std::stoll(d.digits) + step;
    std::string digits = std::to_string(units);
    if (digits.size() > d.digits.size()) {
        ++d.exponent;
        digits.pop_back();
    } else if (digits.size() < d.digits.size() || digits[0] == '0') {
        return {};
    }
    std::string out = scientific[0] == '-' ? "-" : "";
    out += digits[0];
    if (digits.size() > 1) out.append(".").append(digits, 1);
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exponent < 0 ? '-' : '+',
                  std::abs(d.exponent));
    return out += exponent;
}

template <class T>
std::to_chars_result Shortest(char* first, char* last, T value) {
    if (!std::isfinite(value)) return Copy(first, last, NonFinite(value));
    if (value == 0) return Copy(first, last, std::signbit(value) ? "-0" : "0");
    constexpr int MaxPrecision = std::is_same_v<T, float> ? 8 : 16;
    std::string found;
    for (int precision = 0; precision <= MaxPrecision && found.empty(); ++precision) {
        const std::string text = Printed("%.*e", precision, static_cast<double>(value));
        if (ReadBack<T>(text) == value) {
            found = text;
            break;
        }
        for (const int step : {1, -1}) {
            const std::string other = Nudged(text, step);
            if (!other.empty() && ReadBack<T>(other) == value) found = other;
        }
    }
    if (found.empty()) found = Printed("%.*e", MaxPrecision + 1, static_cast<double>(value));
    const Decimal d = Split(found);
    const std::string fixed = Fixed(d);
    const std::string scientific = Scientific(d);
    const std::string sign = value < 0 ? "-" : "";
    if (scientific.size() < fixed.size()) return Copy(first, last, sign + scientific);
    // A fixed text that needs zeros after the digits is a whole number: the standard library
    // writes it exactly (1152921504606846976, not ...847000), at the same length.
    if (d.exponent + 1 > static_cast<int>(d.digits.size()))
        return Copy(first, last, Printed("%.*f", 0, static_cast<double>(value)));
    return Copy(first, last, sign + fixed);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool StartsWithWord(const char* p, const char* last, const char* word) {
    for (; *word; ++word, ++p) {
        if (p == last || (*p | 0x20) != *word) return false;
    }
    return true;
}

// The extent of a chars_format::general number at first, or nullptr when there is none.
const char* NumberEnd(const char* first, const char* last) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    if (StartsWithWord(p, last, "infinity")) return p + 8;
    if (StartsWithWord(p, last, "inf")) return p + 3;
    if (StartsWithWord(p, last, "nan")) {
        p += 3;
        if (p != last && *p == '(') {
            const char* q = p + 1;
            while (q != last &&
                   (IsDigit(*q) || ((*q | 0x20) >= 'a' && (*q | 0x20) <= 'z') || *q == '_'))
                ++q;
            if (q != last && *q == ')') return q + 1;
        }
        return p;
    }
    bool digits = false;
    while (p != last && IsDigit(*p)) ++p, digits = true;
    if (p != last && *p == '.') {
        ++p;
        while (p != last && IsDigit(*p)) ++p, digits = true;
    }
    if (!digits) return nullptr;
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) ++q;
        if (q != last && IsDigit(*q)) {
            while (q != last && IsDigit(*q)) ++q;
            p = q;
        }
    }
    return p;
}

template <class T>
std::from_chars_result Parse(const char* first, const char* last, T& value) {
    const char* end = NumberEnd(first, last);
    if (end == nullptr) return {first, std::errc::invalid_argument};
    std::string text(first, end);
    // strtod reads the C locale's decimal point.
    if (const char* point = std::localeconv()->decimal_point; point && *point != '.') {
        for (char& c : text)
            if (c == '.') c = *point;
    }
    errno = 0;
    const T parsed = ReadBack<T>(text);
    // Like the standard library: an overflow or an underflow to zero is out of range, a
    // subnormal result is not.
    if (errno == ERANGE && (std::isinf(parsed) || parsed == 0))
        return {end, std::errc::result_out_of_range};
    value = parsed;
    return {end, std::errc{}};
}

}  // namespace

std::to_chars_result FallbackToChars(char* first, char* last, double value) {
    return Shortest(first, last, value);
}

std::to_chars_result FallbackToChars(char* first, char* last, float value) {
    return Shortest(first, last, value);
}

std::to_chars_result FallbackToChars(char* first, char* last, double value,
                                     std::chars_format format, int precision) {
    if (!std::isfinite(value)) return Copy(first, last, NonFinite(value));
    const char* pattern = format == std::chars_format::scientific ? "%.*e" : "%.*f";
    return Copy(first, last, Printed(pattern, precision, value));
}

std::from_chars_result FallbackFromChars(const char* first, const char* last, float& value) {
    return Parse(first, last, value);
}

std::from_chars_result FallbackFromChars(const char* first, const char* last, double& value) {
    return Parse(first, last, value);
}

#if WS_HAS_FLOAT_CHARCONV
std::to_chars_result ToChars(char* first, char* last, double value) {
    return std::to_chars(first, last, value);
}
std::to_chars_result ToChars(char* first, char* last, float value) {
    return std::to_chars(first, last, value);
}
std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format,
                             int precision) {
    return std::to_chars(first, last, value, format, precision);
}
std::from_chars_result FromChars(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}
std::from_chars_result FromChars(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}
#else
std::to_chars_result ToChars(char* first, char* last, double value) {
    return FallbackToChars(first, last, value);
}
std::to_chars_result ToChars(char* first, char* last, float value) {
    return FallbackToChars(first, last, value);
}
std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format,
                             int precision) {
    return FallbackToChars(first, last, value, format, precision);
}
std::from_chars_result FromChars(const char* first, const char* last, float& value) {
    return FallbackFromChars(first, last, value);
}
std::from_chars_result FromChars(const char* first, const char* last, double& value) {
    return FallbackFromChars(first, last, value);
}
#endif

}  // namespace Orin::Core::PortableCharConv
