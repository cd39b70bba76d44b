// The icon reader and rasteriser: shapes land where the file puts them with soft edges, strokes
// do not darken where their pieces overlap, and a file it cannot draw is refused with its name.
#include "engine/VectorArt.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/DataSchema.h"

namespace {

std::string Svg(const std::string& body) {
    return "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 24 "
           "24\">\n<!-- test -->\n" +
           body + "\n</svg>\n";
}

struct Pixel {
    int r, g, b, a;
};

Pixel At(const RgbaImage& image, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                           static_cast<std::size_t>(x)) *
                          4;
    return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]};
}

struct ShapeCase {
    const char* name;
    std::string body;
    int insideX, insideY;    // a pixel well inside the ink (48 x 48 picture: 2 pixels a unit)
    int outsideX, outsideY;  // one well outside it
};

class VectorArtShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(VectorArtShapes, InkLandsWhereTheFileSaysInItsColour) {
    const ShapeCase& c = GetParam();
    const RgbaImage image = VectorArt::Parse(Svg(c.body), c.name).Rasterise(48, 48);
    ASSERT_EQ(image.rgba.size(), 48u * 48u * 4u);
    const Pixel in = At(image, c.insideX, c.insideY);
    EXPECT_EQ(in.a, 255) << "inside";
    EXPECT_GT(in.r, 240);
    EXPECT_LT(in.g, 15);
    EXPECT_EQ(At(image, c.outsideX, c.outsideY).a, 0) << "outside";
}

INSTANTIATE_TEST_SUITE_P(
    Elements, VectorArtShapes,
    ::testing::Values(
        ShapeCase{"rect", R"(<rect x="4" y="4" width="8" height="8" fill="#ff0000"/>)", 16, 16, 30,
                  30},
        ShapeCase{"circle", R"(<circle cx="12" cy="12" r="6" fill="#f00"/>)", 24, 24, 24, 6},
        ShapeCase{"styled polygon", R"(<polygon points="2,2 22,2 2,22" style="fill: #ff0000"/>)",
                  10, 10, 40, 40},
        // Relative commands, a cubic and the closing segment.
        ShapeCase{"path", R"(<path d="m2 2h10v10c-5 0 -10 -5 -10 -10z" fill="#ff0000"/>)", 20, 8,
                  40, 40},
        // An arc's half-disc: ink below its chord only.
        ShapeCase{"arc", R"(<path d="M4 12 A8 8 0 0 0 20 12 Z" fill="#ff0000"/>)", 24, 32, 24, 16},
        // A group's paint reaches its children; a stroke is ink, the middle of the ring is not.
        ShapeCase{
            "stroked ring in a group",
            R"(<g fill="none" stroke="#ff0000" stroke-width="4"><circle cx="12" cy="12" r="8"/></g>)",
            24, 8, 24, 24}));

TEST(VectorArtTest, EdgesAreSoftAndStrokePiecesDoNotDarkenWhereTheyOverlap) {
    // Half a pixel of a rectangle's edge: about half covered.
    const RgbaImage edge =
        VectorArt::Parse(Svg(R"(<rect x="0" y="0" width="12.25" height="24" fill="#ffffff"/>)"),
                         "edge")
            .Rasterise(48, 48);
    EXPECT_EQ(At(edge, 23, 10).a, 255);
    EXPECT_NEAR(At(edge, 24, 10).a, 128, 4);
    EXPECT_EQ(At(edge, 25, 10).a, 0);
    // A translucent polyline: its joints (a disc over two quads) are as faint as its segments.
    const RgbaImage line = VectorArt::Parse(Svg(R"(<polyline points="2 12 12 12 12 22"
        fill="none" stroke="#ffffff" stroke-width="4" stroke-opacity="0.5"/>)"),
                                            "line")
                               .Rasterise(48, 48);
    EXPECT_NEAR(At(line, 12, 24).a, 128, 2) << "segment";
    EXPECT_NEAR(At(line, 24, 24).a, 128, 2) << "joint";
}

TEST(VectorArtTest, ThePictureKeepsItsProportionsCentredInAWiderBox) {
    const RgbaImage image =
        VectorArt::Parse(Svg(R"(<rect x="0" y="0" width="24" height="24" fill="#ff0000"/>)"),
                         "square")
            .Rasterise(96, 48);
    EXPECT_EQ(At(image, 10, 24).a, 0) << "left margin";
    EXPECT_EQ(At(image, 48, 24).a, 255) << "middle";
    EXPECT_EQ(At(image, 85, 24).a, 0) << "right margin";
}

struct BrokenCase {
    const char* name;
    std::string text;
    const char* cause;  // part of the message
};

class VectorArtBroken : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(VectorArtBroken, IsRefusedWithTheFileAndTheCause) {
    const BrokenCase& c = GetParam();
    try {
        VectorArt::Parse(c.text, "icons/undo.svg");
        FAIL() << "accepted";
    } catch (const DataFileError& e) {
        EXPECT_EQ(e.File(), "icons/undo.svg");
        EXPECT_NE(std::string(e.what()).find(c.cause), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, VectorArtBroken,
    ::testing::Values(
        BrokenCase{"not svg", "just words", "no <svg>"},
        BrokenCase{"empty picture", Svg(""), "draws nothing"},
        BrokenCase{"unknown element", Svg(R"(<text x="1" y="1">A</text>)"), "<text>"},
        BrokenCase{"transform", Svg(R"x(<rect width="4" height="4" transform="rotate(4)"/>)x"),
                   "transform"},
        BrokenCase{"colour", Svg(R"x(<rect width="4" height="4" fill="url(#g)"/>)x"), "url(#g)"},
        BrokenCase{"path command", Svg(R"(<path d="M1 1 X4 4"/>)"), "'X'"},
        BrokenCase{"path number", Svg(R"(<path d="M1 1 L4"/>)"), "no number"},
        BrokenCase{"unclosed tag", "<svg viewBox=\"0 0 4 4\"><rect width=\"4\"", "not closed"},
        BrokenCase{"view box", "<svg viewBox=\"0 0 0 4\"><rect width=\"4\" height=\"4\"/></svg>",
                   "viewBox"}));

TEST(VectorArtTest, AMissingFileIsAnErrorNamingIt) {
    try {
        VectorArt::Read("/nonexistent/icons/undo.svg");
        FAIL() << "read";
    } catch (const DataFileError& e) {
        EXPECT_EQ(e.File(), "/nonexistent/icons/undo.svg");
    }
}

}  // namespace
