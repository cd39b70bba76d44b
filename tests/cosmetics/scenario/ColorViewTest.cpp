// Colour views push the manager's colours into their renderer and follow renewals; the unified
// colour drives the first renderer it finds.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "cosmetics/ColorViewMesh.h"
#include "cosmetics/ColorViewParticles.h"
#include "cosmetics/ColorViewPhotoShape2D.h"
#include "cosmetics/ColorViewShaper2D.h"
#include "cosmetics/ColorViewSprite.h"
#include "cosmetics/MeshRenderer.h"
#include "cosmetics/ProtoShape2D.h"
#include "cosmetics/Shaper2D.h"
#include "cosmetics/UnifiedRenderColor.h"
#include "engine/IColorHolder.h"
#include "engine/QuadRenderer.h"
#include "playfield/tube/PourStream.h"
#include "support/GameplayFixture.h"

namespace {

// One variant with its renderer: how to add both, and which colours of the renderer it sets.
struct Variant {
    const char* name;
    // Adds the renderer and the view to the object and returns the view as its base type; the
    // tests find the renderer again through view.gameObject().
    std::function<ColorView&(GameObject&)> add;
    // Lists the colours the view must drive, so a renderer with several is checked in all of them:
    // three for ProtoShape2D, two for Shaper2D, one for the rest.
    std::function<std::vector<Color>(GameObject&)> colours;
};

// Makes the add function for one view and renderer pair. The renderer goes on first, so it is
// already on the object when the view is added.
template <typename View, typename Target>
std::function<ColorView&(GameObject&)> Adds() {
    // The return type is spelled out because deduction would drop the reference and return a copy
    // instead of the component on the object.
    return [](GameObject& object) -> ColorView& {
        object.Add<Target>();
        return object.Add<View>();
    };
}

const Variant Variants[] = {
    {"Mesh", Adds<ColorViewMesh, MeshRenderer>(),
     [](GameObject& o) { return std::vector<Color>{o.Get<MeshRenderer>()->materialColor}; }},
    {"Particles", Adds<ColorViewParticles, PourStream>(),
     [](GameObject& o) { return std::vector<Color>{o.Get<PourStream>()->startColor}; }},
    {"PhotoShape2D", Adds<ColorViewPhotoShape2D, ProtoShape2D>(),
     [](GameObject& o) {
         const auto* s = o.Get<ProtoShape2D>();
         return std::vector<Color>{s->outlineColor, s->fillColor1, s->fillColor2};
     }},
    {"Shaper2D", Adds<ColorViewShaper2D, Shaper2D>(),
     [](GameObject& o) {
         const auto* s = o.Get<Shaper2D>();
         return std::vector<Color>{s->outerColor, s->innerColor};
     }},
    {"Sprite", Adds<ColorViewSprite, QuadRenderer>(),
     [](GameObject& o) { return std::vector<Color>{o.Get<QuadRenderer>()->color}; }},
};

// Runs each TEST_P once per row of Variants; GetParam() is the row in use.
class ColorViews : public testsupport::PlayfieldFixture,
                   public ::testing::WithParamInterface<Variant> {
protected:
    void SetUp() override {
        PlayfieldFixture::SetUp();
        BuildScene();
    }
    // Keeps the object hidden while it is built, so the view first becomes active in Show(), with
    // colorSource already set. The tests then expect the colour without calling SetColor()
    // themselves.
    ColorView& Make(ColorView::ColorSource source) {
        ColorView* view = nullptr;
        harness->Build([&](Scene& s) {
            GameObject& object = s.Create("Coloured");
            object.Hide();
            view = &GetParam().add(object);
            view->colorSource = source;
        });
        view->gameObject().Show();
        return *view;
    }
    void ExpectColour(ColorView& view, Color expected) {
        for (Color c : GetParam().colours(view.gameObject())) EXPECT_EQ(c, expected);
    }
    // Raises the game count before asking for colours, because the ids are renewed once per game
    // and a second request in the same game would change nothing.
    void NewGame() {
        Record().IncreaseGameCount();
        colors->TryGetNewColors();
    }
};

TEST_P(ColorViews, ColourTheirRendererAndFollowRenewalsWhileEnabled) {
    ColorView& view = Make(ColorView::ColorSource::Player);
    ExpectColour(view, colors->GetColor(colors->PlayerColorId()));
    NewGame();
    ExpectColour(view, colors->GetColor(colors->PlayerColorId()));
    // Copied before the second renewal: this is the last colour the view received while enabled.
    // The next player id differs from it, so a disabled view that still followed would fail the
    // last check.
    const Color shown = colors->GetColor(colors->PlayerColorId());
    view.SetEnabled(false);
    NewGame();
    ExpectColour(view, shown);
}

TEST_P(ColorViews, TakeTheirIdFromTheSourceOrTheFixedChoice) {
    ColorView& view = Make(ColorView::ColorSource::RoadBall);
    EXPECT_EQ(view.ColorId(), colors->RoadBallColorId());
    // The obstacle colour has no place in the palette, so its id is -1, which GetColor() maps to
    // ObstacleColor(). Changing the field is followed by SetColor() to push the new colour.
    view.colorSource = ColorView::ColorSource::Obstacle;
    view.SetColor();
    EXPECT_EQ(view.ColorId(), -1);
    ExpectColour(view, colors->ObstacleColor());
    // The source is still Obstacle here, so getting palette colour 3 shows that the fixed choice
    // wins over the source.
    view.useStaticColor = true;
    view.gameColor = GameColor::Color_3;
    view.SetColor();
    ExpectColour(view, colors->GetColor(3));
    // The fixed choice must be off again, or the id would not come from the source. The value 7
    // names no source, and ColorId() throws instead of falling back to some colour.
    view.useStaticColor = false;
    view.colorSource = static_cast<ColorView::ColorSource>(7);
    EXPECT_THROW(view.ColorId(), std::logic_error);
}

// The row's name becomes the last part of the test name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Variants, ColorViews, ::testing::ValuesIn(Variants),
                         [](const auto& param) { return std::string(param.param.name); });

