#pragma once
#include <functional>
#include <string>

#include "ui/screens/UIBase.h"

// A screen that calls back after a wait and closes itself a frame later. Showing it again
// replaces the pending waits by their names; once the screen is gone its waits do nothing.
class UITimedScreen : public UIBase {
public:
    void Init(std::function<void()> callback);

protected:
    struct Waits {
        float seconds;  // 0: one frame
        const char* first;
        const char* close;
    };
    virtual Waits waits() const = 0;
};

// The splash: a frame, the callback, another frame, closed.
class UISplash : public UITimedScreen {
    ENGINE_COMPONENT_TYPE(UISplash)
public:
    template <class Visit>
    static void VisitFields(Visit&&) {}
    Component* CloneOnto(engine::GameObject& target) const override;

protected:
    Waits waits() const override { return {0, "__VQR_SPLASH__", "__VQR_SPLASH_CLOSE__"}; }
};

// The inform screen: three seconds, the callback, a frame, closed.
class UIKoInform : public UITimedScreen {
    ENGINE_COMPONENT_TYPE(UIKoInform)
public:
    template <class Visit>
    static void VisitFields(Visit&&) {}
    Component* CloneOnto(engine::GameObject& target) const override;

protected:
    Waits waits() const override { return {3, "__VQR_KO_INFORM__", "__VQR_KO_INFORM_CLOSE__"}; }
};
