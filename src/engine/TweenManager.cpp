#include "engine/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/IColorHolder.h"
#include "engine/Mathf.h"
#include "framework/OrinLog.h"

Tween& TweenManager::Add(std::shared_ptr<Tween> tween) {
    tweens_.push_back(std::move(tween));
    return *tweens_.back();
}

Tween& TweenManager::MoveLocal(GameObject& target, Vector3 to, float duration) {
    return Add(std::make_shared<Tween>(&target, duration, [&target, to]() -> Tween::Setter {
        const Vector3 from = target.localPosition();
        return
            [&target, from, to](float e) { target.SetLocalPosition(Vector3::Lerp(from, to, e)); };
    }));
}

Tween& TweenManager::Move(GameObject& target, Vector3 worldTo, float duration) {
    return Add(std::make_shared<Tween>(&target, duration, [&target, worldTo]() -> Tween::Setter {
        const Vector3 from = target.position();
        return [&target, from, worldTo](float e) {
            target.SetPosition(Vector3::Lerp(from, worldTo, e));
        };
    }));
}

Tween& TweenManager::Scale(GameObject& target, Vector3 to, float duration) {
    return Add(std::make_shared<Tween>(&target, duration, [&target, to]() -> Tween::Setter {
        const Vector3 from = target.localScale();
        return [&target, from, to](float e) { target.SetLocalScale(Vector3::Lerp(from, to, e)); };
    }));
}

Tween& TweenManager::Rotate(GameObject& target, float toDegrees, float duration) {
    return Add(std::make_shared<Tween>(&target, duration, [&target, toDegrees]() -> Tween::Setter {
        const float from = target.localRotation();
        return [&target, from, toDegrees](float e) {
            target.SetLocalRotation(Mathf::Lerp(from, toDegrees, e));
        };
    }));
}

Tween& TweenManager::Fade(GameObject& target, IColorHolder& holder, float toAlpha, float duration) {
    return Add(std::make_shared<Tween>(&target, duration, [&holder, toAlpha]() -> Tween::Setter {
        const float from = holder.GetColor().a;
        return [&holder, from, toAlpha](float e) {
            Color color = holder.GetColor();
            color.a = Mathf::Lerp(from, toAlpha, e);
            holder.SetColor(color);
        };
    }));
}

Tween& TweenManager::Value(GameObject* target, float from, float to, float duration,
                           std::function<void(float)> setter) {
    return Add(std::make_shared<Tween>(target, duration, [from, to, setter]() -> Tween::Setter {
        return [from, to, setter](float e) { setter(Mathf::Lerp(from, to, e)); };
    }));
}

float TweenManager::Random(float min, float max) {
    // xorshift32 with our own reduction, so a seed shakes the same way everywhere.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    const float unit = static_cast<float>(rng_ >> 8) / 16777216.0f;
    return min + (max - min) * unit;
}

TweenManager::ShakePath TweenManager::MakeShakePath(float duration, Vector3 strength, int vibrato,
                                                    float randomness, bool fadeOut) {
    const int count = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
    randomness = std::clamp(randomness, 0.0f, 180.0f);
    ShakePath path;
    path.points.push_back({0, 0, 0});
    std::vector<float> lengths;
    float total = 0;
    for (int i = 0; i < count; ++i) {
        const float length = fadeOut ? static_cast<float>(i + 1) / static_cast<float>(count) : 1.0f;
        lengths.push_back(length);
        total += length;
    }
    float angle = Random(0, 360);
    for (int i = 0; i < count; ++i) {
        if (i == count - 1) {
            path.points.push_back({0, 0, 0});
            break;
        }
        if (i > 0) angle = angle - 180 + Random(-randomness, randomness);
        const float decay =
            fadeOut ? static_cast<float>(count - i) / static_cast<float>(count) : 1.0f;
        const float radians = angle * std::numbers::pi_v<float> / 180.0f;
        path.points.push_back(
            {std::cos(radians) * strength.x * decay, std::sin(radians) * strength.y * decay, 0});
    }
    float end = 0;
    for (float length : lengths) {
        end += length / total;
        path.segmentEnds.push_back(end);
    }
    path.segmentEnds.back() = 1;
    return path;
}

