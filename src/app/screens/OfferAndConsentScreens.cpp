#include "app/screens/OfferAndConsentScreens.h"

#include <nlohmann/json.hpp>

#include "app/PlayScreen.h"
#include "app/screens/AfterLevelScreens.h"
#include "app/screens/MenuScreen.h"
#include "app/screens/ScreenWidgets.h"
#include "app/screens/ShopScreen.h"
#include "components/PromotionTexts.h"
#include "engine/AssetPath.h"
#include "engine/GameObject.h"
#include "engine/TextCatalog.h"
#include "flow/Entry.h"
#include "flow/GDPRPopupController.h"
#include "persistence/GDPRManager.h"
#include "shop/IconBtnHalloween.h"
#include "shop/PopupHalloween.h"
#include "shop/ShopShop.h"

namespace {

// At the foot of the win screen's card, where the player waits for the next button.
PromotionTexts& BuildTips(WinScreen& win, const TextCatalog& texts,
                          const OfferAndConsentScreens::Tips& tips) {
    GameObject* card = win.Panel()->FindChild("Card");
    GameObject& holder = (card ? *card : *win.Panel()).CreateChild("PromotionTexts");
    screens::Place(holder, {0, WinScreen::TipsY}, {0, 0}, WinScreen::Order + 5).raycastTarget =
        false;
    auto& rotation = holder.Add<PromotionTexts>();
    rotation.durationEach = tips.durationEach;
    rotation.transitionDuration = tips.transitionDuration;
    int i = 0;
    for (const std::string& id : tips.labels)
        rotation.textsList.push_back(&screens::Text(
            holder, "Tip" + std::to_string(i++), texts.Get(id), 42, screens::Ink, {0, 0},
            {WinScreen::LineWidth, WinScreen::LineHeight}, WinScreen::Order + 5));
    return rotation;
}

}  // namespace

const DataSchema& OfferAndConsentScreens::Tips::Schema() {
    static const DataSchema schema{
        {"durationEach", DataRule::Number(0.5, 60)},
        {"transitionDuration", DataRule::Number(0, 5)},
        {"labels", DataRule::List(1, 32)},
        {"labels[]", DataRule::Text(1, 64)},
    };
    return schema;
}

OfferAndConsentScreens::Tips OfferAndConsentScreens::Tips::FromJson(const nlohmann::json& doc) {
    Validate(doc, Schema(), DataFileName);
    Tips tips;
    tips.durationEach = doc.at("durationEach").get<float>();
    tips.transitionDuration = doc.at("transitionDuration").get<float>();
    tips.labels = doc.at("labels").get<std::vector<std::string>>();
    return tips;
}

OfferAndConsentScreens::Tips OfferAndConsentScreens::Tips::Read(const std::filesystem::path& file) {
    return FromJson(Schema().ReadFile(file));
}

OfferAndConsentScreens OfferAndConsentScreens::Build(Scene& scene, Entry& entry,
                                                     const GameplayScene& game,
                                                     const TextCatalog& texts, PlayerPrefs* prefs,
                                                     const AfterLevelScreens& after,
                                                     PlayScreen* playScreen) {
    OfferAndConsentScreens built;
    built.prefs = prefs;
    GDPRManager::SetPreferenceStore(prefs);

    built.seasonal =
        SeasonalPopupScreen::Build(scene, game, texts, prefs, DataThemeHalloWeen::ReadFromAssets());
    PopupHalloween* popup = built.seasonal.popup;
    popup->playerDataSaver = entry.playerDataSaver;
    if (after.win)
        built.tips = &BuildTips(*after.win, texts, Tips::Read(AssetPath(Tips::DataFileName)));
    built.consent = ConsentScreen::Build(scene, texts);
    // The menu's seasonal entry while the offer lasts, and its privacy entry.
    if (MenuScreen* menu = after.menu) {
        menu->openSeasonalOffer = [popup] { popup->Open(); };
        menu->seasonalOfferLasts = [prefs] { return PopupHalloween::OfferLasts(prefs); };
        GDPRPopupController* controller = built.consent.controller;
        menu->openPrivacy = [controller] {
            if (controller) controller->OpenForChange();
        };
        if (controller && after.shop) {
            ShopShop* tracking = &after.shop->Shop();
            controller->OnMainSceneLoaded.AddPersistent(
                [tracking] { tracking->BackToGameFromMenu(); });
        }
    }

    if (playScreen) {
        if (IconBtnHalloween* icon = playScreen->SeasonalIcon()) {
            icon->openPopup = [popup] { popup->Open(); };
            popup->_iconButton = &icon->gameObject();
        }
        // Escape closes the popup before what the play screen closes itself.
        playScreen->closeOverlay = [popup, before = playScreen->closeOverlay] {
            if (popup->Shown()) {
                popup->OnClickBtnClose();
                return true;
            }
            return before && before();
        };
    }
    return built;
}

bool OfferAndConsentScreens::OpenSeasonalOffer() const {
    return seasonal.popup && seasonal.popup->Open();
}

bool OfferAndConsentScreens::SeasonalOfferLasts() const {
    return PopupHalloween::OfferLasts(prefs);
}

void OfferAndConsentScreens::OpenConsent() const {
    if (consent.controller) consent.controller->OpenForChange();
}
