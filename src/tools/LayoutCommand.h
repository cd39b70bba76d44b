// `layout`: where the play screen puts the HUD, the controls, the tubes (at rest, lifted, and in
// flight as a giver) and the banners for a level of N tubes in a window of W x H pixels.
#pragma once

#include <span>
#include <string>
#include <utility>

#include "tools/ToolCommand.h"

class LayoutCommand {
public:
    static constexpr std::string_view Usage = "--tubes N --size WxH [--rows-of-level L]";
    static constexpr std::string_view Help =
        "  --tubes N           the level's tube count (the extra tube included)\n"
        "  --size WxH          the window in pixels\n"
        "  --rows-of-level L   the player's level, which sets the title and the tutorial line\n"
        "                      (default 99)\n"
        "Prints one JSON object, y down, rectangles as [x, y, w, h]: window, hud, controls,\n"
        "tubes (rest, lifted, giver) and banners.\n";

    static int Run(std::span<const std::string> args, ToolIo& io);
    // "390x844" as (390, 844); anything else is a usage error.
    static std::pair<int, int> ParseSize(const std::string& text);
};
