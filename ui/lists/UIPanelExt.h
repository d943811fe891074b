#pragma once

namespace engine {
class Panel;
}

// Panel helpers the scripts call as methods of a panel (`panel:SetClipOffset(x, y)`), for
// the jumps of the recycling lists.
struct UIPanelExt {
    static void SetLocalPosition(engine::Panel& panel, float x, float y, float z);
    static void SetClipOffset(engine::Panel& panel, float x, float y);
    static float GetClipOffsetX(const engine::Panel& panel);
    static float GetClipOffsetY(const engine::Panel& panel);
};
