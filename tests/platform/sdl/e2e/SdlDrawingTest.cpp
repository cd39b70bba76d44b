#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "engine/Languages.h"
#include "engine/TextCatalog.h"
#include "support/SdlTestRig.h"

namespace {

// 540 x 960 pixels over a camera of size 5: 96 pixels a unit, world (0, 0) at pixel (270, 480).
const SDL_Color kBlack{0, 0, 0, 255};
const SDL_Color kRed{255, 0, 0, 255};
const SDL_Color kGreen{0, 255, 0, 255};
const SDL_Color kBlue{0, 0, 255, 255};

class SdlDrawingTest : public ::testing::Test {
protected:
    SdlDrawingTest() {
        rig.Camera().orthographicSize = 5;
        rig.Camera().backgroundColor = {0, 0, 0, 1};
        rig.Build([this](Scene& scene) { painter = &scene.Create("Painter").Add<Painter>(); });
    }

    // Pixels of the last frame that differ from the background, in a box.
    std::vector<SDL_Point> Ink(SDL_Rect box) const {
        std::vector<SDL_Point> ink;
        for (int y = std::max(box.y, 0); y < std::min(box.y + box.h, 960); ++y)
            for (int x = std::max(box.x, 0); x < std::min(box.x + box.w, 540); ++x)
                if (!CloseColour(rig.Pixel(x, y), kBlack, 8)) ink.push_back({x, y});
        return ink;
    }

    SdlTestRig rig;
    Painter* painter = nullptr;
};

struct TriangleCase {
    const char* name;
    DrawSpace space;
    Vector2 a, b, c;  // a triangle wide at the bottom, its apex up
    Vector2 camera;
};

class TrianglePlacement : public SdlDrawingTest,
                          public ::testing::WithParamInterface<TriangleCase> {};

TEST_P(TrianglePlacement, ColourLandsInsideItsOutlineOnly) {
    const TriangleCase& c = GetParam();
    rig.Camera().position = c.camera;
    painter->Triangle(c.a, c.b, c.c, {1, 0, 0, 1}, 0, c.space);
    rig.RunFrames(1);
    // The same pixels in every case: base from (170, 576) to (370, 576), apex at (270, 384).
    EXPECT_PRED2(SameColour, rig.Pixel(270, 528), kRed) << "middle";
    EXPECT_PRED2(SameColour, rig.Pixel(190, 570), kRed) << "near the lower left corner";
    EXPECT_PRED2(SameColour, rig.Pixel(190, 390), kBlack) << "the same point mirrored upwards";
    EXPECT_PRED2(SameColour, rig.Pixel(270, 340), kBlack) << "above the apex";
    EXPECT_PRED2(SameColour, rig.Pixel(270, 600), kBlack) << "below the base";
}

INSTANTIATE_TEST_SUITE_P(
    Spaces, TrianglePlacement,
    ::testing::Values(
        TriangleCase{"World", DrawSpace::World, {-1, -1}, {1, -1}, {0, 1}, {0, 0}},
        TriangleCase{"WorldMovedCamera", DrawSpace::World, {1, 0}, {3, 0}, {2, 2}, {2, 1}},
        TriangleCase{"Screen", DrawSpace::Screen, {170, 576}, {370, 576}, {270, 384}, {7, 7}}),
    [](const auto& param) { return std::string(param.param.name); });

struct OverlapCase {
    const char* name;
    int redOrder;
    int greenOrder;  // green is added after red
    SDL_Color onTop;
};

class SortingOrder : public SdlDrawingTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(SortingOrder, DecidesWhichColourCoversTheOverlap) {
    painter->Rect({-1, -1}, {0.5f, 0.5f}, {1, 0, 0, 1}, GetParam().redOrder);
    painter->Rect({-0.5f, -0.5f}, {1, 1}, {0, 1, 0, 1}, GetParam().greenOrder);
    rig.RunFrames(1);
    EXPECT_PRED2(SameColour, rig.PixelAt({0, 0}), GetParam().onTop);
    EXPECT_PRED2(SameColour, rig.PixelAt({-0.8f, -0.8f}), kRed);
    EXPECT_PRED2(SameColour, rig.PixelAt({0.8f, 0.8f}), kGreen);
}

INSTANTIATE_TEST_SUITE_P(Orders, SortingOrder,
                         ::testing::Values(OverlapCase{"GreenHigher", 0, 1, kGreen},
                                           OverlapCase{"RedHigher", 1, 0, kRed},
                                           OverlapCase{"RedHigherNegative", 5, -5, kRed},
                                           OverlapCase{"TieLaterOnTop", 2, 2, kGreen}),
                         [](const auto& param) {
                             return std::string(param.param.name);
                         });  // a tie: later on top

TEST_F(SdlDrawingTest, BlendsByAlphaOverTheCameraBackground) {
    rig.Camera().backgroundColor = {0, 0, 1, 1};
    painter->Rect({-1, -1}, {1, 1}, {1, 1, 1, 0.5f}, 0);
    rig.RunFrames(1);
    EXPECT_PRED3(CloseColour, rig.PixelAt({0, 0}), (SDL_Color{128, 128, 255, 255}), 3);
    EXPECT_PRED2(SameColour, rig.PixelAt({2, 2}), kBlue);
}

struct TextCase {
    TextAlign align;
    int minX, maxX;  // where the ink may lie, around an anchor at x = 270
};

class TextPlacement : public SdlDrawingTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(TextPlacement, InkSitsOnTheAnchorByAlignInTheTextColour) {
    painter->Text("Water", {270, 300}, 48, {1, 1, 0, 1}, GetParam().align);
    rig.RunFrames(1);
    const std::vector<SDL_Point> ink = Ink({0, 200, 540, 200});
    ASSERT_GT(ink.size(), 300u) << "the text drew hardly anything";
    int minX = 540, maxX = 0, minY = 960, maxY = 0;
    for (const SDL_Point& p : ink) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        const SDL_Color c = rig.Pixel(p.x, p.y);
        ASSERT_LE(c.b, 8) << "not yellow at " << p.x << "," << p.y << ": " << Describe(c);
        ASSERT_NEAR(c.r, c.g, 8);
    }
    EXPECT_GE(minX, GetParam().minX);
    EXPECT_LE(maxX, GetParam().maxX);
    EXPECT_GT(maxX - minX, 80) << "five letters at 48 pixels are wider than this";
    EXPECT_GE(minY, 300 - 30);
    EXPECT_LE(maxY, 300 + 30);
}

