// The screens' motion helpers: a button that gives under a press and springs back, still taking
// its release where it stood; a panel that fades and scales in; a number that counts up. With
// reduced motion each shows its end at once.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Feel.h"
#include "engine/GameObject.h"
#include "engine/UIButton.h"
#include "engine/UIElement.h"
#include "engine/UIImage.h"
#include "engine/UIMotion.h"
#include "engine/UIPressScale.h"
#include "engine/UIText.h"
#include "platform/headless/HeadlessHarness.h"

namespace {

// Runs each motion test twice, with full and with reduced motion, and checks both the way there
// and the resting state. The parameter goes into Feel's shared setting before the test body and is
// reset afterwards, so other tests see full motion. Scenes are built inside the tests, input comes
// through the headless platform, and time passes only through RunFrames. Middle values are checked
// just for full motion, while end values must agree in both runs.
class UIMotionTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { Feel::SetReduceMotion(GetParam()); }
    void TearDown() override { Feel::SetReduceMotion(false); }
    bool Reduced() const { return GetParam(); }

    GameObject& Button() {
        GameObject* made = nullptr;
        harness.Build([&](Scene& scene) {
            made = &scene.Create("Button");
            made->SetLocalPosition({200, 300, 0});
            auto& element = made->Add<UIElement>();
            element.size = {100, 100};
            made->Add<UIButton>().onClick.Bind([this] { ++clicks; });
            made->Add<UIPressScale>();
        });
        // A frame passes before the button is handed out, so its components are running when the
        // first press arrives.
        harness.RunFrames(1);
        return *made;
    }

    HeadlessHarness harness;
    int clicks = 0;
};

TEST_P(UIMotionTest, AButtonGivesWhilePressedAndSpringsBackOnRelease) {
    GameObject& button = Button();
    // Read from the settings, so tuning the press scale does not break the test.
    const float pressed = Feel::Settings().press.scale;
    harness.Platform().PressScreen({200, 300});
    harness.RunFrames(30);
    EXPECT_FLOAT_EQ(button.localScale().x, Reduced() ? 1 : pressed);
    // Released near its edge, inside where it stood though outside its pressed size.
    harness.Platform().ReleaseScreen({200 + 49, 300});
    harness.RunFrames(1);
    EXPECT_EQ(clicks, 1) << "the release counts where the button stood";
    // The overshoot lasts only some frames, so every frame is sampled and one scale above 1 is
    // enough.
    bool sprang = false;
    for (int i = 0; i < 60; ++i) {
        harness.RunFrames(1);
        sprang = sprang || button.localScale().x > 1;
    }
    EXPECT_EQ(sprang, !Reduced()) << "past its size and back";
    EXPECT_FLOAT_EQ(button.localScale().x, 1);
    // The hit scale has to return to 1 too, or the resting button would take touches over an area
    // unlike its size.
    EXPECT_EQ(button.Get<UIElement>()->hitScale, 1);
}

TEST_P(UIMotionTest, AButtonHiddenMidPressComesBackAtItsSize) {
    GameObject& button = Button();
    harness.Platform().PressScreen({200, 300});
    harness.RunFrames(30);
    button.Hide();
    harness.RunFrames(1);
    button.Show();
    // The press was never released, and one frame is too short for a spring back, so the size has
    // to be restored outright.
    harness.RunFrames(1);
    EXPECT_FLOAT_EQ(button.localScale().x, 1);
}

TEST_P(UIMotionTest, APanelFadesScalesAndRisesInToItsOwnLookAndPlace) {
    GameObject* panel = nullptr;
    UIImage* dim = nullptr;
    UIText* title = nullptr;
    GameObject* card = nullptr;
    harness.Build([&](Scene& scene) {
        panel = &scene.Create("Panel");
        panel->Add<UIElement>();
        dim = &panel->Add<UIImage>();
        // Half alpha and the card's y of -20 are deliberately not 1 and 0: the animation must end
        // at what each object had, not at fixed defaults.
        dim->color = {0, 0, 0, 0.5f};
        card = &panel->CreateChild("Card");
        card->Add<UIElement>();
        card->SetLocalPosition({0, -20, 0});
        title = &card->Add<UIText>();
        title->color = {1, 1, 1, 1};
    });
    UIMotion::PanelIn(*panel, card, 240);
    harness.RunFrames(1);
    if (!Reduced()) {
        EXPECT_LT(dim->color.a, 0.5f);
        EXPECT_LT(title->color.a, 1);
        EXPECT_LT(card->localScale().x, 1);
        EXPECT_GT(card->localPosition().y, 100) << "below its place (down is +y)";
        EXPECT_FLOAT_EQ(panel->localScale().x, 1) << "only the card grows";
        // Opened again on its way in: it starts from its own look and place, not from a
        // faded, lowered one.
        UIMotion::PanelIn(*panel, card, 240);
        // -20 + 240 = 220. Had the second call taken the card's lowered place as its own, the
        // start would lie far beyond that. No frame runs in between, so PanelIn itself must set
        // the start.
        EXPECT_FLOAT_EQ(card->localPosition().y, 220);
    }
    harness.RunFrames(60);
    EXPECT_FLOAT_EQ(dim->color.a, 0.5f);
    EXPECT_FLOAT_EQ(title->color.a, 1);
    EXPECT_FLOAT_EQ(card->localScale().x, 1);
    EXPECT_FLOAT_EQ(card->localPosition().y, -20);
}

TEST_P(UIMotionTest, ANumberCountsUpThroughWholeValuesToItsEnd) {
    std::vector<long long> shown;
    GameObject* target = nullptr;
    harness.Build([&](Scene& scene) { target = &scene.Create("Coins"); });
    UIMotion::CountUp(target, 100, 150, [&](long long v) { shown.push_back(v); });
    harness.RunFrames(120);
    // Stops here on an empty list, because back() and front() below would be undefined on it.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), 150);
    if (Reduced()) {
        EXPECT_EQ(shown, (std::vector<long long>{150}));
        return;
    }
    EXPECT_EQ(shown.front(), 100);
    EXPECT_GT(shown.size(), 5u) << "in steps";
    // Strictly rising means the callback runs only when the whole number changes, never twice with
    // the same value.
    for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_GT(shown[i], shown[i - 1]);
}

// Bool() supplies false and true; the lambda turns them into the readable test name endings Full
// and Reduced.
INSTANTIATE_TEST_SUITE_P(Motion, UIMotionTest, ::testing::Bool(),
                         [](const auto& param) { return param.param ? "Reduced" : "Full"; });

}  // namespace
