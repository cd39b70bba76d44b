// The browser's frame loop: the game's frames on the page's animation frames, the page going out
// of sight and coming back as the pause and focus notices, its closing as the quit notice, and
// the save folder synced to the browser's storage after a frame that saved and when the page
// goes. The browser backend is the SDL one (emscripten's SDL2) driven from here. The page has no
// threads: after each frame the solver's sliced runs get their share.
#pragma once

#ifdef __EMSCRIPTEN__
#include <functional>
#include <string>

class Engine;
class SdlPlatform;

namespace WebLoop {

// The save folder is synced to the browser's storage once the current frame is over (the game
// calls this when it saves).
void SyncAfterFrame();

// Called after each frame (the assembly's watchers of the game, such as a level boundary).
void SetAfterFrame(std::function<void()> afterFrame);

// Covers the page with `tapToStart` until the first tap (unless the page took it already) and
// names the canvas, then runs the frames. Never returns: the page's event loop runs them from
// here on, and the caller's stack stays alive.
[[noreturn]] void Run(SdlPlatform& platform, Engine& engine, const std::string& tapToStart,
                      const std::string& canvasName);

}  // namespace WebLoop
#endif
