// The pool of reusable scene objects shared by the whole application.
#pragma once

#include "components/GeneralPoolMember.h"
#include "framework/MultiPrototypesPool.h"

namespace Orin::Core::Architecture::Pool {

class GeneralPool : public MultiPrototypesPool<GeneralPoolMember> {
public:
    // Registers the prototype unless its id is already known.
    void TryPushPrototype(GeneralPoolMember& prototype);

    // The application-wide pool: the gameplay root creates it and publishes it here, so spawners
    // in this layer find it without knowing the root. Null until then.
    static GeneralPool* Application() { return application; }
    static void SetApplication(GeneralPool* pool) { application = pool; }

private:
    static inline GeneralPool* application = nullptr;
};

}  // namespace Orin::Core::Architecture::Pool
