// What the player did inside a level; analytics sends the value's name.
#pragma once

#include <cstdint>
#include <string_view>

enum class StateInGame : std::uint8_t { Restart = 0, AddTube = 1, AddUndo = 2 };

constexpr std::string_view ToString(StateInGame value) {
    switch (value) {
        case StateInGame::Restart:
            return "Restart";
        case StateInGame::AddTube:
            return "AddTube";
        case StateInGame::AddUndo:
            return "AddUndo";
    }
    return "";
}
