/*
 * Builds the play screen's hint and dead-end pieces from a checked data file, then brings them up
 * to date each frame by polling the hint manager and the dead-end watcher. Build makes the hint
 * button before its notice, which is a child of it, then the banner and the stuck toggle, and
 * takes over the camera fit's bottom room before the first layout. Update places the pieces and
 * shows or hides them. OnDraw separately adds the glow and arrow in world units from the tubes'
 * current positions. Without a canvas no widget exists and Update does nothing, but the glow and
 * arrow can still draw.
 */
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
#include "playfield/tube/TubeRenderer.h"
#include "playfield/tube/TubeView.h"

namespace {

using Json = nlohmann::json;

// The key is a JSON pointer such as "/screen/button/at", and a missing path throws. The element
// reads are unchecked, so the schema must already have proved the list's length; the same holds
// for the colours below.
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

// A strip between two offsets of a closed outline along its outward normals, its colour
// going from `inner` to `outer` across it; corners are mitred, so the strip has no gaps.
void Ring(DrawTriangles& out, const std::vector<Vector2>& outline, float from, float to,
          Color inner, Color outer) {
    const std::size_t n = outline.size();
    // Fewer than three points enclose no area, so an empty outline simply adds nothing.
    if (n < 3) return;
    // Twice the signed area by the shoelace sum; only its sign is used, so outlines wound either
    // way grow outward for a positive offset. The unit square (0,0), (1,0), (1,1), (0,1) sums to
    // 2, giving side 1, and its bottom edge gets the normal (0,-1).
    float area = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 a = outline[i], b = outline[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    // Outward is to the right of the edges of a counter-clockwise outline.
    const float side = area > 0 ? 1.0f : -1.0f;
    auto normal = [&](Vector2 a, Vector2 b) {
        const float dx = b.x - a.x, dy = b.y - a.y;
        // The floor keeps a repeated point from dividing by zero; its normal is then zero.
        const float length = std::max(std::sqrt(dx * dx + dy * dy), 1e-6f);
        return Vector2{dy / length * side, -dx / length * side};
    };
    // One joint vector per corner, shared by the two edges that meet there, which is what closes
    // the strip. For the unit square's corner (1,0) the normals (0,-1) and (1,0) give the unit
    // direction (0.707,-0.707).
    std::vector<Vector2> miters(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 before = normal(outline[(i + n - 1) % n], outline[i]);
        const Vector2 after = normal(outline[i], outline[(i + 1) % n]);
        Vector2 m{before.x + after.x, before.y + after.y};
        const float length = std::sqrt(m.x * m.x + m.y * m.y);
        // When the outline doubles back on itself the two normals cancel and have no direction
        // between them, so the next edge's normal is used.
        m = length > 1e-4f ? Vector2{m.x / length, m.y / length} : after;
        // Keeps the strip's width at sharp corners, up to a limit.
        const float cosHalf = std::max(m.x * after.x + m.y * after.y, 0.35f);
        // Dividing by the cosine lengthens the joint so that both edges keep their offset: at the
        // square's corner 0.707 / 0.707 gives (1,-1), and an offset of 0.1 lands on (1.1,-0.1).
        // The floor of 0.35 caps the length at about 2.86 times the offset, so a very sharp corner
        // makes no long spike.
        miters[i] = {m.x / cosHalf, m.y / cosHalf};
    }
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        const Vector2 a0 = outline[i] + miters[i] * from, a1 = outline[i] + miters[i] * to;
        const Vector2 b0 = outline[j] + miters[j] * from, b1 = outline[j] + miters[j] * to;
        // Each edge becomes a four-cornered piece cut into two triangles, with the inner colour on
        // the `from` side and the outer colour on the `to` side.
        for (const auto& [p, c] : {std::pair{a0, inner},
                                   {b0, inner},
                                   {b1, outer},
                                   {a0, inner},
                                   {b1, outer},
                                   {a1, outer}})
            out.vertices.push_back({p, c, {0, 0}});
    }
}

// A glow around a glass that follows its outline: a line at a small gap and a soft halo.
void Glow(DrawTriangles& out, const std::vector<Vector2>& outline, float gap, float line,
          float soft, Color color) {
    // The halo fades to the same colour at zero alpha, not to black, so its tint does not darken
    // on the way out.
    Color clear = color;
    clear.a = 0;
    Ring(out, outline, gap, gap + 2 * line, color, color);
    if (soft > 0) Ring(out, outline, gap + 2 * line, gap + 2 * line + soft, color, clear);
}

// A line of the given half width along a polyline, one strip with mitred joints: no gaps or
// spikes where it bends.
void Strip(DrawTriangles& out, const std::vector<Vector2>& points, float halfWidth, Color color) {
    const std::size_t n = points.size();
    if (n < 2) return;
    std::vector<Vector2> left(n), right(n);
    for (std::size_t i = 0; i < n; ++i) {
        // The direction at a point is taken from its two neighbours, so both segments share one
        // joint. An end point stands in for its missing neighbour, which leaves the end square to
        // its only segment.
        const Vector2 a = points[i == 0 ? 0 : i - 1], b = points[i == n - 1 ? n - 1 : i + 1];
        const float dx = b.x - a.x, dy = b.y - a.y;
        const float length = std::max(std::sqrt(dx * dx + dy * dy), 1e-6f);
        const Vector2 normal{-dy / length * halfWidth, dx / length * halfWidth};
        left[i] = points[i] + normal;
        right[i] = points[i] - normal;
    }
    for (std::size_t i = 0; i + 1 < n; ++i)
        for (const Vector2& p :
             {left[i], left[i + 1], right[i + 1], left[i], right[i + 1], right[i]})
            out.vertices.push_back({p, color, {0, 0}});
}

}  // namespace

