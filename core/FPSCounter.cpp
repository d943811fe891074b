/*
 * Counts updates and divides them by the real time passed, refreshing the rate once per interval
 * but the label on every update. Without a label nothing is counted.
 */
#include "core/FPSCounter.h"

#include <fmt/format.h>

#include "engine/scene/Time.h"

void FPSCounter::Update() {
    engine::Text* label = FPSLabel.get();
    if (label == nullptr) return;
    ++_frame;
    const double now = engine::Time::realtimeSinceStartup();
    const double elapsed = now - _lastShowTime;
    if (elapsed >= _showDeltaTime) {
        // For example, 18 updates in 0.3 s give 60.
        _frameRate = static_cast<float>(_frame / elapsed);
        _frame = 0;
        _lastShowTime = now;
    }
    label->setText(FormatLabel(_frameRate));
}

std::string FPSCounter::FormatLabel(float frameRate) {
    const char* form = frameRate >= 20 ? "<color=#10FF00FF>FPS: {0:.2f}</color>" : "<color=#100000ff>FPS: {0:.2f}</color>";
    return fmt::format(fmt::runtime(form), frameRate);
}
