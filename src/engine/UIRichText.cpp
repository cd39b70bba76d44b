#include "engine/UIRichText.h"

std::string UIRichText::DisplayedText() const {
    return StripTags(text);
}

std::string UIRichText::StripTags(const std::string& source) {
    std::string out;
    out.reserve(source.size());
    std::size_t i = 0;
    while (i < source.size()) {
        if (source[i] == '<') {
            const std::size_t close = source.find('>', i + 1);
            if (close != std::string::npos) {
                i = close + 1;
                continue;
            }
        }
        out.push_back(source[i++]);
    }
    return out;
}
