// Opens a configured link, then a second one a few frames later when the first did not take the
// player away (the store app, then its web page); each launch is reported.
#pragma once

#include <string>

#include "engine/Component.h"
#include "flow/MString.h"

class UrlLauncher : public Component {
public:
    std::string analyticsEventTag = "UntaggedUrl";
    MString firstUrl;
    MString secondUrl;
    float delayTime = 1;
    float delayFrames = 10;

    void Launch();
    bool launching() const { return launching_; }

private:
    Routine LaunchSequence();

    bool launching_ = false;
};
