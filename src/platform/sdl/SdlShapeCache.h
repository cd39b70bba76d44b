// Translucent and shaded shapes kept as pictures: the software renderer fills a translucent
// triangle through a scratch surface of its own every time, and shades a gradient pixel by pixel,
// while a shape filled once (into a texture, read back as premultiplied ARGB pixels) costs one
// blended copy a frame. A shape gets its picture when it comes back unchanged in the next frame
// (one that moves or changes every frame would only churn them); pictures left unused are let go,
// and together they never hold more than a byte budget.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/sdl/SdlShape.h"

class SdlShapeCache {
public:
    struct Picture {
        std::vector<std::uint32_t> argb;  // rows of `width` pixels, premultiplied by their alpha
        int width = 0;
        int height = 0;
    };

    // Pictures left unused for this many frames are let go.
    static constexpr std::uint64_t kKeepFrames = 30;
    static constexpr std::size_t kDefaultBudgetBytes = 8u << 20;

    explicit SdlShapeCache(SDL_Renderer& renderer, std::size_t budgetBytes = kDefaultBudgetBytes);
    ~SdlShapeCache();
    SdlShapeCache(const SdlShapeCache&) = delete;
    SdlShapeCache& operator=(const SdlShapeCache&) = delete;

    // The picture of the part of `shape` inside `area` (from the area's top-left corner), made
    // now if the shape was also drawn last frame; null when the shape is to be filled directly
    // this frame.
    const Picture* Find(const SdlShape& shape, const SDL_Rect& area);
    // Ends a frame: forgets what was seen before it and gives back long-unused textures.
    void EndFrame();
    void Clear();

    std::size_t Count() const { return entries_.size(); }
    std::size_t Bytes() const { return bytes_; }
    // The most the pictures held at once, and how many were made.
    std::size_t PeakBytes() const { return peakBytes_; }
    std::size_t Made() const { return made_; }
    std::size_t BudgetBytes() const { return budget_; }
    // A larger window needs room for larger pictures; pictures over a smaller budget go as new
    // ones need the room.
    void SetBudgetBytes(std::size_t bytes) { budget_ = bytes; }

private:
    struct Entry {
        Picture picture;
        SdlShape shape;  // moved to the picture's origin
        std::uint64_t lastUsed = 0;
    };

    static std::size_t BytesOf(int width, int height);
    // How much alpha SDL's blend leaves short on clear pixels (some versions scale it by
    // 255 / 256), found once by blending one pixel.
    int AlphaShortfall();
    const Picture* Make(const SdlShape& shape, const SDL_Rect& area, std::uint64_t key);
    bool MakeRoom(std::size_t bytes);

    SDL_Renderer* renderer_;
    std::size_t budget_;
    std::size_t bytes_ = 0;
    std::size_t peakBytes_ = 0;
    std::size_t made_ = 0;
    int alphaShortfall_ = -1;  // not measured yet
    std::uint64_t frame_ = 1;
    std::unordered_map<std::uint64_t, Entry> entries_;
    std::unordered_set<std::uint64_t> seenLastFrame_;
    std::unordered_set<std::uint64_t> seenThisFrame_;
};
