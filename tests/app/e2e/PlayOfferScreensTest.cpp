// The seasonal popup and the consent screen in the window: the icon opens the popup under a real
// click with the combo's background and its tube drawn small, and the consent screen comes back
// for a change of answer and goes with a click on ACCEPT. WS_SHOTS_DIR also keeps the pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "cosmetics/TubeSkinPicture.h"
#include "engine/UIImage.h"
#include "flow/GDPRPopupController.h"
#include "persistence/GDPRManager.h"
#include "shop/IconBtnHalloween.h"
#include "shop/PopupHalloween.h"
#include "support/ScreenFixture.h"

namespace testsupport {
namespace {

class PlayOfferScreensTest : public PlayScreenFixture {
protected:
    template <class T>
    T& Only() {
        return *rig->GetEngine().LiveComponents<T>().front();
    }
    // Into the test's folder, and into WS_SHOTS_DIR when set (how the pictures in docs/ are made).
    void Shot(const std::string& name) {
        Run(1, folder / name);
        ASSERT_TRUE(std::filesystem::exists(folder / name));
        if (const char* shots = std::getenv("WS_SHOTS_DIR"))
            std::filesystem::copy_file(folder / name, std::filesystem::path(shots) / name,
                                       std::filesystem::copy_options::overwrite_existing);
    }
    SDL_Color PixelAt(const GameObject& object, Vector2 offset = {0, 0}) {
        const Vector2 at = PlayScreen::ScreenCentre(object);
        return rig->Pixel(static_cast<int>(at.x + offset.x), static_cast<int>(at.y + offset.y));
    }
};

TEST_F(PlayOfferScreensTest, TheIconOpensThePopupWithTheComboDrawnSmall) {
    ASSERT_NE(screen->SeasonalIcon(), nullptr);
    WaitForTheFadeIn();
    ClickControl(screen->SeasonalIcon()->gameObject());
    PopupHalloween& popup = Only<PopupHalloween>();
    ASSERT_TRUE(popup.Shown());
    Run(3);
    Shot("seasonal-popup.png");
    // The frame's corner shows the granted theme's gradient (theme 12, orange), the tube's middle
    // its liquid, not the background behind it.
    const GameObject& background = popup._imageBg->gameObject();
    const SDL_Color corner = PixelAt(background, {-100, -90});
    EXPECT_GT(corner.r, 180);
    EXPECT_LT(corner.b, 120) << "the pumpkin theme's orange";
    const SDL_Color tube = PixelAt(popup._imageTube->gameObject(), {0, 60});
    const bool differs =
        std::abs(tube.r - corner.r) + std::abs(tube.g - corner.g) + std::abs(tube.b - corner.b) >
        60;
    EXPECT_TRUE(differs) << "the small tube stands in front of the background";

    PushKey(SDLK_ESCAPE);
    Run(2);
    EXPECT_FALSE(popup.Shown()) << "Escape closes the popup";
}

TEST_F(PlayOfferScreensTest, TheConsentScreenComesBackAndGoesWithAClickOnAccept) {
    GDPRPopupController& consent = Only<GDPRPopupController>();
    GDPRManager::SetIsConsent(false);
    WaitForTheFadeIn();
    consent.OpenForChange();
    Run(3);
    ASSERT_TRUE(consent.Shown());
    Shot("consent-screen.png");
    const GameObject* accept = consent.screen->FindChild("Card")->FindChild("Accept");
    ASSERT_NE(accept, nullptr);
    ClickControl(*accept);
    EXPECT_FALSE(consent.Shown());
    EXPECT_TRUE(GDPRManager::IsConsent());
}

}  // namespace
}  // namespace testsupport
