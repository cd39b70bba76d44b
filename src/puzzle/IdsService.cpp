// Id bookkeeping.
#include "puzzle/IdsService.h"

#include <algorithm>

void IdsService::Initialize(const std::vector<std::int32_t>& initialIds) {
    freeIds.clear();
    ids.clear();
    for (std::int32_t id : initialIds) {
        ids.push_back(id);
        currentMaxId = std::max(currentMaxId, id);
    }
}

std::int32_t IdsService::GetNewId() {
    std::int32_t id;
    if (freeIds.empty()) {
        id = ++currentMaxId;
    } else {
        id = freeIds.back();
        freeIds.pop_back();
    }
    ids.push_back(id);
    return id;
}

void IdsService::FreeId(std::int32_t Id) {
    const auto found = std::find(ids.begin(), ids.end(), Id);
    if (found == ids.end()) return;
    ids.erase(found);
    freeIds.push_back(Id);
}
