#include "app/PlayScreen.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "app/AdOverlayView.h"
#include "app/AdOverlayViewPanel.h"
#include "app/screens/HintControls.h"
#include "components/UnifiedText.h"
#include "cosmetics/ThemeBackgroundDrawer.h"
#include "engine/AssetPath.h"
#include "engine/AudioSource.h"
#include "engine/CameraView.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/SoundSynth.h"
#include "engine/TextCatalog.h"
#include "engine/Time.h"
#include "engine/UIButton.h"
#include "engine/UICanvasScaler.h"
#include "engine/UIElement.h"
#include "engine/UIImage.h"
#include "engine/UIText.h"
#include "engine/UIToggle.h"
#include "flow/AddTubeButton.h"
#include "flow/Entry.h"
#include "flow/GameStateManager.h"
#include "flow/LevelDisplayer.h"
#include "flow/UndoButton.h"
#include "persistence/PlayerDataSaver.h"
#include "playfield/camera/ScalerCanvas.h"
#include "playfield/feedback/DeviceVibration.h"
#include "playfield/feedback/DeviceVibrationSettingButton.h"
#include "playfield/feedback/SoundEffectController.h"
#include "playfield/feedback/SoundFxToggle.h"
#include "playfield/feedback/SoundManager.h"
#include "playfield/layout/LevelDrawer.h"
#include "playfield/tube/Tube.h"
#include "playfield/tube/TubeMovement.h"
#include "playfield/tube/TubeRenderer.h"
#include "playfield/tube/TubeTickView.h"
#include "playfield/tube/TubeView.h"
#include "shop/CoinDisplayer.h"

namespace {

constexpr Color White{1, 1, 1, 1};
constexpr Color Ink{0.16f, 0.18f, 0.28f, 1};
constexpr Color ButtonTop{1, 1, 1, 0.95f};
constexpr Color ButtonBottom{0.86f, 0.9f, 0.98f, 0.95f};
constexpr Color Badge{1, 0.42f, 0.35f, 1};
constexpr Color VideoBadge{0.98f, 0.72f, 0.16f, 1};
constexpr Color Dim{0.02f, 0.03f, 0.08f, 0.55f};
constexpr Color ToggleOn{0.3f, 0.78f, 0.45f, 1};
constexpr Color ToggleOff{0.72f, 0.74f, 0.8f, 1};
constexpr Color Warning{0.78f, 0.16f, 0.14f, 0.92f};

UIElement& Element(GameObject& object, Vector2 at, Vector2 size, int order) {
    object.SetLocalPosition({at.x, at.y, 0});
    auto* element = object.Get<UIElement>();
    if (!element) element = &object.Add<UIElement>();
    element->size = size;
    element->sortingOrder = PlayScreen::UiOrder + order;
    return *element;
}

UIImage& Panel(GameObject& object, Color top, Color bottom, float radius) {
    auto& image = object.Add<UIImage>();
    image.color = top;
    // A plain colour when both ends match: the software renderer fills those much faster.
    image.gradient = !(top == bottom);
    image.gradientBottom = bottom;
    image.cornerRadius = radius;
    return image;
}

UIText& Label(GameObject& parent, const std::string& name, const std::string& text, float size,
              Color color, Vector2 at, Vector2 box, int order) {
    GameObject& object = parent.CreateChild(name);
    UIElement& element = Element(object, at, box, order);
    element.raycastTarget = false;
    auto& label = object.Add<UIText>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    return label;
}

// A round-cornered button with a soft shadow and a label.
GameObject& Button(GameObject& parent, GameObject* existing, const std::string& name, Vector2 at,
                   Vector2 size, const std::string& text, int order) {
    GameObject& shadow = parent.CreateChild(name + "Shadow");
    Element(shadow, at + Vector2{0, 10}, size, order - 1).raycastTarget = false;
    Panel(shadow, {0, 0, 0, 0.18f}, {0, 0, 0, 0.18f}, size.y * 0.3f);
    GameObject& object = existing ? *existing : parent.CreateChild(name);
    if (existing) object.SetParent(&parent);
    Element(object, at, size, order).selectable = true;
    Panel(object, ButtonTop, ButtonBottom, size.y * 0.3f);
    Label(object, "Label", text, size.y * 0.34f, Ink, {0, 0}, size, order + 1);
    return object;
}

GameObject& Corner(GameObject& button, const std::string& name, const std::string& text,
                   Color color, Vector2 at, int order) {
    GameObject& badge = button.CreateChild(name);
    Element(badge, at, {64, 64}, order).raycastTarget = false;
    Panel(badge, color, color, 32);
    Label(badge, "Text", text, 34, White, {0, 0}, {64, 64}, order + 1);
    return badge;
}

UIToggle& ToggleRow(GameObject& card, const std::string& name, const std::string& text, float y,
                    int order, std::vector<std::function<void()>>& looks) {
    Label(card, name + "Label", text, 52, Ink, {-120, y}, {440, 90}, order).alignment =
        TextAlign::Left;
    GameObject& object = card.CreateChild(name);
    Element(object, {250, y}, {170, 86}, order).selectable = true;
    auto& track = Panel(object, ToggleOn, ToggleOn, 43);
    auto& toggle = object.Add<UIToggle>();
    GameObject& knob = object.CreateChild("Knob");
    Element(knob, {42, 0}, {70, 70}, order + 1).raycastTarget = false;
    Panel(knob, White, {0.92f, 0.93f, 0.96f, 1}, 35);
    // The look follows the state, however it was set (a stored state is shown without notice).
    looks.push_back([&track, &knob, &toggle] {
        track.color = track.gradientBottom = toggle.isOn() ? ToggleOn : ToggleOff;
        knob.SetLocalPosition({toggle.isOn() ? 42.0f : -42.0f, 0, 0});
    });
    return toggle;
}

}  // namespace

