// The win screen: the level-complete card with the coin reward, the triple-coins video button,
// the skin-gift bar with its go-to-shop prompt, the more-games button and the next button.
// Its own canvas, so it is there headless too (the bot goes through it).
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/DataSchema.h"
#include "flow/PourStars.h"
#include "framework/CallbackList.h"

class EndGame;
class GameObject;
class GiftPopupWin;
class NextLevelButton;
class PlayerPrefs;
class Scene;
class TextCatalog;
class UIText;
class UIButton;

class WinScreen : public Component {
public:
    static constexpr int Order = 1'000'200;  // above the play screen, under a full-screen ad
    // The card's line of free room (under the reward, over the gift bar) and the tips' line at
    // its foot, in the card's canvas pixels from its centre.
    static constexpr float FreeLineY = -360;
    static constexpr float TipsY = 590;
    static constexpr float LineHeight = 80;
    static constexpr float LineWidth = 840;

    // Designer values, from data/win_screen.json.
    struct Settings {
        static constexpr const char* DataFileName = "win_screen.json";

        float countDownTime = 2;
        std::string linkMoreGame;
        std::string webLinkMoreGame;
        int minLevel = 12;
        int levelCount = 6;
        PourStars::Settings stars;  // from its own file, data/pour_stars.json

        static const DataSchema& Schema();
        // A broken file throws DataFileError naming the file, the key and the rule.
        static Settings Read(const std::filesystem::path& file);
        static Settings ReadFromAssets();
    };

    // Every text is looked up at once, so a missing one fails the build. Without a preference
    // store the gift progress lives for the run only.
    static WinScreen& Build(Scene& scene, const TextCatalog& texts, PlayerPrefs* prefs,
                            const Settings& settings);

    // The entry point after a won level (the countdown or the rating prompt calls it).
    void Show();
    void Hide();
    bool Shown() const;

    // The plain next path, as its button does; nothing while the button is not shown yet.
    bool PressNext();
    // Closes the go-to-shop prompt; false when it was not open.
    bool ClosePopup();
    bool PopupOpen() const;

    GameObject* Panel() const { return panel; }
    GameObject* NextButton() const { return nextButton; }
    GameObject* TripleButton() const { return tripleButton; }
    GameObject* MoreGamesButton() const { return moreGamesButton; }
    GameObject* ShopPrompt() const { return shopPrompt; }
    GameObject* ShopButton() const { return shopButton; }
    GameObject* PopupCloseButton() const { return popupClose; }
    GameObject* Chest() const { return chest; }
    // "18 pours · best 15" and the stars lit for them, as shown.
    const std::string& PoursLine() const;
    // The plain reward as the card shows it ("+100").
    const std::string& RewardLine() const;
    int StarsShown() const { return starsShown; }
    NextLevelButton& Next() const { return *next; }
    GiftPopupWin& Gift() const { return *gift; }
    EndGame& Buttons() const { return *endGame; }

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Layout();
    void ShowPours();
    void ShowRewards();

    GameObject* canvas = nullptr;
    GameObject* panel = nullptr;
    GameObject* nextButton = nullptr;
    GameObject* tripleButton = nullptr;
    GameObject* moreGamesButton = nullptr;
    GameObject* shopPrompt = nullptr;
    GameObject* shopButton = nullptr;
    GameObject* popupClose = nullptr;
    GameObject* chest = nullptr;
    UIText* poursLine = nullptr;
    UIText* rewardText = nullptr;
    UIText* tripleText = nullptr;
    std::string rewardFormat;  // "{coins}" is the amount
    std::string tripleFormat;
    std::array<UIText*, PourStars::MaxStars> starMarks{};
    int starsShown = 0;
    PourStars::Settings starSettings;
    // The line under the stars: the pours, and the best where there is one.
    std::function<std::string(std::int32_t, std::optional<std::int32_t>)> poursText;
    NextLevelButton* next = nullptr;
    GiftPopupWin* gift = nullptr;
    EndGame* endGame = nullptr;
    Orin::Core::Subscription stateChanged;
};
