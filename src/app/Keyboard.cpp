#include "app/Keyboard.h"

#include "app/AdOverlayView.h"
#include "app/AdOverlayViewPanel.h"
#include "app/OnScreen.h"
#include "app/PlayScreen.h"
#include "engine/Engine.h"

Keyboard::Command Keyboard::Map(const KeyPress& press) {
    switch (press.key) {
        case Key::Z:
            return {Action::Undo};
        case Key::R:
            return {Action::Restart};
        case Key::H:
            return {Action::Hint};
        case Key::Escape:
            return {Action::ClosePanel};
        case Key::Enter:
            return {Action::Next};
        case Key::F11:
            return {Action::FullScreen};
        case Key::Num0:
            return {Action::TapTube, 9};
        default:
            break;
    }
    if (press.key >= Key::Num1 && press.key <= Key::Num9)
        return {Action::TapTube, static_cast<int>(press.key) - static_cast<int>(Key::Num1)};
    return {};
}

Keyboard::Keyboard(Engine& engine)
    : keys_(engine.OnKeyPressed().Subscribe([&engine](const KeyPress& press) {
          const auto screens = engine.LiveComponents<PlayScreen>();
          const auto overlays = engine.LiveComponents<AdOverlayViewPanel>();
          Apply(press, engine, screens.empty() ? nullptr : screens.front(),
                overlays.empty() ? nullptr : overlays.front()->View());
      })) {}

void Keyboard::Apply(const KeyPress& press, Engine& engine, PlayScreen* screen,
                     AdOverlayView* overlay) {
    const Command command = Map(press);
    if (command.action == Action::FullScreen) {
        engine.Platform().ToggleFullScreen();
        return;
    }
    if (overlay && overlay->Current()) {
        if (command.action == Action::ClosePanel) overlay->CloseCurrent();
        return;
    }
    if (!screen) return;
    switch (command.action) {
        case Action::Undo:
            screen->Undo();
            break;
        case Action::Restart:
            screen->Restart();
            break;
        case Action::Hint:
            screen->Hint();
            break;
        case Action::ClosePanel:
            screen->CloseTopPanel();
            break;
        case Action::Next:
            screen->PressNext();
            break;
        case Action::TapTube:
            if (const auto at = screen->TubeTapPoint(static_cast<std::size_t>(command.tube)))
                OnScreen::PressAt(engine.Platform(), engine, *at);
            break;
        default:
            break;
    }
}
