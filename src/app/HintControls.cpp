#include "app/HintControls.h"

#include <algorithm>
#include <cmath>

#include "app/PlayScreen.h"
#include "app/PlayScreenWidgets.h"
#include "app/screens/StateLabel.h"
#include "engine/AssetPath.h"
#include "engine/DrawList.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/TextCatalog.h"
#include "engine/Time.h"
#include "engine/UIButton.h"
#include "engine/UIElement.h"
#include "engine/UIText.h"
#include "engine/UIToggle.h"
#include "flow/hints/DeadEndWatcher.h"
#include "flow/hints/HintManager.h"
#include "playfield/camera/PlayfieldCameraFit.h"
#include "playfield/layout/LevelDrawer.h"
#include "playfield/tube/Tube.h"
#include "playfield/tube/TubeView.h"

namespace {

using Json = nlohmann::json;

Vector2 PointAt(const Json& doc, const char* key) {
    const Json& value = doc.at(Json::json_pointer(key));
    return {value[0].get<float>(), value[1].get<float>()};
}

Color ColourAt(const Json& doc, const char* key) {
    const Json& value = doc.at(Json::json_pointer(key));
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
            value[3].get<float>()};
}

float NumberAt(const Json& doc, const char* key) {
    return doc.at(Json::json_pointer(key)).get<float>();
}

// A band of the given half width along a segment, as two triangles.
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
void Outline(DrawTriangles& out, Vector2 base, float height, float halfWidth, float line,
             Color color) {
    const Vector2 bl{base.x - halfWidth, base.y - 0.15f}, br{base.x + halfWidth, base.y - 0.15f};
    const Vector2 tr{base.x + halfWidth, base.y + height + 0.15f};
    const Vector2 tl{base.x - halfWidth, base.y + height + 0.15f};
    Band(out, bl, br, line, color);
    Band(out, br, tr, line, color);
    Band(out, tr, tl, line, color);
    Band(out, tl, bl, line, color);
}

}  // namespace

const DataSchema& HintControls::Look::Schema() {
    const auto point = [] { return DataRule::List(2, 2); };
    const auto coordinate = [] { return DataRule::Number(-5000, 5000); };
    const auto colour = [] { return DataRule::List(4, 4); };
    const auto channel = [] { return DataRule::Number(0, 1); };
    const auto size = [] { return DataRule::Number(1, 5000); };
    static const DataSchema schema{
        {"hintCost", HintManager::CostRule()},
        {"screen", DataRule::Object()},
        {"screen.button", DataRule::Object()},
        {"screen.button.at", point()},
        {"screen.button.at[]", coordinate()},
        {"screen.button.size", point()},
        {"screen.button.size[]", size()},
        {"screen.notice", DataRule::Object()},
        {"screen.notice.size", point()},
        {"screen.notice.size[]", size()},
        {"screen.notice.color", colour()},
        {"screen.notice.color[]", channel()},
        {"screen.notice.cornerRadius", DataRule::Number(0, 500)},
        {"screen.notice.textSize", DataRule::Number(8, 300)},
        {"screen.notice.belowTopBar", coordinate()},
        {"screen.banner", DataRule::Object()},
        {"screen.banner.size", point()},
        {"screen.banner.size[]", size()},
        {"screen.banner.color", colour()},
        {"screen.banner.color[]", channel()},
        {"screen.banner.cornerRadius", DataRule::Number(0, 500)},
        {"screen.banner.aboveBottomRoom", DataRule::Number(0, 1000)},
        {"screen.banner.titleAt", point()},
        {"screen.banner.titleAt[]", coordinate()},
        {"screen.banner.titleSize", DataRule::Number(8, 300)},
        {"screen.banner.detailAt", point()},
        {"screen.banner.detailAt[]", coordinate()},
        {"screen.banner.detailSize", DataRule::Number(8, 300)},
        {"screen.banner.undoAt", point()},
        {"screen.banner.undoAt[]", coordinate()},
        {"screen.banner.restartAt", point()},
        {"screen.banner.restartAt[]", coordinate()},
        {"screen.banner.buttonSize", point()},
        {"screen.banner.buttonSize[]", size()},
        {"screen.stuckRowY", coordinate()},
        {"screen.stuckRowTextSize", DataRule::Number(8, 300)},
        {"screen.glow", DataRule::Object()},
        {"screen.glow.color", colour()},
        {"screen.glow.color[]", channel()},
        {"screen.glow.halfWidth", DataRule::Number(0.05, 5)},
        {"screen.glow.lineWidth", DataRule::Number(0.01, 1)},
        {"screen.glow.arrowWidth", DataRule::Number(0.01, 1)},
    };
    return schema;
}

