// A display that shows a value through a UnifiedText and rewrites it only when the value
// changes: once when enabled, then on every frame whose value differs from the last one shown.
#pragma once

#include <stdexcept>
#include <string>

#include "components/UnifiedText.h"
#include "components/ValueDisplayText.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"

namespace Orin::Core::UI {

template <typename T>
class ValueDisplayerUnified : public Component {
public:
    UnifiedText* unifiedText = nullptr;

    const T& LastValue() const { return lastValue; }

    virtual T GetCurrentValue() = 0;
    virtual std::string GetString(T value) { return ValueDisplayText(value); }
    virtual bool IsDifferentValue(T oldValue, T newValue) { return !(oldValue == newValue); }

protected:
    void Update() override {
        T current = GetCurrentValue();
        if (IsDifferentValue(lastValue, current)) {
            lastValue = current;
            Display(current);
        }
    }

    virtual void Display(T currentValue) {
        if (!unifiedText) throw std::logic_error("the value display has no UnifiedText");
        unifiedText->SetText(GetString(currentValue));
    }

public:
    // What the scene assembly does for a fresh display: use the UnifiedText beside it.
    virtual void Reset() { unifiedText = gameObject().Get<UnifiedText>(); }

protected:
    void OnEnable() override {
        lastValue = GetCurrentValue();
        Display(lastValue);
    }
    void OnCloned(const CloneMap& map) override { unifiedText = map.Remap(unifiedText); }

    T lastValue{};
};

}  // namespace Orin::Core::UI
