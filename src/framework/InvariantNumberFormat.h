// Number texts in the invariant culture, with its rounding rules, for the formatters.
#pragma once

#include <string>

namespace Orin::Core {

class InvariantNumberFormat {
public:
    // "N0": comma thousands grouping, no decimals. Meant for whole values (the callers round
    // down first); NaN and infinities give "NaN", "Infinity", "-Infinity".
    static std::string N0(double wholeValue);
    static std::string N0(long long value);

    // The default text of a float: at most 7 significant digits, scientific ("1E+20") from
    // exponent 7 on and from exponent -5 down ("1E-05"; 0.0001 is still written out).
    static std::string General(float value);

    // A custom "00"-style integer format of a float ("{0:00}" has minDigits 2): the float is
    // first taken to 7 significant digits, then rounded half away from zero to a whole number.
    static std::string ZeroPadded(float value, int minDigits);
};

}  // namespace Orin::Core
