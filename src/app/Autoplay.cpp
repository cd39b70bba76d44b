#include "app/Autoplay.h"

#include <cstdio>
#include <set>
#include <stdexcept>

#include "app/GameplaySceneBuilder.h"
#include "app/InvariantGuard.h"
#include "app/screens/MenuScreen.h"
#include "app/screens/ShopScreen.h"
#include "app/screens/WinScreen.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "flow/Entry.h"
#include "flow/GameStateManager.h"
#include "flow/GameStateSwitcher.h"
#include "flow/LevelSpawner.h"
#include "flow/hints/HintManager.h"
#include "flow/hints/LiveTubes.h"
#include "persistence/PlayerDataObject.h"
#include "playfield/layout/LevelDrawer.h"
#include "playfield/tube/Tube.h"
#include "playfield/tube/TubeMovement.h"
#include "puzzle/LevelEntry.h"
#include "puzzle/PositionAdvisor.h"
#include "shop/ThemeGrid.h"
#include "shop/TubeSkinGrid.h"
#include "shop/UnlockThemeButton.h"
#include "shop/UnlockTubeButton.h"

namespace {

std::int32_t ColourCount(const LevelEntry& level) {
    std::set<std::int32_t> colours;
    for (const TubeData& tube : level.tubes)
        for (const WaterData& layer : *tube.waterData)
            if (layer.colorId >= 0) colours.insert(layer.colorId);
    return static_cast<std::int32_t>(colours.size());
}

}  // namespace

Autoplay& Autoplay::Install(Scene& scene, const GameplayScene& game,
                            std::function<void(Vector2)> tapWorld, std::int32_t levels) {
    GameObject& object = scene.Create("Autoplay");
    auto& switcher = object.Add<GameStateSwitcher>();
    auto& bot = object.Add<Autoplay>();
    bot.tapWorld = std::move(tapWorld);
    bot.levelDrawer = game.levelDrawer;
    bot.levelSpawner = game.levelSpawner;
    bot.gameStateManager = game.gameStateManager;
    bot.gameStateSwitcher = &switcher;
    bot.hintManager = game.hintManager;
    bot.levelsToPlay = levels;
    return bot;
}

std::string Autoplay::FormatLine(const LevelReport& report) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", report.seconds);
    return "level=" + std::to_string(report.level) + " colours=" + std::to_string(report.colours) +
           " pours=" + std::to_string(report.pours) +
           " best=" + (report.best ? std::to_string(*report.best) : std::string("-")) +
           " frames=" + std::to_string(report.frames) + " seconds=" + seconds +
           " restarts=" + std::to_string(report.restarts) +
           " coins=" + std::to_string(static_cast<long long>(report.coins));
}

std::string Autoplay::FormatRatingLine(const LevelReport& report, std::int32_t maxLevelReached) {
    return "rating=not-now level=" + std::to_string(report.level) +
           " maxLevelReached=" + std::to_string(maxLevelReached);
}

std::string Autoplay::FormatShopLine(const ShopDraw& draw) {
    return std::string("shop=") + (draw.skin ? "skin" : "theme") +
           " id=" + std::to_string(draw.id) + " cost=" + std::to_string(draw.cost) +
           " coins=" + std::to_string(static_cast<long long>(draw.coins));
}

void Autoplay::Start() {
    if (!tapWorld || !levelDrawer || !levelSpawner || !gameStateManager || !gameStateSwitcher)
        throw std::logic_error("Autoplay needs its tap path and the gameplay pieces");
    spawned = levelSpawner->OnSpawnedLevelEntry.Subscribe([this] { HandleSpawned(); });
    // The spawner may have dealt already, in its own Start.
    if (levelSpawner->CurrentLevelEntry()) HandleSpawned();
}

void Autoplay::OnDestroy() {
    spawned = {};
}

