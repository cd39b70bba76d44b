// The game's gameplay scene with its play screen on the real SDL backend (offscreen, software
// renderer), built as the game builds it on screen: a throw-away data folder and record, chosen
// layouts, presses through SDL events.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/AdOverlayView.h"
#include "app/GameScenes.h"
#include "app/Keyboard.h"
#include "app/OnScreen.h"
#include "app/PlayScreen.h"
#include "app/screens/MenuScreen.h"
#include "app/screens/WinScreen.h"
#include "cosmetics/ColorManager.h"
#include "cosmetics/SkinArt.h"
#include "engine/PlayerPrefs.h"
#include "engine/QuadRenderer.h"
#include "flow/Entry.h"
#include "flow/GDPRPopupController.h"
#include "playfield/feedback/SoundManager.h"
#include "playfield/layout/LevelDrawer.h"
#include "playfield/tube/Tube.h"
#include "playfield/tube/TubeMovement.h"
#include "playfield/tube/TubeRenderer.h"
#include "playfield/tube/TubeView.h"
#include "puzzle/LevelEntry.h"
#include "support/Layouts.h"
#include "support/RecordFixture.h"
#include "support/SdlTestRig.h"

namespace testsupport {

inline SDL_Color ToSdl(Color c) {
    const auto byte = [](float v) {
        return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f);
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// The window shapes the play screen is checked at: the portrait phone it opens as, a landscape
// window, a narrow one and a tablet.
inline const std::vector<std::pair<int, int>>& WindowSizes() {
    static const std::vector<std::pair<int, int>> sizes = {
        {540, 960}, {960, 540}, {400, 960}, {768, 1024}};
    return sizes;
}

class PlayScreenFixture : public RecordFixture {
protected:
    void SetUp() override {
        RecordFixture::SetUp();
        Open(nullptr);
    }
    // The gameplay scene with its screen in a new window, its settings in `store` (none: in
    // memory only).
    void Open(PlayerPrefs* store) {
        rig.reset();
        keyboard.reset();
        rig = std::make_unique<SdlTestRig>(windowSize.first, windowSize.second, pixelsPerPoint);
        keyboard = std::make_unique<Keyboard>(rig->GetEngine());
        rig->Build([this, store](Scene& scene) {
            GameServices services = Services();
            services.prefs = store;
            GameScenes::BuildGameplay(scene, SceneSettings{}, services,
                                      OnScreen::GameplayContent(store, &ads));
        });
        rig->RunFrames(2);
        // A first launch asks the consent question before play; these tests start past it
        // unless told otherwise.
        for (GDPRPopupController* consent : rig->GetEngine().LiveComponents<GDPRPopupController>())
            if (answerConsent && consent->Shown()) {
                consent->SetConsent(true);
                consent->LoadMainScene();
            }
        screen = rig->GetEngine().LiveComponents<PlayScreen>().front();
    }
    void TearDown() override {
        keyboard.reset();
        rig.reset();
        prefs.reset();
        RecordFixture::TearDown();
    }

    void Draw(std::initializer_list<Layers> tubes) {
        level = MakeLevel(tubes);
        screen->Game().levelDrawer->DrawLevel(level);
        rig->RunFrames(3);
    }

    // Twelve full tubes, two units of the first colour and an empty tube: fourteen tubes (three
    // rows on a phone), and since colour 0 has six units no pour can sort it, so the dead-end
    // watcher finds a dead end at once.
    void DrawFourteenInADeadEnd() {
        Draw({{{0, 4}},
              {{1, 4}},
              {{2, 4}},
              {{3, 4}},
              {{4, 4}},
              {{5, 4}},
              {{6, 4}},
              {{7, 4}},
              {{8, 4}},
              {{9, 4}},
              {{10, 4}},
              {{11, 4}},
              {{0, 2}},
              {}});
    }
    // A one-pour level won by mouse, then the wait until the win screen's next button is out.
    void WinAOnePourLevel() {
        Draw({{{0, 3}}, {{0, 1}}, {{1, 4}}});
        ClickTube(1);
        ClickTube(0);
        ASSERT_TRUE(Settle());
        const WinScreen& win = *rig->GetEngine().LiveComponents<WinScreen>().front();
        for (int i = 0; i < 300 && !(win.Shown() && win.NextButton()->activeSelf()); ++i)
            rig->RunFrames(1);
        ASSERT_TRUE(win.Shown());
        ASSERT_TRUE(win.NextButton()->activeSelf());
    }

    Tube& TubeAt(std::size_t i) const { return *screen->Game().levelDrawer->ActiveTubes()[i]; }
    std::size_t TubeCount() const { return screen->Game().levelDrawer->ActiveTubes().size(); }

    // A mouse click over a world point, as the bot makes it.
    void ClickWorld(Vector2 world) { OnScreen::PressAt(rig->Platform(), rig->GetEngine(), world); }
    void ClickTube(std::size_t i) {
        ClickWorld(*screen->TubeTapPoint(i));
        rig->RunFrames(2);
    }
    void ClickControl(const GameObject& control) {
        const Vector2 at = PlayScreen::ScreenCentre(control);
        rig->PushClick(static_cast<int>(at.x), static_cast<int>(at.y));
        rig->RunFrames(2);
    }
    void PushKey(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.windowID = SDL_GetWindowID(rig->Platform().Window());
        event.key.state = SDL_PRESSED;
        event.key.keysym.sym = key;
        event.key.keysym.mod = mod;
        rig->Push(event);
    }
    // The program's own loop for a few frames.
    void Run(long frames, std::optional<std::filesystem::path> screenshot = std::nullopt) {
        const std::atomic<bool> quit{false};
        OnScreen::RunOptions options;
        options.frames = frames;
        options.screenshot = screenshot;
        OnScreen::RunFrames(rig->Platform(), rig->GetEngine(), options, quit);
    }

    bool AllIdle() const {
        for (Tube* tube : screen->Game().levelDrawer->ActiveTubes())
            if (tube->tubeMovement->State() != TubeMovementState::Idle) return false;
        return !TubeMovement::IsTransfering();
    }
    // The menu button opens the menu; its settings entry opens the settings panel.
    void OpenSettingsFromTheMenu() {
        ClickControl(*screen->Canvas()->FindChild("TopBar")->FindChild("SettingsButton"));
        const auto menus = rig->GetEngine().LiveComponents<MenuScreen>();
        ASSERT_EQ(menus.size(), 1u);
        ASSERT_TRUE(menus.front()->Shown());
        ClickControl(*menus.front()->EntryButton(MenuScreen::Entry::Settings));
        EXPECT_FALSE(menus.front()->Shown());
    }
    // The scene fades in on real time under a cover over everything; pictures of the screen wait
    // until it is gone.
    void WaitForTheFadeIn() {
        const GameObject* fade = rig->GetEngine().Find("FadeSceneGamePlay");
        ASSERT_NE(fade, nullptr);
        for (int i = 0; i < 5000 && fade->activeSelf(); ++i) rig->RunFrames(1);
        ASSERT_FALSE(fade->activeSelf()) << "the fade-in ends";
    }
    bool Settle(int maxFrames = 900) {
        for (int i = 0; i < maxFrames; ++i) {
            if (AllIdle()) return true;
            rig->RunFrames(1);
        }
        return AllIdle();
    }

    // A point on a tube's glass axis, some units of liquid above its bottom, a little right of
    // the middle so the shine down the left does not cover it.
    Vector2 LiquidPoint(const Tube& tube, float units) const {
        const TubeView& view = *tube.tubeView;
        return view.newVisualRoot->TransformPoint({0.15f, view.GetWaterNormalWorlHeight(units), 0})
            .xy();
    }
    // The middle of the glass's right wall, halfway up.
    Vector2 WallPoint(const Tube& tube) const {
        const TubeView& view = *tube.tubeView;
        const SkinShape& shape = tube.gameObject().Get<TubeRenderer>()->CurrentShape();
        const Vector2 size = view.newVisualView->size;
        const float halfWidth = shape.profile.front().y * size.x / 2;
        return view.newVisualRoot->TransformPoint({halfWidth, size.y / 2, 0}).xy();
    }
    SDL_Color Colour(int colorId) const {
        return ToSdl(screen->Game().colorManager->GetColor(colorId));
    }

    std::pair<int, int> windowSize{540, 960};  // set before SetUp for another window shape
    int pixelsPerPoint = 0;                    // set before SetUp for a high-density window
    bool answerConsent = true;  // false before SetUp: the consent screen waits for the test
    AdOverlayView ads;          // declared before the rig, so it outlives the scene's panel
    std::unique_ptr<PlayerPrefs> prefs;  // and so does a store the scene was given
    std::unique_ptr<SdlTestRig> rig;
    std::unique_ptr<Keyboard> keyboard;  // the program's keys, as main attaches them
    PlayScreen* screen = nullptr;
    LevelEntry level;
};

}  // namespace testsupport
