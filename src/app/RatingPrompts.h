// Puts the rating prompt into the gameplay scene: a won level starts the countdown, and when it
// runs out the prompt shows the rating popup or the win screen (through one hook the assembly
// sets). Also tells the tubes when the popup holds the screen.
#pragma once

#include <functional>
#include <optional>

#include "app/screens/PopupRateScreen.h"
#include "engine/Component.h"
#include "engine/Vector2.h"
#include "framework/CallbackList.h"

class Scene;
class PlayScreen;
class PlayerPrefs;
class TextCatalog;
class RateIngame;
class TimeTrigger;
struct GameplayScene;

class RatingPrompts : public Component {
public:
    // Shows the win screen (set by whoever builds both).
    std::function<void()> showWinScreen;

    static RatingPrompts& Build(Scene& scene, const GameplayScene& game, PlayerPrefs* prefs,
                                const TextCatalog& texts);
    // Escape closes the popup first.
    void ConnectTo(PlayScreen& playScreen);

    RateIngame& Rate() const { return *rate; }
    TimeTrigger& Countdown() const { return *countdown; }
    const PopupRateScreen& Screen() const { return screen; }
    bool PopupShown() const;
    // The win screen was asked for since the last win.
    bool WinScreenShown() const { return winScreenShown; }
    // NOT NOW's centre in window pixels while the popup shows.
    std::optional<Vector2> NotNowPoint() const;
    // Closes the popup as NOT NOW does; false when it was not open (Escape).
    bool ClosePopup();

private:
    RateIngame* rate = nullptr;
    TimeTrigger* countdown = nullptr;
    PopupRateScreen screen;
    bool winScreenShown = false;
};