HintControls::Look HintControls::Look::Read(const std::filesystem::path& file) {
    const Json doc = Schema().ReadFile(file);
    Look look;
    look.buttonAt = PointAt(doc, "/screen/button/at");
    look.buttonSize = PointAt(doc, "/screen/button/size");
    look.noticeSize = PointAt(doc, "/screen/notice/size");
    look.noticeColor = ColourAt(doc, "/screen/notice/color");
    look.noticeCornerRadius = NumberAt(doc, "/screen/notice/cornerRadius");
    look.noticeTextSize = NumberAt(doc, "/screen/notice/textSize");
    look.noticeBelowTopBar = NumberAt(doc, "/screen/notice/belowTopBar");
    look.bannerSize = PointAt(doc, "/screen/banner/size");
    look.bannerColor = ColourAt(doc, "/screen/banner/color");
    look.bannerCornerRadius = NumberAt(doc, "/screen/banner/cornerRadius");
    look.bannerAboveBottomRoom = NumberAt(doc, "/screen/banner/aboveBottomRoom");
    look.titleAt = PointAt(doc, "/screen/banner/titleAt");
    look.titleSize = NumberAt(doc, "/screen/banner/titleSize");
    look.detailAt = PointAt(doc, "/screen/banner/detailAt");
    look.detailSize = NumberAt(doc, "/screen/banner/detailSize");
    look.undoAt = PointAt(doc, "/screen/banner/undoAt");
    look.restartAt = PointAt(doc, "/screen/banner/restartAt");
    look.bannerButtonSize = PointAt(doc, "/screen/banner/buttonSize");
    look.stuckRowY = NumberAt(doc, "/screen/stuckRowY");
    look.stuckRowTextSize = NumberAt(doc, "/screen/stuckRowTextSize");
    look.glow = ColourAt(doc, "/screen/glow/color");
    look.glowHalfWidth = NumberAt(doc, "/screen/glow/halfWidth");
    look.glowLineWidth = NumberAt(doc, "/screen/glow/lineWidth");
    look.arrowWidth = NumberAt(doc, "/screen/glow/arrowWidth");
    return look;
}

HintControls::Look HintControls::Look::ReadFromAssets() {
    return Read(AssetPath(DataFileName));
}

HintControls& HintControls::Build(Scene& scene, PlayScreen& screen, PlayerPrefs* prefs,
                                  const TextCatalog& texts) {
    return Build(scene, screen, prefs, texts, Look::ReadFromAssets());
}

HintControls& HintControls::Build(Scene& scene, PlayScreen& screen, PlayerPrefs* prefs,
                                  const TextCatalog& texts, const Look& look) {
    auto& controls = scene.Create("HintControls").Add<HintControls>();
    const GameplayScene& game = screen.Game();
    controls.look = look;
    controls.screen = &screen;
    controls.hints = game.hintManager;
    controls.watcher = game.deadEndWatcher;
    controls.levelDrawer = game.levelDrawer;
    controls.prefs = prefs;
    controls.canvas = screen.Canvas();
    controls.undosText = [texts](int undos) {
        return texts.Plural("stuck.undos", undos, {{"n", std::to_string(undos)}});
    };
    controls.restartOnly = texts.Get("stuck.restartOnly");
    if (!controls.canvas) return controls;
    controls.BuildHintButton(texts);
    controls.BuildNotice(texts);
    controls.BuildBanner(texts);
    controls.BuildStuckToggle(texts);
    controls.LeaveRoomForTheBanner();
    controls.Layout();
    return controls;
}