Vector3 TweenManager::Sample(const ShakePath& path, float p) {
    float begin = 0;
    for (std::size_t i = 0; i < path.segmentEnds.size(); ++i) {
        const float end = path.segmentEnds[i];
        if (p <= end || i + 1 == path.segmentEnds.size()) {
            const float t = end > begin ? std::clamp((p - begin) / (end - begin), 0.0f, 1.0f) : 1;
            return Vector3::Lerp(path.points[i], path.points[i + 1], t);
        }
        begin = end;
    }
    return {0, 0, 0};
}

Tween& TweenManager::ShakePosition(GameObject& target, float duration, Vector3 strength,
                                   int vibrato, float randomness, bool fadeOut) {
    auto path = std::make_shared<ShakePath>(
        MakeShakePath(duration, strength, vibrato, randomness, fadeOut));
    return Add(std::make_shared<Tween>(&target, duration,
                                       [&target, path]() -> Tween::Setter {
                                           const Vector3 origin = target.localPosition();
                                           return [&target, origin, path](float e) {
                                               target.SetLocalPosition(origin + Sample(*path, e));
                                           };
                                       }))
        .SetEase(Ease::Linear);
}

Tween& TweenManager::ShakeRotation(GameObject& target, float duration, float strength, int vibrato,
                                   float randomness, bool fadeOut) {
    auto path = std::make_shared<ShakePath>(
        MakeShakePath(duration, {strength, strength, 0}, vibrato, randomness, fadeOut));
    return Add(std::make_shared<Tween>(&target, duration,
                                       [&target, path]() -> Tween::Setter {
                                           const float origin = target.localRotation();
                                           return [&target, origin, path](float e) {
                                               target.SetLocalRotation(origin + Sample(*path, e).x);
                                           };
                                       }))
        .SetEase(Ease::Linear);
}

Tween& TweenManager::ShakeScale(GameObject& target, float duration, Vector3 strength, int vibrato,
                                float randomness, bool fadeOut) {
    auto path = std::make_shared<ShakePath>(
        MakeShakePath(duration, strength, vibrato, randomness, fadeOut));
    return Add(std::make_shared<Tween>(&target, duration,
                                       [&target, path]() -> Tween::Setter {
                                           const Vector3 origin = target.localScale();
                                           return [&target, origin, path](float e) {
                                               target.SetLocalScale(origin + Sample(*path, e));
                                           };
                                       }))
        .SetEase(Ease::Linear);
}

int TweenManager::Kill(const GameObject& target, bool complete) {
    int killed = 0;
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<Tween> tween = tweens_[i];
        if (tween->Target() == &target && tween->IsActive()) {
            tween->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

int TweenManager::KillAll(bool complete) {
    int killed = 0;
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<Tween> tween = tweens_[i];
        if (tween->IsActive()) {
            tween->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

std::size_t TweenManager::ActiveCount() const {
    return static_cast<std::size_t>(std::count_if(
        tweens_.begin(), tweens_.end(), [](const auto& tween) { return tween->IsActive(); }));
}

void TweenManager::Tick(float deltaTime, float unscaledDeltaTime, bool decorationsRest) {
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<Tween> tween = tweens_[i];
        if (!tween->IsActive()) continue;
        try {
            tween->Advance(tween->UsesUnscaledTime() ? unscaledDeltaTime : deltaTime,
                           decorationsRest);
        } catch (const std::exception& e) {
            const std::string name = tween->Target() ? tween->Target()->name() : std::string("?");
            Orin::Core::OrinLog::LogError("Tween on '" + name + "' failed: " + e.what());
            tween->Kill();
        }
    }
    std::erase_if(tweens_, [](const auto& tween) { return !tween->IsActive(); });
}
