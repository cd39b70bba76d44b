// The desktop keys: what each key means, and keys pressed in the window playing the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "app/Keyboard.h"
#include "app/KeyboardCursor.h"
#include "app/screens/WinScreen.h"
#include "engine/UIElement.h"
#include "engine/UIToggle.h"
#include "flow/GDPRPopupController.h"
#include "flow/GameStateManager.h"
#include "flow/UndoButton.h"
#include "support/ScreenFixture.h"

namespace testsupport {
namespace {

// Climbs the parent chain from the object itself, so an object counts as within itself; running
// past the root, where the parent is null, gives false.
bool Within(const GameObject& object, const GameObject& ancestor) {
    for (const GameObject* at = &object; at; at = at->parent())
        if (at == &ancestor) return true;
    return false;
}

// One row of the key table. The tube field is compared on TapTube rows alone, and -1 just fills it
// elsewhere.
struct KeyCase {
    KeyPress press;
    Keyboard::Action action;
    int tube;
};

TEST(KeyboardMap, EachKeyHasItsAction) {
    using A = Keyboard::Action;
    KeyPress shiftTab{Key::Tab};
    shiftTab.shift = true;
    const KeyCase cases[] = {
        {{Key::Z}, A::Undo, -1},
        {{Key::Z, true}, A::Undo, -1},
        {{Key::PadY}, A::Undo, -1},
        {{Key::R}, A::Restart, -1},
        {{Key::Escape}, A::ClosePanel, -1},
        {{Key::PadB}, A::ClosePanel, -1},
        {{Key::F11}, A::FullScreen, -1},
        {{Key::Num1}, A::TapTube, 0},
        {{Key::Num5}, A::TapTube, 4},
        {{Key::Num9}, A::TapTube, 8},
        {{Key::Num0}, A::TapTube, 9},
        {{Key::Enter}, A::Next, -1},
        {{Key::Space}, A::Next, -1},
        {{Key::PadA}, A::Next, -1},
        {{Key::H}, A::Hint, -1},
        {{Key::PadX}, A::Hint, -1},
        {{Key::Up}, A::Up, -1},
        {{Key::Right}, A::Right, -1},
        {{Key::Tab}, A::FocusNext, -1},
        {shiftTab, A::FocusBack, -1},
        {{Key::PadStart}, A::Menu, -1},
        {{Key::A}, A::None, -1},
    };
    for (const KeyCase& c : cases) {
        const Keyboard::Command command = Keyboard::Map(c.press);
        EXPECT_EQ(command.action, c.action) << static_cast<int>(c.press.key);
        // Digits follow their order on the keyboard, so key 1 gives index 0, key 9 gives index 8
        // and key 0, which sits after 9, gives index 9.
        if (c.action == A::TapTube) {
            EXPECT_EQ(command.tube, c.tube) << static_cast<int>(c.press.key);
        }
    }
}

class PlayKeyboardTest : public PlayScreenFixture {
protected:
    // PushKey only queues the key; the three frames after it let the game take the key and act on
    // it before the test looks.
    void Press(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
        PushKey(key, mod);
        Run(3);
    }
    // The one tube off its rest (lifted), or none.
    std::optional<std::size_t> Lifted() const {
        // Anything but Idle counts as lifted, a tube on its way up or down included. If several
        // are off their rest, the highest index is returned.
        std::optional<std::size_t> found;
        for (std::size_t i = 0; i < TubeCount(); ++i)
            if (TubeAt(i).tubeMovement->State() != TubeMovementState::Idle) found = i;
        return found;
    }
    // Uses the resting position rather than the current one, so a lifted tube still sorts into its
    // own row.
    Vector2 Rest(std::size_t i) const { return TubeAt(i).tubeMovement->InitialPosition(); }
    // Looked up afresh on each call, so it follows the scene now open. There must be a live
    // cursor, as front() on an empty list is undefined.
    KeyboardCursor& Cursor() const {
        return *rig->GetEngine().LiveComponents<KeyboardCursor>().front();
    }
    // n tubes of one colour layer each (an empty one would not lift): a level with many rows.
    void DrawTubes(int n) {
        LevelEntry many;
        for (int i = 0; i < n; ++i) {
            TubeData data;
            // Colour ids cycle through 0, 1 and 2, one unit each: eight tubes get 0, 1, 2, 0, 1,
            // 2, 0, 1.
            data.waterData->push_back({i % 3, 1});
            many.tubes.push_back(data);
        }
        screen->Game().levelDrawer->DrawLevel(many);
        rig->RunFrames(3);
    }
};

TEST_F(PlayKeyboardTest, NumberKeysCountTheTopRowFirstLeftToRight) {
    DrawTubes(8);
    // The expected order is worked out from the resting positions, not taken from
    // TubesInReadingOrder, so the keys are checked against an independent answer.
    std::vector<std::size_t> byReading;
    for (std::size_t i = 0; i < TubeCount(); ++i) byReading.push_back(i);
    // Rows from the top (world y up), each left to right.
    std::sort(byReading.begin(), byReading.end(), [this](std::size_t a, std::size_t b) {
        // Heights within half a unit count as one row; without that tolerance a tiny difference in
        // y would outrank the left-to-right order.
        if (std::fabs(Rest(a).y - Rest(b).y) > 0.5f) return Rest(a).y > Rest(b).y;
        return Rest(a).x < Rest(b).x;
    });
    // With a single row the test would say nothing about the top row coming first.
    ASSERT_GT(Rest(byReading.front()).y, Rest(byReading.back()).y + 0.5f) << "two rows";
    for (const auto& [key, place] :
         {std::pair{SDLK_1, 0}, std::pair{SDLK_3, 2}, std::pair{SDLK_5, 4}, std::pair{SDLK_8, 7}}) {
        // A tube still lifted from the previous key would turn this press into the second half of
        // a pour.
        DrawTubes(8);  // every tube at rest
        Press(key);
        EXPECT_EQ(Lifted(), byReading[static_cast<std::size_t>(place)]) << SDL_GetKeyName(key);
    }
}

// The same key again puts the lifted tube back down, in either row.
TEST_F(PlayKeyboardTest, TheSameNumberKeyAgainPutsTheTubeDown) {
    // The first and last of eight tubes in reading order, so each row is tried once.
    for (const SDL_Keycode key : {SDLK_1, SDLK_8}) {
        DrawTubes(8);
        Press(key);
        ASSERT_TRUE(Lifted()) << SDL_GetKeyName(key);
        // Gives the tube time to rise fully, since a tap puts it down only once it is all the way
        // up.
        Run(30);
        Press(key);
        // A tube on its way down is not Idle yet, so Lifted is asked only after everything has
        // settled.
        EXPECT_TRUE(Settle()) << SDL_GetKeyName(key);
        EXPECT_FALSE(Lifted()) << SDL_GetKeyName(key);
    }
}

TEST_F(PlayKeyboardTest, TheArrowsReachTheFifteenthTubeAndEnterTapsIt) {
    DrawTubes(15);
    ASSERT_EQ(TubeCount(), 15u);
    EXPECT_FALSE(Cursor().TubeCursorShown());
    Press(SDLK_RETURN);  // shows the cursor, taps nothing
    EXPECT_TRUE(Cursor().TubeCursorShown());
    EXPECT_EQ(Lifted(), std::nullopt);
    // From place 0, fourteen steps reach place 14, the fifteenth tube. All are queued first and
    // handled within two frames, so a frame must not drop the keys behind the first.
    for (int i = 0; i < 14; ++i) PushKey(SDLK_RIGHT);
    Run(2);
    EXPECT_EQ(Cursor().SelectedTube(), 14u);
    // The cursor counts places in reading order while Lifted returns a tube's own index, so the
    // place is translated before comparing.
    const std::size_t last = screen->TubesInReadingOrder().back();
    Press(SDLK_SPACE);
    EXPECT_EQ(Lifted(), last);
    DrawTubes(15);      // every tube at rest
    Press(SDLK_RIGHT);  // wraps to the first
    // Down from the top row's first tube lands in the row below.
    EXPECT_EQ(Cursor().SelectedTube(), 0u);
    Press(SDLK_DOWN);
    const std::size_t below = screen->TubesInReadingOrder()[Cursor().SelectedTube()];
    // Checks for a lower row only; which column Down lands in is left open.
    EXPECT_LT(Rest(below).y, Rest(screen->TubesInReadingOrder().front()).y - 0.5f);
}

TEST_F(PlayKeyboardTest, TabFocusesTheControlsAndEnterTakesTheFocusedOne) {
    Draw({{{0, 2}, {1, 2}}, {{1, 2}}, {}});
    screen->OpenSettings();
    Run(2);
    // The settings panel covers the tubes: its controls alone are reachable.
    EXPECT_FALSE(Cursor().TubesReachable());
    const std::vector<UIElement*> reachable = Cursor().Reachable();
    // An empty list would let the loop below pass without checking a single control.
    ASSERT_FALSE(reachable.empty());
    for (const UIElement* control : reachable)
        EXPECT_TRUE(Within(control->gameObject(), *screen->SettingsPanel()))
            << control->gameObject().name();
    UIToggle& sound = *screen->SoundToggle();
    const bool wasOn = sound.isOn();
    // Tabs until the focus is on the sound toggle, at most twelve times so that a missing control
    // fails the test instead of hanging it. The game objects are compared because the focus is a
    // UIElement and the toggle a UIToggle, two components of the same object.
    for (int i = 0; i < 12 && (!Cursor().Focused() ||
                               &Cursor().Focused()->gameObject() != &sound.gameObject());
         ++i)
        Press(SDLK_TAB);
    ASSERT_NE(Cursor().Focused(), nullptr);
    ASSERT_EQ(&Cursor().Focused()->gameObject(), &sound.gameObject());
    Press(SDLK_RETURN);
    EXPECT_NE(sound.isOn(), wasOn);
    Press(SDLK_ESCAPE);
    EXPECT_FALSE(screen->SettingsOpen());
}

TEST_F(PlayKeyboardTest, NumberKeysPourAndCtrlZUndoes) {
    Draw({{{0, 2}, {1, 2}}, {{1, 2}}, {}});
    PushKey(SDLK_1);
    Run(3);
    PushKey(SDLK_2);
    Run(3);
    ASSERT_TRUE(Settle());
    // Tube 0 gives its top layer, two units of colour 1, to the two already in tube 1, making
    // four.
    EXPECT_EQ(LayersOf(TubeAt(1)), (Layers{{1, 4}}));

    PushKey(SDLK_z, KMOD_LCTRL);
    Run(3);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(LayersOf(TubeAt(0)), (Layers{{0, 2}, {1, 2}}));
    EXPECT_EQ(LayersOf(TubeAt(1)), (Layers{{1, 2}}));
}

TEST_F(PlayKeyboardTest, EscapeClosesTheSettingsAndNumberKeysWaitForIt) {
    Draw({{{0, 2}, {1, 2}}, {{1, 2}}, {}});
    screen->OpenSettings();
    PushKey(SDLK_1);
    Run(3);
    // The same key lifts this tube once the panel is closed, so the open panel is what held it
    // back here.
    EXPECT_EQ(TubeAt(0).tubeMovement->State(), TubeMovementState::Idle);
    PushKey(SDLK_ESCAPE);
    Run(2);
    EXPECT_FALSE(screen->SettingsOpen());
    PushKey(SDLK_1);
    Run(3);
    EXPECT_NE(TubeAt(0).tubeMovement->State(), TubeMovementState::Idle);
}

TEST_F(PlayKeyboardTest, AGamepadTapsWithAAndGoesBackWithB) {
    Draw({{{0, 2}, {1, 2}}, {{1, 2}}, {}});
    VirtualController pad;
    ASSERT_TRUE(pad.Plugged()) << SDL_GetError();
    Run(2);
    // Press and release fall in separate frames, so the game sees the button held for a frame
    // before it goes up.
    const auto press = [&](SDL_GameControllerButton button) {
        pad.Button(button, true);
        Run(1);
        pad.Button(button, false);
        Run(3);
    };
    screen->OpenSettings();
    Run(2);
    press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(screen->SettingsOpen());
    press(SDL_CONTROLLER_BUTTON_A);  // shows the tube cursor on the first tube
    EXPECT_EQ(Lifted(), std::nullopt);
    press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(Lifted(), screen->TubesInReadingOrder().front());
    press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    press(SDL_CONTROLLER_BUTTON_A);  // pours into the second tube
    ASSERT_TRUE(Settle());
    EXPECT_EQ(LayersOf(TubeAt(screen->TubesInReadingOrder()[1])), (Layers{{1, 4}}));
    press(SDL_CONTROLLER_BUTTON_Y);  // undoes it
    ASSERT_TRUE(Settle());
    EXPECT_EQ(LayersOf(TubeAt(screen->TubesInReadingOrder()[1])), (Layers{{1, 2}}));
}

class FirstLaunchByKeysTest : public PlayKeyboardTest {
protected:
    // GoogleTest runs the constructor before SetUp, so the flag is in place before the set-up;
    // changing it in the test body would come after.
    FirstLaunchByKeysTest() { answerConsent = false; }
};

// A keyboard-only first launch: Tab to ACCEPT on the consent screen, Enter, then a level won by
// the keys and the win screen's NEXT taken with Enter.
TEST_F(FirstLaunchByKeysTest, KeysAloneGoThroughTheConsentScreenToAWonLevel) {
    GDPRPopupController& consent = *rig->GetEngine().LiveComponents<GDPRPopupController>().front();
    ASSERT_TRUE(consent.Shown());
    EXPECT_FALSE(Cursor().TubesReachable());
    // The null check comes first because nothing may have the focus before the first Tab.
    for (int i = 0;
         i < 8 && !(Cursor().Focused() && Cursor().Focused()->gameObject().name() == "Accept"); ++i)
        Press(SDLK_TAB);
    ASSERT_NE(Cursor().Focused(), nullptr);
    ASSERT_EQ(Cursor().Focused()->gameObject().name(), "Accept");
    Press(SDLK_RETURN);
    for (int i = 0; i < 120 && consent.Shown(); ++i) rig->RunFrames(1);
    ASSERT_FALSE(consent.Shown());

    // One pour wins: the single unit in the second tube joins the three in the first, 3 + 1 = 4,
    // and the third tube is already full of one colour.
    Draw({{{0, 3}}, {{0, 1}}, {{1, 4}}});
    Press(SDLK_2);
    Press(SDLK_1);
    ASSERT_TRUE(Settle());
    WinScreen& win = *rig->GetEngine().LiveComponents<WinScreen>().front();
    // Waits for the NEXT button as well as the screen, since Enter needs the button active to take
    // it.
    for (int i = 0; i < 600 && !(win.Shown() && win.NextButton()->activeSelf()); ++i)
        rig->RunFrames(1);
    ASSERT_TRUE(win.Shown());
    Press(SDLK_RETURN);
    EXPECT_EQ(screen->Game().gameStateManager->CurrentState(), GameState::Beat);
}

// Key 9 asks for index 8 where only 0 to 2 exist; it must be ignored, not used as an index.
TEST_F(PlayKeyboardTest, AKeyForAMissingTubeDoesNothing) {
    Draw({{{0, 2}, {1, 2}}, {{1, 2}}, {}});
    PushKey(SDLK_9);
    Run(3);
    for (std::size_t i = 0; i < TubeCount(); ++i)
        EXPECT_EQ(TubeAt(i).tubeMovement->State(), TubeMovementState::Idle);
}

TEST_F(PlayKeyboardTest, TheLoopEndsWithAScreenshotOfTheLastFrame) {
    const std::filesystem::path file = folder / "shot.png";
    Run(2, file);
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << file;
    // Enough of a PNG to reach its size: 8 bytes of signature, 4 of chunk length, 4 of chunk type,
    // then width at byte 16 and height at byte 20.
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    EXPECT_TRUE(std::equal(signature, signature + 8, header));
    // PNG stores numbers with the highest byte first, so the bytes 0, 0, 4, 56 read as 4 * 256 +
    // 56 = 1080.
    const auto be32 = [&](int at) {
        return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    EXPECT_EQ(be32(16), rig->Platform().ScreenWidth());
    EXPECT_EQ(be32(20), rig->Platform().ScreenHeight());
}

}  // namespace
}  // namespace testsupport
