#include "app/screens/WinScreen.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "app/screens/CentredPanel.h"
#include "app/screens/ScreenWidgets.h"
#include "engine/AssetPath.h"
#include "engine/Feel.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/TextCatalog.h"
#include "engine/UIButton.h"
#include "engine/UIMotion.h"
#include "flow/EndGame.h"
#include "flow/Entry.h"
#include "flow/GameStateManager.h"
#include "flow/GiftPopupWin.h"
#include "flow/LevelSpawner.h"
#include "flow/NextLevelButton.h"

using namespace screens;

namespace {
constexpr Color CardTop{1, 0.97f, 0.88f, 1};
constexpr Color CardBottom{1, 0.88f, 0.62f, 1};
constexpr Color BarBack{0.3f, 0.26f, 0.36f, 0.35f};
constexpr Color BarFill{0.36f, 0.8f, 0.46f, 1};
constexpr Color BarFillBottom{0.2f, 0.62f, 0.32f, 1};
constexpr Color ChestWood{0.62f, 0.36f, 0.16f, 1};
constexpr Color ChestWoodDark{0.45f, 0.24f, 0.1f, 1};
constexpr Color StarUnlit{0.3f, 0.26f, 0.36f, 0.25f};
constexpr Color RibbonTop{0.98f, 0.42f, 0.45f, 1};
constexpr Color RibbonBottom{0.86f, 0.25f, 0.34f, 1};
constexpr Color RibbonDeep{0.62f, 0.14f, 0.24f, 1};
constexpr int O = WinScreen::Order;
constexpr float CardY = -10;
constexpr Vector2 CardSize{920, 1400};

// A small chest: a wooden box with a darker lid and a gold lock.
GameObject& BuildChest(GameObject& parent, const std::string& caption) {
    GameObject& chest = parent.CreateChild("Chest");
    Place(chest, {0, 30}, {0, 0}, O + 30).raycastTarget = false;
    Shape(chest, "Box", {-170, 0}, {170, 110}, O + 31, ChestWood, ChestWoodDark, 14);
    Shape(chest, "Lid", {-170, -62}, {186, 46}, O + 32, ChestWoodDark, ChestWood, 18);
    Shape(chest, "Lock", {-170, -30}, {34, 40}, O + 33, Gold, GoldDeep, 8);
    Text(chest, "Caption", caption, 46, Ink, {110, -20}, {420, 100}, O + 31);
    return chest;
}

// Sparkles around the bar: small gold stars made of two crossed diamonds.
GameObject& BuildSparkles(GameObject& parent) {
    GameObject& sparkles = parent.CreateChild("Particle");
    Place(sparkles, {0, 0}, {0, 0}, O + 29).raycastTarget = false;
    const Vector2 spots[] = {{-380, -70}, {370, -80}, {-330, 70}, {390, 60}};
    int i = 0;
    for (const Vector2 at : spots) {
        const float size = i % 2 ? 26.0f : 36.0f;
        GameObject& a = Shape(sparkles, "SparkA" + std::to_string(i), at, {size * 0.34f, size},
                              O + 29, Gold, GoldDeep, size * 0.17f);
        (void)a;
        Shape(sparkles, "SparkB" + std::to_string(i), at, {size, size * 0.34f}, O + 29, Gold,
              GoldDeep, size * 0.17f);
        ++i;
    }
    return sparkles;
}
}  // namespace

const DataSchema& WinScreen::Settings::Schema() {
    static const DataSchema schema{
        {"countDownTime", DataRule::Number(0, 60)},
        {"linkMoreGame", DataRule::Text(1, 512)},
        {"webLinkMoreGame", DataRule::Text(1, 512)},
        {"nextLevelButton", DataRule::Object()},
        {"nextLevelButton.minLevel", DataRule::Integer(0, 1'000'000)},
        {"nextLevelButton.levelCount", DataRule::Integer(1, 1'000'000)},
    };
    return schema;
}

