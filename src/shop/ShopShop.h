// The shop's root: the two random pools' counters, the unlock button's refresh hook, and the
// menu's screen handlers with their screen tracking and analytics.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/Component.h"
#include "framework/RunContext.h"

class ShopShop;
// What ShopShop keeps for the whole run, in the run context.
struct ShopShopRun {
    ShopShop* instance_ = nullptr;
};

class ShopShop : public Component {
public:
    // The first shop to wake; a later one removes itself. Found in the scene when none woke yet.
    static ShopShop* instance();

    std::int32_t numLockTube() const { return numLockTube_; }
    void SetNumLockTube(std::int32_t value) { numLockTube_ = value; }
    std::int32_t numLockTheme() const { return numLockTheme_; }
    void SetNumLockTheme(std::int32_t value) { numLockTheme_ = value; }

    // Registered by an unlock button; true names the tube tab.
    std::function<void(bool)> SetInteractableButtonRandom;

    void OnClickMenu();
    void OnClickShop();
    void OnClickSettings();
    void OnClickRate();
    void OnClickLogEventScreenView();
    void OnClosePopup();
    // A screen the menu opened (settings, privacy) closed: back to the game's screen, if the
    // tracking still names the menu or the settings.
    void BackToGameFromMenu();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static constexpr Orin::Core::RunValue<&ShopShopRun::instance_> instance_{};
    std::int32_t numLockTube_ = 0;
    std::int32_t numLockTheme_ = 0;
};
