// The data-consent screen on its own canvas, over everything but the ads: the question, ACCEPT and
// REFUSE. It comes up on a first launch before play and is skipped once answered; the settings
// panel and the menu can bring it back to change the answer.
#pragma once

#include <optional>

#include "engine/Vector2.h"

class GameObject;
class GDPRPopupController;
class Scene;
class TextCatalog;

struct ConsentScreen {
    static constexpr int Order = 1'000'600;  // above every panel, under the ads

    GameObject* panel = nullptr;
    GDPRPopupController* controller = nullptr;
    GameObject* accept = nullptr;
    GameObject* refuse = nullptr;

    // Shown or skipped when the scene wakes. The texts are looked up at once.
    static ConsentScreen Build(Scene& scene, const TextCatalog& texts);

    // ACCEPT's centre in window pixels while the screen shows.
    std::optional<Vector2> AcceptPoint() const;
};
