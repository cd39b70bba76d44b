/*
 * Turns hexadecimal colour text into float channels from 0 to 1, reading red, green, blue and an
 * optional alpha, and throws on other text.
 */
#include "cosmetics/ColorJson.h"

#include <stdexcept>
#include <string>

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

Color ColorJson::Parse(std::string_view text) {
    const auto bad = [&] {
        return std::invalid_argument("not a colour: \"" + std::string(text) + "\"");
    };
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') throw bad();
    // Alpha stays 1 when the text has only six digits.
    float channels[4] = {0, 0, 0, 1};
    // Seven characters give i = 0 to 2, nine give 0 to 3.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const int hi = HexDigit(text[1 + i * 2]);
        const int lo = HexDigit(text[2 + i * 2]);
        if (hi < 0 || lo < 0) throw bad();
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}
