#include "app/screens/HintControls.h"

#include <algorithm>
#include <cmath>

#include "app/PlayScreen.h"
#include "engine/DrawList.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/TextCatalog.h"
#include "engine/Time.h"
#include "engine/UIButton.h"
#include "engine/UIElement.h"
#include "engine/UIImage.h"
#include "engine/UIText.h"
#include "engine/UIToggle.h"
#include "flow/hints/DeadEndWatcher.h"
#include "flow/hints/HintManager.h"
#include "playfield/layout/LevelDrawer.h"
#include "playfield/tube/Tube.h"
#include "playfield/tube/TubeView.h"

namespace {

constexpr Color White{1, 1, 1, 1};
constexpr Color Ink{0.16f, 0.18f, 0.28f, 1};
constexpr Color ButtonFace{1, 1, 1, 0.95f};
constexpr Color BannerColor{0.18f, 0.2f, 0.36f, 0.94f};
constexpr Color Glow{1, 0.9f, 0.35f, 1};
constexpr Color ToggleOn{0.3f, 0.78f, 0.45f, 1};
constexpr Color ToggleOff{0.72f, 0.74f, 0.8f, 1};
constexpr float GlowHalfWidth = 0.62f;  // world units either side of a tube's axis

UIElement& Place(GameObject& object, Vector2 at, Vector2 size, int order) {
    object.SetLocalPosition({at.x, at.y, 0});
    auto* element = object.Get<UIElement>();
    if (!element) element = &object.Add<UIElement>();
    element->size = size;
    element->sortingOrder = PlayScreen::UiOrder + order;
    return *element;
}

UIImage& Fill(GameObject& object, Color color, float radius) {
    auto& image = object.Add<UIImage>();
    image.color = image.gradientBottom = color;
    image.gradient = false;
    image.cornerRadius = radius;
    return image;
}

UIText& Text(GameObject& parent, const std::string& name, const std::string& text, float size,
             Color color, Vector2 at, Vector2 box, int order) {
    GameObject& object = parent.CreateChild(name);
    Place(object, at, box, order).raycastTarget = false;
    auto& label = object.Add<UIText>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    return label;
}

GameObject& Button(GameObject& parent, const std::string& name, Vector2 at, Vector2 size,
                   const std::string& text, int order) {
    GameObject& object = parent.CreateChild(name);
    Place(object, at, size, order).selectable = true;
    Fill(object, ButtonFace, size.y * 0.3f);
    Text(object, "Label", text, size.y * 0.4f, Ink, {0, 0}, size, order + 1);
    return object;
}

// A band of the given width along a segment, as two triangles.
void Band(DrawTriangles& out, Vector2 a, Vector2 b, float halfWidth, Color color) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float length = std::max(std::sqrt(dx * dx + dy * dy), 1e-4f);
    const Vector2 n{-dy / length * halfWidth, dx / length * halfWidth};
    const Vector2 p[4] = {{a.x + n.x, a.y + n.y},
                          {b.x + n.x, b.y + n.y},
                          {b.x - n.x, b.y - n.y},
                          {a.x - n.x, a.y - n.y}};
    for (const int i : {0, 1, 2, 0, 2, 3}) out.vertices.push_back({p[i], color, {0, 0}});
}

// A frame around a tube's glass.
void Outline(DrawTriangles& out, Vector2 base, float height, Color color) {
    const float w = GlowHalfWidth, t = 0.09f;
    const Vector2 bl{base.x - w, base.y - 0.15f}, br{base.x + w, base.y - 0.15f};
    const Vector2 tr{base.x + w, base.y + height + 0.15f}, tl{base.x - w, base.y + height + 0.15f};
    Band(out, bl, br, t, color);
    Band(out, br, tr, t, color);
    Band(out, tr, tl, t, color);
    Band(out, tl, bl, t, color);
}

std::string WithCount(std::string text, int count) {
    const auto at = text.find("{n}");
    if (at != std::string::npos) text.replace(at, 3, std::to_string(count));
    return text;
}

}  // namespace

