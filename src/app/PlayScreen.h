// The play screen around the puzzle: the level and coin displays, the undo control with its
// count and video sign, the extra tube with its two looks, restart, the seasonal offer's icon,
// the settings panel with the sound, vibration, colour-symbol, reduce-motion and data-consent
// toggles; after a
// won level it hands the keys to the win screen. Also paints the theme's background, fits the
// canvas to the window, gives the camera fit the bars' room, and plays the pour and win sounds.
// Its numbers come from data/play_screen.json, its words from data/texts.json.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/GameplaySceneBuilder.h"
#include "app/PlayScreenLayout.h"
#include "engine/AudioClip.h"
#include "engine/Component.h"
#include "engine/Vector2.h"
#include "framework/CallbackList.h"

class AdOverlayViewPanel;
class PlayerPrefs;
class AdOverlayView;
class UIToggle;
class UIText;
class AudioSource;
class GameObject;
class TextCatalog;
class PlayScreenWidgets;
class PlayerDataSaver;
class WinScreen;
class IconBtnHalloween;
struct Language;

class PlayScreen : public Component {
public:
    static constexpr int UiOrder = 1'000'000;  // above every tube and its lifted group
    static constexpr const char* ColorSymbolsKey = "ColorSymbolsOn";
    static constexpr float TapHeight = 1.5f;  // above a tube's base, world units

    // Adds the screen to a gameplay scene that the builder has filled.
    // With an ad view, the local ad network's ads are drawn over the screen.
    static PlayScreen& Build(Scene& scene, const GameplayScene& game, PlayerPrefs* prefs,
                             AdOverlayView* ads = nullptr);
    // The same with the layout and the texts given (Build reads them from the data folder).
    static PlayScreen& Build(Scene& scene, const GameplayScene& game, PlayerPrefs* prefs,
                             AdOverlayView* ads, const PlayScreenLayout& layout,
                             const TextCatalog& texts);

    // What the controls and the keyboard do.
    // The hint control's action, installed by HintControls (none: the control does nothing).
    std::function<void()> onHint;
    void Hint();
    void Undo();
    void Restart();
    void AddTube();
    void OpenSettings();
    // The win screen the keys and NextLevel go to (built beside this screen).
    void SetWinScreen(WinScreen* screen) { winScreen = screen; }
    // Closes the panel on top (settings, then the win screen's popup); false when none was open.
    bool CloseTopPanel();
    // Where a press on the n-th tube (0 first) lands, world units; none while a panel is open
    // or when there is no such tube.
    std::optional<Vector2> TubeTapPoint(std::size_t index) const;
    // The tubes' indices (as TubeTapPoint takes them) in reading order: the top row first, each
    // row left to right.
    std::vector<std::size_t> TubesInReadingOrder() const;
    // The win screen's plain next path (its reward, then the next level), whether or not its
    // button has been revealed yet; nothing unless a level was won.
    void NextLevel();
    // Enter: the next button, once the win screen shows it.
    bool PressNext();
    // Closes a popup shown over the screen (the rating popup); false when none was open.
    std::function<bool()> closeOverlay;
    // What the menu button opens; the settings panel while none is set.
    std::function<void()> openMenu;
    // The settings panel was closed (its button or Escape).
    std::function<void()> settingsClosed;
    // The settings panel closed on another language than the screens speak: the assembly keeps
    // the choice and builds the screens again in it.
    std::function<void(const Language&)> onLanguageChosen;
    GameObject* MenuButton() const { return menuButton; }
    // The full-screen ads' panel, with a window's ad view; else null.
    AdOverlayViewPanel* AdPanel() const { return adPanel; }

