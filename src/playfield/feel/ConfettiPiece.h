// One piece of the win's confetti: a pooled scene object whose flight the burst plays.
#pragma once

#include "components/GeneralPoolMember.h"
#include "engine/Color.h"
#include "engine/Vector2.h"

class ConfettiPiece
    : public Orin::Core::Architecture::Pool::CloneableGeneralPoolMember<ConfettiPiece> {
public:
    Vector2 position;
    Vector2 velocity;   // world units per second
    float angle = 0;    // degrees
    float spin = 0;     // degrees per second
    float flutter = 0;  // the phase of its turning over, radians
    float age = 0;      // seconds
    float life = 1;     // seconds
    Color color;
};