// Rules for the whole of hints.json, built once on first use. Dotted keys name the fields and "[]"
// the entries of a list; the fixed list lengths are what the unchecked reads in PointAt and
// ColourAt rely on. The hint's cost is checked by the manager's own rule but is not kept in Look.
// A soft width of 0 is allowed and turns the halo off.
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
        {"screen.glow", DataRule::Object()},
        {"screen.glow.color", colour()},
        {"screen.glow.color[]", channel()},
        {"screen.glow.gap", DataRule::Number(0, 1)},
        {"screen.glow.lineWidth", DataRule::Number(0.01, 1)},
        {"screen.glow.softWidth", DataRule::Number(0, 1)},
        {"screen.glow.arrowWidth", DataRule::Number(0.01, 1)},
    };
    return schema;
}

// The file is checked against the schema before any field is read. A new number needs a field in
// Look, a rule in the schema and a line here; the schema writes paths with dots, these reads with
// slashes.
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
    look.glow = ColourAt(doc, "/screen/glow/color");
    look.glowGap = NumberAt(doc, "/screen/glow/gap");
    look.glowLineWidth = NumberAt(doc, "/screen/glow/lineWidth");
    look.glowSoftWidth = NumberAt(doc, "/screen/glow/softWidth");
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
    // The scene owns the component; the reference returned is only for access. The game pieces are
    // kept as plain pointers and some may be null, so the methods test them before use.
    auto& controls = scene.Create("HintControls").Add<HintControls>();
    const GameplayScene& game = screen.Game();
    controls.look = look;
    controls.screen = &screen;
    controls.hints = game.hintManager;
    controls.watcher = game.deadEndWatcher;
    controls.levelDrawer = game.levelDrawer;
    controls.prefs = prefs;
    controls.canvas = screen.Canvas();
    // The catalog is captured by value because this function is called from Refresh long after
    // Build's reference may have ended. The count both chooses the plural form and fills {n}.
    controls.undosText = [texts](int undos) {
        return texts.Plural("stuck.undos", undos, {{"n", std::to_string(undos)}});
    };
    controls.restartOnly = texts.Get("stuck.restartOnly");
    // The pointers above are already set here, so OnDraw works even when the widgets are left out.
    if (!controls.canvas) return controls;
    controls.BuildHintButton(texts);
    controls.BuildNotice(texts);
    controls.BuildBanner(texts);
    controls.BuildStuckToggle(texts);
    controls.LeaveRoomForTheBanner();
    // Places everything once now, so no piece sits at the canvas origin before the first Update.
    // It must follow LeaveRoomForTheBanner, which stores the ad room that the banner's height
    // depends on.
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
                                 texts.Get("play.hint"), 20, "hint");
    PlayScreen* owner = screen;
    hint.Add<UIButton>().onClick.Bind([owner] { owner->Hint(); });
    hintButton = &hint;
    // The click goes to the screen's Hint, and the request to the manager is attached here as the
    // screen's callback. It captures this component, which must therefore outlive any call of it.
    if (hints) screen->onHint = [this] { hints->RequestHint(); };
}

