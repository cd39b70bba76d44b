#include "platform/sdl/SdlCanvas.h"

#include <algorithm>

namespace {

// The loops below are plain enough for the compiler to vectorise; on x86-64 a second copy for
// AVX2 is picked at load time where the processor has it. Not under ThreadSanitizer: the clones'
// resolver runs while the program is loaded, before TSan's runtime is ready, and crashes.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_THREAD__)
#define WS_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define WS_VECTOR_CLONES
#endif

constexpr std::uint32_t kAlpha = 0xFF000000u;

// SDL's blended fill: the colour premultiplied once, the pixel scaled by 255 - alpha, both / 255.
template <bool Alpha>
inline void BlendFillRow(std::uint32_t* row, int width, SDL_Color c) {
    const std::uint32_t inverse = 255u - c.a;
    const std::uint32_t r = c.r * c.a / 255u, g = c.g * c.a / 255u, b = c.b * c.a / 255u;
    for (int x = 0; x < width; ++x) {
        const std::uint32_t p = row[x];
        const std::uint32_t pr = ((p >> 16) & 0xFFu) * inverse / 255u + r;
        const std::uint32_t pg = ((p >> 8) & 0xFFu) * inverse / 255u + g;
        const std::uint32_t pb = (p & 0xFFu) * inverse / 255u + b;
        const std::uint32_t pa = Alpha ? ((p >> 24) * inverse / 255u + c.a) << 24 : (p & kAlpha);
        row[x] = pa | pr << 16 | pg << 8 | pb;
    }
}

// A premultiplied picture over the pixels: nothing where it is clear, itself where it is
// opaque, else picture + (pixel x (255 - alpha)) / 256 for each colour. A picture of one layer
// (colour x alpha / 256, as SDL blends it onto clear pixels) so gives SDL's x86 blit exactly.
template <bool Alpha>
inline void BlendRow(const std::uint32_t* src, std::uint32_t* dst, int width) {
    for (int x = 0; x < width; ++x) {
        const std::uint32_t s = src[x];
        const std::uint32_t d = dst[x];
        const std::uint32_t a = s >> 24;
        const std::uint32_t keep = a == 0 ? 256u : 255u - a;
        const std::uint32_t r = ((s >> 16) & 0xFFu) + (((d >> 16) & 0xFFu) * keep >> 8);
        const std::uint32_t g = ((s >> 8) & 0xFFu) + (((d >> 8) & 0xFFu) * keep >> 8);
        const std::uint32_t b = (s & 0xFFu) + ((d & 0xFFu) * keep >> 8);
        std::uint32_t out = d & kAlpha;
        if (Alpha) out = a == 0 ? d & kAlpha : (a + ((d >> 24) * keep >> 8)) << 24;
        dst[x] = out | std::min(r, 255u) << 16 | std::min(g, 255u) << 8 | std::min(b, 255u);
    }
}

// BlendRow for a picture of one colour.
template <bool Alpha>
inline void BlendCopyRow(std::uint32_t* dst, int width, SDL_Color c) {
    const std::uint32_t keep = 255u - c.a;
    const std::uint32_t r = c.r * c.a >> 8, g = c.g * c.a >> 8, b = c.b * c.a >> 8;
    for (int x = 0; x < width; ++x) {
        const std::uint32_t d = dst[x];
        const std::uint32_t pr = r + (((d >> 16) & 0xFFu) * keep >> 8);
        const std::uint32_t pg = g + (((d >> 8) & 0xFFu) * keep >> 8);
        const std::uint32_t pb = b + ((d & 0xFFu) * keep >> 8);
        const std::uint32_t pa = Alpha ? (c.a + ((d >> 24) * keep >> 8)) << 24 : d & kAlpha;
        dst[x] = pa | pr << 16 | pg << 8 | pb;
    }
}

WS_VECTOR_CLONES void FillRows(std::uint32_t* first, int pitch, int width, int height,
                               std::uint32_t value) {
    for (int y = 0; y < height; ++y) std::fill_n(first + y * pitch, width, value);
}

WS_VECTOR_CLONES void BlendFillRows(std::uint32_t* first, int pitch, int width, int height,
                                    SDL_Color color, bool alpha) {
    for (int y = 0; y < height; ++y) {
        if (alpha) {
            BlendFillRow<true>(first + y * pitch, width, color);
        } else {
            BlendFillRow<false>(first + y * pitch, width, color);
        }
    }
}

WS_VECTOR_CLONES void BlendCopyRows(std::uint32_t* first, int pitch, int width, int height,
                                    SDL_Color color, bool alpha) {
    for (int y = 0; y < height; ++y) {
        if (alpha) {
            BlendCopyRow<true>(first + y * pitch, width, color);
        } else {
            BlendCopyRow<false>(first + y * pitch, width, color);
        }
    }
}

WS_VECTOR_CLONES void BlendRows(const std::uint32_t* src, int srcPitch, std::uint32_t* dst,
                                int dstPitch, int width, int height, bool alpha) {
    for (int y = 0; y < height; ++y) {
        if (alpha) {
            BlendRow<true>(src + y * srcPitch, dst + y * dstPitch, width);
        } else {
            BlendRow<false>(src + y * srcPitch, dst + y * dstPitch, width);
        }
    }
}

}  // namespace