PlayScreen& PlayScreen::Build(Scene& scene, const GameplayScene& game, PlayerPrefs* prefs,
                              AdOverlayView* ads) {
    scene.Create("Background").Add<ThemeBackgroundDrawer>();

    // Every tube copies the template, so drawing the template's glass draws them all.
    if (game.tubeTemplate) {
        GameObject& tube = game.tubeTemplate->gameObject();
        auto& renderer = tube.Add<TubeRenderer>();
        renderer.view = tube.Get<TubeView>();
        renderer.movement = tube.Get<TubeMovement>();
        renderer.tickView = tube.Get<TubeTickView>();
    }
    if (prefs) TubeRenderer::SetColorSymbols(prefs->GetInt(ColorSymbolsKey, 0) == 1);

    GameObject& root = scene.Create("PlayScreen");
    auto& screen = root.Add<PlayScreen>();
    screen.game = game;
    screen.prefs = prefs;

    GameObject& canvas = scene.Create("Canvas");
    auto& scaler = canvas.Add<UICanvasScaler>();
    scaler.referenceResolution = {ReferenceWidth, ReferenceHeight};
    canvas.Add<ScalerCanvas>().canvasScaler = &scaler;
    screen.canvas = &canvas;

    GameObject& top = canvas.CreateChild("TopBar");
    screen.topBar = &top;
    GameObject& settingsButton =
        Button(top, nullptr, "SettingsButton", {110, 0}, {130, 130}, "", 10);
    for (int i = 0; i < 3; ++i) {
        GameObject& line = settingsButton.CreateChild("Line" + std::to_string(i));
        Element(line, {0, -30.0f + 30.0f * static_cast<float>(i)}, {70, 12}, 12).raycastTarget =
            false;
        Panel(line, Ink, Ink, 6);
    }
    settingsButton.Add<UIButton>().onClick.Bind([&screen] { screen.OpenSettings(); });

    GameObject& level = top.CreateChild("Level");
    Element(level, {540, 0}, {520, 110}, 10).raycastTarget = false;
    auto& levelText = level.Add<UIText>();
    levelText.fontSize = 84;
    levelText.color = White;
    auto& levelUnified = level.Add<Orin::Core::UI::UnifiedText>();
    levelUnified.uguiText = &levelText;
    level.Add<LevelDisplayer>().unifiedText = &levelUnified;

    GameObject& coins = top.CreateChild("Coins");
    Element(coins, {880, 0}, {300, 100}, 10).raycastTarget = false;
    Panel(coins, {0, 0, 0, 0.25f}, {0, 0, 0, 0.25f}, 50);
    GameObject& coinIcon = coins.CreateChild("Icon");
    Element(coinIcon, {-100, 0}, {74, 74}, 11).raycastTarget = false;
    Panel(coinIcon, {1, 0.86f, 0.3f, 1}, {0.95f, 0.62f, 0.1f, 1}, 37);
    UIText& coinText = Label(coins, "Text", "", 56, White, {40, 0}, {200, 100}, 11);
    auto& coinUnified = coinText.gameObject().Add<Orin::Core::UI::UnifiedText>();
    coinUnified.uguiText = &coinText;
    auto& coinDisplayer = coinText.gameObject().Add<CoinDisplayer>();
    coinDisplayer.unifiedText = &coinUnified;
    coinDisplayer.playerDataObject = game.playerDataObject;

    GameObject& bottom = canvas.CreateChild("BottomBar");
    screen.bottomBar = &bottom;
    const Vector2 buttonSize{190, 150};
    GameObject& restart =
        Button(bottom, nullptr, "RestartButton", {220, 0}, buttonSize, "RESET", 10);
    restart.Add<UIButton>().onClick.Bind([&screen] { screen.Restart(); });

    if (game.undoButton) {
        GameObject& undo = Button(bottom, &game.undoButton->gameObject(), "UndoButton", {540, 0},
                                  buttonSize, "UNDO", 10);
        GameObject& count = undo.CreateChild("Count");
        Element(count, {80, -62}, {64, 64}, 12).raycastTarget = false;
        Panel(count, Badge, Badge, 32);
        screen.undoCount = &Label(count, "Text", "", 34, White, {0, 0}, {64, 64}, 13);
        if (GameObject* video = game.undoButton->videoObject) {
            Element(*video, {80, -62}, {64, 64}, 14).raycastTarget = false;
            Panel(*video, VideoBadge, VideoBadge, 32);
            Label(*video, "Text", "▶", 34, White, {0, 0}, {64, 64}, 15);
        }
    }
    if (game.addTubeButton) {
        GameObject& add = Button(bottom, &game.addTubeButton->gameObject(), "AddTubeButton",
                                 {860, 0}, buttonSize, "+TUBE", 10);
        if (GameObject* normal = game.addTubeButton->normalButtonObject) {
            Element(*normal, {0, 0}, {0, 0}, 10).raycastTarget = false;
            Corner(*normal, "Video", "▶", VideoBadge, {80, -62}, 12);
        }
        if (GameObject* disabled = game.addTubeButton->disabledButtonObject) {
            Element(*disabled, {0, 0}, buttonSize, 12).raycastTarget = false;
            Panel(*disabled, {0.55f, 0.57f, 0.62f, 0.75f}, {0.45f, 0.47f, 0.52f, 0.75f},
                  buttonSize.y * 0.3f);
            Label(*disabled, "Text", "USED", buttonSize.y * 0.3f, White, {0, 0}, buttonSize, 13);
        }
        (void)add;
    }

    // The settings panel: a dimmed screen that takes every press, and a card with the toggles.
    GameObject& settings = canvas.CreateChild("SettingsPanel");
    screen.settingsPanel = &settings;
    Element(settings, {540, 960}, {ReferenceWidth * 4, ReferenceHeight * 4}, 100);
    Panel(settings, Dim, Dim, 0);
    GameObject& card = settings.CreateChild("Card");
    Element(card, {0, 0}, {860, 760}, 101);
    Panel(card, {1, 1, 1, 1}, {0.9f, 0.93f, 1, 1}, 48);
    Label(card, "Title", "SETTINGS", 72, Ink, {0, -290}, {700, 100}, 102);
    screen.soundToggle = &ToggleRow(card, "Sound", "Sound", -120, 102, screen.toggleLooks);
    screen.vibrationToggle =
        &ToggleRow(card, "Vibration", "Vibration", 30, 102, screen.toggleLooks);
    screen.symbolsToggle =
        &ToggleRow(card, "Symbols", "Colour symbols", 180, 102, screen.toggleLooks);
    settings.Add<SoundFxToggle>().toggle = screen.soundToggle;
    settings.Add<DeviceVibrationSettingButton>().toggle = screen.vibrationToggle;
    UIToggle* symbols = screen.symbolsToggle;
    symbols->SetIsOnWithoutNotify(TubeRenderer::ColorSymbols());
    symbols->onValueChanged.AddPersistent([prefs](bool on) {
        TubeRenderer::SetColorSymbols(on);
        if (prefs) {
            prefs->SetInt(ColorSymbolsKey, on ? 1 : 0);
            prefs->Save();
        }
    });
    GameObject& close = Button(card, nullptr, "Close", {340, -300}, {100, 100}, "X", 103);
    close.Add<UIButton>().onClick.Bind([&screen] { screen.CloseTopPanel(); });
    settings.Hide();

    GameObject& win = canvas.CreateChild("WinCard");
    screen.winCard = &win;
    Element(win, {540, 960}, {ReferenceWidth * 4, ReferenceHeight * 4}, 90);
    Panel(win, Dim, Dim, 0);
    GameObject& winInner = win.CreateChild("Card");
    Element(winInner, {0, 0}, {820, 560}, 91);
    Panel(winInner, {1, 0.97f, 0.86f, 1}, {1, 0.88f, 0.6f, 1}, 48);
    Label(winInner, "Title", "LEVEL COMPLETE", 78, Ink, {0, -130}, {760, 110}, 92);
    GameObject& next = Button(winInner, nullptr, "Next", {0, 110}, {420, 150}, "NEXT", 93);
    next.Add<UIButton>().onClick.Bind([&screen] { screen.NextLevel(); });
    win.Hide();

    // Under the top bar, above the tubes; it takes no presses, so play goes on around it.
    GameObject& notice = canvas.CreateChild("SaveNotice");
    screen.saveNotice = &notice;
    Element(notice, {540, 0}, {1000, 100}, 80).raycastTarget = false;
    Panel(notice, Warning, Warning, 30);
    screen.saveNoticeText = &Label(notice, "Text", "", 46, White, {0, 0}, {960, 100}, 81);
    notice.Hide();

    GameObject& effects = scene.Create("Effects");
    screen.effects = &effects.Add<AudioSource>();
    effects.Add<SoundEffectController>().audioSource = screen.effects;
    const SoundSynth synth;
    screen.pourClip = synth.PourFlowing();
    screen.winClip = synth.Win();
    screen.ads = ads;
    HintControls::Build(scene, screen, prefs, TextCatalog::Read(AssetPath(TextCatalog::FileName)));
    if (ads) AdOverlayViewPanel::Build(canvas, *ads, ReferenceWidth);
    screen.Layout();
    return screen;
}

