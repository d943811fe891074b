#pragma once

namespace engine {

class RectTransform;

// A component that answers the layout input passes (its minimum, preferred and flexible sizes).
class LayoutElementSource {
public:
    virtual ~LayoutElementSource() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
};

// A component that places or sizes rectangles in the layout placement passes.
class LayoutControllerSource {
public:
    virtual ~LayoutControllerSource() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// Runs the canvas kit's four layout passes over a rectangle's subtree: the input passes from
// the leaves up (horizontal, then vertical), the placement passes from the root down.
struct LayoutRebuilder {
    static void ForceRebuildLayoutImmediate(RectTransform& root);
    // Queues the rectangle's layout, from the outermost layout group holding it, for the next
    // canvas update; a root queued twice is rebuilt once.
    static void MarkLayoutForRebuild(RectTransform& rect);
    // Rebuilds the queued layouts; the canvas update does so before rebuilding graphics.
    static void RebuildPending();
};

}  // namespace engine