WinScreen::Settings WinScreen::Settings::Read(const std::filesystem::path& file) {
    const nlohmann::json json = Schema().ReadFile(file);
    Settings s;
    s.countDownTime = json.at("countDownTime").get<float>();
    s.linkMoreGame = json.at("linkMoreGame").get<std::string>();
    s.webLinkMoreGame = json.at("webLinkMoreGame").get<std::string>();
    s.minLevel = json.at("nextLevelButton").at("minLevel").get<int>();
    s.levelCount = json.at("nextLevelButton").at("levelCount").get<int>();
    return s;
}

WinScreen::Settings WinScreen::Settings::ReadFromAssets() {
    Settings settings = Read(AssetPath(DataFileName));
    settings.stars = PourStars::Settings::ReadFromAssets();
    return settings;
}

WinScreen& WinScreen::Build(Scene& scene, const TextCatalog& texts, PlayerPrefs* prefs,
                            const Settings& settings) {
    GameObject& canvas = ScaledCanvas(scene, "WinCanvas");
    auto& screen = canvas.Add<WinScreen>();
    screen.canvas = &canvas;

    // The dimmed screen takes every press, so the tubes under it rest.
    GameObject& panel = Backdrop(canvas, "WinPanel", Dim, O);
    screen.panel = &panel;
    // Top to bottom: the title, the stars and the pours against the best, the reward, the gift
    // bar, the three buttons, the tips.
    GameObject& card = Shape(panel, "Card", {0, CardY}, CardSize, O + 1, CardTop, CardBottom, 56);
    // The title on a ribbon across the card's top, its folded tails tucked behind.
    for (const float side : {-1.0f, 1.0f}) {
        Shape(card, side < 0 ? "RibbonTailLeft" : "RibbonTailRight", {side * 440, -566}, {120, 96},
              O + 2, RibbonDeep, RibbonDeep, 14);
    }
    Shape(card, "Ribbon", {0, -590}, {900, 130}, O + 3, RibbonTop, RibbonBottom, 26);
    UIText& title = Display(
        Text(card, "Title", texts.Get("win.title"), 78, White, {0, -590}, {820, 120}, O + 4));
    title.shadow = true;
    for (int i = 0; i < PourStars::MaxStars; ++i) {
        screen.starMarks[static_cast<std::size_t>(i)] =
            &Text(card, "Star" + std::to_string(i), "★", 84, StarUnlit,
                  {static_cast<float>((i - 1) * 100), -478}, {100, 90}, O + 2);
    }
    screen.poursLine = &Text(card, "Pours", "", 44, Ink, {0, -400}, {860, 64}, O + 2);
    screen.starSettings = settings.stars;
    screen.poursText = [texts](std::int32_t pours, std::optional<std::int32_t> best) {
        const std::string count = std::to_string(pours);
        return best ? texts.Plural("win.poursBest", pours,
                                   {{"pours", count}, {"best", std::to_string(*best)}})
                    : texts.Plural("win.poursOnly", pours, {{"pours", count}});
    };
    GameObject& reward =
        Shape(card, "Reward", {0, -318}, {320, 96}, O + 2, {0, 0, 0, 0.12f}, {0, 0, 0, 0.12f}, 48);
    Shape(reward, "Coin", {-100, 0}, {70, 70}, O + 3, Gold, GoldDeep, 35);
    screen.rewardText = &Display(Text(reward, "Text", "", 58, Ink, {40, 0}, {200, 96}, O + 3));
    screen.rewardFormat = texts.Get("win.reward");

    // The gift bar.
    GameObject& giftObject = card.CreateChild("GiftPopupWin");
    Place(giftObject, {0, -112}, {0, 0}, O + 20).raycastTarget = false;
    Text(giftObject, "Title", texts.Get("win.giftTitle"), 50, Ink, {0, -95}, {700, 70}, O + 21);
    GameObject& content = giftObject.CreateChild("ContentProcess");
    Place(content, {0, 10}, {0, 0}, O + 21).raycastTarget = false;
    Shape(content, "Back", {0, 0}, {720, 76}, O + 21, BarBack, BarBack, 38);
    GameObject& fill =
        Shape(content, "Fill", {0, 0}, {712, 66}, O + 22, BarFill, BarFillBottom, 33);
    UIText& percent = Display(Text(content, "Text", "0%", 46, White, {0, 0}, {720, 76}, O + 23));
    GameObject& chest = BuildChest(giftObject, texts.Get("win.giftChest"));
    screen.chest = &chest;
    chest.Hide();
    GameObject& sparkles = BuildSparkles(giftObject);

    // The components sit on the canvas, which stays active: they wake with the scene.
    auto& gift = canvas.Add<GiftPopupWin>();
    gift.imageTubeProcessing = fill.Get<UIElement>();
    gift.textProcess = &percent;
    gift.contentProcess = &content;
    gift.chest = &chest;
    gift.particle = &sparkles;
    gift.prefs = prefs;
    screen.gift = &gift;

    // The buttons: the video triple first, then the plain next, then more games.
    GameObject& triple =
        Button(card, "TripleButton", {0, 105}, {560, 150}, "", O + 40, Gold, GoldDeep);
    Shape(triple, "Coin", {-70, 0}, {70, 70}, O + 41, {1, 0.95f, 0.6f, 1}, Gold, 35);
    screen.tripleText = &Display(Text(triple, "Text", "", 64, Ink, {50, 0}, {220, 150}, O + 41));
    screen.tripleFormat = texts.Get("win.triple");
    GameObject& icon = Shape(triple, "WatchVideoIcon", {-220, 0}, {80, 80}, O + 42, Ink, Ink, 40);
    Text(icon, "Text", "▶", 40, White, {4, 0}, {80, 80}, O + 43);
    screen.tripleButton = &triple;

    GameObject& nextObject =
        Button(card, "NextButton", {0, 285}, {440, 140}, texts.Get("win.next"), O + 40);
    screen.nextButton = &nextObject;
    GameObject& more =
        Button(card, "MoreGamesButton", {0, 455}, {440, 110}, texts.Get("win.moreGames"), O + 40);
    screen.moreGamesButton = &more;

    auto& next = canvas.Add<NextLevelButton>();
    next.watchVideoIcon = &icon;
    next.minLevel = settings.minLevel;
    next.levelCount = settings.levelCount;
    screen.next = &next;
    OnClick(triple, [&next] { next.NextLevel(true); });
    OnClick(nextObject, [&screen] { screen.PressNext(); });

    auto& endGame = canvas.Add<EndGame>();
    endGame.btnNextLevel = &nextObject;
    endGame.btnMoreGame = &more;
    endGame.linkMoreGame = settings.linkMoreGame;
    endGame.webLinkMoreGame = settings.webLinkMoreGame;
    screen.endGame = &endGame;
    OnClick(more, [&endGame] { endGame.OnClickMoreGame(); });

    // The reward of ten wins: a prompt over the card that leads to the shop.
    GameObject& prompt = panel.CreateChild("PopupGoToShop");
    Place(prompt, {0, 0}, {ReferenceWidth * 4, ReferenceHeight * 4}, O + 60);
    Fill(prompt, Dim, Dim, 0);
    GameObject& promptCard =
        Shape(prompt, "Card", {0, 0}, {800, 560}, O + 61, {1, 1, 1, 1}, {0.9f, 0.93f, 1, 1}, 48);
    Shape(promptCard, "Tube", {0, -130}, {90, 180}, O + 62, {0.7f, 0.9f, 1, 0.9f},
          {0.45f, 0.75f, 0.95f, 0.9f}, 40);
    Text(promptCard, "Text", texts.Get("win.giftReady"), 50, Ink, {0, 20}, {740, 90}, O + 62);
    GameObject& shop = Button(promptCard, "ShopButton", {0, 170}, {460, 130},
                              texts.Get("win.giftToShop"), O + 63, Gold, GoldDeep);
    OnClick(shop, [&gift] { gift.OnClickGoToShop(); });
    GameObject& close = Button(promptCard, "Close", {330, -220}, {90, 90}, "X", O + 63);
    OnClick(close, [&screen] { screen.ClosePopup(); });
    screen.shopPrompt = &prompt;
    screen.shopButton = &shop;
    screen.popupClose = &close;
    gift.popupGoToShop = &prompt;
    prompt.Hide();
    panel.Hide();

    return screen;
}

