// Motion primitives shared by the views and movements: step toward, angles, approximate equality.
#pragma once

#include "engine/Vector3.h"

class Mathf {
public:
    // Moves current toward target by at most maxDelta and lands exactly on it.
    static float MoveTowards(float current, float target, float maxDelta);
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance);
    // The same along the shorter way round the circle; within the step it returns target itself.
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    // Shortest signed difference from current to target, in [-180, 180].
    static float DeltaAngle(float current, float target);
    // Difference below one millionth of the larger magnitude, with a tiny floor near zero.
    static bool Approximately(float a, float b);
    // Wraps t into [0, length).
    static float Repeat(float t, float length);
    static float Lerp(float a, float b, float t) { return a + (b - a) * t; }
};
