#include "components/UnifiedText.h"

#include <stdexcept>

#include "engine/CloneMap.h"
#include "engine/UIRichText.h"
#include "engine/UIText.h"

namespace Orin::Core::UI {

UIText& UnifiedText::Target() const {
    if (uguiText) return *uguiText;
    if (tmp_Text) return *tmp_Text;
    throw std::logic_error("UnifiedText has neither a UI text nor a rich text");
}

std::string UnifiedText::Text() const {
    return Target().text;
}

void UnifiedText::SetText(const std::string& text) {
    Target().text = text;
}

void UnifiedText::OnCloned(const CloneMap& map) {
    uguiText = map.Remap(uguiText);
    tmp_Text = map.Remap(tmp_Text);
}

}  // namespace Orin::Core::UI