void WinScreen::Awake() {
    Entry* entry = Entry::Instance();
    if (!entry || !entry->gameStateManager)
        throw std::logic_error("WinScreen needs the scene root and its state manager");
    GameStateManager* states = entry->gameStateManager;
    // The screen goes when the next level starts, whichever way it was started.
    stateChanged = states->OnStateChanged.Subscribe([this, states] {
        if (states->CurrentState() != GameState::Over) Hide();
    });
}

void WinScreen::Show() {
    if (Shown()) return;
    panel->Show();
    ShowPours();
    ShowRewards();
    Layout();
    UIMotion::PanelIn(*panel, panel->FindChild("Card"), Feel::Settings().panel.winRise);
    // The video button lands with a bounce once the card is up; NEXT bounces as it appears.
    UIMotion::PopIn(*tripleButton, Feel::Settings().panel.seconds * 0.6f);
    next->OnShown();
    gift->OnShown();
    endGame->OnShown();
}

void WinScreen::ShowPours() {
    const auto count = PourStars::OfCurrentLevel();
    const std::int32_t pours = count ? count->pours : 0;
    const std::optional<std::int32_t> best = count ? count->best : std::nullopt;
    poursLine->text = poursText(pours, best);
    starsShown = PourStars::Stars(pours, best, starSettings);
    for (int i = 0; i < PourStars::MaxStars; ++i) {
        UIText& mark = *starMarks[static_cast<std::size_t>(i)];
        // Without a best there is nothing to measure the pours against: no stars at all.
        mark.gameObject().SetActive(starsShown > 0);
        mark.color = i < starsShown ? Gold : StarUnlit;
    }
}

