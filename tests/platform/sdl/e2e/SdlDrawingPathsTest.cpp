// The software renderer's cached path against its direct one: the same draw list, the same
// pixels, but for a level or two of rounding where a translucent shape overlaps itself (its
// picture holds the overlap blended, where the direct path blends each part on the screen).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <vector>

#include "platform/sdl/SdlShape.h"
#include "platform/sdl/SdlShapeCache.h"
#include "playfield/tube/PourStream.h"
#include "support/ScreenFixture.h"

namespace {

struct Difference {
    long pixels = 0;   // any channel off
    long visible = 0;  // a channel off by more than a few levels
    int largest = 0;
};

std::vector<SDL_Color> Frame(const SdlPlatform& platform) {
    std::vector<SDL_Color> pixels;
    pixels.reserve(static_cast<std::size_t>(platform.ScreenWidth() * platform.ScreenHeight()));
    for (int y = 0; y < platform.ScreenHeight(); ++y)
        for (int x = 0; x < platform.ScreenWidth(); ++x) pixels.push_back(platform.ReadPixel(x, y));
    return pixels;
}

Difference Compare(const std::vector<SDL_Color>& a, const std::vector<SDL_Color>& b) {
    Difference d;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        const int off = std::max(
            {std::abs(a[i].r - b[i].r), std::abs(a[i].g - b[i].g), std::abs(a[i].b - b[i].b)});
        if (off > 0) ++d.pixels;
        if (off > 4) ++d.visible;
        d.largest = std::max(d.largest, off);
    }
    return d;
}

// Draws `list` on both paths; the cached one three times, so its shapes come from pictures.
Difference DrawBothWays(SdlPlatform& platform, const DrawList& list, std::size_t* pictures) {
    SdlRenderer& renderer = platform.Renderer();
    renderer.SetDrawingPath(SdlRenderer::Path::Cached);
    for (int i = 0; i < 3; ++i) platform.Render(list);
    if (pictures) *pictures = renderer.Shapes().Count();
    const std::vector<SDL_Color> cached = Frame(platform);
    renderer.SetDrawingPath(SdlRenderer::Path::Direct);
    platform.Render(list);
    const std::vector<SDL_Color> direct = Frame(platform);
    renderer.SetDrawingPath(SdlRenderer::Path::Cached);
    return Compare(cached, direct);
}

class GameSceneOnBothPaths : public testsupport::PlayScreenFixture {};

TEST_F(GameSceneOnBothPaths, APourInMidAirLooksTheSame) {
    DrawFourteenInADeadEnd();
    WaitForTheFadeIn();
    ClickTube(12);
    ClickTube(13);
    const PourStream* stream = TubeAt(12).gameObject().Get<PourStream>();
    ASSERT_NE(stream, nullptr);
    for (int i = 0; i < 600 && !stream->IsPlaying(); ++i) rig->RunFrames(1);
    ASSERT_TRUE(stream->IsPlaying()) << "the giver pours";

    const DrawList list = rig->GetEngine().LastDrawList();
    std::size_t pictures = 0;
    const Difference d = DrawBothWays(rig->Platform(), list, &pictures);
    const double share = static_cast<double>(d.pixels) / (540.0 * 960.0);
    std::cout << "differing pixels: " << d.pixels << " (" << share * 100 << " %), " << d.visible
              << " by more than 4 levels, at most " << d.largest << "; " << pictures
              << " shapes from pictures\n";
    RecordProperty("differing_pixels", static_cast<int>(d.pixels));
    EXPECT_GT(pictures, 30u) << "the tubes' glass comes from pictures";
    // Only along edges: where a shape's parts overlap, and the faintest pixels of the smoothing
    // bands, which a picture rounds a level or so apart from SDL's own blending; a few pixels
    // where the bands of a tube's neighbouring clipped pieces cross, by up to four.
    EXPECT_LT(share, 0.03);
    EXPECT_EQ(d.visible, 0);
    EXPECT_LE(d.largest, 4);
}

