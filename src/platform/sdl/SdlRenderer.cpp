#include "platform/sdl/SdlRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "engine/TextCatalog.h"
#include "engine/TextWrap.h"
#include "framework/OrinLog.h"
#include "platform/sdl/SdlCanvas.h"

namespace {

Uint8 Channel(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(Color c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

// Everything an SDL renderer carries from one caller to the next.
class SavedState {
public:
    explicit SavedState(SDL_Renderer* renderer) : renderer_(renderer) {
        SDL_GetRenderDrawColor(renderer_, &r_, &g_, &b_, &a_);
        SDL_GetRenderDrawBlendMode(renderer_, &blend_);
        clipped_ = SDL_RenderIsClipEnabled(renderer_);
        SDL_RenderGetClipRect(renderer_, &clip_);
        SDL_RenderGetViewport(renderer_, &viewport_);
        SDL_RenderGetScale(renderer_, &scaleX_, &scaleY_);
    }
    ~SavedState() {
        SDL_RenderSetScale(renderer_, scaleX_, scaleY_);
        SDL_RenderSetViewport(renderer_, &viewport_);
        SDL_RenderSetClipRect(renderer_, clipped_ ? &clip_ : nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, blend_);
        SDL_SetRenderDrawColor(renderer_, r_, g_, b_, a_);
    }
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;

private:
    SDL_Renderer* renderer_;
    Uint8 r_ = 0, g_ = 0, b_ = 0, a_ = 0;
    SDL_BlendMode blend_ = SDL_BLENDMODE_NONE;
    SDL_bool clipped_ = SDL_FALSE;
    SDL_Rect clip_{};
    SDL_Rect viewport_{};
    float scaleX_ = 1, scaleY_ = 1;
};

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer& renderer, SdlFont& body, SdlFont& display)
    : renderer_(&renderer), font_(&body), displayFont_(&display), software_(renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE))
        path_ = Path::Cached;
}

SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::SetDrawingPath(Path path) {
    path_ = path;
    software_.Clear();
}

void SdlRenderer::Draw(const DrawList& list, const CameraView& camera, int width, int height) {
    ++frame_;
    SavedState saved(renderer_);
    SDL_RenderSetScale(renderer_, 1, 1);
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    const SDL_Color background = ToSdl(camera.backgroundColor);
    mapping_ = {&camera, width, height};
    const std::optional<SdlCanvas> canvas =
        path_ == Path::Cached ? SdlCanvas::Of(*renderer_, width, height) : std::nullopt;
    if (canvas) {
        software_.Draw(list.Sorted(), *this, width, height, background, *canvas);
    } else {
        SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, background.a);
        SDL_RenderClear(renderer_);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        for (const DrawItem* item : list.Sorted()) Emit(*item);
    }
    Flush();
    DropStaleTexts();
    fringe_.EndFrame();
}

bool SdlRenderer::ToVertices(const DrawItem& item, std::vector<SDL_Vertex>& out,
                             SDL_Texture*& texture) {
    const Frame& frame = mapping_;
    const bool world = item.space == DrawSpace::World;
    out.clear();
    if (const auto* triangles = std::get_if<DrawTriangles>(&item.content)) {
        const std::size_t count = triangles->vertices.size() - triangles->vertices.size() % 3;
        out.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            const DrawVertex& v = triangles->vertices[i];
            out[i] = {frame.Map(v.position, world), ToSdl(v.color), {v.uv.x, v.uv.y}};
        }
        texture = TextureFor(triangles->textureId);
        if (!texture && triangles->smoothEdges) fringe_.Add(out, count);
        return true;
    }
    if (const auto* quad = std::get_if<DrawQuad>(&item.content)) {
        const SDL_Color tint = ToSdl(quad->tint);
        // Corners bottom-left, bottom-right, top-right, top-left; a picture's top row at the top.
        const SDL_FPoint uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        SDL_Vertex corners[4];
        for (int i = 0; i < 4; ++i)
            corners[i] = {frame.Map(quad->corners[static_cast<std::size_t>(i)], world), tint,
                          uv[i]};
        out = {corners[0], corners[1], corners[2], corners[0], corners[2], corners[3]};
        texture = quad->image ? TextureFor(quad->image) : TextureFor(quad->textureId);
        if (!texture) fringe_.Add(out, out.size());
        return true;
    }
    return false;
}

