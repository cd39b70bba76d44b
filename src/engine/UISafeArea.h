// The part of the screen that no notch or rounded corner covers, in pixels from the top-left.
// A backend that knows it installs a source; without one it is the full screen.
#pragma once

#include <functional>

#include "framework/RunContext.h"

struct SafeAreaRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

// The run's installed source.
struct UISafeAreaRun {
    std::function<SafeAreaRect()> source;
};

class UISafeArea {
public:
    using Source = std::function<SafeAreaRect()>;

    // The current safe area: the installed source's answer, else the running engine's screen.
    static SafeAreaRect Get();
    // A source for the backend (or a test script); an empty one goes back to the full screen.
    static void SetSource(Source source);

private:
    static constexpr Orin::Core::RunValue<&UISafeAreaRun::source> source_{};
};