void HintControls::BuildNotice(const TextCatalog& texts) {
    const PlayScreenLayout& layout = screen->ScreenLayout();
    const PlayScreenWidgets ui(layout);
    // A state of the button: for a moment it reads "No hint here" in place of its label.
    GameObject& none = hintButton->CreateChild("NoHintNotice");
    PlayScreenWidgets::Element(none, {0, 0}, look.buttonSize, 22).raycastTarget = false;
    // The panel has the button's own size and its corner radius follows the button's height, so it
    // covers the button exactly: a height of 100 with a corner share of 0.3 gives a radius of 30.
    PlayScreenWidgets::Panel(none, look.noticeColor, look.noticeColor,
                             look.buttonSize.y * layout.button.cornerShare);
    ui.Label(none, "Text", texts.Get("play.noHint"), look.noticeTextSize, layout.white, {0, 0},
             {look.buttonSize.x - 16, look.buttonSize.y}, 23);
    // The two children are looked up by name, so these names must match what PlayScreenWidgets
    // gives the button's parts.
    auto& state = hintButton->Add<screens::StateLabel>();
    state.state = &none;
    state.replaced = {hintButton->FindChild("Label"), hintButton->FindChild("Icon")};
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
    // Leaves 20 canvas pixels free on each side of the text, and a line height of 1.4 times the
    // letters: a title size of 40 gets a line of 56.
    const Vector2 line{look.bannerSize.x - 40, look.titleSize * 1.4f};
    ui.Label(object, "Title", texts.Get("stuck.title"), look.titleSize, layout.white, look.titleAt,
             line, 71);
    // Starts empty because the wording depends on the dead end found; Refresh fills it before it
    // shows the banner.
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
    // Without a settings card there is no toggle, and the watcher keeps whatever state it already
    // had.
    if (!card) return;
    const PlayScreenWidgets ui(screen->ScreenLayout());
    // The row is handed toggleLooks to add to; Update runs those functions every frame.
    stuckToggle = &ui.ToggleRow(*card, "Stuck", texts.Get("settings.stuck"), look.stuckRowY, 102,
                                toggleLooks);
    const bool on = DeadEndWatcher::Enabled(prefs);
    // Shows the stored choice without raising the change event, so loading it does not count as
    // the player's change. The watcher is then set to match.
    stuckToggle->SetIsOnWithoutNotify(on);
    if (watcher) watcher->watching = on;
    // A change is stored and also passed to the watcher at once. Refresh tests `watching`, so
    // switching it off takes the banner down at the next Update.
    stuckToggle->onValueChanged.AddPersistent([this](bool value) {
        DeadEndWatcher::SetEnabled(prefs, value);
        if (watcher) watcher->watching = value;
    });
}

void HintControls::LeaveRoomForTheBanner() {
    PlayfieldCameraFit* fit = screen->Game().cameraFit;
    if (!fit) return;
    // Keeps the room function that was there before replacing it, so the ad's room still counts.
    // Run this only once per component: a second run would store the function below as adRoom, and
    // AdRoom would then call itself without end.
    adRoom = fit->extraBottomRoom;
    // Kept whether or not the banner shows: the playfield does not jump when it comes.
    fit->extraBottomRoom = [this] {
        // The gap counts twice, once below the banner and once above it. With an ad room of 100, a
        // banner of 200 and a gap of 20 the fit keeps 340 clear.
        return AdRoom() + look.bannerSize.y + 2 * look.bannerAboveBottomRoom;
    };
}

float HintControls::AdRoom() const {
    // Calling an empty std::function throws, so an unset one counts as no room.
    return adRoom ? adRoom() : 0.0f;
}

bool HintControls::BannerShown() const {
    return banner && banner->activeSelf();
}

const std::string& HintControls::BannerDetail() const {
    // Needs a banner, so call it only when Build had a canvas. The text stays as last set after
    // the banner hides.
    return bannerDetail->text;
}

bool HintControls::NoHintNoticeShown() const {
    return noHintNotice && noHintNotice->activeSelf();
}

void HintControls::Layout() {
    if (!canvas) return;
    const PlayScreenLayout& layout = screen->ScreenLayout();
    // Screen pixels divided by the canvas scale give canvas pixels. The absolute value ignores a
    // flipped axis, and the floor prevents division by zero while the scale is still 0.
    const float scale = std::max(std::fabs(canvas->localScale().y), 1e-3f);
    const float width = static_cast<float>(Screen::width()) / scale;
    const float height = static_cast<float>(Screen::height()) / scale;
    // Centres the reference width on the real one: a canvas 1400 wide with a reference of 1080
    // starts at 160. On a narrower canvas this is negative.
    const float left = (width - layout.referenceResolution.x) / 2;
    const float top = layout.topBar.y;
    hintHolder->SetLocalPosition({left + look.buttonAt.x, top + look.buttonAt.y, 0});
    const float bannerBottom =
        height - layout.bottomBar.room - AdRoom() - look.bannerAboveBottomRoom;
    // Heights count downward from the top and the position is the banner's centre. With a height
    // of 2000, a bar room of 150, an ad room of 100, a gap of 20 and a banner of 200, the bottom
    // is at 1730 and the centre at 1630.
    banner->SetLocalPosition({width / 2, bannerBottom - look.bannerSize.y / 2, 0});
}

