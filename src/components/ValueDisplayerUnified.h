// A value display that writes through a UnifiedText, whichever kind of UI text it fronts.
#pragma once

#include <stdexcept>
#include <string>

#include "components/UnifiedText.h"
#include "components/ValueDisplayerBase.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"

namespace Orin::Core::UI {

template <typename T>
class ValueDisplayerUnified : public ValueDisplayerBase<T> {
public:
    UnifiedText* unifiedText = nullptr;

    void Reset() override { unifiedText = this->gameObject().template Get<UnifiedText>(); }

protected:
    void RequireText() const override {
        if (!unifiedText) throw std::logic_error("the value display has no UnifiedText");
    }
    void WriteText(const std::string& text) override { unifiedText->SetText(text); }
    void OnCloned(const CloneMap& map) override { unifiedText = map.Remap(unifiedText); }
};

}  // namespace Orin::Core::UI