void WinScreen::ShowRewards() {
    // What this level's kind pays (the campaign's, or the daily's, or nothing for a day solved
    // before); a scene without a spawner shows the file's figures as written.
    WinRewards rewards{100, 300};
    const Entry* entry = Entry::Instance();
    if (entry && entry->levelSpawner && entry->levelSpawner->CurrentSource())
        rewards = NextLevelButton::Rewards();
    const auto coins = [](double amount) {
        return std::to_string(static_cast<std::int64_t>(amount));
    };
    rewardText->text = TextCatalog::Fill(rewardFormat, {{"coins", coins(rewards.plain)}});
    tripleText->text = TextCatalog::Fill(tripleFormat, {{"coins", coins(rewards.video)}});
}

const std::string& WinScreen::RewardLine() const {
    return rewardText->text;
}

const std::string& WinScreen::PoursLine() const {
    return poursLine->text;
}

void WinScreen::Hide() {
    if (!Shown()) return;
    panel->Hide();
    gift->OnHidden();
    endGame->OnHidden();
}

bool WinScreen::Shown() const {
    return panel && panel->activeSelf();
}

bool WinScreen::PressNext() {
    if (!Shown() || !nextButton->activeSelf() || PopupOpen()) return false;
    next->NextLevel(false);
    return true;
}

bool WinScreen::PopupOpen() const {
    return Shown() && shopPrompt->activeSelf();
}

bool WinScreen::ClosePopup() {
    if (!PopupOpen()) return false;
    gift->ClosePopupGoToShop();
    return true;
}

void WinScreen::LateUpdate() {
    if (Shown()) Layout();
}

void WinScreen::Layout() {
    // The scaler follows width on tall windows and height on wide ones; the card stays centred.
    CentreOnCanvas(*panel, *canvas);
}

void WinScreen::OnDestroy() {
    stateChanged.Reset();
}
