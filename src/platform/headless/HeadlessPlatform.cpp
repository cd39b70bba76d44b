#include "platform/headless/HeadlessPlatform.h"

#include <filesystem>
#include <stdexcept>
#include <utility>

float HeadlessPlatform::BeginFrame() {
    realtime_ += kFrameSeconds;
    return kFrameSeconds;
}

std::vector<PlatformEvent> HeadlessPlatform::PollEvents() {
    return std::exchange(events_, {});
}

void HeadlessPlatform::Pointer(PlatformEvent::Kind kind, Vector2 position, bool world) {
    PlatformEvent event;
    event.kind = kind;
    event.space = world ? PlatformEvent::Space::World : PlatformEvent::Space::Screen;
    event.position = position;
    events_.push_back(event);
}

void HeadlessPlatform::TapWorld(Vector2 world) {
    PressWorld(world);
    ReleaseWorld(world);
}

void HeadlessPlatform::TapScreen(Vector2 pixels) {
    PressScreen(pixels);
    ReleaseScreen(pixels);
}

void HeadlessPlatform::PressKey(Key key, bool ctrl) {
    PlatformEvent event;
    event.kind = PlatformEvent::Kind::Key;
    event.key = {key, ctrl};
    events_.push_back(event);
}

void HeadlessPlatform::SaveScreenshot(const std::filesystem::path& file) const {
    throw std::logic_error("The headless backend draws no pixels to save as " + file.string());
}

void HeadlessPlatform::Render(const DrawList& list) {
    lastDrawList_ = list;
    ++framesRendered_;
}

void HeadlessPlatform::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("Screen size must be positive");
    width_ = width;
    height_ = height;
}

std::string HeadlessPlatform::PersistentDataPath() const {
    if (!dataPath_.empty()) return dataPath_;
    return (std::filesystem::temp_directory_path() / ("headless-" + identifier_)).string();
}

bool HeadlessPlatform::CanOpenURL(const std::string& url) const {
    return canOpenAppLinks_ || url.starts_with("http://") || url.starts_with("https://");
}
