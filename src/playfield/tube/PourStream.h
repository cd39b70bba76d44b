// The pour stream as a simulated jet: while playing, its head falls from the giver's lowered lip
// and tells the giver when it reaches the receiver's liquid colliders, then runs on to the
// receiver's liquid surface, which rises to meet it. It is drawn as a tapering ribbon that leaves
// the lip moving outward and bends down under gravity, with drops beside it, and splashes where
// it lands, ripples spreading over the receiver's liquid.
#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/DrawList.h"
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
    // Whether it has reached the receiver's liquid surface, where it splashes.
    bool Landed() const { return landed; }

protected:
    void LateUpdate() override;
    void OnDraw(DrawList& list) override;
    void OnCloned(const CloneMap& map) override;

private:
    Vector2 Lip() const;
    // +1 when the glass lies to the left of its lip, -1 when to the right: the curl leans away.
    float Outward() const;
    float ReceiverRim() const;
    // The drawn stream's centre `d` below the lip.
    Vector2 PathAt(float d, float arc) const;
    void AddColumn(DrawTriangles& out, DrawTriangles& lit, DrawTriangles& drops, float arc) const;
    void AddSplash(DrawTriangles& out) const;

    bool playing = false;
    bool arrived = false;
    bool landed = false;
    Vector2 origin;
    Vector2 head;
};