void SdlRenderer::Emit(const DrawItem& item) {
    SDL_Texture* texture = nullptr;
    if (ToVertices(item, vertices_, texture)) {
        Queue(texture, vertices_.data(), vertices_.size());
    } else if (const auto* text = std::get_if<DrawText>(&item.content)) {
        EmitText(*text, item.space == DrawSpace::World);
    }
}

void SdlRenderer::EmitText(const DrawText& text, bool world) {
    const Frame& frame = mapping_;
    if (text.text.empty() || text.color.a <= 0) return;
    const float lineHeight = world ? text.size * frame.PixelsPerUnit() : text.size;
    int pixels = static_cast<int>(std::lround(lineHeight));
    if (pixels < 1) return;
    CachedText* cached = TextFor(text.text, pixels, text.align, text.face);
    if (!cached) return;
    const float fit = world ? text.fitWidth * frame.PixelsPerUnit() : text.fitWidth;
    const float fitHeight = world ? text.fitHeight * frame.PixelsPerUnit() : text.fitHeight;
    std::string shown = text.text;
    if (fit > 0 && static_cast<float>(cached->width) > fit) {
        // Drawn again at the size that fits, rather than squeezed, so the glyphs stay sharp.
        const Fitted fitted = Fit(text.text, pixels, text.face, fit, fitHeight);
        pixels = fitted.pixels;
        shown = fitted.text;
        cached = TextFor(shown, pixels, text.align, text.face);
        if (!cached) return;
    }
    const SDL_FPoint anchor = frame.Map(text.position, world);
    const auto w = static_cast<float>(cached->width);
    const auto h = static_cast<float>(cached->height);
    float left = anchor.x;
    if (text.align == TextAlign::Center) left -= w / 2;
    if (text.align == TextAlign::Right) left -= w;
    // Whole pixels keep the glyphs sharp.
    left = std::round(left);
    const float top = std::round(anchor.y - h / 2);
    if (text.shadow) {
        // The glyphs traced wider, dark and faint, a little below: a soft halo and drop shadow.
        const int outline = std::max(1, pixels / 18);
        if (CachedText* halo = TextFor(shown, pixels, text.align, text.face, outline)) {
            // Its picture is `outline` wider on every side; centred, then moved down as much.
            const auto o = static_cast<float>(outline);
            const Color shade{0.02f, 0.03f, 0.1f, 0.4f * text.color.a};
            QueueText(*halo, left - o, top, shade);
        }
    }
    QueueText(*cached, left, top, text.color);
}

void SdlRenderer::QueueText(const CachedText& cached, float left, float top, Color color) {
    const auto w = static_cast<float>(cached.width);
    const auto h = static_cast<float>(cached.height);
    const SDL_Color c = ToSdl(color);
    const SDL_Vertex tl{{left, top}, c, {0, 0}}, tr{{left + w, top}, c, {1, 0}};
    const SDL_Vertex br{{left + w, top + h}, c, {1, 1}}, bl{{left, top + h}, c, {0, 1}};
    const SDL_Vertex vertices[6] = {tl, tr, br, tl, br, bl};
    Queue(cached.texture.get(), vertices, 6);
}

SDL_Texture* SdlRenderer::TextureFor(int id) {
    if (id < 0) return nullptr;
    auto found = textures_.find(id);
    if (found != textures_.end()) return found->second.get();
    if (missingWarned_.insert(id).second) {
        Orin::Core::OrinLog::LogWarning("Texture " + std::to_string(id) +
                                        " is not loaded; drawing its colours only");
    }
    return nullptr;
}

