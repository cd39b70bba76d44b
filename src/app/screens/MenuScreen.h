// The menu on its own canvas, opened by the menu button: the shop, the daily puzzle, the
// settings, rate us, and
// two entries the assembly fills in later, the seasonal offer (while it lasts) and privacy. An
// entry whose action is not set stays hidden; the shown ones stack from the top.
#pragma once

#include <array>
#include <functional>

#include "engine/Component.h"

class GameObject;
class Scene;
class ShopShop;
class TextCatalog;

class MenuScreen : public Component {
public:
    static constexpr int Order = 1'000'250;  // above the win screen, under the shop

    enum class Entry { Shop, Daily, Settings, Rate, SeasonalOffer, Privacy };
    static constexpr std::size_t EntryCount = 6;

    std::function<void()> openShop;
    // Opens the daily puzzle's calendar.
    std::function<void()> openDaily;
    std::function<void()> openSettings;
    // Opens the rating popup (AppRatingLauncher).
    std::function<void()> openRate;
    std::function<void()> openSeasonalOffer;
    // The seasonal entry shows while this says the offer lasts (and openSeasonalOffer is set).
    std::function<bool()> seasonalOfferLasts;
    std::function<void()> openPrivacy;

    // Built hidden; the shop's root takes the screen handlers' reports. The texts are looked up
    // at once, so a missing one fails the build.
    static MenuScreen& Build(Scene& scene, const TextCatalog& texts, ShopShop& shop);

    void Open();
    void Close();
    bool Shown() const;
    bool EntryShown(Entry entry) const;
    // Runs an entry's action as its button does.
    void Choose(Entry entry);

    GameObject* Panel() const { return panel; }
    GameObject* EntryButton(Entry entry) const { return entries[static_cast<std::size_t>(entry)]; }
    GameObject* CloseButton() const { return closeButton; }
    // What opens the menu: its own button, or the play screen's menu button once connected.
    GameObject* Opener() const { return opener; }
    void UseOpener(GameObject& button);

protected:
    void LateUpdate() override;

private:
    void Arrange();
    void Layout();

    GameObject* canvas = nullptr;
    GameObject* panel = nullptr;
    GameObject* closeButton = nullptr;
    GameObject* ownOpener = nullptr;
    GameObject* opener = nullptr;
    std::array<GameObject*, EntryCount> entries{};
    ShopShop* shop = nullptr;
};
