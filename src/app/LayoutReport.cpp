/*
 * Plays the real gameplay scene without a window and reports where its parts stand, as JSON
 * rectangles in screen pixels. Measure() checks the options, then a Measurer builds the scene in a
 * temporary data folder, shows the ad banner, deals a level with the asked number of tubes and
 * reads each part in turn. Tubes are measured by really lifting and pouring them, frame by frame.
 * The steps share one running scene, so their order matters: the banner is up before the deal, and
 * the win card and calendar are opened and closed after the play screen has been read. A missing
 * required part or a pour that does not finish throws.
 */
#include "app/LayoutReport.h"

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "app/AdOverlayView.h"
#include "app/GameScenes.h"
#include "app/GameScreens.h"
#include "app/GameplaySceneBuilder.h"
#include "app/HintControls.h"
#include "app/PlayScreen.h"
#include "app/screens/DailyScreen.h"
#include "app/screens/TutorialScreen.h"
#include "app/screens/WinScreen.h"
#include "config/FirebaseRemoteConfig.h"
#include "config/RemoteConfigDefaults.h"
#include "config/RemoteConfigRanges.h"
#include "engine/AssetPath.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/TextCatalog.h"
#include "engine/UIElement.h"
#include "engine/UIRect.h"
#include "flow/Entry.h"
#include "persistence/PersistentFileHelper.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerDataObject.h"
#include "persistence/WritableDataManagerProvider.h"
#include "platform/headless/HeadlessHarness.h"
#include "platform/services/RemoteConfigClient.h"
#include "playfield/PlayfieldContext.h"
#include "playfield/layout/LevelDrawer.h"
#include "playfield/tube/Tube.h"
#include "playfield/tube/TubeMovement.h"
#include "playfield/tube/TubeRenderer.h"
#include "puzzle/LevelEntry.h"

namespace {

namespace wd = Orin::Core::Architecture::WritableData;
using Json = nlohmann::ordered_json;

// A bounding box in screen pixels, so top is the smallest y. It starts inside out, and the first
// point added sets all four sides: after Add({5, 7}) the box is 5, 7, 5, 7.
struct Box {
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    void Add(Vector2 p) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    // b must already hold a point. The inside-out start values of an empty box would stretch this
    // one to a billion pixels each way.
    void Add(const Box& b) {
        Add(Vector2{b.left, b.top});
        Add(Vector2{b.right, b.bottom});
    }
};

// Rounds to one decimal place, 12.34 to 12.3. The value is widened first, because 12.3 held as a
// float would be written to the JSON as 12.300000190734863.
double Tenth(float v) {
    return std::round(static_cast<double>(v) * 10) / 10;
}

// Writes left, top, width and height, not the right and bottom edges. The size is rounded from the
// exact difference, so it can differ by a tenth from the difference of two rounded edges.
Json Rect(const Box& b) {
    return Json::array(
        {Tenth(b.left), Tenth(b.top), Tenth(b.right - b.left), Tenth(b.bottom - b.top)});
}

Json Rect(const GameObject& object) {
    const auto* element = object.Get<UIElement>();
    if (!element)
        throw std::logic_error("the layout report needs a UI rectangle on " + object.name());
    const UIRect r = UIRect::Of(*element);
    Box b;
    b.Add(Vector2{r.Left(), r.Top()});
    b.Add(Vector2{r.Right(), r.Bottom()});
    return Rect(b);
}

// A null parent is treated like a missing child, so callers can pass the result of another
// FindChild() straight in and get one error naming the part they wanted.
GameObject& Child(GameObject* parent, const std::string& name) {
    GameObject* found = parent ? parent->FindChild(name) : nullptr;
    if (!found) throw std::logic_error("the play screen has no " + name);
    return *found;
}

// A throw-away data folder for the scene's record and preferences; the process's folder comes
// back when it goes.
class ScratchFolder {
public:
    // The folder in use is remembered before anything is changed, as the destructor has to put it
    // back.
    ScratchFolder() : previous_(wd::PersistentFileHelper::DataFolder()) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "watersort-layout-XXXXXX").string();
        // mkdtemp replaces the six X characters in place and creates the folder, so it needs a
        // writable buffer, and pattern holds the real path afterwards.
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary folder for the layout");
        path_ = pattern;
        wd::PersistentFileHelper::SetDataFolder(path_);
        // The manager is reset after the switch here and before the switch back in the destructor,
        // so one set up for either folder does not serve the other.
        wd::WritableDataManagerProvider::ResetManager();
    }
    ~ScratchFolder() {
        wd::WritableDataManagerProvider::ResetManager();
        wd::PersistentFileHelper::SetDataFolder(previous_);
        std::error_code ignored;
        // The error_code form reports a failed removal instead of throwing. An exception leaving a
        // destructor would end the process, so a folder that cannot be removed is left behind.
        std::filesystem::remove_all(path_, ignored);
    }
    // Not copyable, since a second owner would restore the data folder and delete the temporary
    // one a second time.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

