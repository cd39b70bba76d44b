// Hands out small integer ids and takes them back for reuse.
#pragma once

#include <cstdint>
#include <vector>

class IIdsService {
public:
    virtual ~IIdsService() = default;
    virtual void Initialize(const std::vector<std::int32_t>& initialIds) = 0;
    virtual std::int32_t GetNewId() = 0;
    virtual void FreeId(std::int32_t Id) = 0;
};
