// The ad slot of a network, as analytics names it ("Inter1", "Video1", ...).
#pragma once

#include <cstdint>
#include <string_view>

enum class NameAds : std::uint8_t { Inter1 = 0, Video1 = 1, Inter2 = 2, Video2 = 3 };

constexpr std::string_view ToString(NameAds value) {
    switch (value) {
        case NameAds::Inter1:
            return "Inter1";
        case NameAds::Video1:
            return "Video1";
        case NameAds::Inter2:
            return "Inter2";
        case NameAds::Video2:
            return "Video2";
    }
    return "";
}
