// Hands out the one store of the run, created on first use.
#pragma once

#include <memory>

#include "persistence/IWritableDataManager.h"

namespace Orin::Core::Architecture::WritableData {

class WritableDataManagerProvider {
public:
    class WritableDataManager;

    // Creates the store on first use (which loads the key list) and returns the same one after.
    static IWritableDataManager& GetManager();
    // Drops the store so the next GetManager reads the folder afresh (tests and tools).
    static void ResetManager();

private:
    static std::unique_ptr<IWritableDataManager>& Manager();
};

}  // namespace Orin::Core::Architecture::WritableData
