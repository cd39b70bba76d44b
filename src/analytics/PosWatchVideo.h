// What a watched rewarded video was for; analytics sends the value's name.
#pragma once

#include <cstdint>
#include <string_view>

enum class PosWatchVideo : std::uint8_t {
    AddTube = 0,
    Undo = 1,
    RandomTube = 2,
    RandomTheme = 3,
    X3Coin = 4,
    Halloween = 5,
};

constexpr std::string_view ToString(PosWatchVideo value) {
    switch (value) {
        case PosWatchVideo::AddTube:
            return "AddTube";
        case PosWatchVideo::Undo:
            return "Undo";
        case PosWatchVideo::RandomTube:
            return "RandomTube";
        case PosWatchVideo::RandomTheme:
            return "RandomTheme";
        case PosWatchVideo::X3Coin:
            return "X3Coin";
        case PosWatchVideo::Halloween:
            return "Halloween";
    }
    return "";
}