// The pour's tuning as the studio's remote-configuration document sets it (what the game plays
// with once the service has answered), read by the configuration client's own parser and judged
// by its getters' own rule: a value that does not parse or is out of its range falls back.
PourTuning StudioTuning() {
    const std::filesystem::path file = AssetPath("remote_config.json");
    std::ifstream in(file);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto values = RemoteConfigClient::ParseDocument(text);
    if (!values) throw std::runtime_error(file.string() + ": not a remote-configuration document");
    const RemoteConfigRanges ranges = RemoteConfigRanges::FromAssets();
    const auto value = [&values, &ranges](const auto& entry) {
        const auto found = values->find(entry.key);
        // A key absent from the document takes its built-in default directly; the range rule is
        // applied just to values the document gives.
        if (found == values->end()) return entry.fallback;
        return FirebaseRemoteConfig::Tuned(ranges, entry.key, found->second, entry.fallback);
    };
    using D = RemoteConfigDefaults;
    // The values are matched by position, so their order here must follow PourTuning's own.
    return {value(D::moveSpeed),   value(D::rotationSpeed),     value(D::maxRotationSpeed),
            value(D::lifUpFactor), value(D::givingLifUpFactor), value(D::speedWater)};
}

// One unit of one colour in every tube: any tube may pour into any other.
LevelEntry LevelOf(int tubes) {
    LevelEntry level;
    for (int i = 0; i < tubes; ++i) {
        TubeData data;
        data.waterData->push_back({0, 1});
        level.tubes.push_back(data);
    }
    return level;
}

// Owns the scene and all that it is built from for a single report. Run() is meant to be called
// once, since it builds the scene itself.
class Measurer {
public:
    explicit Measurer(const LayoutReport::Options& options) : options_(options) {
        harness_.Platform().SetScreenSize(options.width, options.height);
        playerData_.ConfigureFromAssets();
        PlayerData& record = playerData_.Data();
        // The highest level reached is raised to at least the asked level, so the record stays
        // consistent with the current level set next. A record already further on is not lowered.
        record.SetMaxLevelReached(std::max(record.MaxLevelReached(), options.level));
        record.SetCurrentLevel(options.level);
    }

