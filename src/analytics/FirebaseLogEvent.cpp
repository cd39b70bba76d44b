#include "analytics/FirebaseLogEvent.h"

#include <string>
#include <utility>
#include <vector>

#include "analytics/AnalyticsClients.h"
#include "analytics/EventFacebook.h"
#include "analytics/KeyLogEvent.h"
#include "framework/OrinLog.h"

using Orin::Core::OrinLog;
using Plume::AnalyticsClients;
using Plume::AnalyticsEvent;
using Plume::AnalyticsParameter;

namespace {

// The analytics service's own names for its predefined events and parameters.
constexpr std::string_view EventTutorialBegin = "tutorial_begin";
constexpr std::string_view EventTutorialComplete = "tutorial_complete";
constexpr std::string_view EventSpendVirtualCurrency = "spend_virtual_currency";
constexpr std::string_view EventEarnVirtualCurrency = "earn_virtual_currency";
constexpr std::string_view ParameterItemName = "item_name";
constexpr std::string_view ParameterVirtualCurrencyName = "virtual_currency_name";
constexpr std::string_view ParameterValue = "value";

constexpr std::string_view BannerPosition = "bottom";
constexpr std::string_view Coin = "coin";

void Send(std::string_view name, std::vector<AnalyticsParameter> parameters = {}) {
    AnalyticsClients::Send(AnalyticsEvent::Firebase(std::string(name), std::move(parameters)));
}

AnalyticsParameter Int(std::string_view name, std::int64_t value) {
    return AnalyticsParameter::Int(std::string(name), value);
}
AnalyticsParameter Text(std::string_view name, std::string_view value) {
    return AnalyticsParameter::Text(std::string(name), std::string(value));
}

// Sends the event unless its flag says it went already; the flag is set first.
void SendOnce(std::string_view flagKey, std::string_view name) {
    if (KeyLogEvent::LoadBool(flagKey, false)) return;
    KeyLogEvent::SaveBool(flagKey, true);
    Send(name);
}

bool IsMilestone(int count) {
    return count > 0 && count < FirebaseLogEvent::NUM_LIMIT && count % 5 == 0;
}

// One ad view of a kind: both counters grow, then the milestones of each are due at 5 ... 100.
void CountAdView(std::string_view kindKey, std::string_view milestonePrefix) {
    KeyLogEvent::SetNumViewAds(KeyLogEvent::numViewAds() + 1);
    const int kindCount = KeyLogEvent::AddInt(kindKey);
    if (kindCount >= FirebaseLogEvent::NUM_LIMIT) return;
    if (IsMilestone(kindCount)) Send(std::string(milestonePrefix) + std::to_string(kindCount));
    FirebaseLogEvent::LogEventViewAds();
}

FirebaseLogEvent::PositionShowInter CurrentInterPosition() {
    const EventFacebook* root = EventFacebook::instance();
    return root ? root->PositionShowInter() : FirebaseLogEvent::PositionShowInter::Reset;
}

}  // namespace

std::string_view FirebaseLogEvent::Name(PositionRate value) {
    switch (value) {
        case PositionRate::GamePlay:
            return "GamePlay";
        case PositionRate::Menu:
            return "Menu";
    }
    return "";
}

std::string_view FirebaseLogEvent::Name(PositionShownVideo value) {
    switch (value) {
        case PositionShownVideo::Shop:
            return "Shop";
        case PositionShownVideo::X3Coin:
            return "X3Coin";
        case PositionShownVideo::AddTube:
            return "AddTube";
        case PositionShownVideo::PopupHalloween:
            return "PopupHalloween";
        case PositionShownVideo::Undo:
            return "Undo";
    }
    return "";
}

std::string_view FirebaseLogEvent::Name(TypeRewardVideo value) {
    switch (value) {
        case TypeRewardVideo::Coin:
            return "Coin";
        case TypeRewardVideo::Tube:
            return "Tube";
        case TypeRewardVideo::Undo:
            return "Undo";
        case TypeRewardVideo::ComboThemeHalloween:
            return "ComboThemeHalloween";
    }
    return "";
}

