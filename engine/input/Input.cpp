/*
 * Keeps the current input state in one static object that the host writes and the game reads. The
 * setters compare each report with the held state and record an edge only when it changes. Edges
 * add up until EndFrame clears them, so it has to run after the frame's readers.
 */
#include "engine/input/Input.h"

namespace engine {
namespace {
// The bound has to match the length of the mouse arrays in State, which are indexed right after
// this test.
bool valid(int button) { return button >= 0 && button < 3; }
}  // namespace

bool Input::GetMouseButton(int button) { return valid(button) && state().mouseHeld[button]; }
bool Input::GetMouseButtonDown(int button) { return valid(button) && state().mouseDown[button]; }
bool Input::GetMouseButtonUp(int button) { return valid(button) && state().mouseUp[button]; }

void Input::SetMouseButton(int button, bool held) {
    if (!valid(button)) return;
    State& s = state();
    s.mousePresent = true;
    // A press and a release within one frame leave both edges set and the button not held, so a
    // quick click is still seen.
    if (held && !s.mouseHeld[button]) s.mouseDown[button] = true;
    if (!held && s.mouseHeld[button]) s.mouseUp[button] = true;
    s.mouseHeld[button] = held;
}

Input::NamedButton* Input::find(std::string_view name) {
    for (NamedButton& button : state().buttons) {
        if (button.name == name) return &button;
    }
    return nullptr;
}

bool Input::GetButton(std::string_view name) {
    const NamedButton* button = find(name);
    return button != nullptr && button->held;
}

bool Input::GetButtonDown(std::string_view name) {
    const NamedButton* button = find(name);
    return button != nullptr && button->down;
}

void Input::SetButton(std::string_view name, bool held) {
    NamedButton* button = find(name);
    if (button == nullptr) {
        // A new entry starts as not held, so a first report of held counts as a press.
        state().buttons.push_back({std::string(name)});
        button = &state().buttons.back();
    }
    if (held && !button->held) button->down = true;
    button->held = held;
}

Input::KeyState* Input::find(KeyCode key) {
    // The pointer returned goes into the vector and can dangle once SetKey adds a key, so it is
    // looked up anew for each call.
    for (KeyState& known : state().keys) {
        if (known.key == key) return &known;
    }
    return nullptr;
}

bool Input::GetKey(KeyCode key) {
    const KeyState* known = find(key);
    return known != nullptr && known->held;
}

bool Input::GetKeyDown(KeyCode key) {
    const KeyState* known = find(key);
    return known != nullptr && known->down;
}

void Input::SetKey(KeyCode key, bool held) {
    KeyState* known = find(key);
    if (known == nullptr) {
        state().keys.push_back({key});
        known = &state().keys.back();
    }
    if (held && !known->held) known->down = true;
    known->held = held;
}

void Input::EndFrame() {
    State& s = state();
    for (KeyState& key : s.keys) key.down = false;
    for (int i = 0; i < kMouseButtons; ++i) s.mouseDown[i] = s.mouseUp[i] = false;
    for (NamedButton& button : s.buttons) button.down = false;
    s.scrollDelta = {};
}

}  // namespace engine