void Autoplay::HandleSpawned() {
    if (nextTapped) {
        // The reward is in the record by the time the next level is dealt.
        nextTapped = false;
        Report();
        if (finished) return;
    }
    if (restartPending) {
        restartPending = false;
    } else {
        current = {};
        current.level = levelSpawner->CurrentLevelEntry()->levelId;
        // After each win screen, before the next level's first pour.
        shopCheckPending = reports.size() > 0;
    }
    current.colours = ColourCount(*levelSpawner->CurrentLevelEntry());
    plan.clear();
    nextMove = 0;
    expected.clear();
    receiverToTap.reset();
    pourInFlight = false;
    ratingAnswered = false;
}

bool Autoplay::AtRest() const {
    if (TubeMovement::IsTransfering()) return false;
    for (const Tube* tube : levelDrawer->ActiveTubes())
        if (tube->tubeMovement->State() != TubeMovementState::Idle) return false;
    return true;
}

Vector2 Autoplay::PressPoint(std::size_t tubeIndex) const {
    const Tube& tube = *levelDrawer->ActiveTubes()[tubeIndex];
    const Collider2D* press = tube.gameObject().Get<Collider2D>();
    if (!press) throw std::logic_error("a tube without its press collider");
    const std::vector<Vector2> outline = press->WorldOutline();
    Vector2 centre{0, 0};
    for (const Vector2& point : outline) {
        centre.x += point.x;
        centre.y += point.y;
    }
    const auto count = static_cast<float>(outline.size());
    return {centre.x / count, centre.y / count};
}

void Autoplay::Finish(std::string why) {
    finished = true;
    fault = std::move(why);
    receiverToTap.reset();
    OnFinished.Invoke();
}

void Autoplay::Update() {
    if (finished || !levelSpawner->CurrentLevelEntry()) return;
    if (AnswerConsent()) return;
    if (CloseAd()) return;
    // The shop's time is not the level's.
    if (VisitShop()) return;
    ++current.frames;
    current.seconds += Time::deltaTime();
    if (current.frames > maxFramesPerLevel) {
        Finish("level " + std::to_string(current.level) + " did not end within " +
               std::to_string(maxFramesPerLevel) + " frames");
        return;
    }
    // The receiver is tapped the frame after the giver, as a player's second tap would come.
    if (receiverToTap) {
        tapWorld(PressPoint(*receiverToTap));
        receiverToTap.reset();
        pourInFlight = true;
        return;
    }
    if (restartPending || !AtRest()) return;
    if (pourInFlight) {
        pourInFlight = false;
        ++current.pours;
        const std::vector<std::string> faults = InvariantGuard::Check(levelDrawer->ActiveTubes());
        if (!faults.empty()) {
            std::string why = "level " + std::to_string(current.level) + ", pour " +
                              std::to_string(current.pours) + ":";
            for (const std::string& line : faults) why += " " + line + ";";
            why.pop_back();
            Finish(why);
            return;
        }
    }
    if (gameStateManager->CurrentState() == GameState::Over) {
        if (!gameStateManager->WonFlag()) {
            Finish("level " + std::to_string(current.level) + " ended without a win");
            return;
        }
        // Before the next level's deal replaces it.
        current.best = levelSpawner->CurrentBestPours();
        if (AnswerRating()) return;
        if (winScreen && tapScreen) {
            // The plain next path, by its button once the screen shows it.
            // The gift's prompt is closed first, as a player would; a press the screen did not
            // take (a prompt coming up in that frame) is tried again.
            if (nextTapped && ++framesSinceTap < RetapFrames) return;
            nextTapped = false;
            if (!winScreen->Shown()) return;
            GameObject* target =
                winScreen->PopupOpen() ? winScreen->PopupCloseButton() : winScreen->NextButton();
            // A moment to read the screen, as a player takes one; then the press.
            if (!target->activeInHierarchy()) {
                framesTargetShown = 0;
                return;
            }
            if (++framesTargetShown < ReadFrames) return;
            framesTargetShown = 0;
            const Vector3 at = target->position();
            tapScreen({at.x, at.y});
            nextTapped = target == winScreen->NextButton();
            framesSinceTap = 0;
            return;
        }
        Report();
        if (finished) return;
        // As the win screen's next-level control does; the spawner deals the next level.
        gameStateSwitcher->SwitchToBeat();
        return;
    }
    Plan();
}

