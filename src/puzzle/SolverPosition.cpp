// Packed tube codes and the pouring rule on them, for the solver.
#include "puzzle/SolverPosition.h"

#include <algorithm>

namespace {

int Unit(SolverPosition::Code code, int index) {
    return (code >> (4 * index)) & 0xF;
}

}  // namespace

SolverPosition::SolverPosition(int count) : tubeCount(count) {}

int SolverPosition::Height(Code code) {
    int height = 0;
    while (height < Capacity && Unit(code, height) != 0) ++height;
    return height;
}

int SolverPosition::TopColor(Code code) {
    const int height = Height(code);
    return height == 0 ? 0 : Unit(code, height - 1);
}

int SolverPosition::TopRun(Code code) {
    const int height = Height(code);
    if (height == 0) return 0;
    const int top = Unit(code, height - 1);
    int run = 1;
    while (run < height && Unit(code, height - 1 - run) == top) ++run;
    return run;
}

int SolverPosition::LayerCount(Code code) {
    int layers = 0;
    int previous = 0;
    for (int i = 0; i < Capacity; ++i) {
        const int unit = Unit(code, i);
        if (unit == 0) break;
        if (unit != previous) ++layers;
        previous = unit;
    }
    return layers;
}

int SolverPosition::BottomColor(Code code) {
    return Unit(code, 0);
}

bool SolverPosition::IsComplete(Code code) {
    const int bottom = Unit(code, 0);
    return bottom != 0 && code == bottom * 0x1111;
}

SolverPosition::Code SolverPosition::Push(Code code, int color, int units) {
    int height = Height(code);
    for (int i = 0; i < units; ++i, ++height) {
        code = static_cast<Code>(code | (color << (4 * height)));
    }
    return code;
}

int SolverPosition::PourAmount(int from, int to) const {
    const Code giver = TubeCode(from);
    const Code receiver = TubeCode(to);
    const int giverHeight = Height(giver);
    const int receiverHeight = Height(receiver);
    if (giverHeight == 0 || receiverHeight >= Capacity) return 0;
    const int color = Unit(giver, giverHeight - 1);
    if (receiverHeight > 0 && Unit(receiver, receiverHeight - 1) != color) return 0;
    return std::min(TopRun(giver), Capacity - receiverHeight);
}

void SolverPosition::Pour(int from, int to, int amount) {
    const Code giver = TubeCode(from);
    const int giverHeight = Height(giver);
    const int color = Unit(giver, giverHeight - 1);
    const int kept = giverHeight - amount;
    const Code mask = static_cast<Code>((1u << (4 * kept)) - 1u);
    SetTubeCode(from, static_cast<Code>(giver & mask));
    SetTubeCode(to, Push(TubeCode(to), color, amount));
}

bool SolverPosition::IsSorted() const {
    for (int i = 0; i < tubeCount; ++i) {
        const Code code = TubeCode(i);
        if (code != 0 && !IsComplete(code)) return false;
    }
    return true;
}

SolverPosition::TubesPerColor SolverPosition::SortedTubes() const {
    TubesPerColor units{};
    for (int i = 0; i < tubeCount; ++i) {
        for (int u = 0; u < Capacity; ++u) ++units[static_cast<std::size_t>(Unit(TubeCode(i), u))];
    }
    for (int& count : units) count /= Capacity;
    units[0] = 0;
    return units;
}

int SolverPosition::LowerBound(const TubesPerColor& sortedTubes) const {
    TubesPerColor bottoms{};
    int bound = 0;
    for (int i = 0; i < tubeCount; ++i) {
        const Code code = TubeCode(i);
        if (code == 0) continue;
        bound += LayerCount(code) - 1;
        const auto color = static_cast<std::size_t>(BottomColor(code));
        if (++bottoms[color] > sortedTubes[color]) ++bound;
    }
    return bound;
}

SolverPosition::Key SolverPosition::CanonicalKey() const {
    std::array<Code, MaxTubes> sorted = codes;
    std::sort(sorted.begin(), sorted.begin() + tubeCount);
    Key key{};
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        key[i / 4] |= static_cast<std::uint64_t>(sorted[i]) << (16 * (i % 4));
    }
    return key;
}

std::size_t SolverPositionKeyHash::operator()(const SolverPosition::Key& key) const {
    std::uint64_t hash = 0x9E3779B97F4A7C15ull;
    for (const std::uint64_t word : key) {
        hash ^= word + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
        hash *= 0xBF58476D1CE4E5B9ull;
    }
    return static_cast<std::size_t>(hash ^ (hash >> 31));
}
