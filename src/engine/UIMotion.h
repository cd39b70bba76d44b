// Tweening helpers for the screens: a panel that fades and scales in, a number that counts up.
// Both follow the feel settings and, when motion is reduced, show their end at once.
#pragma once

#include <functional>

class GameObject;
class Tween;

class UIMotion {
public:
    // Fades every image and text under `panel` in from clear and scales `scaled` (the panel
    // when none) up from the settings' start size to its own; with `riseFrom` it also slides
    // up from that far below its place (canvas units). Call it as the panel is shown; a panel
    // already on its way in is first put at its end.
    static void PanelIn(GameObject& panel, GameObject* scaled = nullptr, float riseFrom = 0);

    // A control appearing: it grows from the settings' start size past its own and settles
    // back, after `delay` seconds (small until then). Nothing moves when motion is reduced.
    static void PopIn(GameObject& control, float delay = 0);

    // Counts from `from` to `to` over the settings' time, calling `show` with each new whole
    // value; the last call shows `to`. With reduced motion `show` runs once, with `to`. The
    // tween is keyed to `target` (stopping it with the target leaves the shown value where it
    // is). Answers the tween, or null when there was none to run.
    static Tween* CountUp(GameObject* target, long long from, long long to,
                          std::function<void(long long)> show);
};
