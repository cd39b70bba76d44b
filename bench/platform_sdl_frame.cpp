// Software-rendered frame cost at 540 x 960: fourteen tubes' worth of triangles (about 3,000:
// glass outlines and liquid layers) plus a few texts, drawn by the SDL backend off screen.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "engine/DrawList.h"
#include "platform/sdl/SdlPlatform.h"

namespace {

constexpr int kTubes = 14;
constexpr int kOutlineSegments = 60;  // the glass's rim and rounded bottom
constexpr int kLayers = 4;
constexpr int kLayerStrips = 20;  // each liquid layer as thin strips, like a clipped polygon

void AddTriangle(DrawTriangles& t, Vector2 a, Vector2 b, Vector2 c, Color color) {
    t.vertices.push_back({a, color, {}});
    t.vertices.push_back({b, color, {}});
    t.vertices.push_back({c, color, {}});
}

// Tubes in two rows of seven, in world units of a camera of size 5 (5.625 x 10 visible).
DrawList TubeScene() {
    DrawList list;
    const float width = 0.55f, height = 2.2f;
    for (int i = 0; i < kTubes; ++i) {
        const float cx = -2.4f + static_cast<float>(i % 7) * 0.8f;
        const float bottom = i < 7 ? 0.6f : -3.2f;
        DrawTriangles glass;
        for (int s = 0; s < kOutlineSegments; ++s) {
            const double a0 = std::numbers::pi * s / kOutlineSegments;
            const double a1 = std::numbers::pi * (s + 1) / kOutlineSegments;
            const Vector2 centre{cx, bottom + width / 2};
            auto at = [&](double a) {
                return Vector2{cx - width / 2 * static_cast<float>(std::cos(a)),
                               centre.y - width / 2 * static_cast<float>(std::sin(a))};
            };
            AddTriangle(glass, centre, at(a0), at(a1), {0.9f, 0.95f, 1, 0.35f});
        }
        list.AddTriangles(std::move(glass), 0);
        DrawTriangles liquid;
        for (int layer = 0; layer < kLayers; ++layer) {
            const Color color{static_cast<float>((i + layer) % 3) / 2, 0.5f,
                              static_cast<float>(layer) / kLayers, 1};
            const float y0 = bottom + width / 2 + static_cast<float>(layer) * height / 5;
            for (int s = 0; s < kLayerStrips; ++s) {
                const float x0 = cx - width / 2 + width * static_cast<float>(s) / kLayerStrips;
                const float x1 = x0 + width / kLayerStrips;
                const float y1 = y0 + height / 5;
                AddTriangle(liquid, {x0, y0}, {x1, y0}, {x1, y1}, color);
                AddTriangle(liquid, {x0, y0}, {x1, y1}, {x0, y1}, color);
            }
        }
        list.AddTriangles(std::move(liquid), 1);
    }
    list.AddText({"Level 12", {270, 80}, 40, {1, 1, 1, 1}, TextAlign::Center}, 10);
    list.AddText({"Undo 5", {90, 900}, 28, {1, 1, 1, 1}, TextAlign::Center}, 10);
    list.AddText({"+ Tube", {270, 900}, 28, {1, 1, 1, 1}, TextAlign::Center}, 10);
    list.AddText({"Restart", {450, 900}, 28, {1, 1, 1, 1}, TextAlign::Center}, 10);
    return list;
}

void BM_SoftwareFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlPlatform::Options options;
    options.softwareRenderer = true;
    options.vsync = false;
    options.openLinks = false;
    options.keepFrames = state.range(0) != 0;
    SdlPlatform platform(options);
    const DrawList list = TubeScene();
    std::size_t triangles = 0;
    for (const DrawItem& item : list.Items())
        if (const auto* t = std::get_if<DrawTriangles>(&item.content))
            triangles += t->vertices.size() / 3;
    for (auto _ : state) platform.Render(list);
    state.counters["triangles"] = static_cast<double>(triangles);
    state.SetLabel(options.keepFrames ? "keeping each frame's pixels" : "drawing only");
}
BENCHMARK(BM_SoftwareFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