namespace {

// Whether the font has a glyph for every character of the UTF-8 text (a broken sequence counts
// as missing).
bool Covers(TTF_Font& font, const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80         ? 1
                           : (lead >> 5) == 6  ? 2
                           : (lead >> 4) == 14 ? 3
                           : (lead >> 3) == 30 ? 4
                                               : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) return false;
        Uint32 code = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += static_cast<std::size_t>(length);
        if (code == '\n') continue;
        if (!TTF_GlyphIsProvided32(&font, code)) return false;
    }
    return true;
}

}  // namespace

void SdlRenderer::SetCjkFonts(SdlFont* japanese, SdlFont* chinese) {
    japaneseFont_ = japanese;
    chineseFont_ = chinese;
    texts_.clear();
    fits_.clear();
}

SdlFont& SdlRenderer::FontFor(const std::string& text, int pixels, TextFace face) {
    // A character the display face lacks (a symbol, a script it does not cover) sends the whole
    // text to the body face rather than drawing a box; one the body face lacks, to CJK's.
    if (face == TextFace::Display && Covers(displayFont_->At(pixels), text)) return *displayFont_;
    if (Covers(font_->At(pixels), text)) return *font_;
    const bool chinese = TextCatalog::RunLanguage().code == "zh-Hans";
    for (SdlFont* cjk : chinese ? std::array{chineseFont_, japaneseFont_}
                                : std::array{japaneseFont_, chineseFont_})
        if (cjk && Covers(cjk->At(pixels), text)) return *cjk;
    return *font_;
}

SdlRenderer::Fitted SdlRenderer::Fit(const std::string& text, int pixels, TextFace face,
                                     float fitWidth, float fitHeight, int minimumPixels) {
    const FitKey key{text, pixels, face, fitWidth, fitHeight};
    if (auto found = fits_.find(key); found != fits_.end()) {
        found->second.second = frame_;
        return found->second.first;
    }
    SdlFont& font = FontFor(text, pixels, face);
    const auto measureAt = [&font](int size) {
        return TextWrap::Measure([&font, size](std::string_view piece) {
            int w = 0, h = 0;
            TTF_SizeUTF8(&font.At(size), std::string(piece).c_str(), &w, &h);
            return static_cast<float>(w);
        });
    };
    const auto lineHeight = [&font](int size) {
        return static_cast<float>(TTF_FontLineSkip(&font.At(size)));
    };
    // Without a height to wrap into (or one lower than a line), the one line only shrinks to
    // the width.
    const float height = std::max(fitHeight, lineHeight(pixels));
    const TextWrap::Fit fit =
        TextWrap::ToBox(text, pixels, minimumPixels, fitWidth, height, measureAt, lineHeight);
    Fitted fitted{fit.size, "", static_cast<int>(fit.lines.size())};
    for (const std::string& line : fit.lines)
        fitted.text += (fitted.text.empty() ? "" : "\n") + line;
    fits_.emplace(key, std::pair{fitted, frame_});
    return fitted;
}

SdlRenderer::CachedText* SdlRenderer::TextFor(const std::string& text, int pixels, TextAlign align,
                                              TextFace face, int outline) {
    const TextKey key{text, pixels, align, face, outline};
    auto found = texts_.find(key);
    if (found == texts_.end()) {
        TTF_Font& font = FontFor(text, pixels, face).At(pixels, outline);
        TTF_SetFontWrappedAlign(&font, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                       : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                   : TTF_WRAPPED_ALIGN_CENTER);
        // Wrapping at width 0 breaks lines only at line feeds.
        SDL_Surface* surface =
            TTF_RenderUTF8_Blended_Wrapped(&font, text.c_str(), {255, 255, 255, 255}, 0);
        if (!surface) {
            Orin::Core::OrinLog::LogWarning("Cannot draw the text '" + text +
                                            "': " + TTF_GetError());
            return nullptr;
        }
        TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, surface));
        const int w = surface->w;
        const int h = surface->h;
        SDL_FreeSurface(surface);
        if (!texture)
            throw std::runtime_error(std::string("cannot make a text texture: ") + SDL_GetError());
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        found = texts_.emplace(key, CachedText{std::move(texture), w, h, 0}).first;
    }
    found->second.lastUsed = frame_;
    return &found->second;
}

