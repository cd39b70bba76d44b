// Where an interstitial chance was taken; analytics sends the value's name.
#pragma once

#include <cstdint>
#include <string_view>

enum class PosShowInter : std::uint8_t { NextLevel = 0, OnResume = 1, ReStart = 2 };

constexpr std::string_view ToString(PosShowInter value) {
    switch (value) {
        case PosShowInter::NextLevel:
            return "NextLevel";
        case PosShowInter::OnResume:
            return "OnResume";
        case PosShowInter::ReStart:
            return "ReStart";
    }
    return "";
}
