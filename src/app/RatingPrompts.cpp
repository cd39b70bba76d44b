#include "app/RatingPrompts.h"

#include <nlohmann/json.hpp>

#include "app/GameplaySceneBuilder.h"
#include "app/PlayScreen.h"
#include "engine/AssetPath.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "flow/AppInfo.h"
#include "flow/GameStateManager.h"
#include "flow/PopupRate.h"
#include "flow/RateIngame.h"
#include "flow/TimeTrigger.h"
#include "persistence/SettingsSchemas.h"
#include "playfield/PlayfieldContext.h"

namespace {

// The web store page a desktop opens instead of a market:// link; none keeps the link as it is.
std::string WebStorePage() {
    const nlohmann::json settings = SettingsSchemas::App().ReadFile(AssetPath("app.json"));
    return settings.value("webStorePage", std::string{});
}

}  // namespace

RatingPrompts& RatingPrompts::Build(Scene& scene, const GameplayScene& game, PlayerPrefs* prefs,
                                    const TextCatalog& texts) {
    GameObject& info = scene.Create("AppInfo");
    info.Add<AppInfo>();
    AppInfo::webStorePage = WebStorePage();

    GameObject& object = scene.Create("RateIngame");
    auto& prompts = object.Add<RatingPrompts>();
    // Built before the prompt wakes: a player who went to the store has the popup removed.
    auto& rate = object.Add<RateIngame>();
    rate.prefs = prefs;
    rate.playerDataObject = game.playerDataObject;
    prompts.rate = &rate;
    prompts.screen = PopupRateScreen::Build(scene, texts, rate);
    rate.popupEndGame = [&prompts] {
        prompts.winScreenShown = true;
        if (prompts.showWinScreen) prompts.showWinScreen();
    };
    prompts.countdown = &object.Add<TimeTrigger>();

    if (GameStateManager* states = game.gameStateManager) {
        TimeTrigger* countdown = prompts.countdown;
        states->OnStateChanged.AddPersistent([states, countdown, &prompts] {
            prompts.winScreenShown = false;
            if (states->CurrentState() == GameState::Over && states->WonFlag())
                countdown->StartCountDown();
            else
                countdown->StopCountDown();
        });
    }
    // The tubes rest while the popup holds the screen.
    if (PlayfieldContext* context = game.playfieldContext)
        context->isRatingPromptShown = [&rate] { return rate.PopupShown(); };
    return prompts;
}

void RatingPrompts::ConnectTo(PlayScreen& playScreen) {
    playScreen.closeOverlay = [this] { return ClosePopup(); };
}

bool RatingPrompts::PopupShown() const {
    return rate && rate->PopupShown();
}

std::optional<Vector2> RatingPrompts::NotNowPoint() const {
    if (!PopupShown() || rate->popupRate->Submitting()) return std::nullopt;
    return PopupRateScreen::Centre(*screen.notNow);
}

bool RatingPrompts::ClosePopup() {
    if (!PopupShown() || rate->popupRate->Submitting()) return false;
    rate->popupRate->OnClosePopup();
    return true;
}
