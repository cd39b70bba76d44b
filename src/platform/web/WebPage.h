// The browser page around the game (WebAssembly build): the frame loop on the page's animation
// frames, the page's visibility and unloading, the persistent storage the save folder lives in,
// the "tap to start" that unlocks audio, and the page's own notices (a new build). The page itself
// is web/watersort.html (its style sizes the canvas to the safe area, and SDL follows that size);
// this is the game's side of it.
#pragma once

#ifdef __EMSCRIPTEN__
#include <functional>
#include <string>
#include <vector>

namespace WebPage {

// Runs frame() on every animation frame; does not return (the page's event loop takes over,
// and everything on the caller's stack stays alive).
[[noreturn]] void RunMainLoop(std::function<void()> frame);
void StopMainLoop();

// hidden: the page went to the background (true) or came back (false).
void OnVisibility(std::function<void(bool hidden)> handler);
// The page is being unloaded or put away (tab closed, reload, navigation).
void OnPageHide(std::function<void()> handler);

// Writes the in-memory save folder to the browser's storage; a sync asked for while one is
// running follows it.
void SyncStorage();

// Covers the game with `text` until the first tap, which also lets the page play sound; names
// the canvas for screen readers.
void ShowTapToStart(const std::string& text, const std::string& canvasName);

// A new build of the page is installed and waits to take over.
bool UpdateReady();
// Offers it at a level boundary: a notice with `text` and a button that reloads on it.
void ShowUpdate(const std::string& text, const std::string& button);
// Asks the browser to keep the save folder's storage from its clean-ups.
void PersistStorage();
// The system asks for less motion.
bool PrefersReducedMotion();
// navigator.languages, best first ("de-DE", "de", "en").
std::vector<std::string> PreferredLanguages();
// The game's own time for one frame (and of it, the solver's slice), and the first frame drawn,
// for the page's figures.
void ReportFrame(double milliseconds, double solverMilliseconds);

}  // namespace WebPage
#endif
