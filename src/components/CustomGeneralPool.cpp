#include "components/CustomGeneralPool.h"

namespace Orin::Core::Architecture::Pool {

Pool::GeneralPool& CustomGeneralPool::GeneralPool() {
    if (!pool_) pool_ = std::make_unique<Pool::GeneralPool>();
    return *pool_;
}

}  // namespace Orin::Core::Architecture::Pool