void SdlRenderer::Queue(SDL_Texture* texture, const SDL_Vertex* vertices, std::size_t count) {
    if (count == 0) return;
    if (texture) {
        QueueBatch(texture, SDL_BLENDMODE_BLEND, vertices, count);
        return;
    }
    // Opaque coloured triangles are drawn without blending: the same pixels, and the software
    // renderer fills them several times faster.
    for (std::size_t i = 0; i + 3 <= count; i += 3) {
        const bool opaque = vertices[i].color.a == 255 && vertices[i + 1].color.a == 255 &&
                            vertices[i + 2].color.a == 255;
        QueueBatch(nullptr, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND, vertices + i, 3);
    }
}

void SdlRenderer::QueueBatch(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Vertex* vertices,
                             std::size_t count) {
    if (texture != batchTexture_ || blend != batchBlend_) {
        Flush();
        batchTexture_ = texture;
        batchBlend_ = blend;
    }
    batch_.insert(batch_.end(), vertices, vertices + count);
}

void SdlRenderer::Flush() {
    if (!batch_.empty()) {
        SDL_SetRenderDrawBlendMode(renderer_, batchBlend_);
        SDL_RenderGeometry(renderer_, batchTexture_, batch_.data(), static_cast<int>(batch_.size()),
                           nullptr, 0);
    }
    batch_.clear();
    batchTexture_ = nullptr;
    batchBlend_ = SDL_BLENDMODE_BLEND;
}

void SdlRenderer::DropStaleTexts() {
    std::erase_if(texts_, [this](const auto& entry) {
        return frame_ - entry.second.lastUsed > kTextKeepFrames;
    });
    std::erase_if(fits_, [this](const auto& entry) {
        return frame_ - entry.second.second > kTextKeepFrames;
    });
    // A picture no list shows any more (an icon drawn again at a new size) gives its texture
    // back at once; the draw of this frame is flushed by now.
    std::erase_if(images_, [](const auto& entry) { return entry.second.picture.expired(); });
}

SDL_Texture* SdlRenderer::TextureFor(const std::shared_ptr<const RgbaImage>& image) {
    auto found = images_.find(image.get());
    // The same address may be a new picture once the old one is gone.
    if (found != images_.end() && found->second.picture.lock() == image)
        return found->second.texture.get();
    const std::size_t bytes = static_cast<std::size_t>(std::max(image->width, 0)) *
                              static_cast<std::size_t>(std::max(image->height, 0)) * 4;
    if (image->width <= 0 || image->height <= 0 || image->rgba.size() != bytes) return nullptr;
    TexturePtr texture(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                         SDL_TEXTUREACCESS_STATIC, image->width, image->height));
    if (!texture ||
        SDL_UpdateTexture(texture.get(), nullptr, image->rgba.data(), image->width * 4) != 0)
        throw std::runtime_error(std::string("cannot make a picture's texture: ") + SDL_GetError());
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_Texture* raw = texture.get();
    images_[image.get()] = CachedImage{image, std::move(texture)};
    return raw;
}

void SdlRenderer::SetTexture(int id, int width, int height, const std::vector<std::uint8_t>& rgba) {
    if (id < 0 || width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        throw std::invalid_argument("Texture " + std::to_string(id) +
                                    " needs a non-negative id and width x height x 4 bytes");
    }
    TexturePtr texture(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                         SDL_TEXTUREACCESS_STATIC, width, height));
    if (!texture || SDL_UpdateTexture(texture.get(), nullptr, rgba.data(), width * 4) != 0)
        throw std::runtime_error(std::string("cannot make texture: ") + SDL_GetError());
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    Flush();  // a queued batch may still point at the texture this replaces
    textures_[id] = std::move(texture);
    missingWarned_.erase(id);
}

void SdlRenderer::RemoveTexture(int id) {
    Flush();
    textures_.erase(id);
}
