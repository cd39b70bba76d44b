// Draws a DrawList with SDL_RenderGeometry: items lowest sorting order first, world items through
// the camera, texts as cached SDL_ttf textures tinted by their vertex colour. The renderer's own
// state (colour, blend mode, clip, viewport, scale) is saved before and restored after.
//
// This is the thin renderer: every item handed to SDL as it comes (direct drawing), as GPU
// renderers take it. On SDL's software renderer the frame goes the cheap way by default, through
// the optional speed-up beside it (SdlSoftwarePath), which hands textured items and texts back
// here; direct drawing stays there for comparison.
//
// Plain-colour items get a fading band along their slanted edges (SdlEdgeFringe) on both paths.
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
#include "platform/sdl/SdlEdgeFringe.h"
#include "platform/sdl/SdlFont.h"
#include "platform/sdl/SdlShapeCache.h"
#include "platform/sdl/SdlSoftwarePath.h"

class SdlRenderer {
public:
    // Texts left unused for this many frames give their textures back.
    static constexpr std::uint64_t kTextKeepFrames = 120;

    enum class Path { Direct, Cached };

    // The cached path on the software renderer, the direct one on any other.
    SdlRenderer(SDL_Renderer& renderer, SdlFont& body, SdlFont& display);
    // The faces of texts the body face cannot draw (Japanese, Chinese); either may be null. The
    // run's language picks between them where both could.
    void SetCjkFonts(SdlFont* japanese, SdlFont* chinese);
    // The face a text is drawn in: the display face where asked for and it has every glyph,
    // else the body face, else the CJK face that has them.
    SdlFont& FontFor(const std::string& text, int pixels, TextFace face);
    // The size and lines a text takes in a box of fitWidth x fitHeight pixels (the renderer's
    // own rule, for the fit check too): one line at `pixels` when it fits, else wrapped and
    // shrunk. The lines are joined with line feeds.
    struct Fitted {
        int pixels = 0;
        std::string text;
        int lines = 1;
    };
    Fitted Fit(const std::string& text, int pixels, TextFace face, float fitWidth, float fitHeight,
               int minimumPixels = 1);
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
    const SdlShapeCache& Shapes() const { return software_.Shapes(); }

private:
    friend class SdlSoftwarePath;  // draws what it does not take through Emit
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
    // The text, its pixel height, alignment, face and outline width (a shadow's glyphs).
    struct CachedImage {
        std::weak_ptr<const RgbaImage> picture;
        TexturePtr texture;
    };
    using TextKey = std::tuple<std::string, int, TextAlign, TextFace, int>;

    // The current draw's mapping from item space to pixels.
    struct Frame {
        const CameraView* camera = nullptr;
        int width = 0;
        int height = 0;

        SDL_FPoint Map(Vector2 p, bool world) const {
            if (world) p = camera->WorldToScreen(p, width, height);
            return {p.x, p.y};
        }
        float PixelsPerUnit() const {
            return static_cast<float>(height) / (2 * camera->orthographicSize);
        }
    };

    void Emit(const DrawItem& item);
    // The item's triangles in pixels, and the picture they show (null: plain colour); false
    // for a text.
    bool ToVertices(const DrawItem& item, std::vector<SDL_Vertex>& out, SDL_Texture*& texture);
    void EmitText(const DrawText& text, bool world);
    void QueueText(const CachedText& cached, float left, float top, Color color);
    SDL_Texture* TextureFor(int id);
    // The texture of a picture a quad carries, made the first time it is drawn.
    SDL_Texture* TextureFor(const std::shared_ptr<const RgbaImage>& image);
    CachedText* TextFor(const std::string& text, int pixels, TextAlign align, TextFace face,
                        int outline = 0);
    // Appends to the batch, drawing what is queued first when the texture changes.
    void Queue(SDL_Texture* texture, const SDL_Vertex* vertices, std::size_t count);
    void QueueBatch(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Vertex* vertices,
                    std::size_t count);
    void Flush();
    void DropStaleTexts();

    SDL_Renderer* renderer_;
    SdlFont* font_;
    SdlFont* displayFont_;
    SdlFont* japaneseFont_ = nullptr;
    SdlFont* chineseFont_ = nullptr;
    // Fitting measures the text at many sizes: done once per text, box and size while shown.
    using FitKey = std::tuple<std::string, int, TextFace, float, float>;
    std::map<FitKey, std::pair<Fitted, std::uint64_t>> fits_;
    std::map<int, TexturePtr> textures_;
    std::set<int> missingWarned_;
    std::map<TextKey, CachedText> texts_;
    std::map<const RgbaImage*, CachedImage> images_;
    std::vector<SDL_Vertex> batch_;
    SDL_Texture* batchTexture_ = nullptr;
    SDL_BlendMode batchBlend_ = SDL_BLENDMODE_BLEND;
    std::uint64_t frame_ = 0;
    Frame mapping_;

    Path path_ = Path::Direct;
    SdlSoftwarePath software_;
    std::vector<SDL_Vertex> vertices_;  // scratch, kept to save allocations
    SdlEdgeFringe fringe_;              // smooths plain-colour items' edges
};
