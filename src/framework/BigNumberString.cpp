#include "framework/BigNumberString.h"

#include <cmath>
#include <limits>

#include "framework/InvariantNumberFormat.h"

namespace Orin::Core {

BigNumberString::SuffixTable::SuffixTable()
    : suffixes{{"K", 1e6, 1e3}, {"M", 1e9, 1e6}, {"B", 1e12, 1e9}, {"T", 1e15, 1e12}} {}

void BigNumberString::SuffixTable::AddNewSuffix() {
    suffixes.push_back({std::string{nextSuffix_1, nextSuffix_2}, std::pow(10.0, nextSuffixMinPower),
                        std::pow(10.0, nextSuffixFactorPower)});
    if (nextSuffix_2 == MaxSuffixChar) {
        nextSuffix_2 = MinSuffixChar;
        ++nextSuffix_1;
    } else {
        ++nextSuffix_2;
    }
    nextSuffixMinPower += 3;
    nextSuffixFactorPower += 3;
}

std::string BigNumberString::SuffixTable::ToBigNumberString(double value) {
    if (std::isnan(value) || value > std::numeric_limits<double>::max()) return InfiniteName;
    if (value < suffixes.front().min) return GetPrefixNumber(value);
    // Suffix i applies below the min of suffix i + 1; the table grows one entry ahead.
    std::size_t i = 0;
    for (;;) {
        if (i + 1 >= suffixes.size()) AddNewSuffix();
        if (value < suffixes[i + 1].min) break;
        if (i + 2 >= suffixes.size()) AddNewSuffix();
        ++i;
    }
    return GetPrefixNumber(value / suffixes[i].factor) + suffixes[i].name;
}

std::string BigNumberString::ToBigNumberString(double value) {
    return Shared().ToBigNumberString(value);
}

std::string BigNumberString::GetPrefixNumber(double value) {
    return InvariantNumberFormat::N0(std::floor(value));
}

const std::vector<BigNumberString::Suffix>& BigNumberString::Suffixes() {
    return Shared().Suffixes();
}

BigNumberString::SuffixTable& BigNumberString::Shared() {
    static SuffixTable table;
    return table;
}

}  // namespace Orin::Core