    bool SettingsOpen() const;
    bool WinScreenOpen() const;
    GameObject* SettingsPanel() const { return settingsPanel; }
    UIToggle* SoundToggle() const { return soundToggle; }
    UIToggle* VibrationToggle() const { return vibrationToggle; }
    UIToggle* SymbolsToggle() const { return symbolsToggle; }
    UIToggle* MotionToggle() const { return motionToggle; }
    // The language row's button, which names the language the panel will take on close.
    GameObject* LanguageButton() const;
    // On: the player consented to data use. Shows the stored answer each time the panel opens.
    UIToggle* ConsentToggle() const { return consentToggle; }
    // The seasonal offer's icon in the top bar; the assembly tells it how to open the popup.
    IconBtnHalloween* SeasonalIcon() const { return seasonalIcon; }
    AudioSource* EffectSource() const { return effects; }
    const GameplayScene& Game() const { return game; }
    GameObject* Canvas() const { return canvas; }
    const PlayScreenLayout& ScreenLayout() const { return layout; }
    // Shows the notice that progress cannot be saved while the saver's saves fail, and hides it
    // when one succeeds again. The texts are looked up at once, so a missing one fails the build.
    void WatchSaves(PlayerDataSaver& saver, const TextCatalog& texts);
    bool SaveNoticeShown() const;
    const std::string& SaveNoticeText() const;
    GameObject* SaveNotice() const { return saveNotice; }
    // The centre of a control in window pixels this frame.
    static Vector2 ScreenCentre(const GameObject& control);

protected:
    void Update() override;

private:
    // Build's steps, in its order.
    static void DrawTubesFromTheirSkins(const GameplayScene& game, PlayerPrefs* prefs);
    static void ReadMotionSetting(PlayerPrefs* prefs);
    void PaintBackground();
    void BuildCanvas(Scene& scene);
    void BuildTopBar(const PlayScreenWidgets& ui, const TextCatalog& texts);
    void BuildSeasonalIcon(const PlayScreenWidgets& ui, const TextCatalog& texts);
    void BuildBottomBar(const PlayScreenWidgets& ui, const TextCatalog& texts);
    void BuildSettingsPanel(const PlayScreenWidgets& ui, const TextCatalog& texts);
    void BuildLanguageRow(const PlayScreenWidgets& ui, GameObject& card, const TextCatalog& texts);
    void BuildSaveNotice(const PlayScreenWidgets& ui);
    void BuildEffects(Scene& scene);
    void ListenForTubeFeedback();
    void LeaveRoomForTheBars();
    void ListenForTheWin();

    void Layout();
    void PlayEffects();
    float BannerRoom() const;

    GameplayScene game;
    PlayerPrefs* prefs = nullptr;
    GameObject* canvas = nullptr;
    GameObject* topBar = nullptr;
    GameObject* bottomBar = nullptr;
    GameObject* settingsPanel = nullptr;
    GameObject* menuButton = nullptr;
    AdOverlayViewPanel* adPanel = nullptr;
    WinScreen* winScreen = nullptr;
    GameObject* saveNotice = nullptr;
    UIText* saveNoticeText = nullptr;
    Orin::Core::Subscription saveFailed;
    Orin::Core::Subscription saveRecovered;
    AdOverlayView* ads = nullptr;
    UIText* undoCount = nullptr;
    UIToggle* soundToggle = nullptr;
    UIToggle* vibrationToggle = nullptr;
    UIToggle* symbolsToggle = nullptr;
    UIToggle* motionToggle = nullptr;
    const Language* languageShown = nullptr;  // named on the language row, taken on close
    UIText* languageName = nullptr;
    UIToggle* consentToggle = nullptr;
    IconBtnHalloween* seasonalIcon = nullptr;
    AudioSource* effects = nullptr;
    AudioClipPtr pourClip;
    std::vector<std::function<void()>> toggleLooks;
    AudioClipPtr winClip;
    AudioClipPtr coinClip;
    AudioClipPtr refusedClip;
    AudioClipPtr completedClip;
    std::vector<Orin::Core::Subscription> tubeListeners;
    PlayScreenLayout layout;
    std::vector<Orin::Core::Subscription> phaseListeners;
    bool wasTransfering = false;
};
