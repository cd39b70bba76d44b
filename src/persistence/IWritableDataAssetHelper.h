// The maintenance hook of a writable data object: reload its record from the store.
#pragma once

namespace Orin::Core::Architecture::WritableData {

class IWritableDataAssetHelper {
public:
    virtual ~IWritableDataAssetHelper() = default;
    virtual void Editor_LoadCurrentData() = 0;
};

}  // namespace Orin::Core::Architecture::WritableData
