#include <gtest/gtest.h>

#include <SDL_image.h>
#include <unistd.h>

#include <atomic>

#include <filesystem>
#include <thread>

#include "engine/Collider2D.h"
#include "engine/Screen.h"
#include "platform/sdl/SdlKeys.h"
#include "support/SdlTestRig.h"

namespace {

using Log = std::vector<std::string>;

// Writes the app notices and presses it receives, and the screen size it sees each frame.
class Listener : public Component {
public:
    explicit Listener(Log& log) : log_(&log) {}
    int seenWidth = 0;
    int seenHeight = 0;
    std::atomic<bool> pauseHeard{false};  // read by a test's helper thread

protected:
    void Update() override {
        seenWidth = Screen::width();
        seenHeight = Screen::height();
    }
    void OnApplicationFocus(bool focused) override { Note(focused ? "Focus+" : "Focus-"); }
    void OnApplicationPause(bool paused) override {
        Note(paused ? "Pause+" : "Pause-");
        if (paused) pauseHeard = true;
    }
    void OnApplicationQuit() override { Note("Quit"); }
    void OnMouseDown() override { Note("down"); }

private:
    void Note(const std::string& what) { log_->push_back(gameObject().name() + "." + what); }
    Log* log_;
};

// 540 x 960 window, camera size 5: 96 pixels a unit, world (0, 0) at pixel (270, 480).
class SdlEventsTest : public ::testing::Test {
protected:
    SdlEventsTest() {
        rig.Camera().orthographicSize = 5;
        rig.Build([this](Scene& scene) {
            GameObject& app = scene.Create("App");
            listener = &app.Add<Listener>(log);
            for (auto [name, x] : {std::pair{"Left", -1.0f}, std::pair{"Right", 1.0f}}) {
                GameObject& tube = scene.Create(name);
                tube.SetLocalPosition({x, 0, 0});
                tube.Add<Collider2D>().SetBox({0, 0}, {1, 1});
                tube.Add<Listener>(log);
            }
        });
        rig.RunFrames(1);
    }

    // What the app object heard, without its name.
    Log AppLog() const {
        Log app;
        for (const std::string& line : log)
            if (line.rfind("App.", 0) == 0) app.push_back(line.substr(4));
        return app;
    }

    Log log;  // outlives the rig, whose shutdown may still notify
    SdlTestRig rig;
    Listener* listener = nullptr;
};

struct ClickCase {
    const char* name;
    int x, y;         // window points
    const char* hit;  // nullptr: nothing
};

class ClickRouting : public SdlEventsTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickRouting, MouseAndTouchReachTheColliderUnderThePoint) {
    const ClickCase& c = GetParam();
    const Log expected = c.hit ? Log{std::string(c.hit) + ".down"} : Log{};
    rig.PushClick(c.x, c.y);
    rig.RunFrames(1);
    EXPECT_EQ(log, expected) << "mouse";
    log.clear();
    rig.PushTouch(static_cast<float>(c.x) / 540, static_cast<float>(c.y) / 960);
    rig.RunFrames(1);
    EXPECT_EQ(log, expected) << "touch";
}

