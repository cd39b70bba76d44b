// The pour stream as a simulated jet: while playing, its head falls from the giver's lowered lip
// and tells the giver when it reaches the receiver's liquid colliders, then runs on to the
// receiver's liquid surface, which rises to meet it.
#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/IParticleEmitter.h"
#include "engine/Vector2.h"

class TubeMovement;
class TubeView;

class PourStream : public Cloneable<PourStream>, public IParticleEmitter {
public:
    TubeMovement* movement = nullptr;
    TubeView* view = nullptr;
    float fallSpeed = 20;  // world units per second the head travels
    float width = 0.12f;
    Color startColor;

    void SetStartColor(Color color) override { startColor = color; }
    void Play();
    void Stop();
    bool IsPlaying() const { return playing; }
    Vector2 Origin() const { return origin; }
    Vector2 Head() const { return head; }

protected:
    void LateUpdate() override;
    void OnDraw(DrawList& list) override;
    void OnCloned(const CloneMap& map) override;

private:
    Vector2 Lip() const;

    bool playing = false;
    bool arrived = false;
    Vector2 origin;
    Vector2 head;
};
