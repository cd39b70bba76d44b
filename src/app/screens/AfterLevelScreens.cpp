#include "app/screens/AfterLevelScreens.h"

#include "app/GameplaySceneBuilder.h"
#include "app/PlayScreen.h"
#include "app/RatingPrompts.h"
#include "app/screens/DailyScreen.h"
#include "app/screens/MenuScreen.h"
#include "app/screens/ShopScreen.h"
#include "app/screens/TutorialScreen.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "flow/AppRatingLauncher.h"
#include "flow/Entry.h"
#include "flow/GiftPopupWin.h"
#include "flow/LevelUnlockedState.h"
#include "flow/PopupRate.h"
#include "flow/RateIngame.h"
#include "flow/TimeTrigger.h"
#include "persistence/PlayerDataObject.h"
#include "persistence/PlayerDataSaver.h"
#include "shop/ShopShop.h"
#include "shop/TubeSkinGrid.h"

AfterLevelScreens AfterLevelScreens::Build(Scene& scene, const GameplayScene& game,
                                           const TextCatalog& texts, PlayerPrefs* prefs,
                                           const WinScreen::Settings& settings) {
    AfterLevelScreens built;
    Plume::LevelUnlockedState::SetPreferenceStore(prefs);
    built.tutorial = &TutorialScreen::Build(scene, texts, game.levelDrawer);
    built.win = &WinScreen::Build(scene, texts, prefs, settings);
    built.rating = &RatingPrompts::Build(scene, game, prefs, texts);
    built.rating->Countdown().countDownTime = settings.countDownTime;
    // The lambdas capture the component pointers, not `built`, which is a local returned by value
    // and would leave a reference to it dangling.
    WinScreen* win = built.win;
    built.rating->showWinScreen = [win] { win->Show(); };
    // The ten-win prompt's button takes the shop shortcut; the shop hooks its free tube there.
    RateIngame* rate = &built.rating->Rate();
    win->Gift().goToShop = [rate] { rate->OnClickDoRandomTube(); };
    // Must come after the win screen and rating prompt are set: ConnectShop dereferences both
    // without a null check.
    ConnectShop(scene, game, texts, prefs, built);
    return built;
}

void AfterLevelScreens::ConnectShop(Scene& scene, const GameplayScene& game,
                                    const TextCatalog& texts, PlayerPrefs* prefs,
                                    AfterLevelScreens& built) {
    const ShopScreen::Parts parts{game.playerDataObject, prefs, game.themeManager,
                                  game.tubeSkinManager};
    ShopScreen* shop =
        &ShopScreen::Build(scene, texts, parts, ShopScreen::Settings::ReadFromAssets());
    MenuScreen* menu = &MenuScreen::Build(scene, texts, shop->Shop());
    built.shop = shop;
    built.menu = menu;
    menu->openShop = [shop] { shop->Open(); };
    if (game.daily && game.playerDataObject) {
        DailyScreen* daily = &DailyScreen::Build(scene, texts, *game.daily, *game.playerDataObject);
        built.daily = daily;
        menu->openDaily = [daily] { daily->Open(); };
    }
    const AppRatingLauncher* launcher = &scene.Create("AppRatingLauncher").Add<AppRatingLauncher>();
    menu->openRate = [launcher] { launcher->Launch(); };
    // The rating popup tells a close over the menu from one over the game, and goes back to
    // the menu it was opened from.
    if (PopupRate* popup = built.rating->Rate().popupRate) {
        popup->menu = menu->Panel();
        popup->reopenMenu = [menu] { menu->Open(); };
    }
    // The ten-win gift: the shortcut shows the shop on the tube tab and draws a free skin there.
    RateIngame& rate = built.rating->Rate();
    rate.popupShop = shop->Panel();
    rate.tubeButton = &shop->TubeTabButton();
    GiftPopupWin* gift = &built.win->Gift();
    PlayerDataObject* record = game.playerDataObject;
    rate.doRandomTube.AddPersistent([shop, gift, record] {
        shop->GrantFreeSkin([gift, record] {
            // The skin is in the record: it reaches the file before the progress it used up
            // goes back to 0 (the preferences are a store of their own).
            Entry* entry = Entry::Instance();
            if (entry && entry->playerDataSaver && record) entry->playerDataSaver->TrySave(*record);
            gift->TakeGift();
        });
    });
    built.win->Gift().isHaveTubeForRandom = [shop] {
        return shop->SkinGrid().IsHaveTubeForRandom();
    };
}

void AfterLevelScreens::ConnectTo(PlayScreen& playScreen) const {
    MenuScreen* m = menu;
    ShopScreen* s = shop;
    if (GameObject* button = playScreen.MenuButton()) m->UseOpener(*button);
    playScreen.openMenu = [m] { m->Open(); };
    m->openSettings = [&playScreen] { playScreen.OpenSettings(); };
    ShopShop* tracking = &s->Shop();
    playScreen.settingsClosed = [tracking] { tracking->BackToGameFromMenu(); };
    playScreen.closeOverlay = [previous = playScreen.closeOverlay, m, s, d = daily] {
        if (previous && previous()) return true;
        if (d && d->Shown()) {
            d->Close();
            return true;
        }
        if (s->Shown()) {
            s->Close();  // not while a draw flashes: Escape waits for it like every tap
            return true;
        }
        if (!m->Shown()) return false;
        m->Close();
        return true;
    };
}
