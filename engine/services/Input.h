#pragma once
#include <vector>

#include "engine/math/Vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    TouchPhase phase = TouchPhase::Began;
};

// The touches of the current frame, as the host (or a test) reports them.
class Input {
public:
    static int touchCount() { return static_cast<int>(touches().size()); }
    static Touch GetTouch(int index) { return touches().at(static_cast<size_t>(index)); }
    static void SetTouches(std::vector<Touch> current) { touches() = std::move(current); }

private:
    static std::vector<Touch>& touches() {
        static std::vector<Touch> current;
        return current;
    }
};

}  // namespace engine
