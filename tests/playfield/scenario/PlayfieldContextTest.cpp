// The playfield's shared state lives in its scene's context: the static fronts read and write the
// current one, answer the defaults when there is none, and every new scene starts clean.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "playfield/PlayfieldContext.h"
#include "playfield/feedback/DeviceVibration.h"
#include "playfield/feedback/SoundManager.h"
#include "playfield/feedback/WaterHaptic.h"
#include "playfield/tube/PourTuning.h"
#include "playfield/tube/TubeRenderer.h"
#include "support/GameplayFixture.h"

namespace {

using testsupport::MakeLevel;

// One front: a write away from its default, and whether a read shows it.
struct Front {
    const char* name;
    std::function<void()> write;
    std::function<bool()> showsWrite;
    std::function<bool()> showsDefault;
};

// Any tube will do for the lifted one; it is only compared.
std::vector<Front> Fronts(Tube* someTube) {
    return {
        {"IsTransfering", [] { TubeMovement::SetIsTransfering(true); },
         [] { return TubeMovement::IsTransfering(); },
         [] { return !TubeMovement::IsTransfering(); }},
        {"ActiveTube", [someTube] { TubeMovement::SetActiveTube(someTube); },
         [someTube] { return TubeMovement::ActiveTube() == someTube; },
         [] { return TubeMovement::ActiveTube() == nullptr; }},
        {"MaxWorldGlassHeight", [] { TubeView::SetMaxWorldGlassHeight(7.5f); },
         [] { return TubeView::MaxWorldGlassHeight() == 7.5f; },
         [] { return TubeView::MaxWorldGlassHeight() == 0; }},
        {"WaterTransferredThisFrame", [] { WaterHaptic::SetWaterTransferredThisFrame(true); },
         [] { return WaterHaptic::WaterTransferredThisFrame(); },
         [] { return !WaterHaptic::WaterTransferredThisFrame(); }},
        {"ColorSymbols", [] { TubeRenderer::SetColorSymbols(true); },
         [] { return TubeRenderer::ColorSymbols(); }, [] { return !TubeRenderer::ColorSymbols(); }},
        {"EffectOn", [] { SoundManager::SetEffectOn(false); },
         [] { return !SoundManager::EffectOn(); }, [] { return SoundManager::EffectOn(); }},
        {"IsEnable", [] { DeviceVibration::SetIsEnable(false); },
         [] { return !DeviceVibration::IsEnable(); }, [] { return DeviceVibration::IsEnable(); }},
    };
}

TEST(PlayfieldContextFronts, WithoutAContextAnswerTheDefaultAndKeepNothing) {
    ASSERT_EQ(PlayfieldContext::Instance(), nullptr);
    Tube tube;
    int notices = 0;
    auto heard = SoundManager::OnSoundSettingChange.Subscribe([&] { ++notices; });
    for (const Front& front : Fronts(&tube)) {
        front.write();
        EXPECT_TRUE(front.showsDefault()) << front.name;
        // A context made later does not find the dropped write either.
        PlayfieldContext context;
        EXPECT_TRUE(front.showsDefault()) << front.name;
    }
    EXPECT_EQ(notices, 0) << "a dropped sound setting is not announced";
    const PourTuning tuning = PourTuning::Current();
    EXPECT_EQ(tuning.moveSpeed, PourTuning{}.moveSpeed);
    EXPECT_EQ(tuning.speedWater, PourTuning{}.speedWater);
}

TEST(PlayfieldContextFronts, KeepTheirWritesInTheContextAndTheNextOneStartsClean) {
    Tube tube;
    for (const Front& front : Fronts(&tube)) {
        {
            PlayfieldContext scene;
            EXPECT_TRUE(front.showsDefault()) << front.name;
            front.write();
            EXPECT_TRUE(front.showsWrite()) << front.name;
        }
        EXPECT_TRUE(front.showsDefault()) << front.name << ": gone with its context";
        PlayfieldContext next;
        EXPECT_TRUE(front.showsDefault()) << front.name << ": the next context starts clean";
    }
}

TEST(PlayfieldContextFronts, ThePourTuningComesFromTheContextsSourceAtEachUse) {
    PlayfieldContext context;
    EXPECT_EQ(PourTuning::Current().rotationSpeed, PourTuning{}.rotationSpeed);
    int rotation = 30;
    context.pourTuning = [&rotation] {
        PourTuning tuning;
        tuning.rotationSpeed = rotation;
        return tuning;
    };
    EXPECT_EQ(PourTuning::Current().rotationSpeed, 30);
    rotation = 45;
    EXPECT_EQ(PourTuning::Current().rotationSpeed, 45);
}

class NewSceneTest : public testsupport::PlayfieldFixture {
protected:
    void SetUp() override {
        PlayfieldFixture::SetUp();
        BuildScene();
    }
    // The game leaves this scene for a new one.
    void NextScene() {
        harness.reset();
        harness = std::make_unique<HeadlessHarness>();
        BuildScene();
    }
};

// A pour cut off by the scene's end, and settings changed in memory, are not the next scene's.
TEST_F(NewSceneTest, StartsWithACleanPlayfield) {
    Draw(MakeLevel({{{1, 2}}, {{1, 1}}, {}}));
    Tap(0);
    ASSERT_TRUE(
        harness->RunUntil([&] { return Move(0).State() == TubeMovementState::Active; }, 120));
    Tap(1);
    ASSERT_TRUE(harness->RunUntil([] { return WaterHaptic::WaterTransferredThisFrame(); }, 600))
        << "the pour moves liquid";
    TubeRenderer::SetColorSymbols(true);
    SoundManager::SetEffectOn(false);
    DeviceVibration::SetIsEnable(false);
    ASSERT_TRUE(TubeMovement::IsTransfering());

    NextScene();
    EXPECT_FALSE(TubeMovement::IsTransfering());
    EXPECT_EQ(TubeMovement::ActiveTube(), nullptr);
    EXPECT_FALSE(WaterHaptic::WaterTransferredThisFrame());
    EXPECT_FALSE(TubeRenderer::ColorSymbols());
    EXPECT_TRUE(SoundManager::EffectOn());
    EXPECT_TRUE(DeviceVibration::IsEnable());
    EXPECT_GT(TubeView::MaxWorldGlassHeight(), 0) << "the new level's glasses";

    // And the new scene plays: a tube lifts.
    Draw(MakeLevel({{{1, 2}}, {{1, 1}}}));
    Tap(0);
    EXPECT_EQ(TubeMovement::ActiveTube(), &TubeAt(0));
}

}  // namespace
