// A holder of one writable record: read it, replace it, save it.
#pragma once

namespace Orin::Core::Architecture::WritableData {

template <typename T>
class IWritableData {
public:
    virtual ~IWritableData() = default;
    virtual T& Data() = 0;
    virtual void SetData(T data) = 0;
    virtual void SaveData() = 0;
};

}  // namespace Orin::Core::Architecture::WritableData