// Small scenes of one kind of shape each, over an opaque band and under a translucent one.
class ShapesOnBothPaths : public ::testing::Test {
public:
    ShapesOnBothPaths() {
        rig.Camera().orthographicSize = 5;
        rig.Camera().backgroundColor = {0.1f, 0.2f, 0.3f, 1};
        rig.Build([this](Scene& scene) { painter = &scene.Create("Painter").Add<Painter>(); });
    }
    void Add(std::vector<DrawVertex> vertices, int order = 0) {
        painter->items.push_back({order, DrawSpace::World, DrawTriangles{std::move(vertices), -1}});
    }
    // A fan around a centre, one colour at the rim and another in the middle.
    static std::vector<DrawVertex> Fan(Vector2 centre, float radius, int corners, Color middle,
                                       Color rim) {
        std::vector<DrawVertex> out;
        for (int i = 0; i < corners; ++i) {
            const float a0 = 6.2831853f * static_cast<float>(i) / static_cast<float>(corners);
            const float a1 = 6.2831853f * static_cast<float>(i + 1) / static_cast<float>(corners);
            out.push_back({centre, middle, {}});
            out.push_back({centre + Vector2{std::cos(a0), std::sin(a0)} * radius, rim, {}});
            out.push_back({centre + Vector2{std::cos(a1), std::sin(a1)} * radius, rim, {}});
        }
        return out;
    }
    // Corners as the theme's bands list them: top-left, top-right, bottom-right twice over.
    static std::vector<DrawVertex> Band(Vector2 low, Vector2 high, Color c) {
        const Vector2 a{low.x, high.y}, b{high.x, high.y}, d{high.x, low.y}, e{low.x, low.y};
        return {{a, c, {}}, {b, c, {}}, {d, c, {}}, {a, c, {}}, {d, c, {}}, {e, c, {}}};
    }
    Difference Both() {
        rig.RunFrames(1);
        return DrawBothWays(rig.Platform(), rig.GetEngine().LastDrawList(), &pictures);
    }

    SdlTestRig rig;
    Painter* painter = nullptr;
    std::size_t pictures = 0;
};

struct ShapeCase {
    const char* name;
    std::size_t pictures;  // how many of the scene's shapes come from pictures
    std::function<void(ShapesOnBothPaths&)> draw;
};

class ShapeKinds : public ShapesOnBothPaths, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ShapeKinds, GiveTheSamePixelsOnBothPaths) {
    Add(Band({-3, -1}, {3, 1}, {0.9f, 0.6f, 0.1f, 1}), -10);  // something to blend over
    GetParam().draw(*this);
    Add(Band({-1.2f, -4}, {1.3f, 4}, {1, 1, 1, 0.3f}), 10);  // and something over it all
    const Difference d = Both();
    // The same but for the faintest pixels of the smoothing band along slanted edges, which a
    // picture rounds a level or two apart from SDL's own blending.
    EXPECT_LE(d.largest, 2) << d.pixels << " pixels off";
    EXPECT_EQ(pictures, GetParam().pictures);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ShapeKinds,
    ::testing::Values(
        ShapeCase{"TranslucentFan", 1,
                  [](ShapesOnBothPaths& scene) {
                      scene.Add(scene.Fan({0.3f, 0.2f}, 2, 24, {0, 0, 0, 0.08f}, {0, 0, 0, 0.08f}));
                  }},
        ShapeCase{"TranslucentGradient", 1,
                  [](ShapesOnBothPaths& scene) {
                      scene.Add(scene.Fan({-0.4f, 0.1f}, 1.7f, 7, {1, 1, 1, 0.95f},
                                          {0.2f, 0.4f, 1, 0.5f}));
                  }},
        // Shaded, so kept as a picture though opaque; the invisible fan draws nothing.
        ShapeCase{"OpaqueShadedFanAndInvisibleOne", 1,
                  [](ShapesOnBothPaths& scene) {
                      scene.Add(scene.Fan({0.5f, -0.5f}, 1.5f, 9, {0.2f, 0.9f, 0.3f, 1},
                                          {0, 0.5f, 0, 1}));
                      scene.Add(scene.Fan({-0.5f, 0.5f}, 2.5f, 9, {1, 0, 0, 0}, {1, 0, 0, 0}));
                  }},
        // One opaque colour, but its smoothed edge fades: kept as a picture.
        ShapeCase{"OpaqueSolidFan", 1,
                  [](ShapesOnBothPaths& scene) {
                      scene.Add(scene.Fan({0.5f, -0.5f}, 1.5f, 9, {0.2f, 0.9f, 0.3f, 1},
                                          {0.2f, 0.9f, 0.3f, 1}));
                  }},
        ShapeCase{
            "TranslucentAndOpaqueBands", 0,
            [](ShapesOnBothPaths& scene) {
                std::vector<DrawVertex> bands = scene.Band({-2, -2}, {2, -0.5f}, {0, 0, 1, 0.4f});
                for (const DrawVertex& v : scene.Band({-2.2f, 0.5f}, {2.1f, 2.3f}, {0, 1, 1, 1}))
                    bands.push_back(v);
                scene.Add(std::move(bands));
            }},
        ShapeCase{"TranslucentQuads", 0,
                  [](ShapesOnBothPaths& scene) {
                      scene.painter->Rect({-2.3f, -1.7f}, {1.1f, 0.4f}, {0.5f, 0, 0.5f, 0.6f}, 0);
                      scene.painter->Rect({-0.5f, -3}, {0.7f, 3}, {1, 1, 0, 1}, 1);
                  }},
        ShapeCase{"FullyOffScreen", 0,
                  [](ShapesOnBothPaths& scene) {
                      scene.Add(scene.Fan({9, 0}, 1, 6, {1, 1, 1, 0.5f}, {1, 1, 1, 0.5f}));
                  }}),
    [](const auto& param) { return std::string(param.param.name); });

