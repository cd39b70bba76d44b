// An object that can make a copy of itself for a pool.
#pragma once

namespace Orin::Core::Architecture::Pool {

template <typename T>
class ICloneable {
public:
    virtual ~ICloneable() = default;
    // The copy belongs to whoever owns the original (the scene, for scene objects); the caller
    // only gets a reference to it.
    virtual T& Clone() = 0;
};

}  // namespace Orin::Core::Architecture::Pool
