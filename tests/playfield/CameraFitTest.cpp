// Fitting the gameplay camera, the canvases, the background and the canvas-following camera to
// screens of several shapes, and fitting again when the window is resized.
#include <gtest/gtest.h>

#include <vector>

#include "engine/UICanvasScaler.h"
#include "engine/UIElement.h"
#include "engine/UISafeArea.h"
#include "platform/headless/HeadlessHarness.h"
#include "playfield/camera/MainCameraInGame.h"
#include "playfield/camera/ResizeCam.h"
#include "playfield/camera/ScaleToCameraSize.h"
#include "playfield/camera/ScalerCanvas.h"
#include "playfield/camera/SyncCameraSizeToCanvas.h"

namespace {

constexpr float kEditorSize = 7.25f;  // any size: a 9:16 screen must keep it

enum class Fit { Keep, Phone, Tablet };

struct ScreenCase {
    const char* what;
    int width, height;
    float expectedSize;  // the camera's orthographic size after the fit
    Fit fit;
};

// The shapes the game meets, with the sizes the fit promises for them.
const std::vector<ScreenCase>& Screens() {
    // Phones get size 5 * 0.5625 / aspect, so 1170x2535 at aspect 0.4615 gives 6.09375. Tablets
    // get 20/3 * 0.5625 / aspect, which is 5 at 3:4. The two tolerance rows have aspects 0.7412
    // and 0.7398, so the tablet limit must lie between 0.0088 and 0.0103 below 0.75.
    static const std::vector<ScreenCase> cases = {
        {"9:16 phone", 1080, 1920, kEditorSize, Fit::Keep},
        {"9:16 small phone", 720, 1280, kEditorSize, Fit::Keep},
        {"9:19.5 phone", 1170, 2535, 6.09375f, Fit::Phone},
        {"3:4 tablet", 1536, 2048, 5.0f, Fit::Tablet},
        {"3:4 tablet just inside the tolerance", 1518, 2048, 0.5625f * 2048 / 1518 * 20 / 3,
         Fit::Tablet},
        {"just outside the tolerance", 1515, 2048, 0.5625f * 2048 / 1515 * 5, Fit::Phone},
        {"10:16 tablet, fitted as a phone", 1600, 2560, 4.5f, Fit::Phone},
        {"landscape window", 1920, 1080, 0.5625f * 1080 / 1920 * 5, Fit::Phone},
    };
    return cases;
}

class CameraFitTest : public ::testing::Test {
protected:
    // The safe-area source is static and outlives the fixture, so it is cleared after each test;
    // otherwise one test's rectangle could decide the next one's fit.
    ~CameraFitTest() override { UISafeArea::SetSource({}); }

    void Screen(int width, int height) { harness.Platform().SetScreenSize(width, height); }
    float Size() { return harness.GetEngine().Camera().orthographicSize; }
    void StartCamera() {
        // The engine's camera is not part of the MainCamera object and keeps its last fitted size
        // when that object goes, so the editor size is put back before each build. Callers set the
        // screen first, because the fit is done once the frame has run.
        harness.GetEngine().Camera().orthographicSize = kEditorSize;
        harness.Build([](Scene& scene) { scene.Create("MainCamera").Add<MainCameraInGame>(); });
        harness.RunFrames(1);
    }

