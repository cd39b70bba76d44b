#include "app/screens/MenuScreen.h"

#include <algorithm>
#include <cmath>

#include "app/screens/CentredPanel.h"
#include "app/screens/ScreenWidgets.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/TextCatalog.h"
#include "engine/UIButton.h"
#include "shop/ShopShop.h"

using namespace screens;

namespace {

constexpr int O = MenuScreen::Order;
constexpr float FirstEntryY = -400;
constexpr float EntryGap = 150;
constexpr Vector2 EntrySize{560, 130};
// Where the play screen keeps its menu button; the menu's own sits there when there is none.
constexpr Vector2 OpenerAt{90, 110};
constexpr Vector2 OpenerSize{110, 110};

}  // namespace

MenuScreen& MenuScreen::Build(Scene& scene, const TextCatalog& texts, ShopShop& shop) {
    GameObject& canvas = ScaledCanvas(scene, "MenuCanvas");
    auto& menu = canvas.Add<MenuScreen>();
    menu.canvas = &canvas;
    menu.shop = &shop;

    // Three lines, as the play screen draws its menu button.
    GameObject& opener = Button(canvas, "MenuButton", OpenerAt, OpenerSize, "", O - 10);
    for (int i = 0; i < 3; ++i)
        Shape(opener, "Line" + std::to_string(i), {0, 22.0f * static_cast<float>(i - 1)}, {56, 10},
              O - 8, Ink, Ink, 5);
    opener.Add<UIButton>().onClick.Bind([&menu] { menu.Open(); });
    menu.ownOpener = &opener;
    menu.opener = &opener;

    GameObject& panel = Backdrop(canvas, "MenuPanel", Dim, O);
    menu.panel = &panel;
    GameObject& card =
        Shape(panel, "Card", {0, 0}, {760, 1400}, O + 1, {1, 1, 1, 1}, {0.9f, 0.93f, 1, 1}, 48);
    Display(Text(card, "Title", texts.Get("menu.title"), 76, Ink, {0, -590}, {700, 110}, O + 2));
    const char* ids[EntryCount] = {"menu.shop", "menu.daily",    "menu.settings",
                                   "menu.rate", "menu.seasonal", "menu.privacy"};
    const char* names[EntryCount] = {"Shop", "Daily",         "Settings",
                                     "Rate", "SeasonalOffer", "Privacy"};
    for (std::size_t i = 0; i < EntryCount; ++i) {
        GameObject& entry =
            Button(card, std::string(names[i]) + "Entry", {0, 0}, EntrySize, texts.Get(ids[i]),
                   O + 3, i == 0 ? Gold : ButtonTop, i == 0 ? GoldDeep : ButtonBottom);
        const auto which = static_cast<Entry>(i);
        entry.Add<UIButton>().onClick.Bind([&menu, which] { menu.Choose(which); });
        menu.entries[i] = &entry;
    }
    GameObject& close = Button(card, "Close", {0, 540}, {360, 110}, texts.Get("menu.close"), O + 3);
    close.Add<UIButton>().onClick.Bind([&menu] { menu.Close(); });
    menu.closeButton = &close;
    panel.Hide();
    return menu;
}

void MenuScreen::UseOpener(GameObject& button) {
    opener = &button;
    ownOpener->Hide();
}

bool MenuScreen::EntryShown(Entry entry) const {
    switch (entry) {
        case Entry::Shop:
            return static_cast<bool>(openShop);
        case Entry::Daily:
            return static_cast<bool>(openDaily);
        case Entry::Settings:
            return static_cast<bool>(openSettings);
        case Entry::Rate:
            return static_cast<bool>(openRate);
        case Entry::SeasonalOffer:
            return openSeasonalOffer && seasonalOfferLasts && seasonalOfferLasts();
        case Entry::Privacy:
            return static_cast<bool>(openPrivacy);
    }
    return false;
}

void MenuScreen::Arrange() {
    float y = FirstEntryY;
    for (std::size_t i = 0; i < EntryCount; ++i) {
        const bool shown = EntryShown(static_cast<Entry>(i));
        entries[i]->SetActive(shown);
        if (!shown) continue;
        entries[i]->SetLocalPosition({0, y, 0});
        y += EntryGap;
    }
}

void MenuScreen::Open() {
    if (Shown()) return;
    Arrange();
    panel->Show();
    Layout();
    shop->OnClickMenu();
}

void MenuScreen::Close() {
    if (!Shown()) return;
    panel->Hide();
    shop->OnClickLogEventScreenView();
    shop->OnClosePopup();
}

bool MenuScreen::Shown() const {
    return panel && panel->activeSelf();
}

void MenuScreen::Choose(Entry entry) {
    if (!Shown() || !EntryShown(entry)) return;
    // The menu steps aside for what it opens; the screen tracking follows the choice.
    panel->Hide();
    shop->OnClickLogEventScreenView();
    switch (entry) {
        case Entry::Shop:
            openShop();
            break;
        case Entry::Daily:
            openDaily();
            break;
        case Entry::Settings:
            shop->OnClickSettings();
            openSettings();
            break;
        case Entry::Rate:
            shop->OnClickRate();
            openRate();
            break;
        case Entry::SeasonalOffer:
            openSeasonalOffer();
            break;
        case Entry::Privacy:
            openPrivacy();
            break;
    }
}

void MenuScreen::LateUpdate() {
    if (Shown()) {
        Arrange();
        Layout();
    }
}

void MenuScreen::Layout() {
    CentreOnCanvas(*panel, *canvas);
}