INSTANTIATE_TEST_SUITE_P(Aligns, TextPlacement,
                         ::testing::Values(TextCase{TextAlign::Left, 268, 540},
                                           TextCase{TextAlign::Right, 0, 272},
                                           TextCase{TextAlign::Center, 150, 390}));

TEST_F(SdlDrawingTest, TheDisplayFaceAndTheShadowReachThePixels) {
    // On grey, so a dark halo shows: the same word in each face, the display one with a shadow.
    rig.Camera().backgroundColor = {0.5f, 0.5f, 0.5f, 1};
    DrawText body{"Water", {270, 200}, 60, {1, 1, 1, 1}, TextAlign::Center};
    DrawText display = body;
    display.position.y = 500;
    display.face = TextFace::Display;
    display.shadow = true;
    painter->items.push_back({0, DrawSpace::Screen, body});
    painter->items.push_back({0, DrawSpace::Screen, display});
    rig.RunFrames(1);
    // Rows of ink of each word, relative to its anchor: two faces never draw the same rows.
    auto shape = [this](int anchorY) {
        std::vector<int> rows;
        int dark = 0;
        for (int y = anchorY - 50; y < anchorY + 50; ++y) {
            int white = 0;
            for (int x = 0; x < 540; ++x) {
                const SDL_Color c = rig.Pixel(x, y);
                white += c.r > 200;
                dark += c.r < 100;
            }
            rows.push_back(white);
        }
        return std::pair{rows, dark};
    };
    const auto [bodyRows, bodyDark] = shape(200);
    const auto [displayRows, displayDark] = shape(500);
    EXPECT_NE(bodyRows, displayRows) << "the display face drew as the body face";
    EXPECT_EQ(bodyDark, 0) << "a text without a shadow darkened the background";
    EXPECT_GT(displayDark, 60) << "the shadow left no dark rim around the glyphs";

    // The display face has no video mark: that text falls back to the body face, not a box.
    painter->items.clear();
    body.text = display.text = "\u25B6 3";
    display.shadow = false;
    painter->items.push_back({0, DrawSpace::Screen, body});
    painter->items.push_back({0, DrawSpace::Screen, display});
    rig.RunFrames(1);
    EXPECT_EQ(shape(200).first, shape(500).first);
}

