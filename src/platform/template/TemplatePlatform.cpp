#include "platform/template/TemplatePlatform.h"

#include <stdexcept>
#include <utility>

float TemplatePlatform::BeginFrame() {
    // A real backend reads a monotonic clock here (and sleeps to the target frame rate).
    constexpr float kFrameSeconds = 1.0f / 60.0f;
    realtime_ += kFrameSeconds;
    return kFrameSeconds;
}

std::vector<PlatformEvent> TemplatePlatform::PollEvents() {
    // A real backend drains its system's event queue here, translating each event.
    return std::exchange(queued_, {});
}

void TemplatePlatform::Render(const DrawList& list) {
    // A real backend walks list.Sorted(): DrawTriangles and DrawQuad (optionally textured) and
    // DrawText (a line height in pixels, or in world units for world items).
    (void)list;
}

std::string TemplatePlatform::PersistentDataPath() const {
    // A real backend asks its system (SDL_GetPrefPath, the app's files folder, IDBFS).
    return (std::filesystem::temp_directory_path() / "template-backend").string();
}

bool TemplatePlatform::CanOpenURL(const std::string& url) const {
    return url.starts_with("http://") || url.starts_with("https://");
}

void TemplatePlatform::SaveScreenshot(const std::filesystem::path& file) const {
    throw std::logic_error("This backend keeps no frame to save as " + file.string());
}

void TemplatePlatform::TapScreen(Vector2 pixels) {
    for (const auto kind : {PlatformEvent::Kind::PointerDown, PlatformEvent::Kind::PointerUp}) {
        PlatformEvent event;
        event.kind = kind;
        event.space = PlatformEvent::Space::Screen;
        event.position = pixels;
        queued_.push_back(event);
    }
}

void TemplatePlatform::RequestQuit() {
    PlatformEvent quit;
    quit.kind = PlatformEvent::Kind::Quit;
    queued_.push_back(quit);
}
