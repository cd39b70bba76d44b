#include "flow/GameStateSwitcher.h"

#include <stdexcept>

#include "flow/Entry.h"
#include "flow/GameStateManager.h"

namespace {
GameStateManager& Manager() {
    Entry* entry = Entry::Instance();
    if (!entry || !entry->gameStateManager) {
        throw std::logic_error("GameStateSwitcher needs the scene root and its game state");
    }
    return *entry->gameStateManager;
}
}  // namespace

void GameStateSwitcher::SwitchToPrepare() {
    Manager().SwitchToPrepare();
}

void GameStateSwitcher::SwitchToBeat() {
    Manager().SwitchToBeat();
}
