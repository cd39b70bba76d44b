// Builds the template every tube on the playfield is copied from: the tube's components, its
// tilting glass with corner markers and masks, the level liquid parts, the stream and the tick.
#pragma once

#include "playfield/layout/PlayfieldSettings.h"

class Scene;
class GameObject;
class Tube;

class TubeTemplate {
public:
    // The template is created hidden, so it never wakes; copies wake when shown.
    static Tube& Build(Scene& scene, GameObject* parent, const PlayfieldSettings& settings);
};
