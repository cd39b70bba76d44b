#include "analytics/TimeUpdate.h"

#include <algorithm>
#include <limits>
#include <string>

#include "analytics/FirebaseLogEvent.h"
#include "analytics/KeyLogEvent.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "framework/OrinLog.h"

namespace {

std::string_view ScreenName(ScreenGame screen) {
    switch (screen) {
        case ScreenGame::Menu:
            return "Menu";
        case ScreenGame::Settings:
            return "Settings";
        case ScreenGame::Shop:
            return "Shop";
        case ScreenGame::GamePlay:
            return "GamePlay";
        case ScreenGame::Rate:
            return "Rate";
        case ScreenGame::Splash:
            return "Splash";
        case ScreenGame::Win:
            return "Win";
        case ScreenGame::Halloween:
            return "Halloween";
    }
    return "";
}

}  // namespace

TimeUpdate::~TimeUpdate() {
    if (instance_ == this) instance_ = nullptr;
}

TimeUpdate* TimeUpdate::instance() {
    if (instance_) return instance_;
    if (Engine* engine = Engine::Current()) {
        const auto live = engine->LiveComponents<TimeUpdate>();
        if (!live.empty()) return live.front();
    }
    return nullptr;
}

void TimeUpdate::Awake() {
    StartRoutine(Tick());
    if (!instance_) instance_ = this;
    gameObject().KeepAcrossLoads();
    // Stored seconds are checked on read: a negative count is damage and starts again at 0.
    timePlayGameUntilUnlockTube_ = StoredSeconds(KeyLogEvent::TIME_UNTIL_UNLOCK_TUBE);
    timePlayGameUntilUnlockTheme_ = StoredSeconds(KeyLogEvent::TIME_UNTIL_UNLOCK_THEME);
    timeFromStartGameToCompleteALevel_ = StoredSeconds(KeyLogEvent::LEVE_END);
    // The splash loader lets the gameplay scene show: play time starts counting.
    if (gamePlayShown)
        gamePlayShown_ = gamePlayShown->Subscribe([this] { screenGame_ = ScreenGame::GamePlay; });
}

int TimeUpdate::StoredSeconds(std::string_view key) {
    return std::max(KeyLogEvent::LoadInt(key), 0);
}

void TimeUpdate::AddSecond(int& counter) {
    // A counter stops at the int limit rather than wrapping negative.
    if (counter < std::numeric_limits<int>::max()) ++counter;
}

Routine TimeUpdate::Tick() {
    for (;;) {
        co_await WaitSeconds{1};
        CountOneSecond();
    }
}

void TimeUpdate::CountOneSecond() {
    AddSecond(timePlayGameUntilUnlockTube_);
    AddSecond(timePlayGameUntilUnlockTheme_);
    if (screenGame_ == ScreenGame::Win) {
        AddSecond(timeWin_);
        return;
    }
    AddSecond(timeFromStartGameToCompleteALevel_);
    switch (screenGame_) {
        case ScreenGame::Menu:
            AddSecond(timeShowMenu_);
            break;
        case ScreenGame::Settings:
            AddSecond(timeShowSettings_);
            break;
        case ScreenGame::Shop:
            AddSecond(timeShowShop_);
            break;
        case ScreenGame::GamePlay:
            AddSecond(timePlayALevel_);
            break;
        case ScreenGame::Rate:
            AddSecond(timeShowRate_);
            break;
        case ScreenGame::Halloween:
            AddSecond(timeShowPopupHalloween_);
            break;
        case ScreenGame::Splash:
        case ScreenGame::Win:
            break;
    }
}

void TimeUpdate::Report(std::string_view name, int& counter) {
    FirebaseLogEvent::LogEventScreenViewTime(name, counter);
    counter = 0;
}

void TimeUpdate::LogEventScreenView() {
    Orin::Core::OrinLog::Log(ScreenName(screenGame_));
    switch (screenGame_) {
        case ScreenGame::Menu:
            Report(_NAME_MENU, timeShowMenu_);
            break;
        case ScreenGame::Settings:
            Report(_NAME_SETTINGS, timeShowSettings_);
            Report(_NAME_MENU, timeShowMenu_);
            break;
        case ScreenGame::Shop:
            Report(_NAME_SHOP, timeShowShop_);
            Report(_NAME_MENU, timeShowMenu_);
            break;
        case ScreenGame::Rate:
            Report(_NAME_RATE, timeShowRate_);
            break;
        case ScreenGame::Win:
            Report(NameWin, timeWin_);
            break;
        case ScreenGame::Halloween:
            Report(NameHalloween, timeShowPopupHalloween_);
            break;
        case ScreenGame::GamePlay:
        case ScreenGame::Splash:
            break;
    }
}

void TimeUpdate::LogEventTimePlayALevel(int level) {
    FirebaseLogEvent::LogEventLevelViewTime(level, timePlayALevel_);
    timePlayALevel_ = 0;
}

void TimeUpdate::LogEventEndLevel(int level,
                                  const std::optional<FirebaseLogEvent::LevelPours>& pours) {
    FirebaseLogEvent::LogEventEndLevel(level, timeFromStartGameToCompleteALevel_, pours);
    timeFromStartGameToCompleteALevel_ = 0;
}

void TimeUpdate::LogEventOnClickUnlockRandomTube(int idTube) {
    int n = StoredSeconds(KeyLogEvent::SHOP_UNLOCK_RANDOM_TUBE);
    AddSecond(n);
    FirebaseLogEvent::LogEventOnClickUnlockRandomTube(idTube, n, timePlayGameUntilUnlockTube_,
                                                      FirebaseLogEvent::TypeTheme::Common);
    timePlayGameUntilUnlockTube_ = 0;
    KeyLogEvent::SaveInt(KeyLogEvent::TIME_UNTIL_UNLOCK_TUBE, 0);
    KeyLogEvent::SaveInt(KeyLogEvent::SHOP_UNLOCK_RANDOM_TUBE, n);
}

void TimeUpdate::LogEventOnClickUnlockRandomTheme(int idTube) {
    int n = StoredSeconds(KeyLogEvent::SHOP_UNLOCK_RANDOM_THEME);
    AddSecond(n);
    FirebaseLogEvent::LogEventOnClickUnlockRandomTheme(idTube, n, timePlayGameUntilUnlockTheme_,
                                                       FirebaseLogEvent::TypeTheme::Common);
    timePlayGameUntilUnlockTheme_ = 0;
    KeyLogEvent::SaveInt(KeyLogEvent::TIME_UNTIL_UNLOCK_THEME, 0);
    KeyLogEvent::SaveInt(KeyLogEvent::SHOP_UNLOCK_RANDOM_THEME, n);
}

void TimeUpdate::OnApplicationPause(bool paused) {
    if (paused) SavePersistedCounters();
}

void TimeUpdate::SavePersistedCounters() const {
    KeyLogEvent::SaveInt(KeyLogEvent::TIME_UNTIL_UNLOCK_TUBE, timePlayGameUntilUnlockTube_);
    KeyLogEvent::SaveInt(KeyLogEvent::TIME_UNTIL_UNLOCK_THEME, timePlayGameUntilUnlockTheme_);
    KeyLogEvent::SaveInt(KeyLogEvent::LEVE_END, timeFromStartGameToCompleteALevel_);
}
