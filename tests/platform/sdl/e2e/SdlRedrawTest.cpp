#include <gtest/gtest.h>

#include "support/SdlTestRig.h"

namespace {

// The window shows a picture until it changes: an unchanged frame presents nothing, and what can
// wipe the window (uncovering, a new size, a lost device) has the next frame present again.
class SdlRedrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        rig.Build([this](Scene& scene) { painter = &scene.Create("Painter").Add<Painter>(); });
        painter->Rect({-1, -1}, {1, 1}, {1, 0, 0, 1}, 0);
        rig.RunFrames(3);
    }
    long Presented() { return rig.Platform().FramesPresented(); }

    SdlTestRig rig;
    Painter* painter = nullptr;
};

TEST_F(SdlRedrawTest, AnUnchangedPictureIsNotPresentedAgain) {
    const long before = Presented();
    ASSERT_GE(before, 1);
    rig.RunFrames(20);
    EXPECT_EQ(Presented(), before);
    // The kept frame is still the picture.
    const SDL_Color centre = rig.PixelAt({0, 0});
    EXPECT_EQ(centre.r, 255);
    EXPECT_EQ(centre.g, 0);
}

TEST_F(SdlRedrawTest, AChangeOrAWipedWindowPresentsOneFrame) {
    long before = Presented();
    painter->items.clear();
    painter->Rect({-1, -1}, {1, 1}, {0, 0, 1, 1}, 0);
    rig.RunFrames(5);
    EXPECT_EQ(Presented(), before + 1);
    EXPECT_EQ(rig.PixelAt({0, 0}).b, 255);
    for (const SDL_WindowEventID wipe : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_RESTORED}) {
        before = Presented();
        rig.PushWindowEvent(wipe);
        rig.RunFrames(5);
        EXPECT_EQ(Presented(), before + 1) << "window event " << static_cast<int>(wipe);
    }
    before = Presented();
    SDL_Event reset{};
    reset.type = SDL_RENDER_TARGETS_RESET;
    rig.Push(reset);
    rig.RunFrames(5);
    EXPECT_EQ(Presented(), before + 1);
}

}  // namespace
