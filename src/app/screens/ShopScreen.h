// The shop on its own canvas: the balance, the tube and theme tabs with their grids of cells,
// each tab's paid random unlock, the coins-for-a-video button with its countdown, and the
// blocker that holds every tap while a draw flashes. Costs, flash colour and durations come from
// data/shop.json, every word from data/texts.json. There headless too (the bot shops in it).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/DataSchema.h"

class AddCoinsButton;
class GameObject;
class PlayerDataObject;
class PlayerPrefs;
class Scene;
class ShopShop;
class TabShop;
class TextCatalog;
class ThemeGrid;
class ThemeManager;
class TubeSkinGrid;
class TubeSkinManager;
class UIButton;
class UnlockThemeButton;
class UnlockTubeButton;

class ShopScreen : public Component {
public:
    static constexpr int Order = 1'000'300;  // above the win screen and the menu, under the ads
    // Designer values, from data/shop.json.
    struct Settings {
        static constexpr const char* DataFileName = "shop.json";

        std::int32_t themeCost = 1000;
        std::int32_t tubeCost = 500;
        std::int32_t videoCoins = 200;
        float videoCountdownSeconds = 60;
        Color flashColor{1, 0.95f, 0.55f, 1};
        float shortFlashDuration = 0.12f;
        float longFlashDuration = 0.25f;
        float longFlashInterval = 0.12f;
        float longFlashIterations = 3;
        std::int32_t flashRandomItemCount = 5;

        static const DataSchema& Schema();
        // A broken file throws DataFileError naming the file, the key and the rule.
        static Settings Read(const std::filesystem::path& file);
        static Settings ReadFromAssets();
    };

    struct Parts {
        PlayerDataObject* record = nullptr;
        PlayerPrefs* prefs = nullptr;  // the seasonal grants; none shows no seasonal cell
        ThemeManager* themes = nullptr;
        TubeSkinManager* skins = nullptr;
    };

    // Built hidden. The texts are looked up at once, so a missing one fails the build.
    static ShopScreen& Build(Scene& scene, const TextCatalog& texts, const Parts& parts,
                             const Settings& settings);

    void Open();
    void Close();
    bool Shown() const;
    bool TubeTabOpen() const;
    // A draw is flashing (the blocker holds the screen).
    bool Drawing() const;

    GameObject* Panel() const { return panel; }
    GameObject* TubeTab() const { return tubeTab; }
    GameObject* ThemeTab() const { return themeTab; }
    GameObject* CloseButton() const { return closeButton; }
    GameObject* Blocker() const { return blocker; }
    GameObject* UnlockTubeObject() const { return unlockTubeObject; }
    GameObject* UnlockThemeObject() const { return unlockThemeObject; }
    GameObject* VideoButton() const { return videoButton; }
    GameObject* Countdown() const { return countdown; }
    UIButton& TubeTabButton() const { return *tubeTabButton; }
    ShopShop& Shop() const { return *shop; }
    TabShop& Tabs() const { return *tabs; }
    TubeSkinGrid& SkinGrid() const { return *skinGrid; }
    ThemeGrid& ThemesGrid() const { return *themeGrid; }
    UnlockTubeButton& UnlockTube() const { return *unlockTube; }
    UnlockThemeButton& UnlockTheme() const { return *unlockTheme; }
    AddCoinsButton& Video() const { return *video; }

    // The panel came up, however it was shown (the rating prompt's shortcut shows it directly).
    void OnOpened();
    // The ten-win gift: a free random skin drawn on the tube tab, after any draw that runs, with
    // the shop brought back on that tab if the player left it meanwhile.
    // `granted` runs once the drawn skin is in the record (not when nothing was left to draw).
    void GrantFreeSkin(std::function<void()> granted = {});

protected:
    void LateUpdate() override;

private:
    void ShowTab(bool tube);
    Routine FreeSkin(std::function<void()> granted);
    void Layout();

    GameObject* canvas = nullptr;
    GameObject* panel = nullptr;
    GameObject* tubeTab = nullptr;
    GameObject* themeTab = nullptr;
    GameObject* tubeContent = nullptr;
    GameObject* themeContent = nullptr;
    GameObject* closeButton = nullptr;
    GameObject* blocker = nullptr;
    GameObject* unlockTubeObject = nullptr;
    GameObject* unlockThemeObject = nullptr;
    GameObject* videoButton = nullptr;
    GameObject* countdown = nullptr;
    UIButton* tubeTabButton = nullptr;
    ShopShop* shop = nullptr;
    TabShop* tabs = nullptr;
    TubeSkinGrid* skinGrid = nullptr;
    ThemeGrid* themeGrid = nullptr;
    UnlockTubeButton* unlockTube = nullptr;
    UnlockThemeButton* unlockTheme = nullptr;
    AddCoinsButton* video = nullptr;
};
