#include "engine/TextWrap.h"

#include <algorithm>
#include <cstdint>

namespace TextWrap {
namespace {

struct Decoded {
    char32_t code;
    std::size_t at;
    std::size_t length;
};

std::vector<Decoded> Decode(std::string_view text) {
    std::vector<Decoded> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        std::size_t length = byte < 0x80 ? 1 : byte >> 5 == 0x6 ? 2 : byte >> 4 == 0xE ? 3 : 4;
        length = std::min(length, text.size() - i);
        char32_t code = length == 1 ? byte : byte & (0x3F >> (length - 1));
        for (std::size_t k = 1; k < length; ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back({code, i, length});
        i += length;
    }
    return out;
}

// Ideographs, kana and the full-width forms: a line may break on either side of them.
bool Ideographic(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// No line starts with these: closing brackets and stops, the long-vowel mark, small kana,
// iteration marks; and the Latin ones a CJK line may hold.
bool NoBreakBefore(char32_t c) {
    static constexpr std::u32string_view closing =
        U"、。，．：；？！）」』】〕〉》〗〙〛｝］’”・ー〜ゝゞヽヾ々…‥"
        U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ"
        U".,:;!?)]}%";
    return closing.find(c) != std::u32string_view::npos;
}

// No line ends with these: opening brackets and quotes.
bool NoBreakAfter(char32_t c) {
    static constexpr std::u32string_view opening = U"（「『【〔〈《〖〘〚｛［‘“([{";
    return opening.find(c) != std::u32string_view::npos;
}

std::string_view TrimEnd(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

}  // namespace

std::vector<std::size_t> BreakPoints(std::string_view text) {
    const std::vector<Decoded> chars = Decode(text);
    std::vector<std::size_t> points{0};
    for (std::size_t i = 1; i < chars.size(); ++i) {
        const char32_t before = chars[i - 1].code, here = chars[i].code;
        const bool afterSpace = before == U' ' && here != U' ';
        const bool cjk = (Ideographic(before) || Ideographic(here)) && before != U' ' &&
                         here != U' ' && !NoBreakBefore(here) && !NoBreakAfter(before) &&
                         // A Latin run inside CJK (a number, "WebGL") stays whole.
                         !(here < 0x2E80 && before < 0x2E80);
        if (afterSpace || cjk) points.push_back(chars[i].at);
    }
    return points;
}

std::vector<std::string> Lines(std::string_view text, float width, const Measure& measure) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t feed = std::min(text.find('\n', start), text.size());
        const std::string_view paragraph = text.substr(start, feed - start);
        std::vector<std::size_t> points = BreakPoints(paragraph);
        points.push_back(paragraph.size());
        std::size_t lineStart = 0;
        std::size_t lastFit = 0;  // the break up to which the line fits
        for (std::size_t p = 1; p < points.size(); ++p) {
            const std::string_view candidate =
                TrimEnd(paragraph.substr(lineStart, points[p] - lineStart));
            if (measure(candidate) <= width || lastFit == lineStart) {
                lastFit = points[p];
                continue;
            }
            lines.emplace_back(TrimEnd(paragraph.substr(lineStart, lastFit - lineStart)));
            lineStart = lastFit;
            lastFit = points[p];
            // The piece that overflowed starts the new line; it may already be too wide alone.
        }
        lines.emplace_back(TrimEnd(paragraph.substr(lineStart)));
        start = feed + 1;
    }
    return lines;
}

Fit ToBox(std::string_view text, int size, int minimum, float width, float height,
          const std::function<Measure(int size)>& measureAt,
          const std::function<float(int size)>& lineHeight) {
    minimum = std::max(1, std::min(minimum, size));
    const float oneLine = measureAt(size)(text);
    if (oneLine > 0 && text.find('\n') == std::string_view::npos) {
        const int shrunk =
            std::min(size, static_cast<int>(static_cast<float>(size) * width / oneLine));
        if (static_cast<float>(shrunk) >= OneLineShare * static_cast<float>(size) &&
            lineHeight(shrunk) <= height && measureAt(shrunk)(text) <= width)
            return {shrunk, {std::string(text)}};
    }
    for (int s = size;;) {
        const Measure measure = measureAt(s);
        Fit fit{s, Lines(text, width, measure)};
        bool fits = static_cast<float>(fit.lines.size()) * lineHeight(s) <= height;
        for (const std::string& line : fit.lines) fits = fits && measure(line) <= width;
        if (fits || s <= minimum) return fit;
        // Big sizes step by a twentieth: the same look, far fewer tries.
        s = std::max(minimum, s - std::max(1, s / 20));
    }
}

}  // namespace TextWrap
