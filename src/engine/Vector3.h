// A position with depth (z orders objects along the view axis; smaller z is nearer the viewer).
#pragma once

#include <cmath>

#include "engine/Vector2.h"

struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    Vector3() = default;
    Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    Vector2 xy() const { return {x, y}; }

    friend Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(Vector3 a, Vector3 b) = default;
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
};