    // The keys are written in the order they are assigned, because ordered_json keeps insertion
    // order. Moving a line here changes both the file's layout and the state of the scene in which
    // that part is measured.
    Json Run() {
        Build();
        // The worst case at the bottom: the ad banner up.
        ads_.ShowBanner("layout", true, {});
        Deal();
        Json report;
        report["window"] = Json::array({options_.width, options_.height});
        report["level"] = options_.level;
        // Labels the rectangles below by position, so the names must keep the order in which Hud()
        // lists them. The same holds for controlNames and Controls().
        report["hudNames"] = Json::array({"title", "coins", "menu", "seasonal"});
        report["hud"] = Hud();
        report["controlNames"] = Json::array({"restart", "undo", "addTube", "hint", "adBanner"});
        report["controls"] = Controls();
        report["tubes"] = Tubes();
        report["banners"] = Banners();
        report["win"] = Win();
        report["daily"] = Daily();
        return report;
    }

private:
    void Build() {
        GameServices services;
        services.playerData = &playerData_;
        services.prefs = &prefs_;
        harness_.Build([&](Scene& scene) {
            // The inner callback fills game_ and screens_ while the scene is being built. The play
            // screens are made from game_, so the playfield has to come first.
            GameScenes::BuildGameplay(scene, SceneSettings{}, services, [&](Scene& s, Entry& e) {
                game_ = GameplaySceneBuilder::Build(
                    s, e, GameplaySceneBuilder::Settings::ReadFromAssets());
                screens_ = GameScreens::Build(s, e, game_, TextCatalog::ReadFromAssets(), &prefs_,
                                              WinScreen::Settings::ReadFromAssets(), true, &ads_);
            });
        });
        // The measuring methods use these three without checking them again, so a scene built
        // without one stops here.
        if (!screens_.play || !game_.levelDrawer || !game_.playfieldContext)
            throw std::logic_error("the layout report needs the play screen");
        // The tuning is read once and the lambda keeps its own copy, so each pour in the report
        // moves by the same numbers and the file is not read again.
        game_.playfieldContext->pourTuning = [tuning = StudioTuning()] { return tuning; };
        harness_.RunFrames(2);
    }

    // Draws a fresh level and lets three frames pass before anything is measured. Callers fetch
    // TubeList() again afterwards instead of reusing tubes from before the deal.
    void Deal() {
        game_.levelDrawer->DrawLevel(LevelOf(options_.tubes));
        harness_.RunFrames(3);
    }

    std::vector<Tube*> TubeList() const {
        const auto tubes = game_.levelDrawer->ActiveTubes();
        return {tubes.begin(), tubes.end()};
    }

    // Projects each point of the glass outline through the camera into the asked window size. The
    // result is an upright rectangle, so a tilted glass gives the box around its tilted shape.
    Box GlassBox(const Tube& tube) {
        const auto* renderer = tube.gameObject().Get<TubeRenderer>();
        if (!renderer) throw std::logic_error("a tube without its renderer");
        Box b;
        for (const Vector2 p : renderer->WorldOutline())
            b.Add(harness_.GetEngine().Camera().WorldToScreen(p, options_.width, options_.height));
        return b;
    }

    // Each part must exist under TopBar by its exact name; a renamed object makes Child() throw,
    // so no rectangle is silently left out.
    Json Hud() {
        GameObject* top = screens_.play->Canvas()->FindChild("TopBar");
        return Json::array({Rect(Child(top, "Level")), Rect(Child(top, "Coins")),
                            Rect(Child(top, "SettingsButton")),
                            Rect(Child(top, "IconBtnHalloween"))});
    }

    Json Controls() {
        GameObject* bottom = screens_.play->Canvas()->FindChild("BottomBar");
        Json list =
            Json::array({Rect(Child(bottom, "RestartButton")), Rect(Child(bottom, "UndoButton")),
                         Rect(Child(bottom, "AddTubeButton"))});
        // The hint button is found through its live component and not by name in the bottom bar,
        // so its place in the object tree does not matter here.
        const auto hints = harness_.GetEngine().LiveComponents<HintControls>();
        if (hints.empty() || !hints.front()->HintButton())
            throw std::logic_error("the play screen has no hint control");
        list.push_back(Rect(*hints.front()->HintButton()));
        list.push_back(Rect(Child(screens_.play->Canvas()->FindChild("AdOverlay"), "Banner")));
        return list;
    }