std::string_view FirebaseLogEvent::Name(StateLoadAds value) {
    switch (value) {
        case StateLoadAds::Success:
            return "Success";
        case StateLoadAds::Fail:
            return "Fail";
    }
    return "";
}

std::string_view FirebaseLogEvent::Name(PositionShowInter value) {
    switch (value) {
        case PositionShowInter::Reset:
            return "Reset";
        case PositionShowInter::AfterPopupWin:
            return "AfterPopupWin";
        case PositionShowInter::OnResume:
            return "OnResume";
    }
    return "";
}

std::string_view FirebaseLogEvent::Name(PosUseCoin value) {
    switch (value) {
        case PosUseCoin::RandomTube:
            return "RandomTube";
        case PosUseCoin::RandomTheme:
            return "RandomTheme";
    }
    return "";
}

std::string_view FirebaseLogEvent::Name(PosErnCoin value) {
    switch (value) {
        case PosErnCoin::PopupWin:
            return "PopupWin";
        case PosErnCoin::WatchVideoInShopTube:
            return "WatchVideoInShopTube";
        case PosErnCoin::WatchVideoInShopTheme:
            return "WatchVideoInShopTheme";
    }
    return "";
}

std::string_view FirebaseLogEvent::Name(TypeTheme value) {
    switch (value) {
        case TypeTheme::Common:
            return "Common";
        case TypeTheme::Halloween:
            return "Halloween";
    }
    return "";
}

void FirebaseLogEvent::ResetRunState() {
    timesPlayALevel_ = 0;
    isLogEventStateBanner_ = false;
}

void FirebaseLogEvent::LogEventTutorialBegin() {
    SendOnce(KeyLogEvent::TUTORIAL_BEGIN, EventTutorialBegin);
}

void FirebaseLogEvent::LogEventTutorialComplete() {
    SendOnce(KeyLogEvent::TUTORIAL_COMPLETE, EventTutorialComplete);
}

void FirebaseLogEvent::LogEventALevelStart(int level) {
    ++timesPlayALevel_;
    Send("level_start", {Int("level_name", level)});
}

void FirebaseLogEvent::LogEventLevelPlayTime(int level) {
    Send("level_play_time", {Int("level_name", level), Int("level_number", timesPlayALevel_)});
    timesPlayALevel_ = 1;
}

void FirebaseLogEvent::LogEventEndLevel(int level, int timePlay,
                                        const std::optional<LevelPours>& pours) {
    OrinLog::Log("time play level end   " + std::to_string(timePlay));
    std::vector<AnalyticsParameter> parameters{Int("level_name", level),
                                               Int("play_time", timePlay)};
    if (pours) {
        parameters.push_back(Int("pours", pours->pours));
        if (pours->best) parameters.push_back(Int("pours_best", *pours->best));
    }
    Send("level_end", std::move(parameters));
    KeyLogEvent::SaveInt(KeyLogEvent::LEVE_END, 0);
}

void FirebaseLogEvent::LogEventDailyStart(std::string_view date, int streak) {
    Send("daily_start", {Text("date", date), Int("streak", streak)});
}

void FirebaseLogEvent::LogEventDailyComplete(std::string_view date, int pours,
                                             std::optional<int> best, int streak) {
    std::vector<AnalyticsParameter> parameters{Text("date", date), Int("pours", pours)};
    if (best) parameters.push_back(Int("best", *best));
    parameters.push_back(Int("streak", streak));
    Send("daily_complete", std::move(parameters));
}

void FirebaseLogEvent::LogEventResetLevel(int level) {
    Send("level_reset", {Int("level_name", level)});
    LogEventALevelStart(level);
}

void FirebaseLogEvent::LogEventResetTotal(int level) {
    const int total = KeyLogEvent::LoadInt(KeyLogEvent::RESET_TOTAL);
    Send("level_reset_total", {Int("level_name", level), Int("level_reset_total", total)});
    KeyLogEvent::SaveInt(KeyLogEvent::RESET_TOTAL, 0);
}

