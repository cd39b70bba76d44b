// A scene component that hands out a plain object it wraps, with a hook on the first request.
#pragma once

#include "engine/Component.h"

namespace Orin::Core::Architecture {

template <typename T>
class ClassEncapsulator : public Component {
public:
    T& EncapsulatedClass() {
        if (firstReference) {
            OnFirstReference();
            firstReference = false;
        }
        return GetEncapsulatedClass();
    }

protected:
    virtual void OnFirstReference() {}
    virtual T& GetEncapsulatedClass() = 0;

private:
    bool firstReference = true;
};

}  // namespace Orin::Core::Architecture
