// One front for the two kinds of UI text, so displays need not know which one a screen uses.
#pragma once

#include <string>

#include "engine/Component.h"

class UIText;
class UIRichText;

namespace Orin::Core::UI {

class UnifiedText : public Cloneable<UnifiedText> {
public:
    UIText* uguiText = nullptr;      // the standard kind; wins when both are set
    UIRichText* tmp_Text = nullptr;  // the rich kind

    // Both throw std::logic_error when neither text is set.
    std::string Text() const;
    void SetText(const std::string& text);

protected:
    void OnCloned(const CloneMap& map) override;

private:
    UIText& Target() const;
};

}  // namespace Orin::Core::UI
