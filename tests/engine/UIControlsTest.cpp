// Buttons and toggles on the headless harness: presses reach the UI before the world, a button
// clicks only while interactable, a toggle flips and announces its new state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Collider2D.h"
#include "engine/EventSystem.h"
#include "engine/UIButton.h"
#include "engine/UIElement.h"
#include "engine/UIToggle.h"
#include "platform/headless/HeadlessHarness.h"
#include "support/EngineTestSupport.h"

namespace {

// Screen 1000 x 2000 px over a world of 10 x 20 units: world (0, 0) is the screen's centre.
class UIControlsTest : public ::testing::Test {
protected:
    UIControlsTest() {
        harness.Platform().SetScreenSize(1000, 2000);
        harness.GetEngine().Camera().orthographicSize = 10;
        harness.Build([this](Scene& scene) {
            GameObject& tube = scene.Create("Tube");
            // 1 x 3 units around the world's centre: under the button and past its bottom edge.
            tube.Add<Collider2D>().SetBox({0, 0}, {1, 3});
            tube.Add<Recorder>(log);

            GameObject& buttonObject = scene.Create("Button");
            buttonObject.SetLocalPosition({500, 1000, 0});
            buttonObject.Add<UIElement>().size = {200, 100};
            button = &buttonObject.Add<UIButton>();
            button->onClick.Bind([this] { log.push_back("Button.click"); });

            GameObject& toggleObject = scene.Create("Toggle");
            toggleObject.SetLocalPosition({500, 300, 0});
            toggleObject.Add<UIElement>().size = {120, 60};
            toggle = &toggleObject.Add<UIToggle>();
            toggle->SetIsOnWithoutNotify(false);
            toggle->onValueChanged.AddPersistent(
                [this](bool on) { log.push_back(on ? "Toggle.on" : "Toggle.off"); });
        });
        harness.RunFrames(1);
        log.clear();
    }

    CallLog Presses() const {
        CallLog out;
        for (const auto& line : log)
            if (line.find("Mouse") != std::string::npos ||
                line.find(".click") != std::string::npos ||
                line.find("Toggle.") != std::string::npos)
                out.push_back(line);
        return out;
    }
    void Tap(Vector2 pixels) {
        harness.Platform().TapScreen(pixels);
        harness.RunFrames(1);
    }

    CallLog log;  // outlives the harness, whose shutdown still logs
    HeadlessHarness harness;
    UIButton* button = nullptr;
    UIToggle* toggle = nullptr;
};

TEST_F(UIControlsTest, APressGoesToTheButtonOverTheColliderAndToTheColliderBesideIt) {
    struct Case {
        const char* what;
        Vector2 pixels;
        CallLog expected;
    };
    const std::vector<Case> cases = {
        {"button centre, over the collider", {500, 1000}, {"Button.click"}},
        {"button edge, past the collider", {595, 1000}, {"Button.click"}},
        {"collider just below the button", {500, 1060}, {"Tube.OnMouseDown"}},
        {"neither", {100, 1800}, {}},
    };
    for (const Case& c : cases) {
        log.clear();
        Tap(c.pixels);
        EXPECT_EQ(Presses(), c.expected) << c.what;
    }
}

TEST_F(UIControlsTest, ANonInteractableButtonStillCoversTheWorldButDoesNotClick) {
    button->interactable = false;
    Tap({500, 1000});
    EXPECT_EQ(Presses(), CallLog{});
    button->interactable = true;
    Tap({500, 1000});
    EXPECT_EQ(Presses(), CallLog{"Button.click"});
}

TEST_F(UIControlsTest, APressReleasedOffTheButtonDoesNotClick) {
    harness.Platform().PressScreen({500, 1000});
    harness.Platform().ReleaseScreen({500, 1500});
    harness.RunFrames(1);
    EXPECT_EQ(Presses(), CallLog{});
}

TEST_F(UIControlsTest, ControlsBecomeTheSelectedElement) {
    Tap({500, 1000});
    EXPECT_EQ(harness.GetEngine().Events().currentSelectedGameObject(), &button->gameObject());
    Tap({500, 300});
    EXPECT_EQ(harness.GetEngine().Events().currentSelectedGameObject(), &toggle->gameObject());
    Tap({100, 1800});
    EXPECT_EQ(harness.GetEngine().Events().currentSelectedGameObject(), nullptr);
}

TEST_F(UIControlsTest, EachPressFlipsTheToggleAndAnnouncesTheNewState) {
    Tap({500, 300});
    EXPECT_TRUE(toggle->isOn());
    Tap({500, 300});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(Presses(), (CallLog{"Toggle.on", "Toggle.off"}));

    toggle->interactable = false;
    Tap({500, 300});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(Presses().size(), 2u);
}

TEST_F(UIControlsTest, OnlyARealChangeOfStateIsAnnounced) {
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(toggle->isOn());
    toggle->SetIsOn(true);  // no change
    EXPECT_EQ(Presses(), CallLog{});
    toggle->SetIsOn(false);
    EXPECT_EQ(Presses(), CallLog{"Toggle.off"});
}

TEST_F(UIControlsTest, CopiesOfControlsKeepTheirStateButNotTheTemplatesListeners) {
    toggle->SetIsOnWithoutNotify(true);
    button->interactable = false;
    GameObject& buttonCopy = harness.ActiveScene().Instantiate(button->gameObject());
    GameObject& toggleCopy = harness.ActiveScene().Instantiate(toggle->gameObject());
    buttonCopy.SetLocalPosition({500, 1600, 0});
    toggleCopy.SetLocalPosition({500, 1800, 0});
    auto* copiedButton = buttonCopy.Get<UIButton>();
    auto* copiedToggle = toggleCopy.Get<UIToggle>();
    EXPECT_FALSE(copiedButton->interactable);
    EXPECT_TRUE(copiedToggle->isOn());

    copiedButton->interactable = true;
    copiedButton->onClick.Bind([this] { log.push_back("Copy.click"); });
    harness.RunFrames(1);
    Tap({500, 1600});
    Tap({500, 1800});
    EXPECT_FALSE(copiedToggle->isOn());
    EXPECT_EQ(Presses(), CallLog{"Copy.click"});
}

}  // namespace
