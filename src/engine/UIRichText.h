// The rich kind of UI text: its text may carry markup tags (<b>, <color=#fff>, ...), which are
// not drawn. Value displays tell it apart from the plain kind.
#pragma once

#include "engine/UIText.h"

class UIRichText : public Cloneable<UIRichText, UIText> {
public:
    std::string DisplayedText() const override;
    // The text without its tags; an unclosed '<' is kept as text.
    static std::string StripTags(const std::string& text);
};
