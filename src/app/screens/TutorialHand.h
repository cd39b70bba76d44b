// The tutorial's pointing hand: drawn from triangles on the tube to lift (or, once one is
// lifted, over a tube it can pour into), bobbing so the eye finds it. The tubes come from the
// dealt level: the first pour of its solution.
#pragma once

#include <cstddef>
#include <optional>

#include "engine/Component.h"
#include "engine/Vector2.h"

class LevelDrawer;
class Tube;

class TutorialHand : public Component {
public:
    enum class Aim { Giver, Receiver };
    static constexpr int SortingOrder = 900'000;  // over the tubes, under the canvas

    LevelDrawer* levelDrawer = nullptr;
    Aim aim = Aim::Giver;

    // The tube pointed at now; none while the level has no pour to show.
    Tube* Target() const;
    // Where the fingertip is this frame, world units.
    std::optional<Vector2> Tip() const;

protected:
    void Update() override;
    void OnDraw(DrawList& list) override;

private:
    float time = 0;
};