void HintControls::BuildHintButton(const TextCatalog& texts) {
    const PlayScreenWidgets ui(screen->ScreenLayout());
    // The button and its shadow sit in one holder, which the layout moves.
    GameObject& holder = canvas->CreateChild("Hint");
    PlayScreenWidgets::Element(holder, {0, 0}, {0, 0}, 19).raycastTarget = false;
    hintHolder = &holder;
    GameObject& hint = ui.Button(holder, nullptr, "HintButton", {0, 0}, look.buttonSize,
                                 texts.Get("play.hint"), 20);
    PlayScreen* owner = screen;
    hint.Add<UIButton>().onClick.Bind([owner] { owner->Hint(); });
    hintButton = &hint;
    if (hints) screen->onHint = [this] { hints->RequestHint(); };
}

void HintControls::BuildNotice(const TextCatalog& texts) {
    const PlayScreenLayout& layout = screen->ScreenLayout();
    const PlayScreenWidgets ui(layout);
    // A state of the button: for a moment it reads "no hint here" in place of its label.
    GameObject& none = hintButton->CreateChild("NoHintNotice");
    PlayScreenWidgets::Element(none, {0, 0}, look.buttonSize, 22).raycastTarget = false;
    PlayScreenWidgets::Panel(none, look.noticeColor, look.noticeColor,
                             look.buttonSize.y * layout.button.cornerShare);
    ui.Label(none, "Text", texts.Get("play.noHint"), look.noticeTextSize, layout.white, {0, 0},
             {look.buttonSize.x - 16, look.buttonSize.y}, 23);
    auto& state = hintButton->Add<screens::StateLabel>();
    state.state = &none;
    state.replaced = {hintButton->FindChild("Label")};
    none.Hide();
    noHintNotice = &none;
}

void HintControls::BuildBanner(const TextCatalog& texts) {
    const PlayScreenLayout& layout = screen->ScreenLayout();
    const PlayScreenWidgets ui(layout);
    // Over the top of the playfield; it takes presses only on its buttons.
    GameObject& object = canvas->CreateChild("StuckBanner");
    PlayScreenWidgets::Element(object, {0, 0}, look.bannerSize, 70).raycastTarget = false;
    PlayScreenWidgets::Panel(object, look.bannerColor, look.bannerColor, look.bannerCornerRadius);
    const Vector2 line{look.bannerSize.x - 40, look.titleSize * 1.4f};
    ui.Label(object, "Title", texts.Get("stuck.title"), look.titleSize, layout.white, look.titleAt,
             line, 71);
    bannerDetail = &ui.Label(object, "Detail", "", look.detailSize, layout.white, look.detailAt,
                             {line.x, look.detailSize * 1.5f}, 71);
    PlayScreen* owner = screen;
    ui.Button(object, nullptr, "Undo", look.undoAt, look.bannerButtonSize, texts.Get("stuck.undo"),
              72)
        .Add<UIButton>()
        .onClick.Bind([owner] { owner->Undo(); });
    ui.Button(object, nullptr, "Restart", look.restartAt, look.bannerButtonSize,
              texts.Get("stuck.restart"), 72)
        .Add<UIButton>()
        .onClick.Bind([owner] { owner->Restart(); });
    object.Hide();
    banner = &object;
}

