#pragma once
#include <string>

namespace engine {

// The device's on-screen keyboard as the host (or a test) drives it: a field opens it, the
// player's typing arrives as the keyboard's text, and the player closes it with done or cancel.
class TouchScreenKeyboard {
public:
    enum class Status { Visible, Done, Canceled, LostFocus };

    static void Open(const std::string& text) {
        state() = {true, text, Status::Visible};
    }
    static void Close() { state().visible = false; }
    static bool visible() { return state().visible; }
    static const std::string& text() { return state().text; }
    static void setText(const std::string& text) { state().text = text; }
    static Status status() { return state().status; }
    static bool done() { return state().status == Status::Done; }
    static bool wasCanceled() { return state().status == Status::Canceled; }
    // Shown again with its text, or hidden as when the field lets it go.
    static void SetActive(bool active) {
        state().visible = active;
        state().status = active ? Status::Visible : Status::LostFocus;
    }

    // The player's side.
    static void Type(const std::string& text) { state().text = text; }
    static void Finish(Status status) {
        state().status = status;
        state().visible = false;
    }

private:
    struct State {
        bool visible = false;
        std::string text;
        Status status = Status::Done;
    };
    static State& state() {
        static State current;
        return current;
    }
};

}  // namespace engine