void FirebaseLogEvent::LogEventLevelUndo(int level) {
    Send("level_undo", {Int("level_name", level)});
}

void FirebaseLogEvent::LogEventHintUsed(int level, std::string_view paidWith) {
    Send("hint_used", {Int("level_name", level), Text("hint_paid", paidWith)});
}

void FirebaseLogEvent::LogEventLevelUndoTotal(int level) {
    const int total = KeyLogEvent::LoadInt(KeyLogEvent::UNDO_TOTAL);
    Send("level_undo_total", {Int("level_name", level), Int("level_undo_total", total)});
    KeyLogEvent::SaveInt(KeyLogEvent::UNDO_TOTAL, 0);
}

void FirebaseLogEvent::LogEventCompleteLevel5X(int level) {
    if (IsMilestone(level)) Send("campaign_complete_level_" + std::to_string(level));
}

void FirebaseLogEvent::LogEventPositionShowRate(PositionRate pos, int timesShowRate) {
    Send("rate_show", {Int("rate_impression", timesShowRate), Text("rate_position", Name(pos))});
}

void FirebaseLogEvent::LogEventUserDontRate(PositionRate pos, int timesShowRate) {
    Send("rate_notNow", {Int("rate_impression", timesShowRate), Text("rate_position", Name(pos))});
}

void FirebaseLogEvent::LogEventUserSubmitRate(int star, int timesShowRate) {
    Send("rate_submit",
         {Text("rate_impression", std::to_string(timesShowRate)), Int("rate_star", star)});
}

void FirebaseLogEvent::LogEventShowPositionVideoImpression(PositionShownVideo pos) {
    Send("ad_video_impression", {Text("ad_video_position", Name(pos))});
}

void FirebaseLogEvent::LogEventShowPositionVideoShow(PositionShownVideo pos) {
    Send("ad_video_show", {Text("ad_video_position", Name(pos))});
}

void FirebaseLogEvent::LogEventShowPositionVideoReward(PositionShownVideo pos,
                                                       TypeRewardVideo type) {
    Send("ad_video_reward",
         {Text("ad_video_position", Name(pos)), Text("ad_video_rewardType", Name(type))});
}

void FirebaseLogEvent::LogEventStateLoadInter(StateLoadAds state) {
    Send("ad_inter_load", {Text("ad_inter_position", Name(CurrentInterPosition())),
                           Text("ad_inter_load_result", Name(state))});
}

void FirebaseLogEvent::LogEventPositionShowInter() {
    Send("ad_inter_show", {Text("ad_inter_position", Name(CurrentInterPosition()))});
}

void FirebaseLogEvent::LogEventStateBanner(StateLoadAds state) {
    if (isLogEventStateBanner_) return;
    isLogEventStateBanner_ = true;
    Send("ad_banner_load",
         {Text("ad_banner_position", BannerPosition), Text("ad_banner_load_result", Name(state))});
}

void FirebaseLogEvent::LogEventPositionShownBanner() {
    Send("ad_banner_show", {Text("ad_banner_position", BannerPosition)});
}

void FirebaseLogEvent::LogEventViewAds() {
    const int total = KeyLogEvent::numViewAds();
    if (IsMilestone(total)) Send("campaign_ad_total_view_" + std::to_string(total));
}

void FirebaseLogEvent::LogEventViewInterPerDay() {
    CountAdView(KeyLogEvent::NUM_INTER_VIEW_PER_DAY, "campaign_ad_inter_view_");
}

void FirebaseLogEvent::LogEventViewVideoPerDay() {
    CountAdView(KeyLogEvent::NUM_VIDEO_VIEW_PER_DAY, "campaign_ad_video_view_");
}

