// The template backend runs the engine as a real one would: frames, a tap through its queue onto
// a collider, the quit notice once.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "platform/template/TemplatePlatform.h"
#include "support/EngineTestSupport.h"

namespace {

TEST(TemplatePlatform, RunsFramesTapsAndQuits) {
    CallLog log;
    TemplatePlatform platform;
    {
        Engine engine(platform);
        engine.Camera().orthographicSize = 10;
        engine.ActiveScene().Build([&log](Scene& scene) {
            GameObject& tube = scene.Create("Tube");
            tube.Add<Collider2D>();
            tube.Add<Recorder>(log);
        });
        engine.RunFrame();
        EXPECT_NE(std::find(log.begin(), log.end(), "Tube.Update"), log.end());
        platform.TapScreen(
            engine.Camera().WorldToScreen({0, 0}, platform.ScreenWidth(), platform.ScreenHeight()));
        engine.RunFrame();
        EXPECT_NE(std::find(log.begin(), log.end(), "Tube.OnMouseDown"), log.end());
        platform.RequestQuit();
        platform.RequestQuit();
        engine.RunFrame();
        EXPECT_TRUE(engine.QuitRequested());
        EXPECT_EQ(std::count(log.begin(), log.end(), "Tube.Quit"), 1);
        EXPECT_THROW(platform.SaveScreenshot("frame.png"), std::logic_error);
    }
}

}  // namespace
