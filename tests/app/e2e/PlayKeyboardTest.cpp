// The desktop keys: what each key means, and keys pressed in the window playing the game.
#include <gtest/gtest.h>

#include <fstream>

#include "app/Keyboard.h"
#include "flow/UndoButton.h"
#include "support/ScreenFixture.h"

namespace testsupport {
namespace {

struct KeyCase {
    KeyPress press;
    Keyboard::Action action;
    int tube;
};

TEST(KeyboardMap, EachKeyHasItsAction) {
    using A = Keyboard::Action;
    const KeyCase cases[] = {
        {{Key::Z}, A::Undo, -1},         {{Key::Z, true}, A::Undo, -1},
        {{Key::R}, A::Restart, -1},      {{Key::Escape}, A::ClosePanel, -1},
        {{Key::F11}, A::FullScreen, -1}, {{Key::Num1}, A::TapTube, 0},
        {{Key::Num5}, A::TapTube, 4},    {{Key::Num9}, A::TapTube, 8},
        {{Key::Num0}, A::TapTube, 9},    {{Key::Enter}, A::Next, -1},
        {{Key::H}, A::Hint, -1},         {{Key::A}, A::None, -1},
        {{Key::Space}, A::None, -1},
    };
    for (const KeyCase& c : cases) {
        const Keyboard::Command command = Keyboard::Map(c.press);
        EXPECT_EQ(command.action, c.action) << static_cast<int>(c.press.key);
        if (c.action == A::TapTube) {
            EXPECT_EQ(command.tube, c.tube) << static_cast<int>(c.press.key);
        }
    }
}

class PlayKeyboardTest : public PlayScreenFixture {};

TEST_F(PlayKeyboardTest, NumberKeysPourAndCtrlZUndoes) {
    Draw({{{0, 2}, {1, 2}}, {{1, 2}}, {}});
    PushKey(SDLK_1);
    Run(3);
    PushKey(SDLK_2);
    Run(3);
    ASSERT_TRUE(Settle());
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
    EXPECT_EQ(TubeAt(0).tubeMovement->State(), TubeMovementState::Idle);
    PushKey(SDLK_ESCAPE);
    Run(2);
    EXPECT_FALSE(screen->SettingsOpen());
    PushKey(SDLK_1);
    Run(3);
    EXPECT_NE(TubeAt(0).tubeMovement->State(), TubeMovementState::Idle);
}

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
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    EXPECT_TRUE(std::equal(signature, signature + 8, header));
    const auto be32 = [&](int at) {
        return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    EXPECT_EQ(be32(16), rig->Platform().ScreenWidth());
    EXPECT_EQ(be32(20), rig->Platform().ScreenHeight());
}

}  // namespace
}  // namespace testsupport
