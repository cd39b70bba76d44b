// What the screen-fitting helpers learn from a camera and a safe area, tablet detection, and
// which canvas scaler the width/height adapters reach.
#include <gtest/gtest.h>

#include <vector>

#include "engine/CameraView.h"
#include "engine/UICanvasScaler.h"
#include "platform/headless/HeadlessHarness.h"
#include "playfield/camera/InfoMainCamera.h"
#include "playfield/camera/ResizeCam.h"
#include "playfield/camera/ScreenHelper.h"

namespace {

// The numbers are uneven so that the derived fields can be told apart: the expected camera width
// is 6 * 0.5 = 3, and the last field is height over width times the default ratio, 2560 / 1000 *
// 0.5625 = 1.44.
TEST(ScreenHelperTest, TheCameraInfoTakesTheCamerasSizeAndTheSafeArea) {
    CameraView camera;
    camera.orthographicSize = 6;
    const InfoMainCamera info(camera, 0.5f, SafeAreaRect{0, 100, 1000, 2560});
    camera.orthographicSize = 9;  // taken at construction, not read later
    EXPECT_EQ(info._camera, &camera);
    EXPECT_FLOAT_EQ(info._ratioDefaultScaleCanvas, 0.5625f);
    EXPECT_FLOAT_EQ(info._heightCam, 6);
    EXPECT_FLOAT_EQ(info._widthCam, 3);
    EXPECT_FLOAT_EQ(info._widthScreen, 1000);
    EXPECT_FLOAT_EQ(info._heightScreen, 2560);
    EXPECT_FLOAT_EQ(info._indexScaleHeightScreen, 2);
    EXPECT_FLOAT_EQ(info._indexScaleHeightFollowCanvas, 2.56f * 0.5625f);

    const ResizeCam resize(camera, info);
    EXPECT_EQ(resize.GetSizeScreenDevice(), (Vector2{1000, 2560}));
}

// The ratio is width over height, so the band runs from 0.74 to 0.76. At height 2048, widths 1518
// (0.7412) and 1556 (0.7598) fall inside, 1515 (0.7397) and 1560 (0.7617) outside. The sideways
// 2048 x 1536 gives 1.33 and does not count.
TEST(ScreenHelperTest, APadIsAnySafeAreaWithinAHundredthOf3To4) {
    struct Case {
        float width, height;
        bool pad;
    };
    const std::vector<Case> cases = {
        {1536, 2048, true},  {768, 1024, true},   {1518, 2048, true},
        {1556, 2048, true},  {1515, 2048, false}, {1560, 2048, false},
        {1600, 2560, false}, {1080, 1920, false}, {2048, 1536, false},
    };
    CameraView camera;
    for (const Case& c : cases) {
        // The info is a temporary, gone after this statement, so both checks rely on what the
        // helper took at construction.
        const ScreenHelper helper(InfoMainCamera(camera, 1, {0, 0, c.width, c.height}));
        EXPECT_EQ(helper.IsPad(), c.pad) << c.width << "x" << c.height;
        EXPECT_EQ(helper._sizeScreen, (Vector2{c.width, c.height}));
    }
}

// HighlyAdapted sets the match value to 1 and WidthAdapted sets it to 0. Both scalers start at
// 0.5, so a change to the wrong one shows.
TEST(ScreenHelperTest, TheAdaptersSetTheNearestScalerOnTheObjectOrItsAncestors) {
    HeadlessHarness harness;
    GameObject* root = nullptr;
    GameObject* panel = nullptr;
    GameObject* label = nullptr;
    GameObject* loose = nullptr;
    harness.Build([&](Scene& scene) {
        root = &scene.Create("Canvas");
        root->Add<UICanvasScaler>().matchWidthOrHeight = 0.5f;
        panel = &root->CreateChild("Panel");
        panel->Add<UICanvasScaler>().matchWidthOrHeight = 0.5f;
        // Neither Holder nor Label has a scaler, so the search has to climb two levels to Panel
        // and stop before Canvas.
        label = &panel->CreateChild("Holder").CreateChild("Label");
        loose = &scene.Create("Loose");
    });
    // Dereferences the scaler, so it must not be used on loose, which has none.
    auto match = [](GameObject* o) { return o->Get<UICanvasScaler>()->matchWidthOrHeight; };

    ScreenHelper::HighlyAdapted(*label);
    EXPECT_EQ(match(panel), 1) << "the nearest ancestor with a scaler";
    EXPECT_EQ(match(root), 0.5f);
    // The search begins at the given object itself, and scalers below it are left alone.
    ScreenHelper::WidthAdapted(*root);
    EXPECT_EQ(match(root), 0);
    EXPECT_EQ(match(panel), 1);
    ScreenHelper::WidthAdapted(*loose);  // no scaler anywhere: nothing happens
    EXPECT_EQ(loose->Get<UICanvasScaler>(), nullptr);
}

}  // namespace