Vector2 PlayScreen::ScreenCentre(const GameObject& control) {
    const Vector3 at = control.position();
    return {at.x, at.y};
}

void PlayScreen::Layout() {
    if (!canvas) return;
    // The scaler follows width on tall windows and height on wide ones; the bars hug the edges.
    const float scale = std::max(std::fabs(canvas->localScale().y), 1e-3f);
    const float width = static_cast<float>(Screen::width()) / scale;
    const float height = static_cast<float>(Screen::height()) / scale;
    const float left = (width - ReferenceWidth) / 2;
    topBar->SetLocalPosition({left, 110, 0});
    const bool banner = ads && ads->BannerVisible();
    bottomBar->SetLocalPosition(
        {left, height - 130 - (banner ? AdOverlayViewPanel::BannerHeight : 0), 0});
    settingsPanel->SetLocalPosition({width / 2, height / 2, 0});
    winCard->SetLocalPosition({width / 2, height / 2, 0});
    saveNotice->SetLocalPosition({width / 2, 110 + TopBarHeight / 2 + 20, 0});
}

void PlayScreen::WatchSaves(PlayerDataSaver& saver, const TextCatalog& texts) {
    const std::string full = texts.Get("save_failed_storage_full");
    const std::string other = texts.Get("save_failed");
    saveFailed = saver.OnSaveFailed.Subscribe([this, full, other](bool storageFull) {
        saveNoticeText->text = storageFull ? full : other;
        saveNotice->Show();
    });
    saveRecovered = saver.OnSaveRecovered.Subscribe([this] { saveNotice->Hide(); });
}

