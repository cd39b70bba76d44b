#include "playfield/feel/PlayfieldFeel.h"

#include "engine/Engine.h"
#include "engine/Feel.h"
#include "engine/GameObject.h"
#include "playfield/PlayfieldContext.h"
#include "playfield/feel/ConfettiBurst.h"
#include "playfield/layout/LevelDrawer.h"
#include "playfield/tube/Tube.h"
#include "playfield/tube/TubeMovement.h"
#include "playfield/tube/TubeTickView.h"

namespace {
// What a tube shows, all of it beside the press area and the tube's own place, which stay put.
constexpr const char* DrawnParts[] = {"Glass", "Water", "Tick"};
}  // namespace

void PlayfieldFeel::Awake() {
    PlayfieldContext* context = PlayfieldContext::Instance();
    if (context && context->levelSpawned)
        spawned = context->levelSpawned->Subscribe([this] { DropIn(); });
}

float PlayfieldFeel::DropOffset(const Tube& tube) {
    const GameObject* glass = tube.gameObject().FindChild(DrawnParts[0]);
    return glass ? glass->localPosition().y : 0.0f;
}

void PlayfieldFeel::DropIn() {
    const float wait = droppedOnce ? 0.0f : firstDropDelay;
    droppedOnce = true;
    Engine* engine = Engine::Current();
    if (!engine || !levelDrawer || Feel::ReduceMotion()) return;
    const FeelSettings::Entrance& look = Feel::Settings().entrance;
    if (look.dropHeight <= 0) return;
    int order = 0;
    for (Tube* tube : levelDrawer->ActiveTubes()) {
        GameObject& root = tube->gameObject();
        struct Part {
            GameObject* object;
            float restY;
        };
        std::vector<Part> parts;
        for (const char* name : DrawnParts)
            if (GameObject* part = root.FindChild(name))
                parts.push_back({part, part->localPosition().y});
        const auto place = [parts](float offset) {
            for (const Part& part : parts) {
                Vector3 p = part.object->localPosition();
                p.y = part.restY + offset;
                part.object->SetLocalPosition(p);
            }
        };
        place(look.dropHeight);  // up there from the first frame, also while it waits its turn
        engine->Tweens()
            .Value(&root, look.dropHeight, 0, look.seconds, place)
            .SetDelay(wait + look.staggerSeconds * static_cast<float>(order++))
            .SetEase(Ease::OutCubic);
    }
}

void PlayfieldFeel::Celebrate() {
    if (levelDrawer) {
        const float stagger = Feel::Settings().tickPop.staggerSeconds;
        int order = 0;
        for (Tube* tube : levelDrawer->ActiveTubes()) {
            if (!tube->Model().IsComplete()) continue;
            if (auto* tick = tube->gameObject().Get<TubeTickView>())
                tick->Pop(stagger * static_cast<float>(order++));
        }
    }
    if (confetti) confetti->Burst();
}
