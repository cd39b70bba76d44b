// The tips under the win screen's card on the real gameplay scene: they take turns while the
// screen shows, each a text of data/tips.json, and go with the screen, the one shown left opaque.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "components/PromotionTexts.h"
#include "engine/AssetPath.h"
#include "engine/UIText.h"
#include "support/OfferScreensFixture.h"

using namespace testsupport;

namespace {

constexpr int Green = 3, Red = 5;

class WinScreenTipsTest : public OfferScreensFixture {
protected:
    // The tip fully shown, or "" when none or two are on screen.
    std::string ShownTip() const {
        std::string shown;
        int visible = 0;
        for (UIText* label : AllTips()) {
            if (!label->gameObject().activeInHierarchy() || label->color.a <= 0) continue;
            ++visible;
            if (label->color.a >= 1) shown = label->text;
        }
        return visible == 1 ? shown : "";
    }
    std::vector<UIText*> AllTips() const {
        std::vector<UIText*> all = offers.tips->textsList;
        all.insert(all.end(), offers.tips->secondTextsList.begin(),
                   offers.tips->secondTextsList.end());
        return all;
    }
};

TEST_F(WinScreenTipsTest, TipsTakeTurnsUnderTheWinCardAndGoWithTheScreen) {
    storedPrefs = {{"GDPRConsent", 1}};
    Build();
    std::set<std::string> configured;
    const nlohmann::json tips = nlohmann::json::parse(std::ifstream(AssetPath("tips.json")));
    for (const auto& id : tips["labels"]) configured.insert(texts.Get(id.get<std::string>()));
    ASSERT_EQ(AllTips().size(), configured.size());
    EXPECT_EQ(ShownTip(), "") << "nothing before a win";

    Draw(MakeLevel({{{Green, 3}}, {{Green, 1}}, {{Red, 4}}}));
    Pour(1, 0);
    ASSERT_TRUE(harness->RunUntil([this] { return after.win->Shown(); }, 400));
    harness->RunFrames(20);  // the screen's fade-in
    const std::string first = ShownTip();
    EXPECT_EQ(configured.count(first), 1u) << "'" << first << "'";
    harness->RunFrames(60 * 2 + 20);
    const std::string second = ShownTip();
    EXPECT_EQ(configured.count(second), 1u);
    EXPECT_NE(second, first);

    ASSERT_TRUE(harness->RunUntil([this] { return after.win->NextButton()->activeSelf(); }, 200));
    Press(*after.win->NextButton());
    EXPECT_FALSE(after.win->Shown());
    EXPECT_FALSE(offers.tips->gameObject().activeInHierarchy());
    ASSERT_NE(offers.tips->currentText, nullptr);
    EXPECT_EQ(offers.tips->currentText->color.a, 1.0f);
}

}  // namespace
