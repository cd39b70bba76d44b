// The play screen around the puzzle: the level and coin displays, the undo control with its count
// and video sign, the extra tube with its two looks, restart, the settings panel with the sound,
// vibration and colour-symbol toggles, and the card that leads on after a won level. Also fits
// the camera and the canvas to the window and plays the pour sounds.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/GameplaySceneBuilder.h"
#include "engine/AudioClip.h"
#include "engine/Component.h"
#include "engine/Vector2.h"
#include "framework/CallbackList.h"

class PlayerPrefs;
class PlayerDataSaver;
class TextCatalog;
class AdOverlayView;
class UIToggle;
class UIText;
class AudioSource;
class GameObject;

class PlayScreen : public Component {
public:
    // Canvas pixels of the layout; the canvas scales it to the window.
    static constexpr float ReferenceWidth = 1080;
    static constexpr float ReferenceHeight = 1920;
    static constexpr int UiOrder = 1'000'000;  // above every tube and its lifted group
    static constexpr const char* ColorSymbolsKey = "ColorSymbolsOn";
    static constexpr float TapHeight = 1.5f;       // above a tube's base, world units
    static constexpr float TopBarHeight = 240;     // canvas pixels kept clear at the top
    static constexpr float BottomBarHeight = 300;  // and at the bottom
    static constexpr float TubeHalfRoom = 0.75f;   // world units either side of a tube's axis
    static constexpr float LiftRoom = 1.2f;        // above the tallest glass, for a lifted tube
    static constexpr float FitMargin = 0.3f;
    static constexpr float SideRoom = 1.0f;  // so a glass tilted over the end tube stays in view
    static constexpr float WinCardDelay = 1.0f;  // seconds after the win, so the last tick shows

    // Adds the screen to a gameplay scene that the builder has filled.
    // With an ad view, the local ad network's ads are drawn over the screen.
    static PlayScreen& Build(Scene& scene, const GameplayScene& game, PlayerPrefs* prefs,
                             AdOverlayView* ads = nullptr);

    // Shows the notice that progress cannot be saved while the saver's saves fail, and hides it
    // when one succeeds again. The texts are looked up at once, so a missing one fails the build.
    void WatchSaves(PlayerDataSaver& saver, const TextCatalog& texts);
    bool SaveNoticeShown() const;
    const std::string& SaveNoticeText() const;
    GameObject* SaveNotice() const { return saveNotice; }

    // What the controls and the keyboard do.
    // The hint control's action, installed by HintControls (none: the control does nothing).
    std::function<void()> onHint;
    void Hint();
    void Undo();
    void Restart();
    void AddTube();
    void OpenSettings();
    // Closes the panel on top (settings, then the win card); false when none was open.
    bool CloseTopPanel();
    // Where a press on the n-th tube (0 first) lands, world units; none while a panel is open
    // or when there is no such tube.
    std::optional<Vector2> TubeTapPoint(std::size_t index) const;
    void NextLevel();

    bool SettingsOpen() const;
    bool WinCardOpen() const;
    GameObject* SettingsPanel() const { return settingsPanel; }
    UIToggle* SoundToggle() const { return soundToggle; }
    UIToggle* VibrationToggle() const { return vibrationToggle; }
    UIToggle* SymbolsToggle() const { return symbolsToggle; }
    AudioSource* EffectSource() const { return effects; }
    const GameplayScene& Game() const { return game; }
    GameObject* Canvas() const { return canvas; }
    // The centre of a control in window pixels this frame.
    static Vector2 ScreenCentre(const GameObject& control);

protected:
    void Update() override;

private:
    void Layout();
    void PlayEffects();
    // Fits the camera to the dealt tubes and the window, leaving the bars their room.
    void FitCamera();

    GameplayScene game;
    PlayerPrefs* prefs = nullptr;
    GameObject* canvas = nullptr;
    GameObject* topBar = nullptr;
    GameObject* bottomBar = nullptr;
    GameObject* settingsPanel = nullptr;
    GameObject* winCard = nullptr;
    GameObject* saveNotice = nullptr;
    UIText* saveNoticeText = nullptr;
    Orin::Core::Subscription saveFailed;
    Orin::Core::Subscription saveRecovered;
    AdOverlayView* ads = nullptr;
    UIText* undoCount = nullptr;
    UIToggle* soundToggle = nullptr;
    UIToggle* vibrationToggle = nullptr;
    UIToggle* symbolsToggle = nullptr;
    AudioSource* effects = nullptr;
    AudioClipPtr pourClip;
    std::vector<std::function<void()>> toggleLooks;
    AudioClipPtr winClip;
    std::size_t fittedTubes = 0;
    int fittedWidth = 0;
    int fittedHeight = 0;
    bool fittedBanner = false;
    bool wasTransfering = false;
    bool wasWon = false;
    float wonFor = 0;
};
