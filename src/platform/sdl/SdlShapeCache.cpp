/*
 * Hands out pixel copies of shapes that repeat from frame to frame. Find looks a shape up by a
 * hash taken relative to its area; on a miss it notes the key, and only a key also noted last
 * frame goes on to Make, which fills a temporary texture and reads it back. MakeRoom first evicts
 * old entries to stay within the budget. EndFrame has to close each frame: it turns this frame's
 * keys into last frame's and advances the counter that ages entries.
 */
#include "platform/sdl/SdlShapeCache.h"

#include <algorithm>
#include <memory>
#include <utility>

SdlShapeCache::SdlShapeCache(SDL_Renderer& renderer, std::size_t budgetBytes)
    : renderer_(&renderer), budget_(budgetBytes) {}

SdlShapeCache::~SdlShapeCache() = default;

std::size_t SdlShapeCache::BytesOf(int width, int height) {
    // Widened before multiplying, so a large area cannot overflow int; ARGB8888 takes four bytes a
    // pixel.
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

// The result points into entries_, whose elements stay put on insertion and rehash, so it holds
// until the entry is erased by EndFrame, Clear or a later MakeRoom.
const SdlShapeCache::Picture* SdlShapeCache::Find(const SdlShape& shape, const SDL_Rect& area) {
    if (area.w <= 0 || area.h <= 0) return nullptr;
    // With the area at (10, 20), a corner at (12, 25) counts as (2, 5), so a shape that moves
    // together with its area still finds its picture.
    const SDL_Point shift{-area.x, -area.y};
    std::uint64_t key = shape.Hash(shift);
    // The same shape cut to another size is another picture, so the size goes into the key.
    key ^= (static_cast<std::uint64_t>(static_cast<std::uint32_t>(area.w)) << 32 |
            static_cast<std::uint32_t>(area.h)) *
           0x9E3779B97F4A7C15ull;
    auto found = entries_.find(key);
    if (found != entries_.end()) {
        Entry& entry = found->second;
        // A different shape under the same key (a hash collision) is simply not cached.
        if (entry.picture.width != area.w || entry.picture.height != area.h ||
            !shape.SameAs(entry.shape, shift))
            return nullptr;
        entry.lastUsed = frame_;
        return &entry.picture;
    }
    seenThisFrame_.insert(key);
    // Only last frame's set counts: asking twice within one frame does not make a picture.
    if (!seenLastFrame_.contains(key)) return nullptr;
    return Make(shape, area, key);
}

int SdlShapeCache::AlphaShortfall() {
    if (alphaShortfall_ >= 0) return alphaShortfall_;
    // Set before probing, so a failed probe counts as no shortfall and is not repeated.
    alphaShortfall_ = 0;
    SDL_Texture* probe =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 4, 4);
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    if (probe && SDL_SetRenderTarget(renderer_, probe) == 0) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        const SDL_Color half{255, 255, 255, 128};
        const SDL_Vertex corners[3] = {
            {{0, 0}, half, {0, 0}}, {{4, 0}, half, {0, 0}}, {{0, 4}, half, {0, 0}}};
        const int order[3] = {0, 1, 2};
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer_, nullptr, corners, 3, order, 3);
        std::uint32_t pixel = 0;
        const SDL_Rect first{0, 0, 1, 1};
        // Alpha 128 blended exactly over a clear pixel stays 128; a reading of 127 gives a
        // shortfall of 1.
        if (SDL_RenderReadPixels(renderer_, &first, SDL_PIXELFORMAT_ARGB8888, &pixel, 4) == 0)
            alphaShortfall_ = std::clamp(128 - static_cast<int>(pixel >> 24), 0, 2);
        SDL_SetRenderTarget(renderer_, previous);
    }
    if (probe) SDL_DestroyTexture(probe);
    return alphaShortfall_;
}

const SdlShapeCache::Picture* SdlShapeCache::Make(const SdlShape& shape, const SDL_Rect& area,
                                                  std::uint64_t key) {
    const std::size_t bytes = BytesOf(area.w, area.h);
    if (!MakeRoom(bytes)) return nullptr;
    const int shortfall = AlphaShortfall();
    struct TextureDeleter {
        void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
    };
    const std::unique_ptr<SDL_Texture, TextureDeleter> texture(SDL_CreateTexture(
        renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, area.w, area.h));
    if (!texture) return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, texture.get()) != 0) return nullptr;
    // Blended part after part onto a clear picture, the shape's colours come out premultiplied
    // by its coverage, overlaps and all; laid over the screen, the picture then does what
    // blending each part in turn would.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    const SDL_Point shift{-area.x, -area.y};
    shape.Fill(*renderer_, nullptr, shift, true);
    Entry entry;
    entry.picture.argb.resize(bytes / 4);
    entry.picture.width = area.w;
    entry.picture.height = area.h;
    // Reads the current render target, so it must come before the previous one is restored.
    const int read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                          entry.picture.argb.data(), area.w * 4);
    SDL_SetRenderTarget(renderer_, previous);
    if (read != 0) return nullptr;
    if (shortfall > 0) {
        for (std::uint32_t& pixel : entry.picture.argb) {
            const std::uint32_t alpha = pixel >> 24;
            if (alpha == 0 || alpha == 255) continue;
            const std::uint32_t fixed = std::min<std::uint32_t>(alpha + shortfall, 255);
            pixel = (pixel & 0x00FFFFFFu) | fixed << 24;
        }
    }
    entry.shape = shape.Shifted(shift);
    entry.lastUsed = frame_;
    // Find has just missed this key, so this inserts; bytes_ grows only here, past the early
    // returns, and keeps matching the entries held.
    const auto placed = entries_.emplace(key, std::move(entry)).first;
    bytes_ += bytes;
    peakBytes_ = std::max(peakBytes_, bytes_);
    ++made_;
    return &placed->second.picture;
}

bool SdlShapeCache::MakeRoom(std::size_t bytes) {
    if (bytes > budget_) return false;
    while (bytes_ + bytes > budget_) {
        // The least recently used texture goes first; this frame's stay.
        auto oldest = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (oldest == entries_.end() || it->second.lastUsed < oldest->second.lastUsed)
                oldest = it;
        // If even the oldest was used this frame, all were, and the caller may still hold pointers
        // to their pictures.
        if (oldest == entries_.end() || oldest->second.lastUsed == frame_) return false;
        bytes_ -= BytesOf(oldest->second.picture.width, oldest->second.picture.height);
        entries_.erase(oldest);
    }
    return true;
}

void SdlShapeCache::EndFrame() {
    std::swap(seenLastFrame_, seenThisFrame_);
    seenThisFrame_.clear();
    std::erase_if(entries_, [this](const auto& item) {
        const Entry& entry = item.second;
        // An entry last used in frame 10 survives the end of frame 40 (40 - 10 = 30) and goes at
        // the end of frame 41.
        if (frame_ - entry.lastUsed <= kKeepFrames) return false;
        bytes_ -= BytesOf(entry.picture.width, entry.picture.height);
        return true;
    });
    ++frame_;
}

// A shape needs two frames again to get a picture; the peak, the made count and the measured
// shortfall stay.
void SdlShapeCache::Clear() {
    entries_.clear();
    seenLastFrame_.clear();
    seenThisFrame_.clear();
    bytes_ = 0;
}
