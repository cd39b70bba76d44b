// Readable type names for objects the framework names after their class.
#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace Orin::Core::Architecture {

template <typename T>
std::string TypeName() {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(typeid(T).name());
}

}  // namespace Orin::Core::Architecture
