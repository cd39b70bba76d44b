// Hands out 0..n-1 in random order, each once per pass, then starts a new pass.
#pragma once

#include <cstdint>
#include <vector>

class PermutationList {
public:
    std::int32_t numberOfElements = 0;
    std::vector<std::int32_t> indexes;  // not yet handed out in this pass

    PermutationList() = default;
    explicit PermutationList(std::int32_t count);

    void Reset();
    std::int32_t GetNextIndex();
};
