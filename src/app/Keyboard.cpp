/*
 * Turns a key or gamepad press into a command and carries it out on the screen, cursor and ad
 * overlay that are live at that moment. The constructor subscribes to the engine's keys, Map()
 * translates each press without touching any state, and Apply() acts on the result. Apply() works
 * in layers: full screen first, then an ad that swallows the key, then the commands that can use
 * the cursor, and last those that need the play screen. Taps are sent through the platform at a
 * point on the screen instead of calling the control directly.
 */
#include "app/Keyboard.h"

#include "app/AdOverlayView.h"
#include "app/AdOverlayViewPanel.h"
#include "app/KeyboardCursor.h"
#include "app/OnScreen.h"
#include "app/PlayScreen.h"
#include "engine/Engine.h"
#include "engine/UIElement.h"

namespace {

using Direction = KeyboardCursor::Direction;

// The control's position is used as screen pixels as it stands. It is the same point
// KeyboardCursor::Reachable() hit-tests, so the tap lands where the control was found uncovered.
void TapControl(Engine& engine, const UIElement& control) {
    const Vector3 at = control.gameObject().position();
    engine.Platform().TapScreen({at.x, at.y});
}

// Enter, Space, A: the focused control, else the win screen's next, else the selected tube.
// The focus itself only comes with Tab or an arrow, where the player sees it move.
void Take(Engine& engine, PlayScreen* screen, KeyboardCursor* cursor) {
    if (cursor) {
        // Focused() checks again that the control can be reached, so a focus left on something
        // since covered or hidden gives null here and the key falls through to the win screen or
        // the tubes.
        if (const UIElement* focused = cursor->Focused()) {
            TapControl(engine, *focused);
            return;
        }
    }
    // A true result ends the key here, so one press cannot take the next button and tap a tube as
    // well.
    if (screen && screen->PressNext()) return;
    if (!cursor) return;
    if (cursor->TubesReachable()) {
        // An unseen cursor is shown first: a press never lands on a tube the player cannot see.
        if (!cursor->TubeCursorShown()) {
            // While the cursor is hidden, MoveTube() shows it and leaves the selection alone, so
            // the direction given here makes no difference.
            cursor->MoveTube(Direction::Right);
            return;
        }
        if (const auto at = cursor->SelectedTubePoint())
            OnScreen::PressAt(engine.Platform(), engine, *at);
    }
}

void Move(Direction direction, KeyboardCursor* cursor) {
    if (!cursor) return;
    // The arrows go to the tubes unless a control has the focus or the tubes are covered.
    if (!cursor->Focused() && cursor->TubesReachable()) {
        cursor->MoveTube(direction);
        return;
    }
    cursor->MoveFocus(direction);
}

void Back(PlayScreen* screen, KeyboardCursor* cursor) {
    // One press does one thing: if a panel closed, the focus is left as it was.
    if (screen && screen->CloseTopPanel()) return;
    // Nothing to close: the focus leaves the controls (back to the tubes).
    if (cursor) cursor->ClearFocus();
}

}  // namespace

// A pure translation from key to command. An unmapped key gives the default command, Action::None
// with tube -1, which Apply() lets fall through both of its switches.
Keyboard::Command Keyboard::Map(const KeyPress& press) {
    switch (press.key) {
        case Key::Z:
        case Key::PadY:
            return {Action::Undo};
        case Key::R:
            return {Action::Restart};
        case Key::H:
        case Key::PadX:
            return {Action::Hint};
        case Key::Escape:
        case Key::PadB:
            return {Action::ClosePanel};
        case Key::Enter:
        case Key::Space:
        case Key::PadA:
            return {Action::Next};
        case Key::F11:
            return {Action::FullScreen};
        case Key::Num0:
            // Places count from 0, so the 0 key, which stands after 9 on the row, is place 9, the
            // tenth tube.
            return {Action::TapTube, 9};
        case Key::Up:
            return {Action::Up};
        case Key::Down:
            return {Action::Down};
        case Key::Left:
            return {Action::Left};
        case Key::Right:
            return {Action::Right};
        case Key::Tab:
            return {press.shift ? Action::FocusBack : Action::FocusNext};
        case Key::PadStart:
            return {Action::Menu};
        default:
            break;
    }
    // Relies on Num1 to Num9 being consecutive in Key: Num5 minus Num1 is 4, the fifth tube in
    // reading order. Num0 is handled in the switch because it does not fit this sum.
    if (press.key >= Key::Num1 && press.key <= Key::Num9)
        return {Action::TapTube, static_cast<int>(press.key) - static_cast<int>(Key::Num1)};
    return {};
}

// The callback holds engine by reference, so the engine must outlive the subscription kept in
// keys_.
Keyboard::Keyboard(Engine& engine)
    : keys_(engine.OnKeyPressed().Subscribe([&engine](const KeyPress& press) {
          // Looked up anew at each key, so no pointer to a screen is held between presses. The
          // first live one of each kind is used, and null stands for none.
          const auto screens = engine.LiveComponents<PlayScreen>();
          const auto cursors = engine.LiveComponents<KeyboardCursor>();
          const auto overlays = engine.LiveComponents<AdOverlayViewPanel>();
          Apply(press, engine, screens.empty() ? nullptr : screens.front(),
                cursors.empty() ? nullptr : cursors.front(),
                overlays.empty() ? nullptr : overlays.front()->View());
      })) {}

void Keyboard::Apply(const KeyPress& press, Engine& engine, PlayScreen* screen,
                     KeyboardCursor* cursor, AdOverlayView* overlay) {
    const Command command = Map(press);
    // Tested ahead of the overlay, so an ad on show does not block the window switch.
    if (command.action == Action::FullScreen) {
        engine.Platform().ToggleFullScreen();
        return;
    }
    // With an ad up the key ends here whatever it was, so nothing behind the ad can be moved,
    // undone or tapped.
    if (overlay && overlay->Current()) {
        if (command.action == Action::ClosePanel) overlay->CloseCurrent();
        return;
    }
    // These commands come before the null check on screen because their helpers do their own
    // checks and can still move the focus without a play screen.
    switch (command.action) {
        case Action::Next:
            Take(engine, screen, cursor);
            return;
        case Action::Up:
            Move(Direction::Up, cursor);
            return;
        case Action::Down:
            Move(Direction::Down, cursor);
            return;
        case Action::Left:
            Move(Direction::Left, cursor);
            return;
        case Action::Right:
            Move(Direction::Right, cursor);
            return;
        case Action::FocusNext:
        case Action::FocusBack:
            if (cursor) cursor->FocusNext(command.action == Action::FocusBack);
            return;
        case Action::ClosePanel:
            Back(screen, cursor);
            return;
        default:
            break;
    }
    // The commands below all call the play screen, so without one they are dropped.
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
        case Action::Menu:
            // The menu opens by a tap on its own button, so a button that is missing or hidden
            // makes the key do nothing.
            if (GameObject* menu = screen->MenuButton(); menu && menu->activeInHierarchy()) {
                const Vector3 at = menu->position();
                engine.Platform().TapScreen({at.x, at.y});
            }
            break;
        case Action::TapTube: {
            // The order turns a place in reading order into the tube's own index. With five tubes
            // the 7 key asks for place 6, which is past the end, and is ignored.
            const std::vector<std::size_t> order = screen->TubesInReadingOrder();
            const auto place = static_cast<std::size_t>(command.tube);
            if (place >= order.size()) break;
            if (const auto at = screen->TubeTapPoint(order[place]))
                OnScreen::PressAt(engine.Platform(), engine, *at);
            break;
        }
        default:
            break;
    }
}
