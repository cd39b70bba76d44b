// A scene component that owns a private general pool, for objects kept apart from the shared one.
#pragma once

#include <memory>

#include "components/GeneralPool.h"
#include "engine/Component.h"

namespace Orin::Core::Architecture::Pool {

class CustomGeneralPool : public Component {
public:
    // Created empty on first access; lives as long as this component.
    Pool::GeneralPool& GeneralPool();

private:
    std::unique_ptr<Pool::GeneralPool> pool_;
};

}  // namespace Orin::Core::Architecture::Pool