struct OverlapCase {
    const char* name;
    Color under, over;  // two triangles of one item, the second crossing the first
};

class Overlaps : public ShapesOnBothPaths, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(Overlaps, InsideOneShapeBlendAsThePartsOneByOne) {
    const Color a = GetParam().under, b = GetParam().over;
    // Crossing between x = -0.5 and 0.5.
    Add({{{-2, -1}, a, {}},
         {{0.5f, -1}, a, {}},
         {{0.5f, 1}, a, {}},
         {{-0.5f, -1}, b, {}},
         {{2, -1}, b, {}},
         {{-0.5f, 1}, b, {}}});
    const Difference d = Both();
    EXPECT_EQ(pictures, 1u);
    EXPECT_EQ(d.visible, 0) << d.pixels << " pixels off, by " << d.largest << " at most";
    EXPECT_LE(d.largest, 2);
    // The cached path's frame, to look at the overlap itself.
    rig.RunFrames(2);
    const SDL_Color overlap = rig.PixelAt({0.1f, -0.7f});
    const SDL_Color onlyOver = rig.PixelAt({1.5f, -0.9f});
    EXPECT_FALSE(CloseColour(overlap, onlyOver, 10))
        << "the part under shows through: " << Describe(overlap) << " vs " << Describe(onlyOver);
}

