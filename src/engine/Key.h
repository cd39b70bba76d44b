// The keys and gamepad buttons the game listens to, by what they are rather than by a backend's
// codes: a backend translates its own (SDL's key codes and controller buttons, the browser's)
// into these, and the game never sees those. A gamepad's D-pad and stick are the arrow keys.
#pragma once

#include <cstdint>

enum class Key : std::uint8_t {
    None,
    // The digit keys, on the main row or the keypad alike.
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Escape,
    Enter,  // the main one or the keypad's
    Space,
    Tab,
    Backspace,
    Up,
    Down,
    Left,
    Right,
    F11,
    // A gamepad's face buttons by their position on the common layout (A bottom, B right,
    // X left, Y top), and its start button.
    PadA,
    PadB,
    PadX,
    PadY,
    PadStart,
};

// One key going down (held keys repeating are not presses), with the modifiers held with it.
struct KeyPress {
    Key key = Key::None;
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
};
