#include "app/screens/ShopScreen.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "app/screens/CentredPanel.h"
#include "app/screens/ScreenWidgets.h"
#include "app/screens/StateLabel.h"
#include "components/UnifiedText.h"
#include "cosmetics/ColorJson.h"
#include "cosmetics/ThemeManager.h"
#include "cosmetics/TubeSkinManager.h"
#include "engine/AssetPath.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/TextCatalog.h"
#include "engine/UIButton.h"
#include "shop/AddCoinsButton.h"
#include "shop/CoinDisplayer.h"
#include "shop/ShopShop.h"
#include "shop/TabShop.h"
#include "shop/ThemeGrid.h"
#include "shop/TubeSkinGrid.h"
#include "shop/UnlockThemeButton.h"
#include "shop/UnlockTubeButton.h"

using namespace screens;

namespace {

constexpr int O = ShopScreen::Order;
constexpr Color CardTop{0.98f, 0.97f, 1, 1};
constexpr Color CardBottom{0.86f, 0.9f, 1, 1};
constexpr Color CellBack{1, 1, 1, 1};
constexpr Color Off{0.72f, 0.74f, 0.8f, 1};
constexpr Color OffBottom{0.6f, 0.62f, 0.68f, 1};
constexpr Color Tick{0.25f, 0.8f, 0.42f, 1};
constexpr Color TabOn{1, 0.86f, 0.3f, 1};
constexpr Color TabOff{0.92f, 0.93f, 0.98f, 1};
constexpr Vector2 SkinCell{200, 250};
constexpr Vector2 ThemeCell{200, 200};
constexpr float CellGap = 230;

// Greys a button out while it cannot be tapped, and gives it its colours back when it can.
class TapLook : public Component {
public:
    UIButton* button = nullptr;
    UIImage* image = nullptr;
    Color top, bottom;

protected:
    void LateUpdate() override {
        if (!button || !image) return;
        image->color = button->interactable ? top : Off;
        image->gradientBottom = button->interactable ? bottom : OffBottom;
    }
};

// Tells the screen when its panel comes up, whoever showed it.
class OpenWatch : public Component {
public:
    ShopScreen* screen = nullptr;

protected:
    void OnEnable() override {
        if (screen) screen->OnOpened();
    }
};

void AddTapLook(GameObject& object, UIButton& button, Color top, Color bottom) {
    auto& look = object.Add<TapLook>();
    look.button = &button;
    look.image = object.Get<UIImage>();
    look.top = top;
    look.bottom = bottom;
}

// A padlock: a ring of a shackle over a gold body.
void Padlock(GameObject& parent, int order) {
    Shape(parent, "Shackle", {0, -22}, {52, 56}, order, GoldDeep, GoldDeep, 26);
    Shape(parent, "ShackleHole", {0, -18}, {30, 40}, order + 1, {0.3f, 0.3f, 0.36f, 1},
          {0.3f, 0.3f, 0.36f, 1}, 15);
    Shape(parent, "Body", {0, 14}, {72, 56}, order + 2, Gold, GoldDeep, 10);
    Shape(parent, "Keyhole", {0, 14}, {12, 22}, order + 3, Ink, Ink, 6);
}

// The model cell: background, picture in either look, selection mark, padlock.
template <typename Item>
Item& BuildCell(GameObject& parent, Vector2 at, Vector2 size, const ShopScreen::Settings& settings,
                PlayerDataObject* record) {
    GameObject& cell = parent.CreateChild("Cell");
    Place(cell, at, size, O + 12).selectable = true;
    auto& button = cell.Add<UIButton>();
    GameObject& mark =
        Shape(cell, "Selected", {0, 0}, size + Vector2{24, 24}, O + 10, Gold, GoldDeep, 30);
    GameObject& tick =
        Shape(mark, "Tick", {size.x / 2 - 12, -size.y / 2 + 12}, {52, 52}, O + 16, Tick, Tick, 26);
    Text(tick, "Text", "\u2713", 38, White, {0, 0}, {52, 52}, O + 17);
    GameObject& back = Shape(cell, "Background", {0, 0}, size, O + 11, CellBack, CellBack, 22);
    GameObject& unlocked = cell.CreateChild("Unlocked");
    Place(unlocked, {0, 0}, {0, 0}, O + 12).raycastTarget = false;
    GameObject& openPicture = unlocked.CreateChild("Picture");
    Place(openPicture, {0, 0}, size - Vector2{36, 36}, O + 13).raycastTarget = false;
    auto& openImage = openPicture.Add<ItemPicture>();
    GameObject& locked = cell.CreateChild("Locked");
    Place(locked, {0, 0}, {0, 0}, O + 12).raycastTarget = false;
    GameObject& lockedPicture = locked.CreateChild("Picture");
    Place(lockedPicture, {0, 0}, size - Vector2{36, 36}, O + 13).raycastTarget = false;
    auto& lockedImage = lockedPicture.Add<ItemPicture>();
    lockedImage.dimmed = true;
    GameObject& lock = locked.CreateChild("Padlock");
    Place(lock, {0, 0}, {0, 0}, O + 14).raycastTarget = false;
    Padlock(lock, O + 14);

    auto& item = cell.Add<Item>();
    item.lockedObject = &locked;
    item.unlockedObject = &unlocked;
    item.lockedImage = &lockedImage;
    item.unlockedImage = &openImage;
    item.selectedObject = &mark;
    item.button = &button;
    item.animatedBackground = back.Get<UIImage>();
    item.flashColor = settings.flashColor;
    item.shortFlashDuration = settings.shortFlashDuration;
    item.longFlashDuration = settings.longFlashDuration;
    item.longFlashInterval = settings.longFlashInterval;
    item.longFlashIterations = settings.longFlashIterations;
    item.playerDataObject = record;
    return item;
}

// The positions of a grid's cells, row by row, four to a row; the first is the model's.
std::vector<Vector2> CellSpots(int count, float top, float rowGap) {
    std::vector<Vector2> spots;
    for (int i = 0; i < count; ++i)
        spots.push_back({-1.5f * CellGap + CellGap * static_cast<float>(i % 4),
                         top + rowGap * static_cast<float>(i / 4)});
    return spots;
}

std::vector<GameObject*> Placeholders(GameObject& content, const std::vector<Vector2>& spots) {
    std::vector<GameObject*> out;
    for (std::size_t i = 1; i < spots.size(); ++i) {
        GameObject& spot = content.CreateChild("Placeholder" + std::to_string(i));
        Place(spot, spots[i], {0, 0}, O + 11).raycastTarget = false;
        out.push_back(&spot);
    }
    return out;
}

// A paid draw's button: its word over a coin and the cost.
GameObject& UnlockButtonObject(GameObject& parent, const std::string& name,
                               const std::string& label, UIText*& cost) {
    GameObject& object = Button(parent, name, {-230, 700}, {420, 150}, "", O + 40, Gold, GoldDeep);
    Display(Text(object, "Text", label, 48, Ink, {0, -28}, {400, 60}, O + 41));
    Shape(object, "Coin", {-75, 32}, {44, 44}, O + 41, {1, 0.95f, 0.6f, 1}, Gold, 22);
    cost = &Display(Text(object, "Cost", "", 44, Ink, {30, 32}, {140, 56}, O + 41));
    return object;
}

}  // namespace