    // Each tube at rest; lifted, once its rise ends; and as a giver into the nearest tube of the
    // highest row, the union of its glass over the whole flight, back to rest.
    Json Tubes() {
        Json list = Json::array();
        const std::vector<Tube*> rest = TubeList();
        std::vector<Box> atRest;
        // The resting boxes are taken before the loop deals again. After that, rest serves just
        // for its size, and the tubes in use come from a new TubeList().
        for (const Tube* tube : rest) atRest.push_back(GlassBox(*tube));
        for (std::size_t i = 0; i < rest.size(); ++i) {
            // The previous pour moved liquid from one tube to another, so each giver starts from a
            // newly dealt level in which it has something to pour.
            Deal();
            const std::vector<Tube*> tubes = TubeList();
            Tube& giver = *tubes[i];
            Tube& receiver = *tubes[ReceiverFor(tubes, i)];
            // The first press lifts the giver; the press on the receiver further down starts the
            // pour. The receiver must wait until the giver is Active, which is allowed 600 frames.
            giver.tubeMovement->HandleMouseDown();
            Box flight;
            if (!harness_.RunUntil(
                    [&] { return giver.tubeMovement->State() == TubeMovementState::Active; }, 600))
                throw std::runtime_error("a lifted tube did not finish its rise");
            const Box lifted = GlassBox(giver);
            // The flight box begins with the lifted glass, so it covers the start of the movement
            // before the first frame of the pour.
            flight.Add(lifted);
            receiver.tubeMovement->HandleMouseDown();
            // Checked straight after the press. A refused pour would otherwise give a box that
            // looks valid but holds no flight.
            if (!TubeMovement::IsTransfering())
                throw std::runtime_error("a pour was refused in the layout's level");
            // The glass is added after each single frame, so the box takes in the whole path as
            // the game draws it, the way back included. The limit of 3000 frames keeps a stuck
            // pour from running for ever.
            for (int frame = 0; frame < 3000 && !AllIdle(); ++frame) {
                harness_.RunFrames(1);
                flight.Add(GlassBox(giver));
            }
            // The loop also ends when its frames run out, so the state is asked once more to tell
            // a finished pour from a stuck one.
            if (!AllIdle()) throw std::runtime_error("a pour did not end");
            Json tube;
            tube["rest"] = Rect(atRest[i]);
            tube["lifted"] = Rect(lifted);
            tube["giver"] = Rect(flight);
            list.push_back(tube);
        }
        // Leaves an untouched level behind for the parts measured next.
        Deal();
        return list;
    }

    // Picks the tube with the lowest score: each world unit below the top row costs 1000, each
    // unit sideways 1. With the top row at y 3 and the giver at x 0, a top-row tube at x 4 scores
    // 4, while one at y -1 and x 0.5 scores 4000.5. So the row decides as long as sideways
    // distances stay far below 1000 units. There must be at least two tubes, as the giver itself
    // is skipped.
    static std::size_t ReceiverFor(const std::vector<Tube*>& tubes, std::size_t giver) {
        float topRow = -1e9f;
        for (const Tube* tube : tubes) topRow = std::max(topRow, tube->tubeMovement->initialY());
        std::size_t best = giver == 0 ? 1 : 0;
        float bestScore = 1e9f;
        const float x = tubes[giver]->tubeMovement->initialX();
        for (std::size_t j = 0; j < tubes.size(); ++j) {
            if (j == giver) continue;
            const TubeMovement& m = *tubes[j]->tubeMovement;
            // The highest row first, then the nearest along it.
            const float score = (topRow - m.initialY()) * 1000 + std::fabs(m.initialX() - x);
            if (score < bestScore) {
                bestScore = score;
                best = j;
            }
        }
        return best;
    }

    // Both conditions are needed to call a pour over: no tube is still moving, and the transfer
    // flag shared by all tubes is down.
    bool AllIdle() const {
        for (const Tube* tube : TubeList())
            if (tube->tubeMovement->State() != TubeMovementState::Idle) return false;
        return !TubeMovement::IsTransfering();
    }

