// A display that shows a value in a plain UI text and rewrites it only when the value changes:
// once when enabled, then on every frame whose value differs from the last one shown.
#pragma once

#include <stdexcept>
#include <string>

#include "components/ValueDisplayText.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/UIText.h"

namespace Plume {

template <typename T>
class ValueDisplayer : public Component {
public:
    UIText* text = nullptr;

    const T& LastValue() const { return lastValue; }

    virtual T GetCurrentValue() = 0;
    virtual std::string GetString(T value) { return Orin::Core::UI::ValueDisplayText(value); }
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
        if (!text) throw std::logic_error("the value display has no UI text");
        text->text = GetString(currentValue);
    }

public:
    // What the scene assembly does for a fresh display: use the UI text beside it.
    virtual void Reset() { text = gameObject().Get<UIText>(); }

protected:
    void OnEnable() override {
        lastValue = GetCurrentValue();
        Display(lastValue);
    }
    void OnCloned(const CloneMap& map) override { text = map.Remap(text); }

    T lastValue{};
};

}  // namespace Plume
