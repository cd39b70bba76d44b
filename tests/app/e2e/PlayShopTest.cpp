// The shop in the window: with coins in the record the play screen's menu button opens the menu,
// its shop entry the shop, and a skin drawn there (flashing) changes the tubes on the play
// screen. Writes the menu and shop screenshots; WS_SCREENSHOT_DIR=docs keeps copies for the
// README.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/screens/MenuScreen.h"
#include "app/screens/ShopScreen.h"
#include "cosmetics/TubeSkinManager.h"
#include "shop/TubeSkinGrid.h"
#include "support/ScreenFixture.h"

namespace testsupport {
namespace {

class PlayShopTest : public PlayScreenFixture {
protected:
    MenuScreen& Menu() { return *rig->GetEngine().LiveComponents<MenuScreen>().front(); }
    ShopScreen& Shop() { return *rig->GetEngine().LiveComponents<ShopScreen>().front(); }

    // A frame to the test folder, and to WS_SCREENSHOT_DIR when it is set.
    void Shot(const std::string& name) {
        Run(1, folder / name);
        ASSERT_TRUE(std::filesystem::exists(folder / name));
        if (const char* dir = std::getenv("WS_SCREENSHOT_DIR"))
            std::filesystem::copy_file(folder / name, std::filesystem::path(dir) / name,
                                       std::filesystem::copy_options::overwrite_existing);
    }

    // How much the tube's drawn box differs between two frames' pixels.
    static long Difference(const std::vector<SDL_Color>& a, const std::vector<SDL_Color>& b) {
        long sum = 0;
        for (std::size_t i = 0; i < a.size(); ++i)
            sum +=
                std::abs(a[i].r - b[i].r) + std::abs(a[i].g - b[i].g) + std::abs(a[i].b - b[i].b);
        return sum;
    }
    std::vector<SDL_Color> TubePixels() {
        std::vector<SDL_Color> out;
        const auto outline = TubeAt(0).gameObject().Get<TubeRenderer>()->WorldOutline();
        float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
        for (const Vector2 p : outline) {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            bottom = std::min(bottom, p.y);
            top = std::max(top, p.y);
        }
        for (int i = 0; i <= 20; ++i)
            for (int j = 0; j <= 20; ++j)
                out.push_back(rig->PixelAt({left + (right - left) * 1.2f * (i / 20.0f - 0.1f),
                                            bottom + (top - bottom) * j / 20.0f}));
        return out;
    }
};

TEST_F(PlayShopTest, ASkinDrawnInTheShopFromTheMenuDressesTheTubes) {
    playerData->Data().AddCoins(1500 - playerData->Data().Coins());
    Open(nullptr);
    WaitForTheFadeIn();                            // the pictures show the screens, not the cover
    Draw({{{0, 2}, {1, 2}}, {{1, 2}}, {{0, 2}}});  // one that can be solved: no dead-end banner
    ASSERT_EQ(playerData->Data().CurrentTubeSkinId(), 0);
    const std::vector<SDL_Color> before = TubePixels();
    const SkinShape* oldShape = &TubeAt(0).gameObject().Get<TubeRenderer>()->CurrentShape();

    ClickControl(*screen->MenuButton());
    ASSERT_TRUE(Menu().Shown());
    EXPECT_TRUE(Menu().EntryButton(MenuScreen::Entry::Settings)->activeInHierarchy());
    // The seasonal offer lasts on a fresh record; privacy is always there.
    EXPECT_TRUE(Menu().EntryButton(MenuScreen::Entry::SeasonalOffer)->activeInHierarchy());
    EXPECT_TRUE(Menu().EntryButton(MenuScreen::Entry::Privacy)->activeInHierarchy());
    Shot("menu.png");
    ClickControl(*Menu().EntryButton(MenuScreen::Entry::Shop));
    ASSERT_TRUE(Shop().Shown());
    ASSERT_TRUE(Shop().TubeTabOpen());
    rig->RunFrames(15);

    ClickControl(*Shop().UnlockTubeObject());
    ASSERT_TRUE(Shop().Drawing());
    EXPECT_EQ(playerData->Data().Coins(), 1000);
    bool shot = false;
    for (int i = 0; i < 600 && Shop().Drawing(); ++i) {
        bool flashing = false;
        for (const ShopItem* cell : Shop().SkinGrid().Items()) flashing |= cell->Flashing();
        if (flashing && !shot) {
            Shot("shop-tubes-flash.png");
            shot = true;
        }
        rig->RunFrames(1);
    }
    ASSERT_TRUE(shot) << "a flash was on screen";
    ASSERT_FALSE(Shop().Drawing());
    const int winner = Shop().SkinGrid().LastWinner();
    ASSERT_GT(winner, 0);
    EXPECT_EQ(playerData->Data().CurrentTubeSkinId(), winner);

    ClickControl(*Shop().ThemeTab());
    rig->RunFrames(15);
    Shot("shop-themes.png");
    // Escape closes the shop, as its close button does.
    PushKey(SDLK_ESCAPE);
    Run(2);
    ASSERT_FALSE(Shop().Shown());
    EXPECT_FALSE(Menu().Shown());
    rig->RunFrames(3);

    // The tubes on the play screen wear the new skin.
    const std::string name = TubeSkinManager::Instance()->GetSkin(winner).normalView;
    const SkinShape& shape = TubeAt(0).gameObject().Get<TubeRenderer>()->CurrentShape();
    EXPECT_EQ(&shape, &SkinArt::Shared().ShapeFor(name));
    EXPECT_NE(&shape, oldShape);
    EXPECT_GT(Difference(before, TubePixels()), 2000) << "the drawn glass changed";
}

}  // namespace
}  // namespace testsupport
