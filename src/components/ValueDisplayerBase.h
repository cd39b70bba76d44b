// A display that shows a value and rewrites its text only when the value changes: once when
// enabled, then on every frame whose value differs from the last one shown. ValueDisplayer and
// ValueDisplayerUnified differ only in the kind of text they write to.
#pragma once

#include <string>

#include "components/ValueDisplayText.h"
#include "engine/Component.h"

namespace Orin::Core::UI {

template <typename T>
class ValueDisplayerBase : public Component {
public:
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
        RequireText();
        WriteText(GetString(currentValue));
    }
    // Throws std::logic_error when the display has no text to write to; checked before the
    // value's text is made.
    virtual void RequireText() const = 0;
    virtual void WriteText(const std::string& text) = 0;

public:
    // What the scene assembly does for a fresh display: use the text beside it.
    virtual void Reset() = 0;

protected:
    void OnEnable() override {
        lastValue = GetCurrentValue();
        Display(lastValue);
    }

    T lastValue{};
};

}  // namespace Orin::Core::UI