// Texts the body face cannot draw go to Noto Sans CJK: its Japanese face, or its Chinese one in
// a Chinese run (the same ideographs are written differently).
TEST_F(SdlDrawingTest, JapaneseAndChineseTextsTakeTheirOwnFace) {
    SdlRenderer& renderer = rig.Platform().Renderer();
    EXPECT_EQ(&renderer.FontFor("Settings", 30, TextFace::Body).At(30),
              &renderer.FontFor("Настройки", 30, TextFace::Body).At(30));
    SdlFont& japanese = renderer.FontFor("設定", 30, TextFace::Body);
    EXPECT_EQ(japanese.File(), SdlFont::kJapanese.debianPath);
    EXPECT_TRUE(TTF_GlyphIsProvided32(&japanese.At(30), U'設'));
    EXPECT_EQ(&renderer.FontFor("タップ", 30, TextFace::Display), &japanese)
        << "the display face lacks kana";
    TextCatalog::SetRunLanguage(*Languages::Find("zh-Hans"));
    SdlFont& chinese = renderer.FontFor("设置", 30, TextFace::Body);
    TextCatalog::SetRunLanguage(Languages::All().front());
    EXPECT_NE(&chinese, &japanese);
    EXPECT_TRUE(TTF_GlyphIsProvided32(&chinese.At(30), U'设'));
}

