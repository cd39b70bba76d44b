#include "platform/web/WebLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "engine/Engine.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/web/WebPage.h"

namespace {

SdlPlatform* page = nullptr;
Engine* game = nullptr;
bool running = true;
bool savedThisFrame = false;

// A save writes the in-memory folder; the browser's copy follows once the frame is over.
void Frame() {
    if (!running) return;
    const double started = emscripten_get_now();
    running = page->Step(*game);
    WebPage::ReportFrame(emscripten_get_now() - started);
    if (savedThisFrame || !running) WebPage::SyncStorage();
    savedThisFrame = false;
    if (!running) WebPage::StopMainLoop();
}

// Hidden pages get no animation frames: the notices are delivered by a frame run at once.
void Hidden(bool hidden) {
    if (!running) return;
    page->NotifyHidden(hidden);
    if (hidden) Frame();
}

// The quit notice saves the record; the page may be gone right after, so it happens here.
void PageHidden() {
    if (!running) return;
    page->RequestQuit();
    for (int frame = 0; running && frame < 4; ++frame) Frame();
}

}  // namespace

namespace WebLoop {

void SyncAfterFrame() {
    savedThisFrame = true;
}

void Run(SdlPlatform& platform, Engine& engine, const std::string& tapToStart) {
    page = &platform;
    game = &engine;
    WebPage::OnVisibility(&Hidden);
    WebPage::OnPageHide(&PageHidden);
    WebPage::ShowTapToStart(tapToStart);
    WebPage::RunMainLoop(&Frame);
}

}  // namespace WebLoop
#endif