// A minimal colour holder that only stores what it is given, so a test can see whether anything
// wrote to it.
class UiColour : public Component, public IColorHolder {
public:
    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }
    Color color;
};

TEST(UnifiedRenderColorTest, DrivesOnlyTheFirstRendererPresent) {
    HeadlessHarness harness;
    const Color red{1, 0, 0, 1};
    GameObject* object = nullptr;
    harness.Build([&](Scene& s) {
        object = &s.Create("Shape");
        object->Add<UiColour>();
        // Starts black so that the change to red is visible. The quad is driven although UiColour
        // was added before it, so the order of adding does not decide.
        object->Add<QuadRenderer>().color = {0, 0, 0, 1};
        object->Add<ProtoShape2D>();
    });
    auto& unified = object->Add<UnifiedRenderColor>();
    unified.GetRenderer();
    unified.SetColor(red);
    EXPECT_EQ(object->Get<QuadRenderer>()->color, red);
    EXPECT_EQ(object->Get<UiColour>()->color, Color{}) << "the UI graphic is not driven";
    // Driving the shape would have rebuilt its mesh, so a count of zero shows it was left alone.
    EXPECT_EQ(object->Get<ProtoShape2D>()->MeshBuilds(), 0);
    EXPECT_TRUE(unified.IsSet());
}

TEST(UnifiedRenderColorTest, AppliesItsColourAtWakeAndRebuildsOutlinedShapes) {
    HeadlessHarness harness;
    ProtoShape2D* shape = nullptr;
    UnifiedRenderColor* unified = nullptr;
    harness.Build([&](Scene& s) {
        GameObject& object = s.Create("Shape");
        shape = &object.Add<ProtoShape2D>();
        // Starts black, so the default colour found after Build() can only have been written when
        // the component woke.
        shape->fillColor1 = {0, 0, 0, 1};
        unified = &object.Add<UnifiedRenderColor>();
        unified->protoShape2D = shape;
    });
    EXPECT_EQ(shape->fillColor1, Color{}) << "white unless configured";
    // One build of each kind: the colour at wake causes a single rebuild, not one per changed
    // property.
    EXPECT_EQ(shape->MeshBuilds(), 1);
    EXPECT_EQ(shape->MaterialBuilds(), 1);

    UnifiedRenderColor bare;
    bare.SetColor({0, 1, 0, 1});
    EXPECT_EQ(bare.GetColor(), (Color{0, 1, 0, 1})) << "with no renderer the colour is only stored";
}

}  // namespace
