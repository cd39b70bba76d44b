#include "app/screens/SeasonalPopupScreen.h"

#include "app/GameplaySceneBuilder.h"
#include "app/screens/CentredPanel.h"
#include "app/screens/ScreenWidgets.h"
#include "cosmetics/ColorManager.h"
#include "cosmetics/TubeSkinPicture.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/TextCatalog.h"
#include "engine/UIButton.h"
#include "shop/PopupHalloween.h"

using namespace screens;

namespace {
constexpr int O = SeasonalPopupScreen::Order;
constexpr Color CardTop{0.2f, 0.13f, 0.3f, 1};
constexpr Color CardBottom{0.42f, 0.22f, 0.36f, 1};
constexpr Color Pumpkin{1, 0.6f, 0.18f, 1};
constexpr Color PumpkinDeep{0.9f, 0.38f, 0.08f, 1};
}  // namespace

SeasonalPopupScreen SeasonalPopupScreen::Build(Scene& scene, const GameplayScene& game,
                                               const TextCatalog& texts, PlayerPrefs* prefs,
                                               DataThemeHalloWeen data) {
    for (ChildDataThemeHalloween& combo : data.listDataThemeHalloweens) {
        combo.nameTube = texts.Get(combo.nameTube);
        combo.nameBg = texts.Get(combo.nameBg);
    }
    SeasonalPopupScreen built;
    GameObject& canvas = Canvas(scene, "SeasonalCanvas");

    // The dimmed screen takes every press, so the tubes under it rest.
    GameObject& panel = Backdrop(canvas, "PopupHalloween", Dim, O);
    built.panel = &panel;
    panel.Add<CentredPanel>().canvas = &canvas;

    GameObject& card = Shape(panel, "Card", {0, 0}, {900, 1260}, O + 1, CardTop, CardBottom, 56);
    Display(
        Text(card, "Title", texts.Get("seasonal.title"), 70, Gold, {0, -540}, {820, 110}, O + 2));
    Text(card, "Message", texts.Get("seasonal.message"), 40, White, {0, -450}, {820, 80}, O + 2);

    // The combo: its background as a framed picture with the tube standing in front of it.
    GameObject& frame = Shape(card, "Frame", {0, -120}, {560, 520}, O + 2, White, White, 36);
    GameObject& background =
        Shape(frame, "ImageBg", {0, 0}, {530, 490}, O + 3, CardTop, CardBottom, 28);
    GameObject& tube = background.CreateChild("ImageTube");
    Place(tube, {0, 10}, {150, 300}, O + 4).raycastTarget = false;
    auto& tubePicture = tube.Add<TubeSkinPicture>();
    if (ColorManager* colours = game.colorManager) {
        tubePicture.layers.clear();
        for (const int id : {2, 5, 8}) tubePicture.layers.push_back(colours->GetColor(id));
    }
    UIText& nameBg = Text(card, "NameBg", "", 46, White, {0, 200}, {820, 70}, O + 2);
    UIText& nameTube = Text(card, "NameTube", "", 46, White, {0, 260}, {820, 70}, O + 2);

    GameObject& progress =
        Shape(card, "Progress", {0, 360}, {420, 90}, O + 2, {0, 0, 0, 0.3f}, {0, 0, 0, 0.3f}, 45);
    UIText& numVideo = Text(progress, "NumVideo", "0", 52, Gold, {-120, 0}, {120, 90}, O + 3);
    Text(progress, "OfVideos", texts.Get("seasonal.ofVideos"), 40, White, {70, 0}, {280, 90},
         O + 3);

    GameObject& watch = Button(card, "WatchVideo", {0, 500}, {520, 140},
                               texts.Get("seasonal.watch"), O + 10, Pumpkin, PumpkinDeep);
    GameObject& icon = Shape(watch, "VideoIcon", {-200, 0}, {76, 76}, O + 12, Ink, Ink, 38);
    Text(icon, "Text", texts.Get("play.videoSign"), 38, White, {4, 0}, {76, 76}, O + 13);
    GameObject& close =
        Button(card, "Close", {380, -560}, {100, 100}, texts.Get("settings.close"), O + 10);
    built.watchButton = &watch;
    built.closeButton = &close;

    auto& popup = canvas.Add<PopupHalloween>();
    popup.panel = &panel;
    popup._timeDelayLoadingADs = data.timeDelayLoadingADs;
    popup._dataThemeHalloWeen = std::move(data);
    popup._imageTube = &tubePicture;
    popup._imageBg = background.Get<UIImage>();
    popup._nameTube = &nameTube;
    popup._nameBg = &nameBg;
    popup._numVideo = &numVideo;
    popup.prefs = prefs;
    popup.playerDataObject = game.playerDataObject;
    popup.themeManager = game.themeManager;
    popup.tubeSkinManager = game.tubeSkinManager;
    built.popup = &popup;
    watch.Add<UIButton>().onClick.Bind([&popup] { popup.OnClickWatchVideo(); });
    close.Add<UIButton>().onClick.Bind([&popup] { popup.OnClickBtnClose(); });
    panel.Hide();
    return built;
}