void Autoplay::Report() {
    const Entry* entry = Entry::Instance();
    current.coins = entry && entry->playerDataObject ? entry->playerDataObject->Data().Coins() : 0;
    reports.push_back(current);
    OnLevelWon.Invoke(reports.back());
    if (static_cast<std::int32_t>(reports.size()) >= levelsToPlay) Finish({});
}

bool Autoplay::AnswerConsent() {
    if (!consentAccept || !tapScreen) return false;
    const std::optional<Vector2> accept = consentAccept();
    if (!accept) return false;
    // One tap, and another only if the screen did not take the first.
    if (++framesSinceConsentTap >= RetapFrames) {
        framesSinceConsentTap = 0;
        tapScreen(*accept);
    }
    return true;
}

bool Autoplay::CloseAd() {
    if (!adClose || !tapScreen) return false;
    const std::optional<Vector2> close = adClose();
    if (!close) return false;
    if (++framesSinceAdTap >= RetapFrames) {
        framesSinceAdTap = 0;
        tapScreen(*close);
    }
    return true;
}

bool Autoplay::AnswerRating() {
    if (!ratingNotNow || !tapScreen) return false;
    const std::optional<Vector2> notNow = ratingNotNow();
    if (!notNow) return false;
    if (!ratingAnswered) {
        ratingAnswered = true;
        tapScreen(*notNow);
        OnRatingAnswered.Invoke(current);
    }
    return true;
}

void Autoplay::RestartUnsolvable() {
    ++current.restarts;
    ++totalRestarts;
    current.pours = 0;
    restartPending = true;
    gameStateManager->ResetCurrentGame();
}

void Autoplay::PlanByHint() {
    const HintManager::Outcome outcome = hintManager->RequestHint(true, solverOptions.stateBudget);
    // Busy: sorted already (the victory detector ends the game) or not at rest yet.
    if (outcome == HintManager::Outcome::Busy) return;
    if (outcome != HintManager::Outcome::Shown || !hintManager->ShownHint()) {
        RestartUnsolvable();
        return;
    }
    const SolverMove move = *hintManager->ShownHint();
    tapWorld(PressPoint(static_cast<std::size_t>(move.from)));
    receiverToTap = static_cast<std::size_t>(move.to);
}

void Autoplay::Plan() {
    if (hintManager) {
        PlanByHint();
        return;
    }
    const std::vector<SolverTube> live = LiveTubes::Of(levelDrawer->ActiveTubes());
    // Re-plan whenever the tubes are not what the plan expects (a new deal, the extra tube).
    if (nextMove >= plan.size() || live != expected) {
        SolverResult result;
        try {
            result = Solver(solverOptions).Solve(live);
        } catch (const std::invalid_argument& e) {
            Finish("level " + std::to_string(current.level) +
                   ": the solver refused the tubes: " + e.what());
            return;
        }
        if (result.solvability != Solvability::Solvable) {
            RestartUnsolvable();
            return;
        }
        plan = std::move(result.moves);
        nextMove = 0;
        expected = live;
        // Sorted already: the victory detector ends the game once it sees the tubes at rest.
        if (plan.empty()) return;
    }
    const SolverMove move = plan[nextMove++];
    PositionAdvisor::ApplyPour(expected, move);
    tapWorld(PressPoint(static_cast<std::size_t>(move.from)));
    receiverToTap = static_cast<std::size_t>(move.to);
}

