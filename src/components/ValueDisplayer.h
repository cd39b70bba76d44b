// A value display that writes to a plain UI text.
#pragma once

#include <stdexcept>
#include <string>

#include "components/ValueDisplayerBase.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/UIText.h"

namespace Plume {

template <typename T>
class ValueDisplayer : public Orin::Core::UI::ValueDisplayerBase<T> {
public:
    UIText* text = nullptr;

    void Reset() override { text = this->gameObject().template Get<UIText>(); }

protected:
    void RequireText() const override {
        if (!text) throw std::logic_error("the value display has no UI text");
    }
    void WriteText(const std::string& value) override { text->text = value; }
    void OnCloned(const CloneMap& map) override { text = map.Remap(text); }
};

}  // namespace Plume
