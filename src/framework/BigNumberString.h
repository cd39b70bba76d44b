// Compact text for big numbers: four to six grouped digits and a suffix (K, M, B, T, AA, AB...).
#pragma once

#include <concepts>
#include <string>
#include <vector>

namespace Orin::Core {

class BigNumberString {
public:
    struct Suffix {
        std::string name;
        double min;     // the suffix applies from this value on
        double factor;  // the value is divided by this
    };

    static constexpr const char* InfiniteName = "INF";
    static constexpr char MinSuffixChar = 'A';
    static constexpr char MaxSuffixChar = 'Z';

    // The suffix table with its name generator. It only grows, as larger values are formatted.
    // The static functions share one table (main thread only); tests can make their own.
    class SuffixTable {
    public:
        SuffixTable();
        std::string ToBigNumberString(double value);
        void AddNewSuffix();
        const std::vector<Suffix>& Suffixes() const { return suffixes; }

    private:
        std::vector<Suffix> suffixes;
        char nextSuffix_1 = MinSuffixChar;
        char nextSuffix_2 = MinSuffixChar;
        int nextSuffixMinPower = 18;
        int nextSuffixFactorPower = 15;
    };

    static std::string ToBigNumberString(double value);
    static std::string ToBigNumberString(float value) {
        return ToBigNumberString(static_cast<double>(value));
    }
    template <std::integral I>
    static std::string ToBigNumberString(I value) {
        return ToBigNumberString(static_cast<double>(value));
    }

    // The value rounded down, with thousands grouping.
    static std::string GetPrefixNumber(double value);

    static const std::vector<Suffix>& Suffixes();

private:
    static SuffixTable& Shared();
};

}  // namespace Orin::Core
