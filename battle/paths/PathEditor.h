#pragma once
#include <vector>

#include "battle/paths/DotType.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ScriptBehaviour.h"

// Animates a route once through the DotType points below it along a Catmull-Rom curve: the boat
// over sea legs, a trail of fading footprints over land, after a wait of waitForFrame frames.
class PathEditor : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(PathEditor)
public:
    engine::Ref<engine::GameObject> footprint;
    engine::Ref<engine::GameObject> boat;
    int smoothness = 30;
    // Seconds for the whole route.
    float time = 3;
    // Frames between footprints.
    int stepLength = 10;
    int footprintCount = 12;
    std::vector<engine::Vector3> gizmosDrawPoints;
    std::vector<engine::Vector3> dotPos;
    float currTime = 0;
    std::vector<engine::Ref<DotType>> children;
    int currStep = 0;
    int currIndex = 0;
    std::vector<engine::Ref<engine::GameObject>> footprints;
    int waitForFrame = 10;

    // The control points of the route's points, with a phantom at each end; a route whose ends
    // meet closes over its seam.
    static std::vector<engine::Vector3> GenteratePathCurve(const std::vector<engine::Vector3>& points);
    // The Catmull-Rom curve through pts[1] .. pts[n-2] at t from 0 to 1.
    static engine::Vector3 Interp(const std::vector<engine::Vector3>& pts, float t);

    void Start() override;
    void Update() override;
    Component* CloneOnto(engine::GameObject& target) const override;

private:
    void Place(engine::GameObject& object, const engine::Vector3& at, const engine::Vector3& direction) const;
    void StepFootprints(const engine::Vector3& at, const engine::Vector3& direction);
};
