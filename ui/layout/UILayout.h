#pragma once
#include <functional>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/scene/Ref.h"
#include "engine/widgets/WidgetContainer.h"

namespace engine {
class Panel;
class Transform;
}  // namespace engine

// Lays its children (widget-kit objects) out in a row, a column or a tile grid, measured by
// the widgets under each, with alignment, padding and gaps. It repositions when it starts and
// then once in the late-frame pass after each `setRepositionNow(true)`, however often that was
// asked; between repositions it is disabled.
class UILayout : public engine::WidgetContainer {
    ENGINE_COMPONENT_TYPE(UILayout)
public:
    enum class Direction { HorizontalLayout, VerticalLayout, TileLayout };
    enum class HorizontalAlign { Left, Center, Right, DoNotModify };
    enum class VerticalAlign { Top, Middle, Bottom, DoNotModify };
    using OnReposition = std::function<void()>;

    int columns = 0;  // tiles per row; 0 or less: one row
    engine::Vector2 cellSize;
    Direction direction = Direction::HorizontalLayout;
    HorizontalAlign horizontalAlign = HorizontalAlign::Center;
    VerticalAlign verticalAlign = VerticalAlign::Middle;
    bool hideInactive = true;
    bool keepWithinPanel = false;
    engine::Vector4 padding;  // x top, y bottom, z left, w right
    engine::Vector2 gap;      // between items: x across, y down
    OnReposition onReposition;

    // True asks for one reposition in the next late-frame pass; false does nothing.
    void setRepositionNow(bool now);
    bool repositionPending() const { return mReposition; }
    // The children to lay out, in sibling order.
    std::vector<engine::Transform*> GetChildList() const;
    virtual void Init();
    virtual void Reposition();

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override { onReposition = nullptr; }
    Component* CloneOnto(engine::GameObject& target) const override;

protected:
    engine::Ref<engine::Panel> mPanel;
    bool mInitDone = false;
    bool mReposition = false;

private:
    struct Measured {
        engine::Transform* child;
        engine::Bounds bounds;
    };
    void Measure();
    engine::Bounds BoundsOf(const engine::Transform& t) const;
    void LayOutLine(const engine::Bounds& own);
    void LayOutTiles(const engine::Bounds& own);
    // Kept between repositions, so a reposition allocates nothing once it has grown.
    std::vector<Measured> measured_;
};
