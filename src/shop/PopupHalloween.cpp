#include "shop/PopupHalloween.h"

#include <algorithm>
#include <string>

#include "ads/AdsManager.h"
#include "analytics/EventFacebook.h"
#include "analytics/FirebaseLogEvent.h"
#include "analytics/MyAnalytics.h"
#include "analytics/PosWatchVideo.h"
#include "analytics/TimeUpdate.h"
#include "cosmetics/ThemeManager.h"
#include "cosmetics/TubeSkinManager.h"
#include "cosmetics/TubeSkinPicture.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/UIElement.h"
#include "engine/UIImage.h"
#include "engine/UIText.h"
#include "persistence/PlayerDataObject.h"
#include "persistence/PlayerDataSaver.h"

namespace {
using Position = FirebaseLogEvent::PositionShownVideo;

AdsManager* Ads() {
    EventFacebook* services = EventFacebook::instance();
    return services ? services->adsManager : nullptr;
}
}  // namespace

std::string_view NameOf(TypeBuyThemeHalloween type) {
    switch (type) {
        case TypeBuyThemeHalloween::Video:
            return "Video";
    }
    return "Video";
}

std::int32_t PopupHalloween::GrantedCount(const PlayerPrefs* store) {
    return store ? store->GetIntWithin(KEY_INDEX_THEME, 0, DataThemeHalloWeen::ComboCount, 0) : 0;
}

bool PopupHalloween::OfferLasts(const PlayerPrefs* store) {
    return GrantedCount(store) < DataThemeHalloWeen::ComboCount;
}

std::int32_t PopupHalloween::NumVideo() const {
    return prefs ? prefs->GetIntWithin(KEY_NUM_VIDEO, 0, VideosPerCombo - 1, 0) : 0;
}

void PopupHalloween::CreateKeys() {
    if (!prefs) return;
    if (!prefs->HasKey(KEY_INDEX_THEME)) prefs->SetInt(KEY_INDEX_THEME, 0);
    if (!prefs->HasKey(KEY_NUM_VIDEO)) prefs->SetInt(KEY_NUM_VIDEO, 0);
}

void PopupHalloween::Awake() {
    CreateKeys();
    CatchUpWithRecord();
}

std::int32_t PopupHalloween::GrantedInRecord(const PlayerData& record) {
    std::int32_t k = 0;
    while (k < DataThemeHalloWeen::ComboCount &&
           record.IsThemeUnlocked(DataThemeHalloWeen::FirstThemeId + k) &&
           record.IsTubeSkinUnlocked(DataThemeHalloWeen::FirstSkinId + k))
        ++k;
    return k;
}

void PopupHalloween::CatchUpWithRecord() {
    // A grant is written to the record before the count: a run that ended between the two left
    // the count behind, so the next combo and a fresh video count are what is on offer.
    if (!prefs || !playerDataObject) return;
    const std::int32_t granted = GrantedInRecord(playerDataObject->Data());
    if (granted <= GrantedCount(prefs)) return;
    prefs->SetInt(KEY_INDEX_THEME, granted);
    prefs->SetInt(KEY_NUM_VIDEO, 0);
    prefs->TrySave();
}

bool PopupHalloween::Open() {
    // There is no fifth presentation: once all four are granted the popup stays shut (so does a
    // store edited out of range).
    const std::int32_t k = GrantedCount(prefs);
    if (!panel || Shown() || k < 0 ||
        k >= static_cast<std::int32_t>(_dataThemeHalloWeen.listDataThemeHalloweens.size()))
        return false;
    panel->Show();
    OnShown();
    return true;
}

bool PopupHalloween::Shown() const {
    return panel && panel->activeSelf();
}

void PopupHalloween::HidePanel() {
    if (panel) panel->Hide();
}

void PopupHalloween::OnShown() {
    const std::int32_t k = GrantedCount(prefs);
    if (TimeUpdate* time = TimeUpdate::instance()) time->SetScreenGame(ScreenGame::Halloween);
    FirebaseLogEvent::LogEventScreenPopupHalloween();
    GetDataTheme(_dataThemeHalloWeen.listDataThemeHalloweens[static_cast<std::size_t>(k)]);
    if (_numVideo) _numVideo->text = std::to_string(NumVideo());
    FirebaseLogEvent::LogEventShowPositionVideoImpression(Position::PopupHalloween);
}

