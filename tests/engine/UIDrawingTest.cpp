// What the UI widgets draw: images fill their rect (rounded, graded, faded), texts sit by their
// alignment, the canvas scaler scales everything under it, the safe area defaults to the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/UICanvasScaler.h"
#include "engine/UIElement.h"
#include "engine/UIImage.h"
#include "engine/UIRichText.h"
#include "engine/UISafeArea.h"
#include "engine/UIText.h"
#include "platform/headless/HeadlessHarness.h"

namespace {

// Checks widget drawing by measuring the geometry that reaches the headless platform. The
// fixture's Element builds a scaled canvas with one child, a test adds a widget to it, and
// OnlyScreenItem runs a frame and hands back the single item drawn. Area and BoundsOf then reduce
// its triangles to numbers that can be worked out by hand. Tag stripping and the scale factor are
// plain calls and need no scene. The safe-area source is shared static state, so the test that
// sets it also clears it.
struct Bounds {
    // The sides start inverted so the first vertex replaces all four; with no vertices left stays
    // greater than right, which fails the checks on the edges.
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
};

// Sums half the absolute cross product of each triple, so winding does not matter. Overlapping
// triangles count twice, which lets a wrong area reveal overlap as well as gaps.
float Area(const DrawTriangles& t) {
    float area = 0;
    // Adding to i, not subtracting from the unsigned size, keeps an empty list from wrapping round
    // to a huge bound.
    for (std::size_t i = 0; i + 2 < t.vertices.size(); i += 3) {
        const Vector2 a = t.vertices[i].position, b = t.vertices[i + 1].position,
                      c = t.vertices[i + 2].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

Bounds BoundsOf(const DrawTriangles& t) {
    Bounds b;
    for (const DrawVertex& v : t.vertices) {
        b.left = std::min(b.left, v.position.x);
        b.right = std::max(b.right, v.position.x);
        b.top = std::min(b.top, v.position.y);
        b.bottom = std::max(b.bottom, v.position.y);
    }
    return b;
}

class UIDrawingTest : public ::testing::Test {
protected:
    UIDrawingTest() {
        harness.Platform().SetScreenSize(1080, 1920);
        harness.Platform().SetDraws(true);
    }

    // A canvas root at the top-left corner, scaled by `canvasScale`, with one element under it.
    GameObject& Element(Vector2 centre, Vector2 size, float canvasScale = 1) {
        GameObject* made = nullptr;
        harness.Build([&](Scene& scene) {
            GameObject& canvas = scene.Create("Canvas");
            canvas.SetLocalScale({canvasScale, canvasScale, 1});
            GameObject& object = canvas.CreateChild("Element");
            // The canvas sits at the origin, so the centre on screen is this position times
            // canvasScale: (150, 100) at scale 2 lands at (300, 200).
            object.SetLocalPosition({centre.x, centre.y, 0});
            auto& element = object.Add<UIElement>();
            element.size = size;
            element.sortingOrder = 7;
            made = &object;
        });
        return *made;
    }
    // The reference points into the platform's last draw list, so use it before running another
    // frame. A wrong count is only reported, but at(0) throws on an empty list instead of reading
    // past it.
    const DrawItem& OnlyScreenItem() {
        harness.RunFrames(1);
        const auto& items = harness.Platform().LastDrawList().Items();
        EXPECT_EQ(items.size(), 1u);
        return items.at(0);
    }

    HeadlessHarness harness;
};

TEST_F(UIDrawingTest, AnImageFillsItsScaledRectWithRoundedCornersWhenAsked) {
    struct Case {
        float radius;
        float canvasScale;
        float expectedRadius;  // screen pixels, after scale and clamping
    };
    // 200 x 100 at (300, 400) in canvas pixels.
    for (const Case c : {Case{0, 1, 0}, Case{20, 1, 20}, Case{20, 2, 40}, Case{500, 1, 50}}) {
        GameObject& object = Element({300, 400}, {200, 100}, c.canvasScale);
        auto& image = object.Add<UIImage>();
        image.cornerRadius = c.radius;
        // Many segments keep the polygonal corners close enough to true arcs for the 0.2% area
        // tolerance below.
        image.cornerSegments = 64;
        const DrawItem& item = OnlyScreenItem();
        EXPECT_EQ(item.space, DrawSpace::Screen);
        EXPECT_EQ(item.sortingOrder, 7);
        const auto& triangles = std::get<DrawTriangles>(item.content);
        const float s = c.canvasScale;
        const Bounds b = BoundsOf(triangles);
        EXPECT_NEAR(b.left, 200 * s, 0.01) << c.radius;
        EXPECT_NEAR(b.right, 400 * s, 0.01) << c.radius;
        EXPECT_NEAR(b.top, 350 * s, 0.01) << c.radius;
        EXPECT_NEAR(b.bottom, 450 * s, 0.01) << c.radius;
        const float r = c.expectedRadius;
        // Each rounded corner loses r * r - pi * r * r / 4, so four lose (4 - pi) * r * r. For r =
        // 50 at scale 1 that is 20000 - 2146 = 17854.
        const float expectedArea = 200 * s * 100 * s - (4 - std::numbers::pi_v<float>)*r * r;
        EXPECT_NEAR(Area(triangles), expectedArea, expectedArea * 0.002) << c.radius;
        // Destroying the parent canvas takes the element with it; left in place, it would give the
        // next case a second item to draw.
        object.parent()->Destroy();
        harness.RunFrames(1);
    }
}

TEST_F(UIDrawingTest, AGradientRunsTopToBottomAndFadesWithTheImage) {
    // A height of 200 centred on y = 100 spans 0 to 200, which is what makes t below run from 0 to
    // 1.
    GameObject& object = Element({100, 100}, {100, 200});
    auto& image = object.Add<UIImage>();
    image.color = {1, 0, 0, 1};
    image.gradient = true;
    image.gradientBottom = {0, 0, 1, 0.5f};
    harness.GetEngine().Tweens().Fade(object, image, 0.5f, 0.1f);
    // Ten frames of 1/60 second outlast the 0.1 second fade, so the alpha has reached its end
    // value.
    harness.RunFrames(10);
    EXPECT_FLOAT_EQ(image.GetColor().a, 0.5f);

    const auto& triangles = std::get<DrawTriangles>(OnlyScreenItem().content);
    for (const DrawVertex& v : triangles.vertices) {
        const float t = (v.position.y - 0) / 200;  // 0 at the top edge, 1 at the bottom
        EXPECT_NEAR(v.color.r, 1 - t, 1e-4) << v.position.y;
        EXPECT_NEAR(v.color.b, t, 1e-4) << v.position.y;
        // The faded alpha multiplies both ends of the gradient: the top is 0.5, the bottom 0.5 *
        // 0.5 = 0.25, and halfway down it is 0.375.
        EXPECT_NEAR(v.color.a, 0.5f + (0.25f - 0.5f) * t, 1e-4) << v.position.y;
    }
}

TEST_F(UIDrawingTest, TextSitsAtTheEdgeOrCentreItsAlignmentNamesAtItsScaledSize) {
    struct Case {
        TextAlign align;
        float expectedX;  // screen pixels, canvas scale 2
    };
    for (const Case c :
         {Case{TextAlign::Left, 200}, Case{TextAlign::Center, 300}, Case{TextAlign::Right, 400}}) {
        // The rect spans x 100 to 200 in canvas units, 200 to 400 on screen, with its middle at
        // 300. The drawn position is the anchor the alignment refers to, not the left end of the
        // text.
        GameObject& object = Element({150, 100}, {100, 40}, 2);
        auto& text = object.Add<UIText>();
        text.text = "LEVEL7";
        text.fontSize = 30;
        text.alignment = c.align;
        const auto& drawn = std::get<DrawText>(OnlyScreenItem().content);
        EXPECT_EQ(drawn.text, "LEVEL7");
        EXPECT_FLOAT_EQ(drawn.position.x, c.expectedX);
        EXPECT_FLOAT_EQ(drawn.position.y, 200);
        EXPECT_FLOAT_EQ(drawn.size, 60);
        EXPECT_EQ(drawn.align, c.align);
        object.parent()->Destroy();
        harness.RunFrames(1);
    }
}

TEST(UIRichTextTest, TagsAreNotDrawnButStrayBracketsAre) {
    // The bracket in "a < b" is never closed, so it counts as text and stays.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"plain", "plain"},
        {"<b>12</b> moves", "12 moves"},
        {"<color=#ffcc00>300</color>", "300"},
        {"a < b", "a < b"},
        {"", ""},
    };
    for (const auto& [source, shown] : cases) {
        EXPECT_EQ(UIRichText::StripTags(source), shown) << source;
    }
}

TEST(UICanvasScalerTest, TheFactorFollowsWidthHeightOrTheirGeometricMean) {
    struct Case {
        float width, height, match, expected;
    };
    // Width is measured against 1080 and height against 1920. For 540 x 1920 the ratios are 0.5
    // and 1, so match 0.5 gives sqrt(0.5 * 1), about 0.707.
    const std::vector<Case> cases = {
        {1080, 1920, 0, 1},
        {1080, 1920, 1, 1},
        {540, 1920, 0, 0.5f},
        {540, 1920, 1, 1},
        {540, 1920, 0.5f, std::sqrt(0.5f)},
        {2160, 1920, 1, 1},
        {2160, 1920, 0, 2},
    };
    UICanvasScaler scaler;
    for (const Case& c : cases) {
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.ScaleFactor(c.width, c.height), c.expected, 1e-5)
            << c.width << "x" << c.height << " match " << c.match;
    }
}

TEST_F(UIDrawingTest, TheScalerScalesTheCanvasForTheScreenAndFollowsAResize) {
    GameObject* element = nullptr;
    UICanvasScaler* scaler = nullptr;
    harness.Build([&](Scene& scene) {
        GameObject& canvas = scene.Create("Canvas");
        scaler = &canvas.Add<UICanvasScaler>();  // reference 1080 x 1920, follows width
        element = &canvas.CreateChild("Element");
        element->SetLocalPosition({540, 960, 0});
        element->Add<UIElement>();
    });
    // The size changes after the scene is built, so the scaler has to pick it up during the frame:
    // 540 / 1080 = 0.5, and x 540 becomes 270.
    harness.Platform().SetScreenSize(540, 960);
    harness.RunFrames(1);
    EXPECT_FLOAT_EQ(element->lossyScale().x, 0.5f);
    EXPECT_FLOAT_EQ(element->position().x, 270) << "the centre of the smaller screen";
    scaler->matchWidthOrHeight = 1;
    // Following the width would still give 0.5 here; only the height, 1920 / 1920, gives 1.
    harness.Platform().SetScreenSize(540, 1920);
    harness.RunFrames(1);
    EXPECT_FLOAT_EQ(element->lossyScale().y, 1);
}

TEST_F(UIDrawingTest, TheSafeAreaIsTheWholeScreenUnlessABackendReportsOne) {
    harness.Platform().SetScreenSize(1170, 2532);
    SafeAreaRect full = UISafeArea::Get();
    EXPECT_EQ(full.width, 1170);
    EXPECT_EQ(full.height, 2532);
    UISafeArea::SetSource([] { return SafeAreaRect{0, 141, 1170, 2289}; });
    EXPECT_EQ(UISafeArea::Get().y, 141);
    EXPECT_EQ(UISafeArea::Get().height, 2289);
    // An empty source brings back the whole screen, and keeps this static setting from leaking
    // into later tests.
    UISafeArea::SetSource({});
    EXPECT_EQ(UISafeArea::Get().height, 2532);
}

}  // namespace