HintControls& HintControls::Build(Scene& scene, PlayScreen& screen, PlayerPrefs* prefs,
                                  const TextCatalog& texts) {
    GameObject& root = scene.Create("HintControls");
    auto& controls = root.Add<HintControls>();
    const GameplayScene& game = screen.Game();
    controls.screen = &screen;
    controls.hints = game.hintManager;
    controls.watcher = game.deadEndWatcher;
    controls.levelDrawer = game.levelDrawer;
    controls.prefs = prefs;
    controls.canvas = screen.Canvas();
    controls.undoOne = texts.Get("stuck_undo_one");
    controls.undoMany = texts.Get("stuck_undo_many");
    controls.restartOnly = texts.Get("stuck_restart");
    if (!controls.canvas) return controls;
    GameObject& canvas = *controls.canvas;

    GameObject& hint =
        Button(canvas, "HintButton", {0, 0}, {170, 96}, texts.Get("hint_button"), 20);
    hint.Add<UIButton>().onClick.Bind([&screen] { screen.Hint(); });
    controls.hintButton = &hint;
    if (controls.hints) screen.onHint = [&controls] { controls.hints->RequestHint(); };

    GameObject& none = canvas.CreateChild("NoHintNotice");
    Place(none, {0, 0}, {560, 96}, 60).raycastTarget = false;
    Fill(none, BannerColor, 30);
    Text(none, "Text", texts.Get("hint_none"), 48, White, {0, 0}, {540, 96}, 61);
    none.Hide();
    controls.noHintNotice = &none;

    // The banner sits over the top of the playfield and takes presses only on its buttons.
    GameObject& banner = canvas.CreateChild("StuckBanner");
    Place(banner, {0, 0}, {1000, 250}, 70).raycastTarget = false;
    Fill(banner, BannerColor, 36);
    Text(banner, "Title", texts.Get("stuck_banner"), 58, White, {0, -70}, {960, 80}, 71);
    controls.bannerDetail = &Text(banner, "Detail", "", 40, White, {0, -5}, {960, 60}, 71);
    GameObject& undo =
        Button(banner, "Undo", {-170, 75}, {280, 90}, texts.Get("stuck_undo_button"), 72);
    undo.Add<UIButton>().onClick.Bind([&screen] { screen.Undo(); });
    GameObject& restart =
        Button(banner, "Restart", {170, 75}, {280, 90}, texts.Get("stuck_restart_button"), 72);
    restart.Add<UIButton>().onClick.Bind([&screen] { screen.Restart(); });
    banner.Hide();
    controls.banner = &banner;

    // A fourth row in the settings card, below colour symbols.
    if (GameObject* settings = screen.SettingsPanel()) {
        GameObject* card = nullptr;
        for (GameObject* child : settings->children())
            if (child->name() == "Card") card = child;
        if (card) {
            Text(*card, "StuckLabel", texts.Get("settings_stuck"), 52, Ink, {-120, 300}, {440, 90},
                 102)
                .alignment = TextAlign::Left;
            GameObject& object = card->CreateChild("Stuck");
            Place(object, {250, 300}, {170, 86}, 102).selectable = true;
            controls.stuckTrack = &Fill(object, ToggleOn, 43);
            controls.stuckToggle = &object.Add<UIToggle>();
            GameObject& knob = object.CreateChild("Knob");
            Place(knob, {42, 0}, {70, 70}, 103).raycastTarget = false;
            Fill(knob, White, 35);
            controls.stuckKnob = &knob;
            const bool on = DeadEndWatcher::Enabled(prefs);
            controls.stuckToggle->SetIsOnWithoutNotify(on);
            if (controls.watcher) controls.watcher->watching = on;
            controls.stuckToggle->onValueChanged.AddPersistent([&controls](bool value) {
                DeadEndWatcher::SetEnabled(controls.prefs, value);
                if (controls.watcher) controls.watcher->watching = value;
            });
        }
    }
    controls.Layout();
    return controls;
}

bool HintControls::BannerShown() const {
    return banner && banner->activeSelf();
}