INSTANTIATE_TEST_SUITE_P(Points, ClickRouting,
                         ::testing::Values(ClickCase{"LeftTube", 174, 480, "Left"},
                                           ClickCase{"RightTubeLowerEdge", 366, 525, "Right"},
                                           ClickCase{"BetweenTubes", 270, 480, nullptr},
                                           ClickCase{"AboveLeftTube", 174, 384, nullptr},
                                           ClickCase{"BelowLeftTube", 174, 576, nullptr}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(SdlEventsTest, MousePressesMadeFromTouchesDoNotTapTwice) {
    rig.PushClick(174, 480, SDL_TOUCH_MOUSEID);
    rig.PushTouch(174.0f / 540, 0.5f);
    rig.RunFrames(1);
    EXPECT_EQ(log, (Log{"Left.down"}));
}

TEST_F(SdlEventsTest, OtherMouseButtonsDoNotTap) {
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_RIGHT;
    event.button.x = 174;
    event.button.y = 480;
    rig.Push(event);
    rig.RunFrames(1);
    EXPECT_TRUE(log.empty());
}

TEST_F(SdlEventsTest, ResizingTheWindowChangesTheScreenTheGameSees) {
    EXPECT_EQ(listener->seenWidth, 540);
    EXPECT_EQ(listener->seenHeight, 960);
    SDL_SetWindowSize(rig.Platform().Window(), 600, 800);
    rig.RunFrames(1);
    EXPECT_EQ(listener->seenWidth, 600);
    EXPECT_EQ(listener->seenHeight, 800);
    // The camera maps through the new size: 80 pixels a unit, world (1, 0) at pixel (380, 400).
    rig.PushClick(380, 400);
    rig.RunFrames(1);
    EXPECT_EQ(log, (Log{"Right.down"}));
    // And the drawing: a square round world (1, 0) covers that pixel, not the old one's.
    rig.Build([](Scene& scene) {
        scene.Create("Square").Add<Painter>().Rect({0.9f, -0.1f}, {1.1f, 0.1f}, {1, 0, 0, 1}, 0);
    });
    rig.RunFrames(1);
    EXPECT_PRED2(SameColour, rig.Pixel(380, 400), (SDL_Color{255, 0, 0, 255}));
    EXPECT_PRED2(SameColour, rig.Pixel(366, 480), (SDL_Color{0, 0, 0, 255})) << "the old place";
    EXPECT_PRED2(SameColour, rig.Pixel(599, 799), (SDL_Color{0, 0, 0, 255}))
        << "the kept frame has the new size";
}

struct NoticeCase {
    const char* name;
    std::vector<SDL_WindowEventID> windowEvents;
    std::vector<Uint32> appEvents;  // after the window events
    Log expected;
};

class AppNotices : public SdlEventsTest, public ::testing::WithParamInterface<NoticeCase> {};

TEST_P(AppNotices, WindowAndAppEventsBecomeNotices) {
    for (SDL_WindowEventID kind : GetParam().windowEvents) rig.PushWindowEvent(kind);
    for (Uint32 type : GetParam().appEvents) {
        SDL_Event event{};
        event.type = type;
        rig.Push(event);
    }
    rig.RunFrames(1);
    EXPECT_EQ(AppLog(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Events, AppNotices,
    ::testing::Values(
        NoticeCase{"FocusLostAndBack",
                   {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
                   {},
                   {"Focus-", "Focus+"}},
        NoticeCase{"MinimisedAndRestored",
                   {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
                   {},
                   {"Pause+", "Pause-"}},
        NoticeCase{"MinimisedTwicePausesOnce",
                   {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
                   {},
                   {"Pause+", "Pause-"}},
        NoticeCase{"RestoredWithoutMinimiseIsNoResume", {SDL_WINDOWEVENT_RESTORED}, {}, {}},
        NoticeCase{"PhoneBackgroundAndForeground",
                   {},
                   {SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERFOREGROUND},
                   {"Pause+", "Pause-"}},
        NoticeCase{"QuitOnce", {}, {SDL_QUIT, SDL_APP_TERMINATING}, {"Quit"}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(SdlEventsTest, QuitEndsTheRun) {
    rig.Platform().RequestQuit();
    EXPECT_FALSE(rig.RunFrames(1));
    EXPECT_TRUE(rig.GetEngine().QuitRequested());
    const std::uint64_t frames = rig.GetEngine().Clock().frameCount;
    EXPECT_FALSE(rig.RunFrames(1));
    EXPECT_EQ(rig.GetEngine().Clock().frameCount, frames) << "no frames after the quit notice";
    EXPECT_EQ(AppLog(), (Log{"Quit"}));
}

TEST_F(SdlEventsTest, MinimisedRunsNoFramesUntilRestored) {
    const std::uint64_t before = rig.GetEngine().Clock().frameCount;
    rig.PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    // The restore arrives only once the pause was delivered, so the frame loop is waiting for it.
    std::thread restorer([this] {
        while (!listener->pauseHeard) SDL_Delay(1);
        rig.PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    });
    EXPECT_TRUE(rig.RunFrames(1));
    restorer.join();
    EXPECT_EQ(rig.GetEngine().Clock().frameCount, before + 1);
    EXPECT_TRUE(rig.GetEngine().Paused());
    EXPECT_EQ(AppLog(), (Log{"Pause+"}));
    rig.RunFrames(1);
    EXPECT_FALSE(rig.GetEngine().Paused());
    EXPECT_EQ(AppLog(), (Log{"Pause+", "Pause-"}));
    EXPECT_LE(rig.GetEngine().Clock().unscaledDeltaTime, SdlPlatform::kMaxFrameSeconds);
}

TEST_F(SdlEventsTest, KeysReachTheEngineOncePerPressWithTheirModifiers) {
    std::vector<KeyPress> heard;
    const auto listening = rig.GetEngine().OnKeyPressed().Subscribe(
        [&heard](const KeyPress& press) { heard.push_back(press); });
    const auto push = [this](SDL_Keycode code, Uint16 mod, bool repeat) {
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = code;
        key.key.keysym.mod = mod;
        key.key.repeat = repeat;
        rig.Push(key);
    };
    push(SDLK_ESCAPE, KMOD_NONE, false);
    push(SDLK_ESCAPE, KMOD_NONE, true);  // held: not a press
    push(SDLK_F1, KMOD_NONE, false);     // no key of the game's
    push(SDLK_z, KMOD_LCTRL, false);
    rig.RunFrames(1);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].key, Key::Escape);
    EXPECT_FALSE(heard[0].ctrl);
    EXPECT_EQ(heard[1].key, Key::Z);
    EXPECT_TRUE(heard[1].ctrl);
    rig.RunFrames(1);
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(SdlEventsTest, AControllerPluggedInWhileRunningPlaysAsKeysAndGoesWhenUnplugged) {
    std::vector<Key> heard;
    const auto listening = rig.GetEngine().OnKeyPressed().Subscribe(
        [&heard](const KeyPress& press) { heard.push_back(press.key); });
    EXPECT_EQ(rig.Platform().Controllers(), 0u);
    VirtualController pad;
    ASSERT_TRUE(pad.Plugged()) << SDL_GetError();
    rig.RunFrames(2);
    EXPECT_EQ(rig.Platform().Controllers(), 1u);

    const auto tap = [&](SDL_GameControllerButton button) {
        pad.Button(button, true);
        rig.RunFrames(1);
        pad.Button(button, false);
        rig.RunFrames(1);
    };
    tap(SDL_CONTROLLER_BUTTON_A);
    tap(SDL_CONTROLLER_BUTTON_B);
    tap(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    // The stick counts once per push past half way, and again only after it came back.
    for (const Sint16 value : {Sint16{20000}, Sint16{30000}, Sint16{0}, Sint16{-20000}}) {
        pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, value);
        rig.RunFrames(1);
    }
    EXPECT_EQ(heard, (std::vector<Key>{Key::PadA, Key::PadB, Key::Left, Key::Right, Key::Left}));

    pad.Unplug();
    rig.RunFrames(2);
    EXPECT_EQ(rig.Platform().Controllers(), 0u);
}

TEST(SdlKeys, TranslatesTheGamesKeysAndNoOthers) {
    const std::pair<SDL_Keycode, Key> cases[] = {
        {SDLK_1, Key::Num1},        {SDLK_0, Key::Num0},       {SDLK_KP_1, Key::Num1},
        {SDLK_KP_9, Key::Num9},     {SDLK_KP_0, Key::Num0},    {SDLK_a, Key::A},
        {SDLK_z, Key::Z},           {SDLK_RETURN, Key::Enter}, {SDLK_KP_ENTER, Key::Enter},
        {SDLK_ESCAPE, Key::Escape}, {SDLK_UP, Key::Up},        {SDLK_TAB, Key::Tab},
        {SDLK_F11, Key::F11},       {SDLK_F1, Key::None},      {SDLK_LSHIFT, Key::None},
    };
    for (const auto& [code, key] : cases)
        EXPECT_EQ(SdlKeys::Translate(code), key) << SDL_GetKeyName(code);
}

TEST_F(SdlEventsTest, DeviceServicesAreRecordedAndApplied) {
    SdlPlatform& platform = rig.Platform();
    platform.OpenURL("market://details?id=com.orin.watersort");
    platform.Vibrate(50);
    platform.Vibrate(std::nullopt);
    EXPECT_EQ(platform.OpenedUrls(),
              (std::vector<std::string>{"market://details?id=com.orin.watersort"}));
    ASSERT_EQ(platform.Vibrations().size(), 2u);
    EXPECT_EQ(platform.Vibrations()[0].milliseconds, 50);
    EXPECT_EQ(platform.Vibrations()[1].milliseconds, std::nullopt);

    for (auto [timeout, allowed] :
         {std::pair{SleepTimeout::NeverSleep, false}, std::pair{SleepTimeout::SystemSetting, true},
          std::pair{SleepTimeout::NeverSleep, false}, std::pair{30, true}}) {
        rig.GetEngine().SetSleepTimeout(timeout);
        EXPECT_EQ(platform.ScreenSaverAllowed(), allowed) << timeout;
    }
}

class Screenshot : public SdlEventsTest {
protected:
    Screenshot() {
        rig.Camera().backgroundColor = {0, 0, 1, 1};
        rig.Build([](Scene& scene) {
            scene.Create("Red").Add<Painter>().Rect({-5, 0}, {5, 5}, {1, 0, 0, 1}, 0);
        });
        rig.RunFrames(2);
        std::filesystem::create_directories(folder);
    }
    ~Screenshot() override { std::filesystem::remove_all(folder); }

    // One folder per test process: CTest runs these cases side by side.
    const std::filesystem::path folder =
        std::filesystem::path(WS_BINARY_DIR) / ("e2e-screenshots-" + std::to_string(getpid()));
};

TEST_F(Screenshot, WritesAPngOfTheFrameAtItsSize) {
    const std::filesystem::path file = folder / "frame.png";
    rig.Platform().SaveScreenshot(file);
    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 540);
    EXPECT_EQ(rgba->h, 960);
    auto at = [rgba](int x, int y) {
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        return SDL_Color{row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]};
    };
    EXPECT_PRED2(SameColour, at(270, 200), (SDL_Color{255, 0, 0, 255})) << "upper half";
    EXPECT_PRED2(SameColour, at(270, 700), (SDL_Color{0, 0, 255, 255})) << "lower half";
    SDL_FreeSurface(rgba);
}

TEST_F(Screenshot, NamesThePathItCouldNotWrite) {
    const std::filesystem::path file = folder / "missing" / "frame.png";
    try {
        rig.Platform().SaveScreenshot(file);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
    EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
