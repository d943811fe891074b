/*
 * Runs a screen's two-step wait: Init queues the first wait, whose end calls the callback and
 * queues a one-frame wait that closes the screen. The subclasses supply the length and the names
 * of the waits through waits().
 */
#include "ui/dialogs/UITimedScreen.h"

#include <utility>

#include "core/VQRCo.h"
#include "engine/scene/Ref.h"
#include "ui/screens/ScreenFields.h"

void UITimedScreen::Init(std::function<void()> callback) {
    const Waits names = waits();
    const engine::Ref<UITimedScreen> screen(this);
    auto elapsed = [screen, names, callback = std::move(callback)] {
        if (screen.get() == nullptr) return;
        if (callback) callback();
        // The screen is looked up again after this wait, because it can go away during the
        // callback or the frame that follows.
        VQRCo::WaitForFrame(1, [screen] {
            if (UITimedScreen* open = screen.get()) open->Close();
        }, names.close);
    };
    if (names.seconds > 0) {
        VQRCo::WaitForTime(names.seconds, std::move(elapsed), names.first);
    } else {
        VQRCo::WaitForFrame(1, std::move(elapsed), names.first);
    }
}

engine::Component* UISplash::CloneOnto(engine::GameObject& target) const { return screenfields::Clone(*this, target); }

engine::Component* UIKoInform::CloneOnto(engine::GameObject& target) const {
    return screenfields::Clone(*this, target);
}
