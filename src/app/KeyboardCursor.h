// What the keys and a gamepad point at, drawn where a player can see it: the focus, one of the
// controls a press could reach now (Tab and the arrows move it over the screen or panel on top,
// in reading order), and the tube cursor (the arrows move it over the tubes while no control has
// the focus). Neither shows until a key or button moves it, so a mouse or touch player sees
// nothing new. Lives on the gameplay scene beside the play screen; the keys (Keyboard) drive it.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Vector2.h"

class PlayScreen;
class UIElement;

class KeyboardCursor : public Component {
public:
    enum class Direction { Up, Down, Left, Right };
    static constexpr int DrawOrder = 2'000'000;  // above every screen and panel

    PlayScreen* screen = nullptr;

    // The controls a press could reach now, in reading order (top to bottom, left to right):
    // shown, interactable, and not covered by another screen or panel at their centre.
    std::vector<UIElement*> Reachable() const;
    // The focused control, while it is still reachable.
    UIElement* Focused() const;
    void ClearFocus() { focused_ = nullptr; }
    // Tab: the next reachable control (back: the one before), wrapping; the first if none.
    void FocusNext(bool back);
    // An arrow: the nearest reachable control that way from the focused one.
    void MoveFocus(Direction direction);

    // Whether the tubes take presses now: the play screen shows them and no screen or panel
    // covers them.
    bool TubesReachable() const;
    // The selected tube as a place in reading order; it shows once moved.
    std::size_t SelectedTube() const { return selected_; }
    bool TubeCursorShown() const { return tubeCursorShown_; }
    // An arrow over the tubes: left and right along the reading order (wrapping), up and down to
    // the nearest tube of the row above or below.
    void MoveTube(Direction direction);
    // Where a press on the selected tube lands (world units), none when it cannot be pressed.
    std::optional<Vector2> SelectedTubePoint() const;

protected:
    void OnDraw(DrawList& list) override;

private:
    UIElement* focused_ = nullptr;  // compared against Reachable() only, never followed alone
    std::size_t selected_ = 0;
    bool tubeCursorShown_ = false;
};