void FirebaseLogEvent::LogEventScreenMenu() {
    Send("screen_view_menu");
}
void FirebaseLogEvent::LogEventScreenSettings() {
    Send("screen_view_settings");
}
void FirebaseLogEvent::LogEventScreenShop() {
    Send("screen_view_shop");
}
void FirebaseLogEvent::LogEventScreenGamePlay() {
    Send("screen_view_gamePlay");
}
void FirebaseLogEvent::LogEventScreenGameWin() {
    Send("screen_view_win");
}
void FirebaseLogEvent::LogEventScreenPopupHalloween() {
    Send("screen_view_popup_halloween");
}

void FirebaseLogEvent::LogEventScreenViewTime(std::string_view nameScreen, int timeViewScreen) {
    OrinLog::Log("----------------------screen_view_time   " + std::string(nameScreen) +
                 std::to_string(timeViewScreen));
    Send("screen_view_time", {Text("screen_name", nameScreen), Int("screen_time", timeViewScreen)});
}

void FirebaseLogEvent::LogEventLevelViewTime(int level, int timeViewLevel) {
    OrinLog::Log("screen_view_time   " + std::to_string(level) + "       " +
                 std::to_string(timeViewLevel));
    Send("level_view_time", {Int("level_name", level), Int("level_time", timeViewLevel)});
}

void FirebaseLogEvent::LogEventEconomySpend(PosUseCoin pos, int numCoin) {
    Send("economy_spend", {Text("economy_spend_position", Name(pos)),
                           Text("economy_spend_type", Coin), Int("economy_spend_value", numCoin)});
    LogEventSpendVirtualCurrency(numCoin, pos);
}

void FirebaseLogEvent::LogEventSpendVirtualCurrency(int valueSpend, PosUseCoin pos) {
    Send(EventSpendVirtualCurrency,
         {Text(ParameterItemName, Name(pos)), Text(ParameterVirtualCurrencyName, Coin),
          Int(ParameterValue, valueSpend)});
}

void FirebaseLogEvent::LogEventEconomyEarn(PosErnCoin pos, int numCoin) {
    Send("economy_earn", {Text("economy_earn_position", Name(pos)), Text("economy_earn_type", Coin),
                          Int("economy_earn_value", numCoin)});
    LogEventEarnVirtualCurrency(numCoin);
}

void FirebaseLogEvent::LogEventEarnVirtualCurrency(int valueEarn) {
    Send(EventEarnVirtualCurrency,
         {Text(ParameterVirtualCurrencyName, Coin), Int(ParameterValue, valueEarn)});
}

void FirebaseLogEvent::LogEventFirstOpen() {
    SendOnce(KeyLogEvent::CAMPAIGN_FIRST_OPEN, "campaign_first_open");
}

void FirebaseLogEvent::LogEventTurOnSound() {
    Send("setting_sound_on");
}
void FirebaseLogEvent::LogEventTurOffSound() {
    Send("setting_sound_off");
}
void FirebaseLogEvent::LogEventTurOnVibration() {
    Send("setting_vibrate_on");
}
void FirebaseLogEvent::LogEventTurOffVibrate() {
    Send("setting_vibrate_off");
}

void FirebaseLogEvent::LogEventOnClickUnlockRandomTube(int idTube, int timeRandomTube,
                                                       int timePlayGame, TypeTheme type) {
    Send("shop_tube_unlock_random",
         {Int("tube_id", idTube), Text("tube_type", Name(type)),
          Int("unlock_times", timeRandomTube), Int("play_time", timePlayGame)});
}

void FirebaseLogEvent::LogEventOnClickSelectTube(int idTube) {
    Send("shop_tube_selected", {Int("tube_id", idTube)});
}

void FirebaseLogEvent::LogEventOnClickUnlockRandomTheme(int idTheme, int timeRandomTheme,
                                                        int timePlayGame, TypeTheme type) {
    Send("shop_theme_unlock_random",
         {Int("theme_id", idTheme), Text("theme_type", Name(type)),
          Int("unlock_times", timeRandomTheme), Int("play_time", timePlayGame)});
}

void FirebaseLogEvent::LogEventOnClickSelectTheme(int idTheme) {
    Send("shop_theme_selected", {Int("theme_id", idTheme)});
}
