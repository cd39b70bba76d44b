// The coin display: a reward counts up through the numbers between to the new balance (or shows
// at once with reduced motion), a purchase shows at once, even mid count-up.
#include <gtest/gtest.h>

#include <set>

#include "components/UnifiedText.h"
#include "engine/Feel.h"
#include "engine/GameObject.h"
#include "engine/UIText.h"
#include "persistence/PlayerDataObject.h"
#include "shop/CoinDisplayer.h"
#include "support/RecordFixture.h"

namespace {

class CoinDisplayerTest : public testsupport::StartupFixture,
                          public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        Feel::SetReduceMotion(GetParam());
        playerData->Data().AddCoins(40 - playerData->Data().Coins());
        harness->Build([this](Scene& scene) {
            GameObject& object = scene.Create("Coins");
            auto& unified = object.Add<Orin::Core::UI::UnifiedText>();
            text = &object.Add<UIText>();
            unified.uguiText = text;
            display = &object.Add<CoinDisplayer>();
            display->unifiedText = &unified;
            display->playerDataObject = playerData.get();
            display->onCountUp = [this] { ++countUps; };
        });
        harness->RunFrames(1);
    }
    void TearDown() override {
        Feel::SetReduceMotion(false);
        StartupFixture::TearDown();
    }

    CoinDisplayer* display = nullptr;
    UIText* text = nullptr;
    int countUps = 0;
};

TEST_P(CoinDisplayerTest, ARewardCountsUpAndAPurchaseShowsAtOnce) {
    ASSERT_EQ(text->text, "40");
    playerData->Data().AddCoins(100);
    std::set<double> seen;
    for (int i = 0; i < 120; ++i) {
        harness->RunFrames(1);
        seen.insert(display->Shown());
    }
    EXPECT_EQ(text->text, "140");
    EXPECT_EQ(countUps, GetParam() ? 0 : 1);
    if (GetParam())
        EXPECT_EQ(seen, (std::set<double>{140})) << "reduced motion shows the end at once";
    else
        EXPECT_GT(seen.size(), 5u) << "numbers between 40 and 140 were shown";

    // A new reward, then a purchase before its count-up ends: the balance shows at once.
    playerData->Data().AddCoins(1000);
    harness->RunFrames(3);
    ASSERT_TRUE(playerData->Data().SpendCoins(1000));
    harness->RunFrames(1);
    EXPECT_EQ(display->Shown(), 140);
    harness->RunFrames(120);
    EXPECT_EQ(text->text, "140") << "the stopped count-up does not come back";
}

INSTANTIATE_TEST_SUITE_P(Motion, CoinDisplayerTest, ::testing::Bool(),
                         [](const auto& param) { return param.param ? "Reduced" : "Full"; });

}  // namespace
