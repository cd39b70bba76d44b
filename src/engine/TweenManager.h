// Creates and ticks the tweens of the running scene: moves, scales, rotations, fades, shakes and
// plain values. The frame loop ticks it after Update. Tweens are keyed by their target object, so
// an object's tweens can be stopped together; destroying an object stops its tweens.
// The returned reference is valid until the tween ends; keep shared_from_this() to hold one.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Tween.h"
#include "engine/Vector3.h"

class GameObject;
class IColorHolder;

class TweenManager {
public:
    Tween& MoveLocal(GameObject& target, Vector3 to, float duration);
    Tween& Move(GameObject& target, Vector3 worldTo, float duration);
    Tween& Scale(GameObject& target, Vector3 to, float duration);
    Tween& Rotate(GameObject& target, float toDegrees, float duration);
    // The holder must live as long as the target object (it is normally one of its components).
    Tween& Fade(GameObject& target, IColorHolder& holder, float toAlpha, float duration);
    Tween& Value(GameObject* target, float from, float to, float duration,
                 std::function<void(float)> setter);

    // Shakes around the start value and ends on it. vibrato: shakes per second; randomness:
    // degrees (0..180) each shake's direction may stray from the opposite of the last one;
    // fadeOut: the amplitude shrinks to zero (and later shakes last longer).
    Tween& ShakePosition(GameObject& target, float duration, Vector3 strength, int vibrato = 10,
                         float randomness = 90, bool fadeOut = true);
    Tween& ShakeRotation(GameObject& target, float duration, float strength = 90, int vibrato = 10,
                         float randomness = 90, bool fadeOut = true);
    Tween& ShakeScale(GameObject& target, float duration, Vector3 strength, int vibrato = 10,
                      float randomness = 90, bool fadeOut = true);

    // Stops the target's tweens (jumping to their ends first with complete); answers how many.
    int Kill(const GameObject& target, bool complete = false);
    int KillAll(bool complete = false);
    std::size_t ActiveCount() const;
    void SetSeed(std::uint32_t seed) { rng_ = seed ? seed : 1; }

    // With decorationsRest, an endless tween finishes the cycle it is in and then holds there
    // (at its start value for a yoyo) until a tick without it.
    void Tick(float deltaTime, float unscaledDeltaTime, bool decorationsRest = false);

    // The offsets a shake passes through (first and last are zero) and where each segment ends,
    // as fractions of the duration.
    struct ShakePath {
        std::vector<Vector3> points;
        std::vector<float> segmentEnds;
    };
    ShakePath MakeShakePath(float duration, Vector3 strength, int vibrato, float randomness,
                            bool fadeOut);

private:
    Tween& Add(std::shared_ptr<Tween> tween);
    float Random(float min, float max);
    static Vector3 Sample(const ShakePath& path, float p);

    std::vector<std::shared_ptr<Tween>> tweens_;
    std::uint32_t rng_ = 0x9E3779B9u;
};
