#include "platform/sdl/SdlSoftwarePath.h"

#include "platform/sdl/SdlRenderer.h"

#include <algorithm>
#include <cstddef>

void SdlSoftwarePath::Draw(const std::vector<const DrawItem*>& items, SdlRenderer& thin, int width,
                           int height, SDL_Color background, const SdlCanvas& canvas) {
    // Plain-colour items become shapes first: drawing starts at the last one that hides the
    // whole screen, since nothing under it would show.
    // Room for a few full-screen pictures (a backdrop, an ad, a fading cover) at any window size.
    const std::size_t screenBytes = static_cast<std::size_t>(std::max(width, 0)) *
                                    static_cast<std::size_t>(std::max(height, 0)) * 4;
    shapes_.SetBudgetBytes(
        std::max(SdlShapeCache::kDefaultBudgetBytes, kScreensOfPictures * screenBytes));
    if (compiled_.size() < items.size()) compiled_.resize(items.size());
    coloured_.assign(items.size(), false);
    std::size_t first = 0;
    bool hidden = false;
    for (std::size_t i = 0; i < items.size(); ++i) {
        SDL_Texture* texture = nullptr;
        if (!thin.ToVertices(*items[i], vertices_, texture) || texture) continue;
        coloured_[i] = true;
        compiled_[i].Compile(vertices_.data(), vertices_.size());
        if (compiled_[i].HidesScreen(width, height)) {
            first = i;
            hidden = true;
        }
    }
    if (!hidden) canvas.Fill({0, 0, width, height}, background);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (std::size_t i = first; i < items.size(); ++i) {
        if (coloured_[i]) {
            DrawShape(compiled_[i], thin, width, height, canvas);
        } else {
            thin.Emit(*items[i]);
        }
    }
    shapes_.EndFrame();
}

void SdlSoftwarePath::DrawShape(const SdlShape& shape, SdlRenderer& thin, int width, int height,
                                const SdlCanvas& canvas) {
    if (shape.Empty()) return;
    const SDL_Rect screen{0, 0, width, height};
    SDL_Rect area{};
    if (!SDL_IntersectRect(&shape.Bounds(), &screen, &area)) return;
    thin.Flush();  // what is queued lies under this shape
    // Rectangles the canvas blends as fast as a picture would be; translucent or shaded
    // triangles it cannot (plain opaque ones SDL fills as fast as a copy).
    if (shape.TranslucentTriangles() || shape.GradientTriangles()) {
        if (const SdlShapeCache::Picture* picture = shapes_.Find(shape, area)) {
            canvas.Blend(picture->argb.data(), picture->width, picture->height, {area.x, area.y});
            return;
        }
    }
    shape.Fill(*renderer_, &canvas, {0, 0}, true);
}