void PopupHalloween::GetDataTheme(const ChildDataThemeHalloween& data) {
    if (_imageTube) {
        if (tubeSkinManager)
            for (const TubeSkin& skin : tubeSkinManager->tubeSkins)
                if (skin.shopView == data.spirteTube) _imageTube->SetSkin(skin);
        if (auto* element = _imageTube->gameObject().Get<UIElement>())
            element->size = data.sizeTube;
    }
    if (_imageBg && themeManager) {
        for (const Theme& theme : themeManager->themes) {
            if (theme.sprite != data.spriteBg) continue;
            _imageBg->color = theme.top;
            _imageBg->gradientBottom = theme.bottom;
            _imageBg->gradient = true;
        }
    }
    if (_nameTube) _nameTube->text = data.nameTube;
    if (_nameBg) _nameBg->text = data.nameBg;
}

void PopupHalloween::OnClickWatchVideo() {
    if (_isLoadingAds) return;
    _isLoadingAds = true;
    // No ad front, no connection or no video ready: nothing happens.
    if (AdsManager* ads = Ads()) ads->ShowVideo([this] { OnRewardedWatchVideo(); });
    FirebaseLogEvent::LogEventShowPositionVideoShow(Position::PopupHalloween);
}

void PopupHalloween::Update() {
    if (!_isLoadingAds) return;
    _countTimeLoadAds += Time::deltaTime();
    if (_countTimeLoadAds > static_cast<float>(_timeDelayLoadingADs)) {
        _isLoadingAds = false;
        _countTimeLoadAds = 0;
    }
}

void PopupHalloween::OnRewardedWatchVideo() {
    // A reward that arrives after the last grant has nothing left to count towards.
    if (!prefs || !OfferLasts(prefs)) return;
    const std::int32_t n = NumVideo() + 1;
    if (n > VideosPerCombo - 1) {
        prefs->SetInt(KEY_NUM_VIDEO, 0);
        DoSetActiveTheme();
        Plume::MyAnalytics::FirebaseLogEventUseThemeHalloween(GrantedCount(prefs) - 1,
                                                              NameOf(TypeBuyThemeHalloween::Video));
    } else {
        prefs->SetInt(KEY_NUM_VIDEO, n);
    }
    prefs->TrySave();
    EventFacebook::LogEventFacebookRewardedShown();
    Plume::MyAnalytics::FirebaseLogEventWatchVideo(PosWatchVideo::Halloween);
    if (_numVideo) _numVideo->text = std::to_string(n);
    FirebaseLogEvent::LogEventShowPositionVideoReward(
        Position::PopupHalloween, FirebaseLogEvent::TypeRewardVideo::ComboThemeHalloween);
}

void PopupHalloween::DoSetActiveTheme() {
    const std::int32_t k = GrantedCount(prefs);
    // Every combo granted already (a late reward): nothing is left to grant.
    if (k < 0 || k >= DataThemeHalloWeen::ComboCount) return;
    if (playerDataObject) {
        PlayerData& record = playerDataObject->Data();
        record.ChangeTubeSkin(DataThemeHalloWeen::FirstSkinId + k);
        record.UnlockTubeSkin(DataThemeHalloWeen::FirstSkinId + k);
        record.ChangeTheme(DataThemeHalloWeen::FirstThemeId + k);
        record.UnlockTheme(DataThemeHalloWeen::FirstThemeId + k);
        // The combo reaches the record's file before the count moves on (a later preference
        // flush writes the count): a run cut in between leaves the count behind, which the next
        // launch catches up from the record, never a count without its combo.
        if (playerDataSaver) playerDataSaver->TrySave(*playerDataObject);
    }
    if (prefs) prefs->SetInt(KEY_INDEX_THEME, k + 1);
    if (k > 2 && _iconButton) _iconButton->Hide();
    HidePanel();
    OnGranted.Invoke(k);
}

void PopupHalloween::OnClickBtnClose() {
    HidePanel();
    if (TimeUpdate* time = TimeUpdate::instance()) {
        time->LogEventScreenView();
        time->SetScreenGame(ScreenGame::GamePlay);
    }
}