const DataSchema& ShopScreen::Settings::Schema() {
    static const DataSchema schema{
        {"themeCost", DataRule::Integer(1, 1'000'000'000)},
        {"tubeCost", DataRule::Integer(1, 1'000'000'000)},
        {"videoCoins", DataRule::Integer(1, 1'000'000'000)},
        {"videoCountdownSeconds", DataRule::Number(0, 86400)},
        {"flashColor", DataRule::Colour()},
        {"shortFlashDuration", DataRule::Number(0.01, 5)},
        {"longFlashDuration", DataRule::Number(0.01, 5)},
        {"longFlashInterval", DataRule::Number(0, 5)},
        {"longFlashIterations", DataRule::Integer(1, 10)},
        {"flashRandomItemCount", DataRule::Integer(0, 50)},
    };
    return schema;
}

ShopScreen::Settings ShopScreen::Settings::Read(const std::filesystem::path& file) {
    const nlohmann::json json = Schema().ReadFile(file);
    Settings s;
    s.themeCost = json.at("themeCost").get<std::int32_t>();
    s.tubeCost = json.at("tubeCost").get<std::int32_t>();
    s.videoCoins = json.at("videoCoins").get<std::int32_t>();
    s.videoCountdownSeconds = json.at("videoCountdownSeconds").get<float>();
    s.flashColor = ColorJson::Parse(json.at("flashColor").get<std::string>());
    s.shortFlashDuration = json.at("shortFlashDuration").get<float>();
    s.longFlashDuration = json.at("longFlashDuration").get<float>();
    s.longFlashInterval = json.at("longFlashInterval").get<float>();
    s.longFlashIterations = json.at("longFlashIterations").get<float>();
    s.flashRandomItemCount = json.at("flashRandomItemCount").get<std::int32_t>();
    return s;
}

ShopScreen::Settings ShopScreen::Settings::ReadFromAssets() {
    return Read(AssetPath(DataFileName));
}

ShopScreen& ShopScreen::Build(Scene& scene, const TextCatalog& texts, const Parts& parts,
                              const Settings& settings) {
    GameObject& canvas = ScaledCanvas(scene, "ShopCanvas");
    auto& screen = canvas.Add<ShopScreen>();
    screen.canvas = &canvas;
    auto& shop = canvas.Add<ShopShop>();
    screen.shop = &shop;
    screen.tabs = &canvas.Add<TabShop>();

    // The dimmed screen takes every press, so nothing under the shop is reached.
    GameObject& panel = Backdrop(canvas, "ShopPanel", Dim, O);
    screen.panel = &panel;
    panel.Add<OpenWatch>().screen = &screen;
    GameObject& card = Shape(panel, "Card", {0, 0}, {1020, 1800}, O + 1, CardTop, CardBottom, 56);
    Display(Text(card, "Title", texts.Get("shop.title"), 80, Ink, {0, -810}, {700, 110}, O + 2));
    GameObject& close = Button(card, "Close", {420, -810}, {100, 100}, "X", O + 3);
    OnClick(close, [&screen] { screen.Close(); });
    screen.closeButton = &close;

    GameObject& coins =
        Shape(card, "Coins", {0, -690}, {340, 90}, O + 2, {0, 0, 0, 0.12f}, {0, 0, 0, 0.12f}, 45);
    Shape(coins, "Coin", {-120, 0}, {64, 64}, O + 3, Gold, GoldDeep, 32);
    UIText& coinText = Display(Text(coins, "Text", "", 52, Ink, {30, 0}, {240, 90}, O + 3));
    auto& unified = coinText.gameObject().Add<Orin::Core::UI::UnifiedText>();
    unified.uguiText = &coinText;
    auto& balance = coinText.gameObject().Add<CoinDisplayer>();
    balance.unifiedText = &unified;
    balance.playerDataObject = parts.record;

    // The tabs.
    GameObject& tubeTab =
        Button(card, "TubeTab", {-235, -560}, {440, 110}, texts.Get("shop.tabTubes"), O + 3);
    GameObject& themeTab =
        Button(card, "ThemeTab", {235, -560}, {440, 110}, texts.Get("shop.tabThemes"), O + 3);
    screen.tubeTab = &tubeTab;
    screen.themeTab = &themeTab;

    // The skin tab: 12 cells, three rows.
    GameObject& tubeContent = card.CreateChild("TubeContent");
    Place(tubeContent, {0, 0}, {0, 0}, O + 10).raycastTarget = false;
    screen.tubeContent = &tubeContent;
    const auto skinSpots = CellSpots(TubeSkinManager::SkinCount, -360, 285);
    auto& skinCell =
        BuildCell<TubeSkinItem>(tubeContent, skinSpots[0], SkinCell, settings, parts.record);
    skinCell.tubeSkinManager = parts.skins;
    auto& skinGrid = tubeContent.Add<TubeSkinGrid>();
    skinGrid.firstTubeSkinItem = std::vector<TubeSkinItem*>{&skinCell};
    skinGrid.placeholders = Placeholders(tubeContent, skinSpots);
    skinGrid.flashRadomItemCount = settings.flashRandomItemCount;
    skinGrid.prefs = parts.prefs;
    skinGrid.shop = &shop;
    screen.skinGrid = &skinGrid;

    // The theme tab: 16 cells, four rows.
    GameObject& themeContent = card.CreateChild("ThemeContent");
    Place(themeContent, {0, 0}, {0, 0}, O + 10).raycastTarget = false;
    screen.themeContent = &themeContent;
    const auto themeSpots = CellSpots(ThemeManager::ThemeCount, -380, 235);
    auto& themeCell =
        BuildCell<ThemeItem>(themeContent, themeSpots[0], ThemeCell, settings, parts.record);
    themeCell.themeManager = parts.themes;
    auto& themeGrid = themeContent.Add<ThemeGrid>();
    themeGrid.firstThemeItem = std::vector<ThemeItem*>{&themeCell};
    themeGrid.placeholders = Placeholders(themeContent, themeSpots);
    themeGrid.flashRadomItemCount = settings.flashRandomItemCount;
    themeGrid.prefs = parts.prefs;
    themeGrid.shop = &shop;
    screen.themeGrid = &themeGrid;

    // Each tab's paid draw.
    UIText* tubeCost = nullptr;
    GameObject& unlockTubeObject =
        UnlockButtonObject(tubeContent, "UnlockTube", texts.Get("shop.random"), tubeCost);
    auto& unlockTube = unlockTubeObject.Add<UnlockTubeButton>();
    unlockTube.button = &OnClick(unlockTubeObject, [&unlockTube] { unlockTube.HandleTap(); });
    unlockTube.costText = tubeCost;
    unlockTube.cost = settings.tubeCost;
    unlockTube.isTube = true;
    unlockTube.shop = &shop;
    unlockTube.playerDataObject = parts.record;
    unlockTube.tubeSkinGrid = &skinGrid;
    AddTapLook(unlockTubeObject, *unlockTube.button, Gold, GoldDeep);
    screen.unlockTubeObject = &unlockTubeObject;
    screen.unlockTube = &unlockTube;

    UIText* themeCost = nullptr;
    GameObject& unlockThemeObject =
        UnlockButtonObject(themeContent, "UnlockTheme", texts.Get("shop.random"), themeCost);
    auto& unlockTheme = unlockThemeObject.Add<UnlockThemeButton>();
    unlockTheme.button = &OnClick(unlockThemeObject, [&unlockTheme] { unlockTheme.HandleTap(); });
    unlockTheme.costText = themeCost;
    unlockTheme.cost = settings.themeCost;
    unlockTheme.isTube = false;
    unlockTheme.shop = &shop;
    unlockTheme.playerDataObject = parts.record;
    unlockTheme.themeGrid = &themeGrid;
    AddTapLook(unlockThemeObject, *unlockTheme.button, Gold, GoldDeep);
    screen.unlockThemeObject = &unlockThemeObject;
    screen.unlockTheme = &unlockTheme;

    // Coins for a video, shared by both tabs.
    GameObject& videoObject =
        Button(card, "VideoButton", {230, 700}, {420, 150}, "", O + 40, TabOn, GoldDeep);
    GameObject& icon = Shape(videoObject, "Icon", {-120, 0}, {80, 80}, O + 41, Ink, Ink, 40);
    Text(icon, "Text", "\u25B6", 40, White, {4, 0}, {80, 80}, O + 42);
    GameObject* videoIcon = &icon;
    const std::string videoLabel =
        texts.Format("shop.videoCoins", {{"coins", std::to_string(settings.videoCoins)}});
    UIText& videoText =
        Display(Text(videoObject, "Text", videoLabel, 52, Ink, {50, 0}, {260, 150}, O + 41));
    auto& video = videoObject.Add<AddCoinsButton>();
    video.button = &OnClick(videoObject, [&video] { video.HandlTap(); });
    video.coinsAmount = settings.videoCoins;
    video.countdownSeconds = settings.videoCountdownSeconds;
    video.playerDataObject = parts.record;
    GameObject& countdown = Shape(videoObject, "Countdown", {0, 0}, {420, 150}, O + 45,
                                  {0.1f, 0.12f, 0.2f, 0.82f}, {0.1f, 0.12f, 0.2f, 0.82f}, 45);
    video.countdownText = &Text(countdown, "Text", "", 60, White, {0, 0}, {420, 150}, O + 46);
    video.countdownObject = &countdown;
    countdown.Hide();
    auto& stateLabel = videoObject.Add<StateLabel>();
    stateLabel.state = &countdown;
    stateLabel.replaced = {videoIcon, &videoText.gameObject()};
    screen.videoButton = &videoObject;
    screen.countdown = &countdown;
    screen.video = &video;

    OnClick(tubeTab, [&screen] {
        screen.tabs->OnClickTab();
        screen.ShowTab(true);
    });
    OnClick(themeTab, [&screen] {
        screen.tabs->OnClickTab();
        screen.ShowTab(false);
    });
    screen.tubeTabButton = tubeTab.Get<UIButton>();

    // Holds every press on the shop while a draw flashes.
    GameObject& blocker = panel.CreateChild("RaycastBlocker");
    Place(blocker, {0, 0}, {ReferenceWidth * 4, ReferenceHeight * 4}, O + 90);
    skinGrid.raycastBlockerObject = &blocker;
    themeGrid.raycastBlockerObject = &blocker;
    screen.blocker = &blocker;
    blocker.Hide();

    themeContent.Hide();
    panel.Hide();
    return screen;
}

void ShopScreen::Open() {
    if (Shown()) return;
    panel->Show();
}

void ShopScreen::OnOpened() {
    Layout();
    shop->OnClickShop();
    tabs->OnShown();
    ShowTab(TubeTabOpen());
}

void ShopScreen::GrantFreeSkin(std::function<void()> granted) {
    StartRoutine(FreeSkin(std::move(granted)));
}

Routine ShopScreen::FreeSkin(std::function<void()> granted) {
    co_await WaitUntil{[this] { return !Drawing(); }};
    Open();
    if (!TubeTabOpen()) tubeTabButton->Click();
    // The draw stores its skin as it starts.
    if (unlockTube->Unlock() && granted) granted();
}

void ShopScreen::Close() {
    if (!Shown() || Drawing()) return;
    panel->Hide();
    tabs->OnLeftShop();
    shop->OnClickLogEventScreenView();
    shop->OnClosePopup();
}

bool ShopScreen::Shown() const {
    return panel && panel->activeSelf();
}

bool ShopScreen::TubeTabOpen() const {
    return tubeContent->activeSelf();
}

bool ShopScreen::Drawing() const {
    return skinGrid->IsRunningRandom() || themeGrid->IsRunningRandom();
}

void ShopScreen::ShowTab(bool tube) {
    if (Drawing()) return;
    tubeContent->SetActive(tube);
    themeContent->SetActive(!tube);
    video->SetTabRandom(tube);
    auto paint = [](GameObject* tab, bool on) {
        if (auto* image = tab->Get<UIImage>()) {
            image->color = on ? TabOn : TabOff;
            image->gradientBottom = on ? GoldDeep : ButtonBottom;
        }
    };
    paint(tubeTab, tube);
    paint(themeTab, !tube);
}

void ShopScreen::LateUpdate() {
    if (Shown()) Layout();
}

void ShopScreen::Layout() {
    CentreOnCanvas(*panel, *canvas);
}