std::optional<bool> Autoplay::AffordableDraw() const {
    const Entry* entry = Entry::Instance();
    if (!entry || !entry->playerDataObject) return std::nullopt;
    const PlayerData& record = entry->playerDataObject->Data();
    auto anyLocked = [&](bool skin) {
        const int pool = skin ? TubeSkinGrid::RandomPoolSize : ThemeGrid::RandomPoolSize;
        for (int id = 0; id < pool; ++id)
            if (!(skin ? record.IsTubeSkinUnlocked(id) : record.IsThemeUnlocked(id))) return true;
        return false;
    };
    // In turn: the bot saves up for the kind whose turn it is, unless that kind is all won.
    bool skin = drawSkinNext;
    if (!anyLocked(skin)) skin = !skin;
    if (!anyLocked(skin)) return std::nullopt;
    const std::int32_t cost = skin ? shop->UnlockTube().cost : shop->UnlockTheme().cost;
    if (record.Coins() < cost) return std::nullopt;
    return skin;
}

bool Autoplay::VisitShop() {
    if (!shop || !menu || !tapScreen) return false;
    if (shopStep == ShopStep::Idle) {
        if (!shopCheckPending || !AtRest() || gameStateManager->CurrentState() == GameState::Over)
            return false;
        shopCheckPending = false;
        const std::optional<bool> draw = AffordableDraw();
        if (!draw) return false;
        drawingSkin = *draw;
        shopStep = ShopStep::OpenMenu;
        shopStepFrames = 0;
    }
    // Each step: a moment to read the screen, one tap, then wait for what it should bring.
    auto step = [this](GameObject* target, bool done, ShopStep next) {
        if (done) {
            shopStep = next;
            shopStepFrames = 0;
            return;
        }
        ++shopStepFrames;
        if (shopStepFrames > ShopStepLimit) {
            Finish("the shop visit after level " + std::to_string(reports.back().level) +
                   " did not get on");
            return;
        }
        if (target && target->activeInHierarchy() && shopStepFrames % ReadFrames == 0) {
            const Vector3 at = target->position();
            tapScreen({at.x, at.y});
        }
    };
    GameObject* unlock = drawingSkin ? shop->UnlockTubeObject() : shop->UnlockThemeObject();
    switch (shopStep) {
        case ShopStep::Idle:
            break;
        case ShopStep::OpenMenu:
            step(menu->Opener(), menu->Shown(), ShopStep::ChooseShop);
            break;
        case ShopStep::ChooseShop:
            step(menu->EntryButton(MenuScreen::Entry::Shop), shop->Shown(), ShopStep::ChooseTab);
            break;
        case ShopStep::ChooseTab:
            step(drawingSkin ? shop->TubeTab() : shop->ThemeTab(),
                 shop->TubeTabOpen() == drawingSkin && unlock->activeInHierarchy(),
                 ShopStep::TapUnlock);
            coinsBeforeDraw = Entry::Instance()->playerDataObject->Data().Coins();
            break;
        case ShopStep::TapUnlock:
            step(unlock, shop->Drawing(), ShopStep::WaitDraw);
            break;
        case ShopStep::WaitDraw:
            if (!shop->Drawing()) {
                ShopDraw draw;
                draw.skin = drawingSkin;
                draw.id =
                    drawingSkin ? shop->SkinGrid().LastWinner() : shop->ThemesGrid().LastWinner();
                draw.coins = Entry::Instance()->playerDataObject->Data().Coins();
                draw.cost = static_cast<std::int32_t>(coinsBeforeDraw - draw.coins);
                OnShopDraw.Invoke(draw);
                drawSkinNext = !drawingSkin;
                shopStep = ShopStep::CloseShop;
                shopStepFrames = 0;
            }
            break;
        case ShopStep::CloseShop:
            step(shop->CloseButton(), !shop->Shown(), ShopStep::Idle);
            if (shopStep == ShopStep::Idle) {
                // Another draw may be affordable still.
                shopCheckPending = true;
                return true;
            }
            break;
    }
    return shopStep != ShopStep::Idle && !finished;
}
