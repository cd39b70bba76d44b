// Ids from a running maximum, reusing freed ones last-in, first-out.
#pragma once

#include <cstdint>
#include <vector>

#include "puzzle/IIdsService.h"

class IdsService : public IIdsService {
public:
    std::vector<std::int32_t> freeIds;
    std::vector<std::int32_t> ids;  // handed out and not freed
    std::int32_t currentMaxId = -1;

    // Takes ids already in use; the maximum only rises, it is not reset.
    void Initialize(const std::vector<std::int32_t>& initialIds) override;
    std::int32_t GetNewId() override;
    // Takes back an id in use; an id that is not in use is ignored, so it is never handed twice.
    void FreeId(std::int32_t Id) override;
};