INSTANTIATE_TEST_SUITE_P(
    Parts, Overlaps,
    ::testing::Values(OverlapCase{"TranslucentTwice", {1, 1, 1, 0.5f}, {1, 1, 1, 0.5f}},
                      OverlapCase{"TranslucentOverOpaque", {1, 0, 0, 1}, {1, 1, 1, 0.3f}},
                      OverlapCase{"TranslucentOverTranslucent", {0, 0, 1, 0.6f}, {1, 1, 0, 0.4f}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ShapesOnBothPaths, OnlyShapesThatStayPutGetPictures) {
    const SdlShapeCache& shapes = rig.Platform().Renderer().Shapes();
    // A frame is drawn only when the picture changed: a small square moving in a corner makes
    // every frame here one that is drawn.
    Painter* ticker = nullptr;
    rig.Build([&ticker](Scene& scene) { ticker = &scene.Create("Ticker").Add<Painter>(); });
    int tick = 0;
    const auto drawnFrames = [&](int count) {
        for (int i = 0; i < count; ++i, ++tick) {
            ticker->items.clear();
            const float x = -4 + 0.01f * static_cast<float>(tick % 2);
            ticker->Rect({x, -4}, {x + 0.1f, -3.9f}, {0, 1, 0, 1}, 0);
            rig.RunFrames(1);
        }
    };
    Add(Fan({0, 0}, 1, 12, {1, 1, 1, 0.5f}, {1, 1, 1, 0.5f}));
    drawnFrames(1);
    EXPECT_EQ(shapes.Count(), 0u) << "new this frame";
    drawnFrames(1);
    EXPECT_EQ(shapes.Count(), 1u) << "the same as the last frame";
    const std::size_t made = shapes.Made();
    drawnFrames(5);
    EXPECT_EQ(shapes.Made(), made) << "used again, not made again";

    for (int frame = 0; frame < 20; ++frame) {
        // Growing by a few pixels a frame: never the same pixels twice.
        const float radius = 1 + 0.05f * static_cast<float>(frame);
        painter->items.clear();
        Add(Fan({-2, 1}, radius, 12, {0, 0, 0, 0.3f}, {0, 0, 0, 0.3f}));
        drawnFrames(1);
    }
    EXPECT_EQ(shapes.Made(), made) << "a changing shape is filled directly";
    EXPECT_EQ(shapes.Count(), 1u) << "the still shape's picture waits a while";
    painter->items.clear();
    drawnFrames(static_cast<int>(SdlShapeCache::kKeepFrames));
    EXPECT_EQ(shapes.Count(), 0u) << "and is let go once unused";
    EXPECT_EQ(shapes.Bytes(), 0u);
}

TEST_F(ShapesOnBothPaths, PicturesStayWithinTheirBudget) {
    SDL_Renderer& sdl = *SDL_GetRenderer(rig.Platform().Window());
    constexpr std::size_t budget = 200 * 200 * 4;
    SdlShapeCache cache(sdl, budget);
    std::vector<SdlShape> shapes(6);
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const float x = 20 + 80 * static_cast<float>(i);
        const SDL_Color c{255, 255, 255, 100};
        const std::vector<SDL_Vertex> v = {
            {{x, 10}, c, {}}, {{x + 150, 10}, c, {}}, {{x + 70, 160}, c, {}}};
        shapes[i].Compile(v.data(), v.size());
    }
    SdlShape huge;
    const SDL_Color c{0, 0, 0, 100};
    const std::vector<SDL_Vertex> v = {{{0, 0}, c, {}}, {{500, 0}, c, {}}, {{0, 900}, c, {}}};
    huge.Compile(v.data(), v.size());
    for (int frame = 0; frame < 4; ++frame) {
        for (const SdlShape& shape : shapes) cache.Find(shape, shape.Bounds());
        EXPECT_EQ(cache.Find(huge, huge.Bounds()), nullptr) << "larger than the budget";
        cache.EndFrame();
        EXPECT_LE(cache.Bytes(), budget);
    }
    EXPECT_GT(cache.Count(), 0u);
    EXPECT_LT(cache.Count(), shapes.size());
    EXPECT_LE(cache.PeakBytes(), budget);
}

struct CoverCase {
    const char* name;
    std::vector<SDL_FRect> rects;  // each as two triangles, in pixels
    Uint8 alpha;
    bool hides;
};

class ScreenCovers : public ::testing::TestWithParam<CoverCase> {};

TEST_P(ScreenCovers, OnlyOpaqueRectanglesOverTheWholeScreenHideIt) {
    std::vector<SDL_Vertex> v;
    const SDL_Color c{10, 20, 30, GetParam().alpha};
    for (const SDL_FRect& r : GetParam().rects) {
        const SDL_FPoint a{r.x, r.y}, b{r.x + r.w, r.y}, d{r.x + r.w, r.y + r.h}, e{r.x, r.y + r.h};
        for (SDL_FPoint p : {a, b, d, a, d, e}) v.push_back({p, c, {}});
    }
    SdlShape shape;
    shape.Compile(v.data(), v.size());
    EXPECT_EQ(shape.HidesScreen(540, 960), GetParam().hides);
}

INSTANTIATE_TEST_SUITE_P(
    Covers, ScreenCovers,
    ::testing::Values(
        CoverCase{"OneRectangle", {{0, 0, 540, 960}}, 255, true},
        CoverCase{"LargerThanTheScreen", {{-10, -10, 600, 1000}}, 255, true},
        CoverCase{"BandsEdgeToEdge", {{0, 500, 540, 460}, {0, 0, 540, 500}}, 255, true},
        CoverCase{"BandsWithARowBetween", {{0, 0, 540, 500}, {0, 501, 540, 459}}, 255, false},
        CoverCase{"ShortOfTheRightEdge", {{0, 0, 539, 960}}, 255, false},
        CoverCase{"ShortOfTheBottom", {{0, 0, 540, 959}}, 255, false},
        CoverCase{"Translucent", {{0, 0, 540, 960}}, 254, false}),
    [](const auto& param) { return std::string(param.param.name); });

// At a phone's full resolution a whole-screen picture is about 8 MiB: two full-screen shaded
// shapes (a backdrop and a cover over it) must both fit, where a fixed 8 MiB held only one.
TEST(ShapePictures, TheBudgetScalesWithTheWindow) {
    SdlTestRig rig(1080, 1920);
    rig.Camera().orthographicSize = 5;
    Painter* painter = nullptr;
    Painter* ticker = nullptr;
    rig.Build([&painter, &ticker](Scene& scene) {
        painter = &scene.Create("Painter").Add<Painter>();
        ticker = &scene.Create("Ticker").Add<Painter>();
    });
    for (const Color rim : {Color{0.1f, 0.2f, 0.9f, 1}, Color{0, 0, 0, 0.4f}}) {
        painter->items.push_back(
            {0, DrawSpace::World,
             DrawTriangles{ShapesOnBothPaths::Fan({0, 0}, 12, 12, {1, 1, 1, 1}, rim), -1}});
    }
    // Only a changed picture is drawn: a small square stepping in a corner keeps every frame
    // drawn while the two shapes stay put.
    for (int tick = 0; tick < 3; ++tick) {
        ticker->items.clear();
        const float x = -4 + 0.01f * static_cast<float>(tick % 2);
        ticker->Rect({x, -4}, {x + 0.1f, -3.9f}, {0, 1, 0, 1}, 0);
        rig.RunFrames(1);
    }
    const SdlShapeCache& shapes = rig.Platform().Renderer().Shapes();
    EXPECT_GE(shapes.BudgetBytes(), std::size_t{3} * 1080 * 1920 * 4);
    EXPECT_EQ(shapes.Count(), 2u);
}

}  // namespace
