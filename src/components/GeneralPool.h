// The pool of reusable scene objects shared by the whole application.
#pragma once

#include "components/GeneralPoolMember.h"
#include "framework/MultiPrototypesPool.h"
#include "framework/RunContext.h"

namespace Orin::Core::Architecture::Pool {

class GeneralPool;
// What GeneralPool keeps for the whole run, in the run context.
struct GeneralPoolRun {
    GeneralPool* application = nullptr;
};

class GeneralPool : public MultiPrototypesPool<GeneralPoolMember> {
public:
    // Registers the prototype unless its id is already known.
    void TryPushPrototype(GeneralPoolMember& prototype);

    // The application-wide pool: the gameplay root creates it and publishes it here, so spawners
    // in this layer find it without knowing the root. Null until then.
    static GeneralPool* Application() { return application; }
    static void SetApplication(GeneralPool* pool) { application = pool; }

private:
    static constexpr Orin::Core::RunValue<&GeneralPoolRun::application> application{};
};

}  // namespace Orin::Core::Architecture::Pool
