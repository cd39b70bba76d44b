// The playfield's motion around the play: a new level's tubes drop in from above in turn, and a
// won level's completed tubes pop their ticks in turn under a burst of confetti. With reduced
// motion all of it is skipped; none of it changes what the tubes do or where they take taps.
#pragma once

#include "engine/Component.h"
#include "framework/CallbackList.h"

class LevelDrawer;
class ConfettiBurst;
class Tube;

class PlayfieldFeel : public Component {
public:
    LevelDrawer* levelDrawer = nullptr;
    ConfettiBurst* confetti = nullptr;
    // The scene's first level waits this long, so it drops in as the fade cover lifts.
    float firstDropDelay = 0;

    // Every tube of the level drawn from above its place, one after another.
    void DropIn();
    // The completed tubes' ticks pop in turn and the confetti bursts.
    void Celebrate();
    // How far above its place a tube is drawn now, world units.
    static float DropOffset(const Tube& tube);

protected:
    void Awake() override;
    void OnDestroy() override { spawned.Reset(); }

private:
    bool droppedOnce = false;
    Orin::Core::Subscription spawned;
};
