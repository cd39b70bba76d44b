// The theme and skin lists from data, their lookups, and the background following the choice.
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "cosmetics/BackgroundDisplayer.h"
#include "engine/QuadRenderer.h"
#include "support/GameplayFixture.h"

namespace {

TEST(Catalogue, HoldsSixteenThemesAndTwelveSkins) {
    const auto themes = ThemeManager::ReadThemes(AssetPath(ThemeManager::DataFileName));
    const auto skins = TubeSkinManager::ReadSkins(AssetPath(TubeSkinManager::DataFileName));
    EXPECT_EQ(themes.size(), 16u);
    EXPECT_EQ(skins.size(), 12u);
    for (const TubeSkin& skin : skins) {
        EXPECT_GT(skin.width, 0);
        EXPECT_GT(skin.height, 0);
        // Fails if even one of the four names is empty.
        EXPECT_FALSE(skin.normalView.empty() || skin.fullView.empty() || skin.mask.empty() ||
                     skin.shopView.empty());
    }
}

TEST(Catalogue, NamesTheFileOfAMalformedList) {
    const auto file = std::filesystem::temp_directory_path() / "ws-bad-skins.json";
    // The entry has a view but no width or height, so the missing sizes make it unusable.
    std::ofstream(file) << R"({"tubeSkins": [{"normalView": "a"}]})";
    try {
        TubeSkinManager::ReadSkins(file);
        FAIL() << "a skin without sizes was accepted";
    } catch (const std::runtime_error& e) {
        // Looks for the full path in the message, which is why the exception is caught here
        // instead of with EXPECT_THROW.
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos);
    }
    std::filesystem::remove(file);
}

class CosmeticsScene : public testsupport::PlayfieldFixture {
protected:
    void SetUp() override {
        PlayfieldFixture::SetUp();
        BuildScene();
    }
};

TEST_F(CosmeticsScene, LooksUpByIdAndFollowsTheRecord) {
    // The ids on either side of the valid ranges: 0 to 11 for skins and 0 to 15 for themes.
    for (int id : {-1, 12}) EXPECT_THROW(skins->GetSkin(id), std::out_of_range);
    for (int id : {-1, 16}) EXPECT_THROW(themes->GetTheme(id), std::out_of_range);
    // Only the record is changed; the managers must look the choice up there instead of keeping
    // their own.
    Record().ChangeTubeSkin(7);
    EXPECT_EQ(skins->GetCurrentSkin().normalView, skins->GetSkin(7).normalView);
    Record().ChangeTheme(13);
    EXPECT_EQ(themes->GetCurrentTheme().sprite, themes->GetTheme(13).sprite);
}

TEST_F(CosmeticsScene, BackgroundShowsTheCurrentThemeAtOnceAndWhenShownAgain) {
    QuadRenderer* image = nullptr;
    BackgroundDisplayer* displayer = nullptr;
    harness->Build([&](Scene& s) {
        GameObject& object = s.Create("Background");
        image = &object.Add<QuadRenderer>();
        displayer = &object.Add<BackgroundDisplayer>();
        // Set during the build, so the displayer has its target when it first runs.
        displayer->backgroundImage = image;
    });
    // Read before any frame has run: the first theme must not wait for an update.
    EXPECT_EQ(image->sprite, themes->GetCurrentTheme().sprite);
    harness->RunFrames(1);
    Record().ChangeTheme(3);
    // No frame runs between the change and this check, so the displayer must react to the change
    // itself.
    EXPECT_EQ(image->sprite, themes->GetTheme(3).sprite);
    displayer->gameObject().Hide();
    Record().ChangeTheme(5);
    // Emptied while hidden, so theme 5 can only be there afterwards because Show() applied it.
    image->sprite.clear();
    displayer->gameObject().Show();
    EXPECT_EQ(image->sprite, themes->GetTheme(5).sprite);
}

}  // namespace
