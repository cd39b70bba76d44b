// Frames of the game's window side by side, scaled down, written as one PNG: the strips of a pour
// and of a win in docs/.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/sdl/SdlPlatform.h"

namespace testsupport {

class FrameStrip {
public:
    explicit FrameStrip(int scaleDown) : scaleDown_(scaleDown) {}

    // Keeps the platform's last frame, one pixel of every scaleDown in each direction.
    void Add(const SdlPlatform& platform) {
        width_ = platform.ScreenWidth() / scaleDown_;
        height_ = platform.ScreenHeight() / scaleDown_;
        std::vector<std::uint8_t> frame;
        frame.reserve(static_cast<std::size_t>(width_ * height_ * 4));
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                const SDL_Color c = platform.ReadPixel(x * scaleDown_, y * scaleDown_);
                frame.insert(frame.end(), {c.r, c.g, c.b, 255});
            }
        frames_.push_back(std::move(frame));
    }
    std::size_t Size() const { return frames_.size(); }

    // `count` of the kept frames, evenly spread from the first to the last, in a row.
    void Write(const std::filesystem::path& file, std::size_t count) const {
        if (frames_.empty() || count == 0) throw std::logic_error("no frames for " + file.string());
        count = std::min(count, frames_.size());
        constexpr int Gap = 4;
        const int stripWidth = static_cast<int>(count) * (width_ + Gap) - Gap;
        std::vector<std::uint8_t> strip(static_cast<std::size_t>(stripWidth * height_ * 4), 255);
        for (std::size_t n = 0; n < count; ++n) {
            const std::size_t pick = count == 1 ? 0 : n * (frames_.size() - 1) / (count - 1);
            const std::vector<std::uint8_t>& frame = frames_[pick];
            const int left = static_cast<int>(n) * (width_ + Gap);
            for (int y = 0; y < height_; ++y)
                std::copy_n(
                    frame.begin() + static_cast<std::ptrdiff_t>(y * width_ * 4), width_ * 4,
                    strip.begin() + static_cast<std::ptrdiff_t>((y * stripWidth + left) * 4));
        }
        std::filesystem::create_directories(file.parent_path());
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
            strip.data(), stripWidth, height_, 32, stripWidth * 4, SDL_PIXELFORMAT_RGBA32);
        if (!surface) throw std::runtime_error("cannot make the strip " + file.string());
        const int result = IMG_SavePNG(surface, file.c_str());
        SDL_FreeSurface(surface);
        if (result != 0) throw std::runtime_error("cannot write " + file.string());
    }

private:
    int scaleDown_;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::vector<std::uint8_t>> frames_;
};

// Where the docs' pictures go: the build's docs folder, and the one WS_DOCS_DIR names when set
// (WS_DOCS_DIR=docs regenerates the repository's own).
inline std::vector<std::filesystem::path> DocsFolders() {
    std::vector<std::filesystem::path> folders{std::filesystem::path(WS_BINARY_DIR) / "docs"};
    if (const char* dir = std::getenv("WS_DOCS_DIR"); dir && *dir) folders.emplace_back(dir);
    return folders;
}

}  // namespace testsupport