const std::string& HintControls::BannerDetail() const {
    return bannerDetail->text;
}

bool HintControls::NoHintNoticeShown() const {
    return noHintNotice && noHintNotice->activeSelf();
}

void HintControls::Layout() {
    if (!canvas) return;
    const float scale = std::max(std::fabs(canvas->localScale().y), 1e-3f);
    const float width = static_cast<float>(Screen::width()) / scale;
    const float left = (width - PlayScreen::ReferenceWidth) / 2;
    // Under the settings button, at the playfield's top left corner.
    hintButton->SetLocalPosition({left + 110, 110 + 150, 0});
    noHintNotice->SetLocalPosition({width / 2, 110 + PlayScreen::TopBarHeight / 2 + 20, 0});
    banner->SetLocalPosition({width / 2, 110 + PlayScreen::TopBarHeight + 40, 0});
}

void HintControls::Refresh() {
    const bool stuck = watcher && watcher->watching && watcher->DeadEnd() &&
                       !screen->SettingsOpen() && !screen->WinCardOpen();
    if (stuck) {
        const auto undos = watcher->Verdict()->undosToSolvable;
        bannerDetail->text = !undos        ? restartOnly
                             : *undos == 1 ? undoOne
                                           : WithCount(undoMany, *undos);
    }
    if (stuck != banner->activeSelf()) banner->SetActive(stuck);
}

void HintControls::Update() {
    if (!canvas) return;
    Layout();
    Refresh();
    pulse += Time::deltaTime();
    if (hints && hints->NoHintShown()) {
        noHintFor += Time::deltaTime();
        if (!noHintNotice->activeSelf() && noHintFor < NoHintSeconds) noHintNotice->Show();
        if (noHintFor >= NoHintSeconds) noHintNotice->Hide();
    } else {
        noHintFor = 0;
        noHintNotice->Hide();
    }
    if (stuckToggle) {
        const bool on = stuckToggle->isOn();
        stuckTrack->color = stuckTrack->gradientBottom = on ? ToggleOn : ToggleOff;
        stuckKnob->SetLocalPosition({on ? 42.0f : -42.0f, 0, 0});
    }
}

void HintControls::OnDraw(DrawList& list) {
    if (!hints || !hints->ShownHint() || !levelDrawer) return;
    const auto tubes = levelDrawer->ActiveTubes();
    const SolverMove move = *hints->ShownHint();
    if (move.from < 0 || move.to < 0 || static_cast<std::size_t>(move.from) >= tubes.size() ||
        static_cast<std::size_t>(move.to) >= tubes.size())
        return;
    const float height = std::max(TubeView::MaxWorldGlassHeight(), 1.0f);
    const Vector3 g = tubes[static_cast<std::size_t>(move.from)]->gameObject().position();
    const Vector3 r = tubes[static_cast<std::size_t>(move.to)]->gameObject().position();
    Color glow = Glow;
    glow.a = 1.0f;
    DrawTriangles frames;
    Outline(frames, {g.x, g.y}, height, glow);
    Outline(frames, {r.x, r.y}, height, glow);
    list.AddTriangles(std::move(frames), PlayScreen::UiOrder - 2);

    // The arrow arcs over the glasses from giver to receiver; its head points down at the mouth.
    const float top = std::max(g.y, r.y) + height + 0.5f;
    const Vector2 from{g.x, g.y + height + 0.35f}, over{(g.x + r.x) / 2, top + 0.35f};
    const Vector2 to{r.x, r.y + height + 0.55f};
    DrawTriangles arrow;
    Band(arrow, from, over, 0.08f, Glow);
    Band(arrow, over, to, 0.08f, Glow);
    const Vector2 tip{r.x, r.y + height + 0.2f};
    for (const Vector2 p :
         {tip, Vector2{r.x - 0.25f, to.y + 0.05f}, Vector2{r.x + 0.25f, to.y + 0.05f}})
        arrow.vertices.push_back({p, Glow, {0, 0}});
    list.AddTriangles(std::move(arrow), PlayScreen::UiOrder - 1);
}
