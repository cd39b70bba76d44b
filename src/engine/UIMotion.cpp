#include "engine/UIMotion.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/Feel.h"
#include "engine/GameObject.h"
#include "engine/IColorHolder.h"
#include "engine/Mathf.h"

namespace {
struct Faded {
    IColorHolder* holder;
    float alpha;  // as the panel was built
};

void CollectColours(const GameObject& object, std::vector<Faded>& out) {
    for (const auto& component : object.Components())
        if (auto* holder = dynamic_cast<IColorHolder*>(component.get()))
            out.push_back({holder, holder->GetColor().a});
    for (const GameObject* child : object.children()) CollectColours(*child, out);
}

void SetShare(const std::vector<Faded>& colours, float share) {
    for (const Faded& faded : colours) {
        Color color = faded.holder->GetColor();
        color.a = faded.alpha * share;
        faded.holder->SetColor(color);
    }
}
}  // namespace

void UIMotion::PanelIn(GameObject& panel, GameObject* scaled, float riseFrom) {
    Engine* engine = Engine::Current();
    if (!engine) return;
    GameObject& grows = scaled ? *scaled : panel;
    engine->Tweens().Kill(panel, true);
    if (&grows != &panel) engine->Tweens().Kill(grows, true);
    if (Feel::ReduceMotion()) return;
    const FeelSettings::Panel& look = Feel::Settings().panel;
    auto colours = std::make_shared<std::vector<Faded>>();
    CollectColours(panel, *colours);
    const Vector3 rest = grows.localScale();
    const Vector3 place = grows.localPosition();
    SetShare(*colours, 0);
    grows.SetLocalScale(rest * look.fromScale);
    grows.SetLocalPosition(place + Vector3{0, riseFrom, 0});
    engine->Tweens()
        .Value(&panel, 0, 1, look.seconds,
               [colours, &grows, rest, place, riseFrom, from = look.fromScale](float share) {
                   SetShare(*colours, std::fmin(std::fmax(share, 0.0f), 1.0f));
                   grows.SetLocalScale(rest * Mathf::Lerp(from, 1.0f, share));
                   grows.SetLocalPosition(place + Vector3{0, riseFrom * (1 - share), 0});
               })
        .SetEase(Ease::OutBack)
        .SetUpdate(true);
}

void UIMotion::PopIn(GameObject& control, float delay) {
    Engine* engine = Engine::Current();
    if (!engine) return;
    engine->Tweens().Kill(control, true);
    if (Feel::ReduceMotion()) return;
    const FeelSettings::Panel& look = Feel::Settings().panel;
    const Vector3 rest = control.localScale();
    control.SetLocalScale(rest * look.fromScale);
    engine->Tweens()
        .Value(&control, 0, 1, look.seconds,
               [&control, rest, from = look.fromScale](float share) {
                   control.SetLocalScale(rest * Mathf::Lerp(from, 1.0f, share));
               })
        .SetEase(Ease::OutBack)
        .SetDelay(delay)
        .SetUpdate(true);
}

Tween* UIMotion::CountUp(GameObject* target, long long from, long long to,
                         std::function<void(long long)> show) {
    Engine* engine = Engine::Current();
    if (!engine || Feel::ReduceMotion() || from == to) {
        show(to);
        return nullptr;
    }
    show(from);
    auto last = std::make_shared<long long>(from);
    Tween& tween = engine->Tweens()
                       .Value(target, 0, 1, Feel::Settings().countUp.seconds,
                              [from, to, last, show](float share) {
                                  const double span = static_cast<double>(to - from);
                                  const long long value =
                                      share >= 1 ? to
                                                 : from + static_cast<long long>(std::floor(
                                                              span * static_cast<double>(share)));
                                  if (value == *last) return;
                                  *last = value;
                                  show(value);
                              })
                       .SetEase(Ease::OutQuad);
    return &tween;
}
