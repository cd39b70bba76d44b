// Draws a DrawList with SDL_RenderGeometry: items lowest sorting order first, world items through
// the camera, texts as cached SDL_ttf textures tinted by their vertex colour. The renderer's own
// state (colour, blend mode, clip, viewport, scale) is saved before and restored after.
//
// On SDL's software renderer coloured items go the cheap way by default: opaque rectangles are
// filled without blending, invisible triangles and items off screen are skipped, nothing under an
// opaque item that hides the whole screen is drawn (nor the screen cleared), and translucent
// shapes that stay put are copied from textures (SdlShapeCache). Direct drawing, every item
// handed to SDL as it comes, stays for comparison and for GPU renderers.
//
// Text size is a line height: pixels for screen items, world units for world items. A text's
// position is the middle of its line's height, at its left end, centre or right end by its align.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/CameraView.h"
#include "engine/DrawList.h"
#include "platform/sdl/SdlCanvas.h"
#include "platform/sdl/SdlFont.h"
#include "platform/sdl/SdlShape.h"
#include "platform/sdl/SdlShapeCache.h"

class SdlRenderer {
public:
    // Texts left unused for this many frames give their textures back.
    static constexpr std::uint64_t kTextKeepFrames = 120;

    enum class Path { Direct, Cached };

    // The cached path on the software renderer, the direct one on any other.
    SdlRenderer(SDL_Renderer& renderer, SdlFont& font);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Clears to the camera's background and draws the list onto an area of width x height pixels.
    void Draw(const DrawList& list, const CameraView& camera, int width, int height);

    // A picture for textured triangles and quads: width x height pixels, 4 bytes each (R, G, B, A).
    void SetTexture(int id, int width, int height, const std::vector<std::uint8_t>& rgba);
    void RemoveTexture(int id);
    std::size_t CachedTexts() const { return texts_.size(); }

    Path DrawingPath() const { return path_; }
    void SetDrawingPath(Path path);
    const SdlShapeCache& Shapes() const { return shapes_; }

private:
    struct TextureDeleter {
        void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
    };
    using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;
    struct CachedText {
        TexturePtr texture;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };
    using TextKey = std::tuple<std::string, int, TextAlign>;

    struct Frame;  // the per-draw mapping from item space to pixels

    void Emit(const DrawItem& item, const Frame& frame);
    void DrawCached(const std::vector<const DrawItem*>& items, const Frame& frame,
                    SDL_Color background, const SdlCanvas& canvas);
    void DrawShape(const SdlShape& shape, const Frame& frame, const SdlCanvas& canvas);
    // The item's triangles in pixels, and the picture they show (null: plain colour); false
    // for a text.
    bool ToVertices(const DrawItem& item, const Frame& frame, std::vector<SDL_Vertex>& out,
                    SDL_Texture*& texture);
    void EmitText(const DrawText& text, const Frame& frame, bool world);
    SDL_Texture* TextureFor(int id);
    CachedText* TextFor(const std::string& text, int pixels, TextAlign align);
    // Appends to the batch, drawing what is queued first when the texture changes.
    void Queue(SDL_Texture* texture, const SDL_Vertex* vertices, std::size_t count);
    void QueueBatch(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Vertex* vertices,
                    std::size_t count);
    void Flush();
    void DropStaleTexts();

    SDL_Renderer* renderer_;
    SdlFont* font_;
    std::map<int, TexturePtr> textures_;
    std::set<int> missingWarned_;
    std::map<TextKey, CachedText> texts_;
    std::vector<SDL_Vertex> batch_;
    SDL_Texture* batchTexture_ = nullptr;
    SDL_BlendMode batchBlend_ = SDL_BLENDMODE_BLEND;
    std::uint64_t frame_ = 0;

    Path path_ = Path::Direct;
    SdlShapeCache shapes_;
    // Per-frame scratch, kept to save allocations.
    std::vector<SDL_Vertex> vertices_;
    std::vector<SdlShape> compiled_;
    std::vector<bool> coloured_;
};
