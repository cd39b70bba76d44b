// Indexing that wraps around both ends of a list or array, so -1 is the last element.
#pragma once

#include <cstdint>
#include <iterator>
#include <stdexcept>

class LoopArraysAndLists {
public:
    template <class Container>
    static std::int32_t LoopID(const Container& items, std::int32_t i) {
        const auto count = static_cast<std::int64_t>(std::size(items));
        if (count == 0) throw std::out_of_range("");
        const std::int64_t index = i;
        if (index >= 0) return static_cast<std::int32_t>(index % count);
        const std::int64_t magnitude = -(index + 1);
        return static_cast<std::int32_t>(index + count * (magnitude / count + 1));
    }

    template <class Container>
    static decltype(auto) Loop(Container& items, std::int32_t i) {
        return items[static_cast<std::size_t>(LoopID(items, i))];
    }
};
