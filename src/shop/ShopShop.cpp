#include "shop/ShopShop.h"

#include "analytics/FirebaseLogEvent.h"
#include "analytics/TimeUpdate.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace {

void ViewScreen(ScreenGame screen) {
    if (TimeUpdate* time = TimeUpdate::instance()) time->OnClickViewScreen(screen);
}

}  // namespace

ShopShop* ShopShop::instance() {
    if (instance_) return instance_;
    if (Engine* engine = Engine::Current()) {
        const auto live = engine->LiveComponents<ShopShop>();
        if (!live.empty()) return live.front();
    }
    return nullptr;
}

void ShopShop::Awake() {
    if (instance_ && instance_ != this) {
        gameObject().Destroy();
        return;
    }
    instance_ = this;
    FirebaseLogEvent::LogEventShowPositionVideoImpression(
        FirebaseLogEvent::PositionShownVideo::AddTube);
}

void ShopShop::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void ShopShop::OnClickMenu() {
    ViewScreen(ScreenGame::Menu);
    FirebaseLogEvent::LogEventScreenMenu();
}

void ShopShop::OnClickShop() {
    ViewScreen(ScreenGame::Shop);
    FirebaseLogEvent::LogEventScreenShop();
}

void ShopShop::OnClickSettings() {
    ViewScreen(ScreenGame::Settings);
    FirebaseLogEvent::LogEventScreenSettings();
}

void ShopShop::OnClickRate() {
    ViewScreen(ScreenGame::Rate);
}

void ShopShop::OnClickLogEventScreenView() {
    if (TimeUpdate* time = TimeUpdate::instance()) time->LogEventScreenView();
}

void ShopShop::BackToGameFromMenu() {
    // Settings and privacy, opened from the menu, close straight back to the game: their time
    // is reported and the game's screen counts again.
    TimeUpdate* time = TimeUpdate::instance();
    if (!time) return;
    const ScreenGame screen = time->screenGame();
    if (screen != ScreenGame::Settings && screen != ScreenGame::Menu) return;
    OnClickLogEventScreenView();
    OnClosePopup();
}

void ShopShop::OnClosePopup() {
    ViewScreen(ScreenGame::GamePlay);
    FirebaseLogEvent::LogEventScreenGamePlay();
}