bool PlayScreen::SaveNoticeShown() const {
    return saveNotice && saveNotice->activeSelf();
}

const std::string& PlayScreen::SaveNoticeText() const {
    return saveNoticeText->text;
}

void PlayScreen::FitCamera() {
    if (!game.levelDrawer) return;
    const auto tubes = game.levelDrawer->ActiveTubes();
    const int width = Screen::width();
    const int height = Screen::height();
    if (tubes.empty() || width <= 0 || height <= 0) return;
    const bool banner = ads && ads->BannerVisible();
    if (tubes.size() == fittedTubes && width == fittedWidth && height == fittedHeight &&
        banner == fittedBanner)
        return;
    fittedBanner = banner;
    fittedTubes = tubes.size();
    fittedWidth = width;
    fittedHeight = height;

    // The tubes where they rest, with room for the shadow below and a lifted glass above.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    const float glass = std::max(TubeView::MaxWorldGlassHeight(), 1.0f);
    for (const Tube* tube : tubes) {
        const Vector3 at = tube->gameObject().position();
        minX = std::min(minX, at.x - TubeHalfRoom);
        maxX = std::max(maxX, at.x + TubeHalfRoom);
        minY = std::min(minY, at.y - FitMargin);
        maxY = std::max(maxY, at.y + glass + LiftRoom);
    }
    // The bars take their share of the window; the tubes fill the band between them.
    const float scale = std::max(std::fabs(canvas->localScale().y), 1e-3f);
    const float top = std::min(TopBarHeight * scale / static_cast<float>(height), 0.3f);
    const float bottomRoom = BottomBarHeight + (banner ? AdOverlayViewPanel::BannerHeight : 0);
    const float bottom = std::min(bottomRoom * scale / static_cast<float>(height), 0.36f);
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const float band = 1 - top - bottom;
    const float size =
        std::max((maxY - minY) / (2 * band), (maxX - minX + 2 * SideRoom) / (2 * aspect));
    CameraView& camera = Engine::Running().Camera();
    camera.orthographicSize = size;
    camera.position = {(minX + maxX) / 2, (minY + maxY) / 2 - size * (bottom - top)};
}

