#include "flow/Tutorial.h"

#include <stdexcept>

#include "analytics/FirebaseLogEvent.h"
#include "engine/GameObject.h"
#include "flow/Entry.h"
#include "flow/GameStateManager.h"
#include "persistence/PlayerDataObject.h"

namespace {
Entry& Root() {
    Entry* entry = Entry::Instance();
    if (!entry || !entry->playerDataObject || !entry->gameStateManager)
        throw std::logic_error("Tutorial needs the scene root, its record and its state manager");
    return *entry;
}
}  // namespace

void Tutorial::Awake() {
    Entry& entry = Root();
    const std::int32_t level = entry.playerDataObject->Data().Level();
    if (level_0_Tutorial) level_0_Tutorial->SetActive(level == 0);
    if (level_1_Tutorial) level_1_Tutorial->SetActive(level == 1);
    if (level != 0) return;
    beforeBeat = entry.gameStateManager->OnBeforeBeat.Subscribe([this] { HandleBeforeBeat(); });
    FirebaseLogEvent::LogEventTutorialBegin();
}

void Tutorial::HandleBeforeBeat() {
    // The first tap of level 0 comes here at level 0; the game after its win, at level 1.
    if (Root().playerDataObject->Data().Level() != 1) return;
    if (level_1_Tutorial) level_1_Tutorial->Show();
    beforeBeat.Reset();
}

void Tutorial::OnDestroy() {
    beforeBeat.Reset();
}
