#pragma once
#include "engine/math/Vector2.h"
#include "engine/widgets/ScrollView.h"

// A widget-kit scroll view whose moves are clamped: the content's local position stays within
// [minXY_, maxXY_] (set in the object template), and the panel's clip offset follows it.
class MyScrollView : public engine::ScrollView {
    ENGINE_COMPONENT_TYPE(MyScrollView)
public:
    engine::Vector2 minXY_;
    engine::Vector2 maxXY_;

    void MoveRelative(const engine::Vector3& relative) override;
    Component* CloneOnto(engine::GameObject& target) const override;
};
