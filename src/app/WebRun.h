// The game in a browser page: the frames on the page's animation frames, the save folder synced
// to the browser's storage after every save and when the page is hidden or closed (as the pause
// and quit notices), and the "tap to start" cover.
#pragma once

#ifdef __EMSCRIPTEN__
class Engine;
class SdlPlatform;

namespace WebRun {

// Never returns: the page's event loop runs the frames from here on.
[[noreturn]] void Run(SdlPlatform& platform, Engine& engine);

}  // namespace WebRun
#endif