    HeadlessHarness harness;
};

TEST_F(CameraFitTest, TheCameraFitsEachScreenShapeWhenItStarts) {
    for (const ScreenCase& c : Screens()) {
        Screen(c.width, c.height);
        StartCamera();
        EXPECT_NEAR(Size(), c.expectedSize, 1e-4) << c.what;
        // Phones show the design width, 5.625 units; tablets 7.5, which at 3:4 is 10 high.
        const float aspect = static_cast<float>(c.width) / static_cast<float>(c.height);
        if (c.fit != Fit::Keep) {
            EXPECT_NEAR(2 * Size() * aspect, c.fit == Fit::Phone ? 5.625f : 7.5f, 1e-4) << c.what;
        }
        // Removes this pass's camera before the next one builds another object of the same name.
        harness.Find("MainCamera")->Destroy();
        harness.RunFrames(1);
    }
}

TEST_F(CameraFitTest, TheSafeAreaDecidesTheFitAndTheFullScreenTheWidthRatio) {
    struct Case {
        const char* what;
        int width, height;
        SafeAreaRect safe;
        float expectedSize;
        float expectedRatio;  // GetRatioWidthPerHeightScreen
    };
    // In each row the safe area and the full screen differ in shape. First, 1170/2080 is exactly
    // 9:16 and keeps the size, while the full 1170/2532 is narrower: ratio 0. Second, 1080/1800 =
    // 0.6 gives 4.6875, while the full screen is 9:16: ratio 0.5. Third, 1536/2048 is 3:4, while
    // the full 1600/2048 is wider than 9:16: ratio 1.
    const std::vector<Case> cases = {
        {"notched phone whose safe area is 9:16", 1170, 2532, {0, 252, 1170, 2080}, kEditorSize, 0},
        {"9:16 screen with a shorter safe area",
         1080,
         1920,
         {0, 120, 1080, 1800},
         0.5625f / 0.6f * 5,
         0.5f},
        {"tablet safe area in a wider screen", 1600, 2048, {32, 0, 1536, 2048}, 5.0f, 1},
    };
    for (const Case& c : cases) {
        Screen(c.width, c.height);
        // Captured by value, because the source stays installed until the fixture's destructor
        // runs, after this table is gone.
        UISafeArea::SetSource([safe = c.safe] { return safe; });
        StartCamera();
        EXPECT_NEAR(Size(), c.expectedSize, 1e-4) << c.what;
        EXPECT_EQ(ResizeCam::GetRatioWidthPerHeightScreen(), c.expectedRatio) << c.what;
        harness.Find("MainCamera")->Destroy();
        harness.RunFrames(1);
    }
}

TEST_F(CameraFitTest, ResizingTheWindowFitsAgainFromTheEditorSize) {
    Screen(1080, 1920);
    StartCamera();
    for (const ScreenCase& c : Screens()) {
        Screen(c.width, c.height);
        harness.RunFrames(1);
        EXPECT_NEAR(Size(), c.expectedSize, 1e-4) << "resized to " << c.what;
    }
    // The Keep rows come first in the table, so only this return from the landscape size, about
    // 1.58, shows that earlier fits did not overwrite the remembered editor size.
    Screen(1080, 1920);
    harness.RunFrames(1);
    EXPECT_EQ(Size(), kEditorSize);
}

TEST_F(CameraFitTest, CanvasesFollowHeightOnWideScreensAndWidthOnNarrowOnes) {
    struct Case {
        int width, height;
        float expectedMatch;
    };
    // 0 follows the width and 1 the height. One pixel off 9:16 is enough to switch. The canvas
    // starts at 1170x2535 with match 0, so the first row also shows that 0.3 was remembered.
    const std::vector<Case> cases = {
        {1080, 1920, 0.3f},  // exactly 9:16 keeps the editor's match
        {1170, 2535, 0},    {1536, 2048, 1}, {1081, 1920, 1}, {1080, 1921, 0},
    };
    UICanvasScaler* scaler = nullptr;
    Screen(1170, 2535);
    harness.Build([&](Scene& scene) {
        GameObject& canvas = scene.Create("Canvas");
        scaler = &canvas.Add<UICanvasScaler>();
        scaler->matchWidthOrHeight = 0.3f;
        canvas.Add<ScalerCanvas>();
    });
    // No frame has run since the build, so the match has to be set during creation.
    EXPECT_EQ(scaler->matchWidthOrHeight, 0) << "set when created";
    for (const Case& c : cases) {
        Screen(c.width, c.height);
        harness.RunFrames(1);
        EXPECT_EQ(scaler->matchWidthOrHeight, c.expectedMatch) << c.width << "x" << c.height;
    }
}

TEST_F(CameraFitTest, TheBackgroundCoversTheFittedViewAndFollowsAResize) {
    GameObject* background = nullptr;
    Screen(1170, 2535);
    harness.GetEngine().Camera().orthographicSize = kEditorSize;
    harness.Build([&](Scene& scene) {
        scene.Create("MainCamera").Add<MainCameraInGame>();
        background = &scene.Create("Background");
        background->SetLocalScale({1, 1, 3});
        background->Add<ScaleToCameraSize>();
    });
    for (const ScreenCase& c : Screens()) {
        Screen(c.width, c.height);
        // One frame must carry a resize through both the camera's fit and the background's scale.
        // At 1170x2535 the scale becomes 5.625 by 12.1875.
        harness.RunFrames(1);
        const float aspect = static_cast<float>(c.width) / static_cast<float>(c.height);
        const Vector3 scale = background->localScale();
        EXPECT_NEAR(scale.x, 2 * c.expectedSize * aspect, 1e-4) << c.what;
        EXPECT_NEAR(scale.y, 2 * c.expectedSize, 1e-4) << c.what;
        EXPECT_EQ(scale.z, 3) << c.what;
    }
}

TEST_F(CameraFitTest, ACameraFollowsItsCanvasHeightEveryFrame) {
    CameraView uiCamera;
    UIElement* rect = nullptr;
    harness.Build([&](Scene& scene) {
        GameObject& canvas = scene.Create("Canvas");
        canvas.SetLocalScale({0.01f, 0.01f, 1});
        rect = &canvas.Add<UIElement>();
        rect->size = {1080, 1920};
        auto& sync = canvas.Add<SyncCameraSizeToCanvas>();
        sync.canvasRect = rect;
        sync.targetCamera = &uiCamera;
    });
    harness.RunFrames(1);
    // Half the canvas's scaled height: 1920 * 0.01 / 2 = 9.6. Below, height and scale both change,
    // giving 2340 * 0.02 / 2 = 23.4, so neither may be cached.
    EXPECT_NEAR(uiCamera.orthographicSize, 9.6f, 1e-4);
    rect->size.y = 2340;
    rect->gameObject().SetLocalScale({0.02f, 0.02f, 1});
    harness.RunFrames(1);
    EXPECT_NEAR(uiCamera.orthographicSize, 23.4f, 1e-4);
}

}  // namespace
