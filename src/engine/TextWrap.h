// Lines of a text at a width: where a line may break (spaces; between ideographs and kana, but
// not before closing punctuation or small kana, nor after opening punctuation), filled greedily
// by a measure the backend gives. Shared by the renderer and the fit check, so both break alike.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace TextWrap {

// The width of a piece of text at the size being tried, in the width's units.
using Measure = std::function<float(std::string_view)>;

// The text's lines no wider than `width` where breaks allow (a piece with no break in it that
// is wider stays whole, on a line of its own); a line feed always breaks. Spaces at a break
// are dropped.
std::vector<std::string> Lines(std::string_view text, float width, const Measure& measure);

// The places a line may start, as byte offsets (0 first): after a run of spaces, and between
// two characters that CJK rules let apart.
std::vector<std::size_t> BreakPoints(std::string_view text);

// The size and lines of a text in a box of width x height. One line, shrunk to the width, where
// that keeps at least `OneLineShare` of `size` (a short label reads better smaller than broken);
// else the largest size from `size` down at which the text, wrapped to `width`, fits `height`
// (lines × lineHeight(size)). `measureAt(size)` measures at a size; `minimum` when nothing
// larger fits.
inline constexpr float OneLineShare = 0.75f;
struct Fit {
    int size = 0;
    std::vector<std::string> lines;
};
Fit ToBox(std::string_view text, int size, int minimum, float width, float height,
          const std::function<Measure(int size)>& measureAt,
          const std::function<float(int size)>& lineHeight);

}  // namespace TextWrap
