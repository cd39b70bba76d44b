// One set of ad unit ids of the ad network (the data asset the adapter reads its ids from).
#pragma once

#include <string>

struct IDAds {
    std::string IdApp;  // carried along; the adapter does not read it
    std::string IdBanner;
    std::string IdInter;
    std::string IdVideo;

    bool operator==(const IDAds&) const = default;
};
