#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// The keys the framework reads, by the engine's numbers.
enum class KeyCode { Space = 32, UpArrow = 273, DownArrow = 274 };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    Touch() = default;
    Touch(int id, Vector2 at, TouchPhase touchPhase, Vector2 delta = {})
        : fingerId(id), position(at), phase(touchPhase), deltaPosition(delta) {}

    int fingerId = 0;
    Vector2 position;
    TouchPhase phase = TouchPhase::Began;
    Vector2 deltaPosition;
};

// The gyroscope as the device reports it.
struct Gyroscope {
    bool enabled = false;
    Quaternion attitude = Quaternion::identity();
    Vector3 gravity{0, -1, 0};
    Vector3 rotationRate;
    // Seconds between readings, as the app asks for them.
    float updateInterval = 0.0167f;
};

// What the player does this frame, as the host (or a test) reports it. Touches stay as set
// until the next report; button edges (down, up) hold for the frame in which the state changed
// and are cleared when the world ends the frame.
class Input {
public:
    static int touchCount() { return static_cast<int>(state().touches.size()); }
    static Touch GetTouch(int index) { return state().touches.at(static_cast<size_t>(index)); }
    static const std::vector<Touch>& touches() { return state().touches; }
    static void SetTouches(std::vector<Touch> current) { state().touches = std::move(current); }

    // A mouse is present once the host has reported one (touch devices never do).
    static bool mousePresent() { return state().mousePresent; }
    static Vector2 mousePosition() { return state().mousePosition; }
    static void SetMousePosition(const Vector2& position) {
        state().mousePosition = position;
        state().mousePresent = true;
    }
    // Buttons 0 (left), 1 (right) and 2 (middle); any other number reads as up.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static void SetMouseButton(int button, bool held);
    static Vector2 mouseScrollDelta() { return state().scrollDelta; }
    static void SetMouseScrollDelta(const Vector2& delta) { state().scrollDelta = delta; }

    // Named buttons ("Submit", "Cancel") of the keyboard or a pad.
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static void SetButton(std::string_view name, bool held);

    // Keys of the keyboard, as the host (or a test) injects them.
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static void SetKey(KeyCode key, bool held);

    static Vector3 acceleration() { return state().acceleration; }
    static void SetAcceleration(const Vector3& value) { state().acceleration = value; }
    static Gyroscope& gyro() { return state().gyro; }

    // Ends the frame: edges and the scroll delta are cleared, held states stay.
    static void EndFrame();
    // Back to no touches, no buttons held, the mouse at the origin.
    static void Reset() { state() = State{}; }

private:
    static constexpr int kMouseButtons = 3;
    struct NamedButton {
        std::string name;
        bool held = false;
        bool down = false;
    };
    struct KeyState {
        KeyCode key;
        bool held = false;
        bool down = false;
    };
    struct State {
        std::vector<Touch> touches;
        Vector2 mousePosition;
        bool mousePresent = false;
        bool mouseHeld[kMouseButtons] = {};
        bool mouseDown[kMouseButtons] = {};
        bool mouseUp[kMouseButtons] = {};
        Vector2 scrollDelta;
        std::vector<NamedButton> buttons;
        std::vector<KeyState> keys;
        Vector3 acceleration;
        Gyroscope gyro;
    };
    static State& state() {
        static State current;
        return current;
    }
    static NamedButton* find(std::string_view name);
    static KeyState* find(KeyCode key);
};

}  // namespace engine
