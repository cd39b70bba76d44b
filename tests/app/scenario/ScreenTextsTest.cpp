// The screens read no text beyond the ones the start-up check requires: built from a text file
// that holds exactly those, every screen of the gameplay scene comes up.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "app/PlayScreen.h"
#include "app/PlayScreenLayout.h"
#include "app/screens/AfterLevelScreens.h"
#include "app/screens/MenuScreen.h"
#include "app/screens/OfferAndConsentScreens.h"
#include "app/screens/ScreenTexts.h"
#include "app/screens/ShopScreen.h"
#include "engine/PlayerPrefs.h"
#include "engine/TextCatalog.h"
#include "persistence/PlayerDataSaver.h"
#include "support/GameplayFixture.h"

using namespace testsupport;

namespace {

class ScreenTextsTest : public PlayFixture {};

TEST_F(ScreenTextsTest, EveryScreenBuildsFromTheRequiredTextsAlone) {
    const TextCatalog shipped = TextCatalog::ReadFromAssets();
    nlohmann::json only = nlohmann::json::object();
    for (const std::string_view id : ScreenTexts::Required) only[std::string(id)] = shipped.Get(id);
    const auto file = folder / "texts.json";
    std::ofstream(file) << only.dump();
    const TextCatalog texts = TextCatalog::Read(file);

    PlayerPrefs prefs(folder);
    PlayScreen* screen = nullptr;
    AfterLevelScreens after;
    afterGameplay = [&](Scene& scene, const GameplayScene& built) {
        screen = &PlayScreen::Build(scene, built, &prefs, nullptr,
                                    PlayScreenLayout::ReadFromAssets(), texts);
        after = AfterLevelScreens::Build(scene, built, texts, &prefs,
                                         WinScreen::Settings::ReadFromAssets());
        screen->SetWinScreen(after.win);
        after.ConnectTo(*screen);
        OfferAndConsentScreens::Build(scene, *entry, built, texts, &prefs, after, screen);
    };
    ASSERT_NO_THROW(BuildScene());
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(entry->playerDataSaver, nullptr);
    EXPECT_NO_THROW(screen->WatchSaves(*entry->playerDataSaver, texts));
    // The shop and the menu, with every cell built (the grids build theirs when first shown).
    ASSERT_NE(after.shop, nullptr);
    ASSERT_NE(after.menu, nullptr);
    EXPECT_NO_THROW(after.menu->Open());
    EXPECT_NO_THROW(after.shop->Open());
    EXPECT_NO_THROW(harness->RunFrames(2));
    EXPECT_TRUE(after.shop->Shown());
}

}  // namespace
