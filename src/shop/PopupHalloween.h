// The seasonal offer's popup: five rewarded videos grant the combo on offer (a theme with its
// matching tube skin, unlocked and selected at once), then the next combo is offered, four in all.
// Progress lives in two preferences and the player record; the video request lock in memory.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/Component.h"
#include "framework/CallbackList.h"
#include "shop/DataThemeHalloWeen.h"

class GameObject;
class PlayerData;
class PlayerDataObject;
class PlayerDataSaver;
class PlayerPrefs;
class ThemeManager;
class TubeSkinManager;
class TubeSkinPicture;
class UIImage;
class UIText;

// How a seasonal combo was earned, as analytics names it.
enum class TypeBuyThemeHalloween : std::uint8_t { Video = 1 };
std::string_view NameOf(TypeBuyThemeHalloween type);

class PopupHalloween : public Component {
public:
    static constexpr std::string_view KEY_INDEX_THEME = "keyIndexTheme";
    static constexpr std::string_view KEY_NUM_VIDEO = "keyNumVideo";
    static constexpr std::int32_t VideosPerCombo = 5;

    // Names already looked up in the text catalogue by the assembly.
    DataThemeHalloWeen _dataThemeHalloWeen;
    TubeSkinPicture* _imageTube = nullptr;
    UIImage* _imageBg = nullptr;
    UIText* _nameTube = nullptr;
    UIText* _nameBg = nullptr;
    UIText* _numVideo = nullptr;
    GameObject* _iconButton = nullptr;
    bool _isLoadingAds = false;
    std::int32_t _timeDelayLoadingADs = 5;
    float _countTimeLoadAds = 0;

    // Set by the assembly. The component sits on an object that stays active, so the request
    // lock runs out while the popup is closed too; the panel is what shows and hides.
    GameObject* panel = nullptr;
    PlayerPrefs* prefs = nullptr;
    PlayerDataObject* playerDataObject = nullptr;
    PlayerDataSaver* playerDataSaver = nullptr;  // asked to save the record after a grant
    ThemeManager* themeManager = nullptr;
    TubeSkinManager* tubeSkinManager = nullptr;

    // After each grant, with the combo's index.
    Orin::Core::CallbackList<int> OnGranted;

    // The combos granted so far (0 to 4) and the videos towards the one on offer.
    static std::int32_t GrantedCount(const PlayerPrefs* prefs);
    std::int32_t NumVideo() const;
    // Whether a combo is still on offer; false once all four are granted.
    static bool OfferLasts(const PlayerPrefs* prefs);
    // The combos the record holds, counted from the first: each granted one owns its theme and
    // its skin.
    static std::int32_t GrantedInRecord(const PlayerData& record);

    // Opens the popup over the screen; nothing once every combo is granted.
    bool Open();
    bool Shown() const;

    void OnClickWatchVideo();
    void OnRewardedWatchVideo();
    void DoSetActiveTheme();
    void OnClickBtnClose();
    void GetDataTheme(const ChildDataThemeHalloween& data);

protected:
    void Awake() override;
    void Update() override;

private:
    void CreateKeys();
    void CatchUpWithRecord();
    // What each opening does: screen tracking, the combo on offer, the videos so far.
    void OnShown();
    void HidePanel();
};
