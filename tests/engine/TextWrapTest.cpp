// Where lines break: at spaces in alphabetic text, between ideographs and kana in Japanese and
// Chinese (never before closing punctuation or small kana), and the size a box allows.
#include "engine/TextWrap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// One unit per character (a UTF-8 sequence counts once), as a monospaced face would measure.
float Characters(std::string_view text) {
    float n = 0;
    for (const char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1.0f : 0.0f;
    return n;
}

TEST(TextWrapTest, LinesBreakWhereTheLanguageAllows) {
    struct Case {
        const char* what;
        const char* text;
        float width;
        Lines lines;
    };
    const Case cases[] = {
        {"spaces",
         "We use play data and ad identifiers",
         12,
         {"We use play", "data and ad", "identifiers"}},
        {"one line when it fits", "Tap to start", 20, {"Tap to start"}},
        {"a word wider than the line stays whole",
         "Konfidentsialnost ok",
         8,
         {"Konfidentsialnost", "ok"}},
        {"a line feed always breaks", "one\ntwo three", 20, {"one", "two three"}},
        {"a French stop keeps its no-break space",
         "Tu peux changer\u00a0!",
         15,
         {"Tu peux", "changer\u00a0!"}},
        {"between ideographs", "点击试管把它拿起", 5, {"点击试管把", "它拿起"}},
        {"not before a full stop", "設定で変更できます。", 9, {"設定で変更できま", "す。"}},
        {"not before a small kana or the long-vowel mark",
         "チューブをタップ",
         3,
         {"チュー", "ブを", "タップ"}},
        {"not after an opening bracket", "ヒント：「戻す」で", 5, {"ヒント：", "「戻す」で"}},
        {"a Latin run inside CJK stays whole", "需要 WebGL，但它", 6, {"需要", "WebGL，", "但它"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextWrap::Lines(c.text, c.width, Characters), c.lines) << c.what;
}

TEST(TextWrapTest, TheBoxTakesTheLargestSizeAtWhichTheWrappedTextFits) {
    // At size s a character is s/10 wide and a line s/10 * 1.2 high.
    const auto measureAt = [](int size) {
        return TextWrap::Measure([size](std::string_view text) {
            return Characters(text) * static_cast<float>(size) / 10;
        });
    };
    const auto lineHeight = [](int size) { return static_cast<float>(size) * 0.12f; };
    // "Tap a star to rate us": 21 wide at 10, two lines of 10 and 10 at 10 in a 10-wide box.
    const TextWrap::Fit roomy =
        TextWrap::ToBox("Tap a star to rate us", 10, 4, 10, 3, measureAt, lineHeight);
    EXPECT_EQ(roomy.size, 10);
    EXPECT_EQ(roomy.lines, (Lines{"Tap a star", "to rate us"}));
    // One line's height at the size asked: it shrinks until the wrapped lines fit, and no
    // larger size would.
    const auto fits = [&](const TextWrap::Fit& fit, float width, float height) {
        bool ok = static_cast<float>(fit.lines.size()) * lineHeight(fit.size) <= height;
        for (const std::string& line : fit.lines) ok = ok && measureAt(fit.size)(line) <= width;
        return ok;
    };
    const char* text = "Tap a star to rate us";
    const TextWrap::Fit flat = TextWrap::ToBox(text, 30, 1, 10, 1.3f, measureAt, lineHeight);
    EXPECT_LT(flat.size, 10);
    EXPECT_TRUE(fits(flat, 10, 1.3f));
    const int larger = flat.size + 1;
    EXPECT_FALSE(
        fits(TextWrap::ToBox(text, larger, larger, 10, 1.3f, measureAt, lineHeight), 10, 1.3f));
    // A short label that would lose little shrinks on one line rather than break.
    const TextWrap::Fit label = TextWrap::ToBox("RESTART", 10, 1, 6, 3, measureAt, lineHeight);
    EXPECT_EQ(label.lines, Lines{"RESTART"});
    EXPECT_EQ(label.size, 8);
    // Nothing fits: the smallest size allowed, lines as wide as they come.
    EXPECT_EQ(TextWrap::ToBox("Konfidentsialnost", 60, 30, 10, 100, measureAt, lineHeight).size,
              30);
}

}  // namespace