void PlayScreen::Update() {
    Layout();
    FitCamera();
    if (undoCount && game.undoButton) {
        undoCount->text = game.undoButton->countText;
        const bool video =
            game.undoButton->videoObject && game.undoButton->videoObject->activeSelf();
        undoCount->gameObject().parent()->SetActive(!video);
    }
    for (const auto& look : toggleLooks) look();
    PlayEffects();

    const bool won = game.gameStateManager &&
                     game.gameStateManager->CurrentState() == GameState::Over &&
                     game.gameStateManager->WonFlag();
    wonFor = won ? wonFor + Time::deltaTime() : 0;
    if (won && !wasWon && effects) effects->PlayOneShot(winClip);
    wasWon = won;
    if (winCard && !winCard->activeSelf() && won && wonFor >= WinCardDelay) winCard->Show();
    if (winCard && winCard->activeSelf() && !won) winCard->Hide();
}

void PlayScreen::PlayEffects() {
    if (!effects) return;
    const bool transfering = TubeMovement::IsTransfering();
    if (transfering && !wasTransfering) {
        effects->SetClip(pourClip);
        effects->SetLoop(true);
        effects->Play();
    } else if (!transfering && wasTransfering) {
        effects->Stop();
    }
    wasTransfering = transfering;
}

void PlayScreen::Hint() {
    if (onHint && !SettingsOpen() && !WinCardOpen()) onHint();
}

void PlayScreen::Undo() {
    if (game.undoButton && !SettingsOpen()) game.undoButton->HandleClick();
}

void PlayScreen::Restart() {
    if (game.gameStateManager && !SettingsOpen()) game.gameStateManager->ResetCurrentGame();
}

void PlayScreen::AddTube() {
    if (game.addTubeButton && game.addTubeButton->Interactable() && !SettingsOpen())
        game.addTubeButton->HandleClick();
}

void PlayScreen::OpenSettings() {
    if (settingsPanel) settingsPanel->Show();
}

bool PlayScreen::SettingsOpen() const {
    return settingsPanel && settingsPanel->activeSelf();
}

bool PlayScreen::WinCardOpen() const {
    return winCard && winCard->activeSelf();
}

bool PlayScreen::CloseTopPanel() {
    if (SettingsOpen()) {
        settingsPanel->Hide();
        return true;
    }
    if (WinCardOpen()) {
        NextLevel();
        return true;
    }
    return false;
}

void PlayScreen::NextLevel() {
    if (winCard) winCard->Hide();
    if (!game.gameStateManager) return;
    if (game.gameStateManager->CurrentState() != GameState::Over) return;
    // Into play at once: the new colours are picked first, then the spawner deals the level.
    game.gameStateManager->SwitchToBeat();
}

std::optional<Vector2> PlayScreen::TubeTapPoint(std::size_t index) const {
    if (SettingsOpen() || WinCardOpen() || !game.levelDrawer) return std::nullopt;
    const auto tubes = game.levelDrawer->ActiveTubes();
    if (index >= tubes.size()) return std::nullopt;
    // The middle of the glass, where a player would press.
    const Vector3 at = tubes[index]->gameObject().position();
    return Vector2{at.x, at.y + TapHeight};
}
