// The promotion texts' rotation on the headless engine: every label once a pass, a stay of two
// seconds and a cross-fade of 0.2 s between labels, and a hide during the cross-fade.
#include "components/PromotionTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/UIText.h"
#include "platform/headless/HeadlessHarness.h"
#include "puzzle/Random.h"

namespace {

class PromotionTextsTest : public ::testing::Test {
protected:
    void Build(int labelCount) {
        harness.Build([&](Scene& scene) {
            holder = &scene.Create("Tips");
            rotation = &holder->Add<PromotionTexts>();
            for (int i = 0; i < labelCount; ++i) {
                GameObject& label = holder->CreateChild(std::string(1, static_cast<char>('A' + i)));
                labels.push_back(&label.Add<UIText>());
                rotation->textsList.push_back(labels.back());
            }
        });
    }

    // The label name at full opacity alone on screen, or "" during a cross-fade.
    std::string Steady() const {
        std::string opaque;
        int shown = 0;
        for (const UIText* label : labels) {
            if (!label->gameObject().activeInHierarchy() || label->color.a <= 0) continue;
            ++shown;
            if (label->color.a >= 1) opaque = label->gameObject().name();
        }
        return shown == 1 ? opaque : "";
    }

    HeadlessHarness harness;
    GameObject* holder = nullptr;
    PromotionTexts* rotation = nullptr;
    std::vector<UIText*> labels;
};

TEST_F(PromotionTextsTest, ThreeLabelsEachShowOnceAPassForTwoSecondsWithAFifthOfASecondFade) {
    for (const std::uint64_t seed : {1u, 7u, 42u, 2026u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Random::Seed(seed);
        labels.clear();
        Build(3);
        // Runs of one steady label and the fade frames between them.
        std::vector<std::pair<std::string, int>> runs;
        std::vector<int> fades;
        int fading = 0;
        for (int frame = 0; frame < 60 * 50; ++frame) {
            harness.RunFrames(1);
            const std::string now = Steady();
            if (now.empty()) {
                ++fading;
                continue;
            }
            const bool afterFade = fading > 0;
            if (afterFade) fades.push_back(fading);
            fading = 0;
            if (runs.empty() || runs.back().first != now || afterFade) runs.push_back({now, 0});
            ++runs.back().second;
        }
        ASSERT_GE(runs.size(), 10u);
        for (const int fade : fades) EXPECT_NEAR(fade, 12, 1) << "0.2 s at 60 frames a second";
        // A new pass may open with the label just shown: it then stays twice as long.
        std::vector<std::string> shown;
        for (std::size_t i = 0; i + 1 < runs.size(); ++i) {
            const double stays = runs[i].second / 120.0;
            const long whole = std::lround(stays);
            EXPECT_NEAR(stays, static_cast<double>(whole), 0.04) << runs[i].first;
            EXPECT_GE(whole, 1);
            for (long n = 0; n < whole; ++n) shown.push_back(runs[i].first);
        }
        for (std::size_t pass = 0; pass + 3 <= shown.size(); pass += 3) {
            const std::set<std::string> once(shown.begin() + static_cast<long>(pass),
                                             shown.begin() + static_cast<long>(pass) + 3);
            EXPECT_EQ(once.size(), 3u) << "pass from " << pass;
        }
        harness.Build([&](Scene&) { holder->Destroy(); });
        harness.RunFrames(1);
    }
}

TEST_F(PromotionTextsTest, HidingDuringTheCrossFadeLeavesTheCurrentLabelOpaqueAndTheNextHidden) {
    Random::Seed(5);
    Build(3);
    ASSERT_TRUE(harness.RunUntil([&] { return Steady().empty(); }, 60 * 3)) << "a fade begins";
    harness.RunFrames(5);
    UIText* current = rotation->currentText;
    UIText* next = rotation->newText;
    ASSERT_NE(current, next);
    ASSERT_GT(current->color.a, 0.0f);
    ASSERT_LT(current->color.a, 1.0f);
    holder->Hide();
    EXPECT_EQ(current->color.a, 1.0f);
    EXPECT_TRUE(current->gameObject().activeSelf());
    for (const UIText* label : labels) {
        if (label != current) {
            EXPECT_FALSE(label->gameObject().activeSelf()) << label->gameObject().name();
        }
    }

    // Shown again, the same label stays its full time and then fades to the one that was next.
    holder->Show();
    harness.RunFrames(1);
    EXPECT_EQ(Steady(), current->gameObject().name());
    harness.RunFrames(110);
    EXPECT_EQ(Steady(), current->gameObject().name());
    ASSERT_TRUE(harness.RunUntil([&] { return Steady() == next->gameObject().name(); }, 60));
}

TEST_F(PromotionTextsTest, ASingleLabelStaysOnScreen) {
    Build(1);
    harness.RunFrames(60 * 7);
    EXPECT_EQ(Steady(), "A");
}

}  // namespace