void HintControls::BuildStuckToggle(const TextCatalog& texts) {
    GameObject* settings = screen->SettingsPanel();
    GameObject* card = settings ? settings->FindChild("Card") : nullptr;
    if (!card) return;
    const PlayScreenWidgets ui(screen->ScreenLayout());
    stuckToggle = &ui.ToggleRow(*card, "Stuck", texts.Get("settings.stuck"), look.stuckRowY, 102,
                                toggleLooks);
    if (GameObject* label = card->FindChild("StuckLabel"))
        if (auto* text = label->Get<UIText>()) text->fontSize = look.stuckRowTextSize;
    const bool on = DeadEndWatcher::Enabled(prefs);
    stuckToggle->SetIsOnWithoutNotify(on);
    if (watcher) watcher->watching = on;
    stuckToggle->onValueChanged.AddPersistent([this](bool value) {
        DeadEndWatcher::SetEnabled(prefs, value);
        if (watcher) watcher->watching = value;
    });
}

void HintControls::LeaveRoomForTheBanner() {
    PlayfieldCameraFit* fit = screen->Game().cameraFit;
    if (!fit) return;
    adRoom = fit->extraBottomRoom;
    // Kept whether or not the banner shows: the playfield does not jump when it comes.
    fit->extraBottomRoom = [this] {
        return AdRoom() + look.bannerSize.y + 2 * look.bannerAboveBottomRoom;
    };
}

float HintControls::AdRoom() const {
    return adRoom ? adRoom() : 0.0f;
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
    const PlayScreenLayout& layout = screen->ScreenLayout();
    const float scale = std::max(std::fabs(canvas->localScale().y), 1e-3f);
    const float width = static_cast<float>(Screen::width()) / scale;
    const float height = static_cast<float>(Screen::height()) / scale;
    const float left = (width - layout.referenceResolution.x) / 2;
    const float top = layout.topBar.y;
    hintHolder->SetLocalPosition({left + look.buttonAt.x, top + look.buttonAt.y, 0});
    const float bannerBottom =
        height - layout.bottomBar.room - AdRoom() - look.bannerAboveBottomRoom;
    banner->SetLocalPosition({width / 2, bannerBottom - look.bannerSize.y / 2, 0});
}

void HintControls::Refresh() {
    const bool stuck = watcher && watcher->watching && watcher->DeadEnd() &&
                       !screen->SettingsOpen() && !screen->WinScreenOpen();
    if (stuck) {
        const auto undos = watcher->Verdict()->undosToSolvable;
        bannerDetail->text = undos ? undosText(*undos) : restartOnly;
    }
    if (stuck != banner->activeSelf()) banner->SetActive(stuck);
}

void HintControls::Update() {
    if (!canvas) return;
    Layout();
    Refresh();
    if (hints && hints->NoHintShown()) {
        noHintFor += Time::deltaTime();
        if (!noHintNotice->activeSelf() && noHintFor < NoHintSeconds) noHintNotice->Show();
        if (noHintFor >= NoHintSeconds) noHintNotice->Hide();
    } else {
        noHintFor = 0;
        noHintNotice->Hide();
    }
    for (const auto& toggleLook : toggleLooks) toggleLook();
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
    DrawTriangles frames;
    Outline(frames, {g.x, g.y}, height, look.glowHalfWidth, look.glowLineWidth, look.glow);
    Outline(frames, {r.x, r.y}, height, look.glowHalfWidth, look.glowLineWidth, look.glow);
    list.AddTriangles(std::move(frames), GlowOrder);

    // The arrow arcs over the glasses from giver to receiver; its head points down at the mouth.
    const float top = std::max(g.y, r.y) + height + 0.5f;
    const Vector2 from{g.x, g.y + height + 0.35f}, over{(g.x + r.x) / 2, top + 0.35f};
    const Vector2 to{r.x, r.y + height + 0.55f};
    DrawTriangles arrow;
    Band(arrow, from, over, look.arrowWidth, look.glow);
    Band(arrow, over, to, look.arrowWidth, look.glow);
    const Vector2 tip{r.x, r.y + height + 0.2f};
    for (const Vector2 p :
         {tip, Vector2{r.x - 0.25f, to.y + 0.05f}, Vector2{r.x + 0.25f, to.y + 0.05f}})
        arrow.vertices.push_back({p, look.glow, {0, 0}});
    list.AddTriangles(std::move(arrow), GlowOrder + 1);
}
