// The autoplay bot: plays levels through the real tap path, choosing each pour with the solver,
// checking the bookkeeping after every settled pour, and moving on to the next level on a win
// through the win screen's plain next button, as a player would.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Vector2.h"
#include "framework/CallbackList.h"
#include "puzzle/Solver.h"

class GameStateManager;
class HintManager;
class GameStateSwitcher;
class LevelDrawer;
class LevelSpawner;
class MenuScreen;
class Scene;
class ShopScreen;
class WinScreen;
struct GameplayScene;

class Autoplay : public Component {
public:
    // One won level.
    struct LevelReport {
        std::int32_t level = 0;
        std::int32_t colours = 0;
        std::int32_t pours = 0;            // of the deal won (a restart starts the count again)
        std::optional<std::int32_t> best;  // the fewest possible from that deal, when known
        std::int32_t frames = 0;
        double seconds = 0;         // game time, from the level's first deal to the win
        std::int32_t restarts = 0;  // deals the solver could not sort, restarted
        double coins = 0;           // the balance once the level's reward is taken
    };

    // One random draw bought in the shop.
    struct ShopDraw {
        bool skin = true;  // else a theme
        std::int32_t id = -1;
        std::int32_t cost = 0;
        double coins = 0;  // the balance after the draw
    };

    // Each won level, in order.
    Orin::Core::CallbackList<const LevelReport&> OnLevelWon;
    // Once: after the last level, or when a fault stopped the run (see Fault()).
    Orin::Core::CallbackList<> OnFinished;
    // The bot tapped NOT NOW on the rating popup after this won level.
    Orin::Core::CallbackList<const LevelReport&> OnRatingAnswered;
    // The bot bought a draw in the shop.
    Orin::Core::CallbackList<const ShopDraw&> OnShopDraw;

    // A scripted press and release at a world position, delivered in the next frame.
    std::function<void(Vector2)> tapWorld;
    // After a win the bot answers the rating popup by tapping NOT NOW (its window pixel, while
    // the popup shows).
    std::function<std::optional<Vector2>()> ratingNotNow;
    // ACCEPT on the consent screen (its window pixel while the screen shows): the bot answers it
    // first, so a run from a fresh record plays.
    std::function<std::optional<Vector2>()> consentAccept;
    // The close button of a full-screen ad (its window pixel while the ad shows and can be
    // closed): the bot closes an interstitial as a player would, once its wait is over.
    std::function<std::optional<Vector2>()> adClose;
    LevelDrawer* levelDrawer = nullptr;
    LevelSpawner* levelSpawner = nullptr;
    GameStateManager* gameStateManager = nullptr;
    GameStateSwitcher* gameStateSwitcher = nullptr;
    // The win screen and a press at a window pixel to take its next button; without one the bot
    // switches to the next game directly.
    WinScreen* winScreen = nullptr;
    std::function<void(Vector2)> tapScreen;
    // With it, every pour is the hint's (asked free of coins and videos), so the hint path runs on
    // every soak; without it the bot plans a whole solution itself.
    HintManager* hintManager = nullptr;
    // With both, the bot spends its coins at the start of a level whenever a draw is
    // affordable: through the menu into the shop, a skin and a theme in turn.
    ShopScreen* shop = nullptr;
    MenuScreen* menu = nullptr;
    std::int32_t levelsToPlay = 1;
    // A level that has not ended after this many frames stops the run as a fault.
    std::int32_t maxFramesPerLevel = 60 * 60 * 10;
    SolverOptions solverOptions;

    // Adds a bot object to the gameplay scene, with its own switcher, wired to the pieces built.
    static Autoplay& Install(Scene& scene, const GameplayScene& game,
                             std::function<void(Vector2)> tapWorld, std::int32_t levels);

    // One line for stdout.
    static std::string FormatLine(const LevelReport& report);
    // The line for a rating popup answered after a won level, with the furthest level reached.
    static std::string FormatRatingLine(const LevelReport& report, std::int32_t maxLevelReached);
    // The line for a draw bought in the shop.
    static std::string FormatShopLine(const ShopDraw& draw);

    bool Finished() const { return finished; }
    // Empty unless the run stopped on a fault: a broken bookkeeping rule, a stuck level.
    const std::string& Fault() const { return fault; }
    const std::vector<LevelReport>& Reports() const { return reports; }
    std::int32_t Restarts() const { return totalRestarts; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void HandleSpawned();
    bool AtRest() const;
    void Plan();
    void PlanByHint();
    void RestartUnsolvable();
    void Finish(std::string why);
    void Report();
    // Taps NOT NOW on the rating popup once per level; true while the popup holds the screen.
    bool AnswerRating();
    // Taps ACCEPT on the consent screen; true while the screen holds the game.
    bool AnswerConsent();
    // Taps a full-screen ad's close button; true while it holds the screen.
    bool CloseAd();
    Vector2 PressPoint(std::size_t tubeIndex) const;
    // The shop visit, one step a frame through taps; true while it holds the bot.
    bool VisitShop();
    // The draw to buy now (skin first, then in turn), if any is affordable.
    std::optional<bool> AffordableDraw() const;

    Orin::Core::Subscription spawned;
    bool finished = false;
    std::string fault;
    std::vector<LevelReport> reports;
    std::int32_t totalRestarts = 0;

    // The level being played.
    LevelReport current;
    bool restartPending = false;
    std::vector<SolverMove> plan;
    std::size_t nextMove = 0;
    std::vector<SolverTube> expected;  // the tubes the planned pours should leave
    std::optional<std::size_t> receiverToTap;
    bool pourInFlight = false;
    static constexpr int RetapFrames = 30;
    bool nextTapped = false;  // the win screen's next was pressed; the report waits for the deal
    int framesSinceTap = 0;
    static constexpr int ReadFrames = 20;
    int framesTargetShown = 0;
    bool ratingAnswered = false;
    int framesSinceConsentTap = RetapFrames;
    int framesSinceAdTap = RetapFrames;

    // The shop visit.
    enum class ShopStep { Idle, OpenMenu, ChooseShop, ChooseTab, TapUnlock, WaitDraw, CloseShop };
    ShopStep shopStep = ShopStep::Idle;
    bool shopCheckPending = false;
    bool drawSkinNext = true;
    bool drawingSkin = true;
    int shopStepFrames = 0;
    double coinsBeforeDraw = 0;
    static constexpr int ShopStepLimit = 600;
};