void HintControls::Refresh() {
    // The banner gives way to the settings and the win screen, and returns when they close if the
    // dead end still stands.
    const bool stuck = watcher && watcher->watching && watcher->DeadEnd() &&
                       !screen->SettingsOpen() && !screen->WinScreenOpen();
    if (stuck) {
        // The verdict is dereferenced only after DeadEnd has said yes; keep that order. An empty
        // undo count means the text that offers only a restart. The text is set before the banner
        // is activated, so it never appears with old words.
        const auto undos = watcher->Verdict()->undosToSolvable;
        bannerDetail->text = undos ? undosText(*undos) : restartOnly;
    }
    if (stuck != banner->activeSelf()) banner->SetActive(stuck);
}

void HintControls::Update() {
    if (!canvas) return;
    // Laid out every frame, so a resized screen or a changed ad room is followed without any
    // event.
    Layout();
    Refresh();
    if (hints && hints->NoHintShown()) {
        // Counts how long the manager has reported no hint. In steps of 0.5 s the notice shows at
        // 0.5, 1.0 and 1.5 and hides at 2.0, even if the report goes on. The count restarts only
        // after a frame in which the report has ended.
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
    // The move's numbers index the active tubes in the drawer's order. A move that no longer fits
    // the current tubes draws nothing instead of reading past the end.
    if (move.from < 0 || move.to < 0 || static_cast<std::size_t>(move.from) >= tubes.size() ||
        static_cast<std::size_t>(move.to) >= tubes.size())
        return;
    // One height, that of the tallest glass, serves both tubes, so the arrow's ends depend only on
    // the tubes' positions. It is at least 1.
    const float height = std::max(TubeView::MaxWorldGlassHeight(), 1.0f);
    const Tube& giver = *tubes[static_cast<std::size_t>(move.from)];
    const Tube& receiver = *tubes[static_cast<std::size_t>(move.to)];
    const Vector3 g = giver.gameObject().position();
    const Vector3 r = receiver.gameObject().position();
    DrawTriangles frames;
    // Both glows go into one batch, and a tube without a renderer is passed over.
    for (const Tube* tube : {&giver, &receiver})
        if (const auto* renderer = tube->gameObject().Get<TubeRenderer>())
            Glow(frames, renderer->WorldOutline(), look.glowGap, look.glowLineWidth,
                 look.glowSoftWidth, look.glow);
    list.AddTriangles(std::move(frames), GlowOrder);

    // The arrow rises from the giver's mouth, arcs over both glasses and comes straight down
    // into its head over the receiver's mouth: one smooth curve, its ends upright.
    const float apex = std::max(g.y, r.y) + height + 0.85f;
    const Vector2 from{g.x, g.y + height + 0.35f}, to{r.x, r.y + height + 0.55f};
    // The curve's middle is a quarter of its ends' height and three quarters of its controls'.
    const float top = (apex - (from.y + to.y) / 8) / 0.75f;
    // Each control point shares its end's x, which makes the curve leave and arrive upright. With
    // both tubes at y 0 and a height of 4, the ends are at 4.35 and 4.55 and the apex at 4.85, so
    // top is (4.85 - 8.9 / 8) / 0.75, about 4.98, and the middle of the curve comes out at 4.85
    // again.
    const Vector2 c1{g.x, top}, c2{r.x, top};
    std::vector<Vector2> curve;
    constexpr int Steps = 24;
    // Counts up to and including Steps, giving 25 points, so t reaches exactly 0 and 1 and the
    // line touches both ends.
    for (int i = 0; i <= Steps; ++i) {
        const float t = static_cast<float>(i) / Steps, u = 1 - t;
        curve.push_back(from * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) +
                        to * (t * t * t));
    }
    DrawTriangles arrow;
    Strip(arrow, curve, look.arrowWidth, look.glow);
    // The head's base overlaps the line's end, so no square corner of it shows beside the head.
    const Vector2 tip{r.x, r.y + height + 0.2f};
    // For the same height of 4 the tip is at 4.2, the line ends at 4.55 and the head's base lies
    // at 4.63, an overlap of 0.08.
    for (const Vector2 p :
         {tip, Vector2{r.x - 0.25f, to.y + 0.08f}, Vector2{r.x + 0.25f, to.y + 0.08f}})
        arrow.vertices.push_back({p, look.glow, {0, 0}});
    // One order above the glow, so the arrow is drawn over it. This is OrdersPerGroup - 1, the
    // last order below the group's size, so there is no room for a further layer on top.
    list.AddTriangles(std::move(arrow), GlowOrder + 1);
}