// A sentence too wide for its box wraps to its width where the box has room for more lines,
// and its ink stays inside the box; a short word shrinks on one line instead.
TEST_F(SdlDrawingTest, ATooWideTextWrapsInsideItsBox) {
    const SDL_Rect box{120, 300, 300, 200};
    DrawText text{"We use play data and ad identifiers to improve the game",
                  {270, 400},
                  40,
                  {1, 1, 1, 1},
                  TextAlign::Center};
    text.fitWidth = static_cast<float>(box.w);
    text.fitHeight = static_cast<float>(box.h);
    painter->items.push_back({0, DrawSpace::Screen, text});
    rig.RunFrames(1);
    const auto ink = Ink({0, 0, 540, 960});
    ASSERT_FALSE(ink.empty());
    int top = 960, bottom = 0;
    for (const SDL_Point p : ink) {
        EXPECT_TRUE(p.x >= box.x && p.x < box.x + box.w) << p.x << ", " << p.y;
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    EXPECT_GT(bottom - top, 80) << "more than one line";
    EXPECT_LE(bottom - top, box.h);
    const SdlRenderer::Fitted word =
        rig.Platform().Renderer().Fit("RESTARTING", 40, TextFace::Body, 200, 200);
    EXPECT_EQ(word.lines, 1);
    EXPECT_LT(word.pixels, 40);
}

TEST_F(SdlDrawingTest, WorldTextScalesWithTheCamera) {
    painter->Text("Water", {0, 0}, 0.5f, {1, 1, 1, 1}, TextAlign::Center, DrawSpace::World);
    rig.RunFrames(1);
    const std::size_t near = Ink({0, 380, 540, 200}).size();
    rig.Camera().orthographicSize = 10;  // half as many pixels a unit
    rig.RunFrames(1);
    const std::size_t far = Ink({0, 380, 540, 200}).size();
    ASSERT_GT(far, 0u);
    EXPECT_GT(static_cast<double>(near) / static_cast<double>(far), 2.5) << "ink goes with area";
}

TEST_F(SdlDrawingTest, TexturedQuadsShowTheirPictureTimesTheTint) {
    // Four red pixels, then four blue.
    std::vector<std::uint8_t> picture;
    for (int i = 0; i < 8; ++i)
        picture.insert(picture.end(), {Uint8(i < 4 ? 255 : 0), 0, Uint8(i < 4 ? 0 : 255), 255});
    rig.Platform().Renderer().SetTexture(7, 8, 1, picture);
    painter->Rect({-2, -1}, {0, 1}, {1, 1, 1, 1}, 0, 7);
    painter->Rect({0.5f, -1}, {2.5f, 1}, {0.5f, 1, 1, 1}, 0, 7);
    painter->Rect({-2, 2}, {2, 3}, {0, 1, 0, 1}, 0, 99);  // never loaded: its tint only
    rig.RunFrames(1);
    EXPECT_PRED2(SameColour, rig.PixelAt({-1.5f, 0}), kRed);
    EXPECT_PRED2(SameColour, rig.PixelAt({-0.5f, 0}), kBlue);
    EXPECT_PRED3(CloseColour, rig.PixelAt({1, 0}), (SDL_Color{128, 0, 0, 255}), 2);
    EXPECT_PRED2(SameColour, rig.PixelAt({0, 2.5f}), kGreen);
}

TEST_F(SdlDrawingTest, RefusesTexturesOfTheWrongSize) {
    SdlRenderer& renderer = rig.Platform().Renderer();
    EXPECT_THROW(renderer.SetTexture(1, 2, 2, std::vector<std::uint8_t>(12)),
                 std::invalid_argument);
    EXPECT_THROW(renderer.SetTexture(-1, 1, 1, std::vector<std::uint8_t>(4)),
                 std::invalid_argument);
    EXPECT_THROW(renderer.SetTexture(1, 0, 1, {}), std::invalid_argument);
}

TEST_F(SdlDrawingTest, LeavesTheRenderersOwnStateAsItFoundIt) {
    SDL_Renderer* sdl = SDL_GetRenderer(rig.Platform().Window());
    const SDL_Rect clip{5, 5, 10, 10};
    SDL_SetRenderDrawColor(sdl, 10, 20, 30, 40);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_ADD);
    SDL_RenderSetClipRect(sdl, &clip);
    painter->Rect({-1, -1}, {1, 1}, {1, 0, 0, 1}, 0);
    rig.RunFrames(1);
    EXPECT_PRED2(SameColour, rig.PixelAt({0, 0}), kRed) << "the caller's clip must not apply";

    Uint8 r, g, b, a;
    SDL_GetRenderDrawColor(sdl, &r, &g, &b, &a);
    EXPECT_EQ((std::array<int, 4>{r, g, b, a}), (std::array<int, 4>{10, 20, 30, 40}));
    SDL_BlendMode blend;
    SDL_GetRenderDrawBlendMode(sdl, &blend);
    EXPECT_EQ(blend, SDL_BLENDMODE_ADD);
    SDL_Rect after;
    SDL_RenderGetClipRect(sdl, &after);
    EXPECT_TRUE(SDL_RenderIsClipEnabled(sdl));
    EXPECT_TRUE(SDL_RectEquals(&after, &clip));
}

TEST_F(SdlDrawingTest, TextTexturesAreReusedAndDroppedWhenUnused) {
    painter->Text("Level 3", {100, 100}, 30, {1, 1, 1, 1}, TextAlign::Left);
    rig.RunFrames(3);
    EXPECT_EQ(rig.Platform().Renderer().CachedTexts(), 1u);
    // The cache ages by frames drawn, and a frame is drawn only when the picture changed: each
    // of these moves a square.
    const auto drawnFrames = [this](int count) {
        for (int i = 0; i < count; ++i) {
            painter->items.clear();
            const float x = static_cast<float>(i % 2);
            painter->Rect({x, 0}, {x + 1, 1}, {1, 0, 0, 1}, 0);
            rig.RunFrames(1);
        }
    };
    drawnFrames(static_cast<int>(SdlRenderer::kTextKeepFrames));
    EXPECT_EQ(rig.Platform().Renderer().CachedTexts(), 1u) << "kept a while for the next frames";
    drawnFrames(1);
    EXPECT_EQ(rig.Platform().Renderer().CachedTexts(), 0u);
}

}  // namespace
