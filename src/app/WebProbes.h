// What the browser test and testers read from the page as a player would see it: where a tube or
// a button takes a tap, a tube's liquid and the record's level and coins (the page's ws_* calls).
#pragma once

#ifdef __EMSCRIPTEN__
#include <functional>
#include <optional>

#include "engine/Vector2.h"

class Engine;
class SdlPlatform;

namespace WebProbes {

// The buttons testers and the browser test press as a player would, by the page's
// ws_button_point: the consent screen's ACCEPT and the win screen's NEXT.
enum class Button { ConsentAccept = 0, WinNext = 1 };
// A button's centre in window pixels while it shows, none otherwise (set by the assembly).
void SetButtonPoints(std::function<std::optional<Vector2>(Button)> where);
// The window and the game the probes read.
void Attach(SdlPlatform& platform, Engine& engine);

}  // namespace WebProbes
#endif
