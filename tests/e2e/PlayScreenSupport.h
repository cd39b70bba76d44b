// The game's gameplay scene with its play screen on the real SDL backend (offscreen, software
// renderer): a throw-away data folder and record, chosen layouts, presses through SDL events.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "SdlTestRig.h"
#include "app/AdOverlayView.h"
#include "app/GameScenes.h"
#include "app/OnScreen.h"
#include "app/PlayScreen.h"
#include "flow/Entry.h"
#include "persistence/PersistentFileHelper.h"
#include "persistence/PlayerDataObject.h"
#include "persistence/WritableDataManagerProvider.h"
#include "playfield/LevelDrawer.h"
#include "playfield/QuadRenderer.h"
#include "playfield/SoundManager.h"
#include "playfield/Tube.h"
#include "playfield/TubeMovement.h"
#include "playfield/TubeRenderer.h"
#include "playfield/TubeView.h"
#include "puzzle/LevelEntry.h"
#include "shop/ColorManager.h"
#include "shop/SkinArt.h"

namespace playscreen {

namespace wd = Orin::Core::Architecture::WritableData;
using Layers = std::vector<std::pair<int, int>>;  // bottom first: {colour, units}

inline SDL_Color ToSdl(Color c) {
    const auto byte = [](float v) {
        return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f);
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

class PlayScreenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("ws-playscreen-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        wd::PersistentFileHelper::SetDataFolder(folder);
        wd::WritableDataManagerProvider::ResetManager();
        SoundManager::SetPreferenceStore(nullptr);
        SoundManager::SetEffectOn(true);
        playerData = std::make_unique<PlayerDataObject>();
        playerData->ConfigureFromAssets();
        rig = std::make_unique<SdlTestRig>(540, 960, pixelsPerPoint);
        rig->Build([this](Scene& scene) {
            GameServices services;
            services.playerData = playerData.get();
            GameScenes::BuildGameplay(scene, SceneSettings{}, services,
                                      OnScreen::GameplayContent(nullptr, &ads));
        });
        rig->RunFrames(2);
        screen = rig->GetEngine().LiveComponents<PlayScreen>().front();
    }
    void TearDown() override {
        rig.reset();
        TubeMovement::SetIsTransfering(false);
        TubeMovement::SetActiveTube(nullptr);
        TubeRenderer::SetColorSymbols(false);
        wd::WritableDataManagerProvider::ResetManager();
        std::filesystem::remove_all(folder);
    }

    void Draw(std::initializer_list<Layers> tubes) {
        level = LevelEntry{};
        for (const Layers& layers : tubes) {
            TubeData data;
            for (auto [color, units] : layers)
                data.waterData->push_back({color, static_cast<float>(units)});
            level.tubes.push_back(data);
        }
        screen->Game().levelDrawer->DrawLevel(level);
        rig->RunFrames(3);
    }

    Tube& TubeAt(std::size_t i) const { return *screen->Game().levelDrawer->ActiveTubes()[i]; }
    std::size_t TubeCount() const { return screen->Game().levelDrawer->ActiveTubes().size(); }
    static Layers LayersOf(const Tube& tube) {
        Layers out;
        for (const WaterData& layer : *tube.waterData())
            out.emplace_back(layer.colorId, static_cast<int>(layer.height));
        return out;
    }

    // A mouse click over a world point, as the bot makes it.
    void ClickWorld(Vector2 world) { OnScreen::PressAt(rig->Platform(), rig->GetEngine(), world); }
    void ClickTube(std::size_t i) {
        ClickWorld(*screen->TubeTapPoint(i));
        rig->RunFrames(2);
    }
    void ClickControl(const GameObject& control) {
        const Vector2 at = PlayScreen::ScreenCentre(control);
        rig->PushClick(static_cast<int>(at.x), static_cast<int>(at.y));
        rig->RunFrames(2);
    }

    bool AllIdle() const {
        for (Tube* tube : screen->Game().levelDrawer->ActiveTubes())
            if (tube->tubeMovement->State() != TubeMovementState::Idle) return false;
        return !TubeMovement::IsTransfering();
    }
    bool Settle(int maxFrames = 900) {
        for (int i = 0; i < maxFrames; ++i) {
            if (AllIdle()) return true;
            rig->RunFrames(1);
        }
        return AllIdle();
    }

    // A point on a tube's glass axis, some units of liquid above its bottom, a little right of
    // the middle so the shine down the left does not cover it.
    Vector2 LiquidPoint(const Tube& tube, float units) const {
        const TubeView& view = *tube.tubeView;
        return view.newVisualRoot->TransformPoint({0.15f, view.GetWaterNormalWorlHeight(units), 0})
            .xy();
    }
    // The middle of the glass's right wall, halfway up.
    Vector2 WallPoint(const Tube& tube) const {
        const TubeView& view = *tube.tubeView;
        const SkinShape& shape = tube.gameObject().Get<TubeRenderer>()->CurrentShape();
        const Vector2 size = view.newVisualView->size;
        const float halfWidth = shape.profile.front().y * size.x / 2;
        return view.newVisualRoot->TransformPoint({halfWidth, size.y / 2, 0}).xy();
    }
    SDL_Color Colour(int colorId) const {
        return ToSdl(screen->Game().colorManager->GetColor(colorId));
    }

    int pixelsPerPoint = 0;  // set before SetUp for a high-density window
    std::filesystem::path folder;
    AdOverlayView ads;  // declared before the rig, so it outlives the scene's panel
    std::unique_ptr<PlayerDataObject> playerData;
    std::unique_ptr<SdlTestRig> rig;
    PlayScreen* screen = nullptr;
    LevelEntry level;
};

}  // namespace playscreen
