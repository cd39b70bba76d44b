// Base for plain classes with one shared instance, created on first access.
#pragma once

#include <memory>

namespace Orin::Core {

// Use as `class Settings : public Singleton<Settings>`; T needs a public default constructor.
// No lock: main thread only.
template <typename T>
class Singleton {
public:
    static T& Instance() {
        if (!instance) {
            instance = std::make_unique<T>();
            instantiated = true;
        }
        return *instance;
    }
    static bool Instantiated() { return instantiated; }

protected:
    Singleton() = default;
    ~Singleton() = default;

private:
    static inline std::unique_ptr<T> instance;
    static inline bool instantiated = false;
};

}  // namespace Orin::Core
