// A packed snapshot of tubes for the solver's search: one 16-bit code per tube.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// Each tube code holds four 4-bit units, bottom unit in the lowest nibble. A unit is a compact
// colour (1 to 15) or 0 for no liquid; units are always packed from the bottom up.
class SolverPosition {
public:
    static constexpr int MaxTubes = 16;
    static constexpr int MaxColors = 15;
    static constexpr int Capacity = 4;
    using Code = std::uint16_t;
    // Sorted tube codes: two positions that differ only in tube order share a key.
    using Key = std::array<std::uint64_t, 4>;
    // Tubes each compact colour fills once sorted: its units / Capacity.
    using TubesPerColor = std::array<int, MaxColors + 1>;

    SolverPosition() = default;
    explicit SolverPosition(int tubeCount);

    int TubeCount() const { return tubeCount; }
    Code TubeCode(int tube) const { return codes[static_cast<std::size_t>(tube)]; }
    void SetTubeCode(int tube, Code code) { codes[static_cast<std::size_t>(tube)] = code; }

    static int Height(Code code);
    static int TopColor(Code code);  // 0 when empty
    static int TopRun(Code code);    // units of the top colour lying together on top
    static int LayerCount(Code code);
    static int BottomColor(Code code);  // 0 when empty
    static bool IsComplete(Code code);  // four units of one colour
    // Appends `units` units of `color` on top; the caller keeps within Capacity.
    static Code Push(Code code, int color, int units);

    // Units the pouring rule moves from one tube to another; 0 when it refuses.
    int PourAmount(int from, int to) const;
    void Pour(int from, int to, int amount);

    bool IsSorted() const;
    TubesPerColor SortedTubes() const;
    // Pours still needed at least: every layer above a tube's bottom must move, and a colour
    // lying at the bottom of more tubes than it fills when sorted must leave the extra ones. One
    // pour lowers this count by at most one.
    int LowerBound(const TubesPerColor& sortedTubes) const;
    Key CanonicalKey() const;

private:
    std::array<Code, MaxTubes> codes{};
    int tubeCount = 0;
};

struct SolverPositionKeyHash {
    std::size_t operator()(const SolverPosition::Key& key) const;
};