std::optional<SdlCanvas> SdlCanvas::Of(SDL_Renderer& renderer, int width, int height) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(&renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE))
        return std::nullopt;
    if (SDL_GetRenderTarget(&renderer)) return std::nullopt;
    SDL_Window* window = SDL_RenderGetWindow(&renderer);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface || surface->w != width || surface->h != height || SDL_MUSTLOCK(surface) ||
        surface->pitch % 4 != 0)
        return std::nullopt;
    const Uint32 format = surface->format->format;
    if (format != SDL_PIXELFORMAT_RGB888 && format != SDL_PIXELFORMAT_ARGB8888) return std::nullopt;
    return SdlCanvas(renderer, *surface, format == SDL_PIXELFORMAT_ARGB8888);
}

bool SdlCanvas::Clip(SDL_Rect& rect) const {
    const SDL_Rect whole{0, 0, surface_->w, surface_->h};
    SDL_Rect clipped{};
    if (!SDL_IntersectRect(&rect, &whole, &clipped)) return false;
    rect = clipped;
    return true;
}

std::uint32_t* SdlCanvas::Row(int y) const {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface_->pixels) +
                                            static_cast<std::ptrdiff_t>(y) * surface_->pitch);
}

void SdlCanvas::Fill(SDL_Rect rect, SDL_Color c) const {
    if (!Clip(rect)) return;
    SDL_RenderFlush(renderer_);
    const std::uint32_t value =
        kAlpha | static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.b;
    FillRows(Row(rect.y) + rect.x, surface_->pitch / 4, rect.w, rect.h, value);
}

void SdlCanvas::BlendFill(SDL_Rect rect, SDL_Color color) const {
    if (color.a == 0 || !Clip(rect)) return;
    SDL_RenderFlush(renderer_);
    BlendFillRows(Row(rect.y) + rect.x, surface_->pitch / 4, rect.w, rect.h, color, alpha_);
}

void SdlCanvas::BlendCopy(SDL_Rect rect, SDL_Color color) const {
    if (color.a == 0 || !Clip(rect)) return;
    if (color.a == 255) {
        Fill(rect, color);
        return;
    }
    SDL_RenderFlush(renderer_);
    BlendCopyRows(Row(rect.y) + rect.x, surface_->pitch / 4, rect.w, rect.h, color, alpha_);
}

void SdlCanvas::Blend(const std::uint32_t* argb, int width, int height, SDL_Point at) const {
    SDL_Rect rect{at.x, at.y, width, height};
    if (!Clip(rect)) return;
    SDL_RenderFlush(renderer_);
    const std::uint32_t* first =
        argb + static_cast<std::ptrdiff_t>(rect.y - at.y) * width + (rect.x - at.x);
    BlendRows(first, width, Row(rect.y) + rect.x, surface_->pitch / 4, rect.w, rect.h, alpha_);
}