    // A banner the scene does not have gets no key, so a reader must expect any of the three to be
    // absent. With none at all the value is JSON null, not an empty object.
    Json Banners() {
        Json banners;
        const auto hints = harness_.GetEngine().LiveComponents<HintControls>();
        if (!hints.empty() && hints.front()->Banner())
            banners["deadEnd"] = Rect(*hints.front()->Banner());
        // Where the line stands on this level, shown now or gone with the first pour.
        if (TutorialScreen* tutorial = screens_.after.tutorial;
            tutorial && tutorial->ReservedRoom() > 0)
            banners["tutorial"] = Rect(Child(tutorial->Stage1(), "Line"));
        if (GameObject* notice = screens_.play->SaveNotice()) banners["saveNotice"] = Rect(*notice);
        return banners;
    }

    // The win card and its tips, shown as after a won level.
    Json Win() {
        WinScreen* win = screens_.after.win;
        // Without a win screen the report holds null under this key instead of failing; Daily()
        // does the same.
        if (!win) return nullptr;
        win->Show();
        harness_.RunFrames(90);
        Json card;
        GameObject& shown = Child(win->Panel(), "Card");
        card["card"] = Rect(shown);
        // The tips are optional, but once their parent exists its first tip is required, and
        // Child() throws if it is missing.
        if (GameObject* tips = shown.FindChild("PromotionTexts"))
            card["tips"] = Rect(Child(tips, "Tip0"));
        // Hidden again, so the card does not stay up over the calendar opened next.
        win->Hide();
        return card;
    }

    // The daily puzzle's calendar, opened over the play: its card and what it holds, every one
    // of the six weeks' cells (a month may need them all).
    Json Daily() {
        DailyScreen* daily = screens_.after.daily;
        if (!daily) return nullptr;
        daily->Open();
        harness_.RunFrames(2);
        Json report;
        report["card"] = Rect(*daily->Card());
        report["partNames"] = Json::array({"title", "month", "streak", "play", "close"});
        Json parts = Json::array();
        // Parts() must return its objects in the order of partNames above, since the rectangles
        // are matched to the names by position.
        for (GameObject* part : daily->Parts()) parts.push_back(Rect(*part));
        report["parts"] = parts;
        Json weekdays = Json::array();
        for (std::size_t i = 0; i < 7; ++i) weekdays.push_back(Rect(*daily->WeekdayLabel(i)));
        report["weekdays"] = weekdays;
        Json cells = Json::array();
        // The cells are listed by index, so a cell's place in the array is its place in the
        // calendar's grid.
        for (std::size_t i = 0; i < DailyScreen::Cells; ++i) cells.push_back(Rect(*daily->Cell(i)));
        report["cells"] = cells;
        daily->Close();
        return report;
    }

    LayoutReport::Options options_;
    // Members are built in this order and destroyed in reverse. The temporary folder therefore is
    // in place before the harness, the record and the preferences exist, and is removed after they
    // have gone.
    ScratchFolder folder_;
    HeadlessHarness harness_;
    PlayerDataObject playerData_;
    // The preferences are kept in the temporary folder, so a report neither reads nor changes the
    // player's own.
    PlayerPrefs prefs_{folder_.Path()};
    AdOverlayView ads_;
    GameplayScene game_;
    GameScreens screens_;
};

}  // namespace

Json LayoutReport::Measure(const Options& options) {
    // The options are checked before the Measurer exists, so a bad value throws without creating a
    // folder or building a scene. Both limits are themselves allowed.
    if (options.tubes < MinTubes || options.tubes > MaxTubes)
        throw std::invalid_argument("tubes must be from " + std::to_string(MinTubes) + " to " +
                                    std::to_string(MaxTubes));
    if (options.width < MinSide || options.width > MaxSide || options.height < MinSide ||
        options.height > MaxSide)
        throw std::invalid_argument("the window's sides must be from " + std::to_string(MinSide) +
                                    " to " + std::to_string(MaxSide) + " pixels");
    if (options.level < 0) throw std::invalid_argument("the level must be 0 or more");
    Measurer measurer(options);
    return measurer.Run();
}
