#include "platform/web/WebPage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <algorithm>
#include <utility>

namespace {

std::function<void()> frameHandler;
std::function<void(bool)> visibilityHandler;
std::function<void()> pageHideHandler;

void RunFrame() {
    if (frameHandler) frameHandler();
}

}  // namespace

// The page glue's side, in web/watersort.html.
EM_JS(void, ws_js_watch_visibility, (), { Module.wsPage.watchVisibility(); });
EM_JS(void, ws_js_watch_page_hide, (), { Module.wsPage.watchPageHide(); });
EM_JS(void, ws_js_sync, (), { Module.wsPage.sync(); });
EM_JS(void, ws_js_show_tap_to_start, (const char* text, const char* name),
      { Module.wsPage.showTapToStart(UTF8ToString(text), UTF8ToString(name)); });
EM_JS(int, ws_js_update_ready, (), { return Module.wsPage.updateReady() ? 1 : 0; });
EM_JS(void, ws_js_show_update, (const char* text, const char* button),
      { Module.wsPage.showUpdate(UTF8ToString(text), UTF8ToString(button)); });
EM_JS(void, ws_js_persist_storage, (), { Module.wsPage.persistStorage(); });
EM_JS(int, ws_js_prefers_reduced_motion, (),
      { return Module.wsPage.prefersReducedMotion() ? 1 : 0; });
// The browser's languages, best first, as "de-DE,de,en" (at most `size` bytes with the end).
EM_JS(void, ws_js_languages, (char* out, int size), {
    var list = navigator.languages && navigator.languages.length ? navigator.languages
                                                                 : [navigator.language || ""];
    stringToUTF8(list.join(","), out, size);
});
EM_JS(void, ws_js_frame, (double milliseconds, double solver),
      { Module.wsPage.frame(milliseconds, solver); });

// Called by web/watersort.html's page glue (Module.wsPage).
extern "C" {
EMSCRIPTEN_KEEPALIVE void ws_page_visibility(int hidden) {
    if (visibilityHandler) visibilityHandler(hidden != 0);
}
EMSCRIPTEN_KEEPALIVE void ws_page_hide() {
    if (pageHideHandler) pageHideHandler();
}
}

namespace WebPage {

void RunMainLoop(std::function<void()> frame) {
    frameHandler = std::move(frame);
    // 0: the browser's animation frames. The final 1 leaves this call by unwinding to the
    // event loop without running destructors, so the caller's objects live on.
    emscripten_set_main_loop(&RunFrame, 0, 1);
    __builtin_unreachable();
}

void StopMainLoop() {
    emscripten_cancel_main_loop();
}

void OnVisibility(std::function<void(bool)> handler) {
    visibilityHandler = std::move(handler);
    ws_js_watch_visibility();
}

void OnPageHide(std::function<void()> handler) {
    pageHideHandler = std::move(handler);
    ws_js_watch_page_hide();
}

void SyncStorage() {
    ws_js_sync();
}

void ShowTapToStart(const std::string& text, const std::string& canvasName) {
    ws_js_show_tap_to_start(text.c_str(), canvasName.c_str());
}

bool UpdateReady() {
    return ws_js_update_ready() != 0;
}

void ShowUpdate(const std::string& text, const std::string& button) {
    ws_js_show_update(text.c_str(), button.c_str());
}

void PersistStorage() {
    ws_js_persist_storage();
}

bool PrefersReducedMotion() {
    return ws_js_prefers_reduced_motion() != 0;
}

std::vector<std::string> PreferredLanguages() {
    char buffer[512] = {};
    ws_js_languages(buffer, static_cast<int>(sizeof buffer));
    std::vector<std::string> tags;
    std::string text(buffer);
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find(',', at), text.size());
        if (end > at) tags.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return tags;
}

void ReportFrame(double milliseconds, double solverMilliseconds) {
    ws_js_frame(milliseconds, solverMilliseconds);
}

}  // namespace WebPage
#endif
