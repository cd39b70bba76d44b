#include "platform/web/WebLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <chrono>
#include <utility>

#include "engine/Engine.h"
#include "framework/WorkerThreads.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/web/WebPage.h"

namespace {

// What a frame leaves the solver's sliced runs (fair deals, the dead-end watcher): enough to
// finish a hard deal within a second, little enough that a phone's frame keeps its 16.7 ms.
constexpr auto kSolverSlice = std::chrono::microseconds(4000);

SdlPlatform* page = nullptr;
Engine* game = nullptr;
bool running = true;
bool savedThisFrame = false;
std::function<void()> afterFrameHook;

// A save writes the in-memory folder; the browser's copy follows once the frame is over.
void Frame() {
    if (!running) return;
    const double started = emscripten_get_now();
    running = page->Step(*game);
    const double stepped = emscripten_get_now();
    Orin::Core::WorkerThreads::RunQueued(kSolverSlice);
    const double solved = emscripten_get_now();
    if (running && afterFrameHook) afterFrameHook();
    WebPage::ReportFrame(emscripten_get_now() - started, solved - stepped);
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

void SetAfterFrame(std::function<void()> afterFrame) {
    afterFrameHook = std::move(afterFrame);
}

void Run(SdlPlatform& platform, Engine& engine, const std::string& tapToStart,
         const std::string& canvasName) {
    page = &platform;
    game = &engine;
    WebPage::OnVisibility(&Hidden);
    WebPage::OnPageHide(&PageHidden);
    WebPage::ShowTapToStart(tapToStart, canvasName);
    WebPage::RunMainLoop(&Frame);
}

}  // namespace WebLoop
#endif
