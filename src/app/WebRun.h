// The game in a browser page: the frames on the page's animation frames, the save folder synced
// to the browser's storage after every save and when the page is hidden or closed (as the pause
// and quit notices), and the "tap to start" cover.
#pragma once

#ifdef __EMSCRIPTEN__
#include <functional>
#include <optional>

#include "engine/Vector2.h"

class Engine;
class SdlPlatform;

namespace WebRun {

// The buttons testers and the browser test press as a player would, by the page's
// ws_button_point: the consent screen's ACCEPT and the win screen's NEXT.
enum class Button { ConsentAccept = 0, WinNext = 1 };
// A button's centre in window pixels while it shows, none otherwise (set by the assembly).
void SetButtonPoints(std::function<std::optional<Vector2>(Button)> where);

// Never returns: the page's event loop runs the frames from here on.
[[noreturn]] void Run(SdlPlatform& platform, Engine& engine);

}  // namespace WebRun
#endif
