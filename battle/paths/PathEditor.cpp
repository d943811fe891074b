/*
 * Start gathers the route's points, builds the curve's control points in dotPos and creates the
 * footprints. Update then advances currTime and places either the boat or a footprint at the
 * matching point of the curve. children and dotPos keep the same order, so leg i starts at
 * children[i], whose sea flag chooses between the two. currStep counts animated frames, and
 * currIndex names the footprint to lay next.
 */
#include "battle/paths/PathEditor.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/scene/Time.h"
#include "engine/templates/Instantiate.h"
#include "engine/widgets/Widget.h"

namespace {

constexpr size_t kLeastControlPoints = 5;  // three route points and the two phantoms

// Squared lengths avoid a square root: 1e-10 means the points lie less than 0.00001 apart.
bool nearlyEqual(const engine::Vector3& a, const engine::Vector3& b) { return (a - b).sqrMagnitude() < 1e-10f; }

// The leg of `legs` that the route's share t (0 to 1) lies on.
int legAt(float t, int legs) {
    // With 4 legs, t = 0.6 gives floor(2.4), leg 2. At t = 1 the floor is 4, and the clamp brings
    // it back to leg 3. legs must be at least 1.
    return std::clamp(static_cast<int>(std::floor(t * static_cast<float>(legs))), 0, legs - 1);
}

}  // namespace

engine::Component* DotType::CloneOnto(engine::GameObject& target) const {
    auto* copy = target.AddComponent<DotType>();
    copy->isSeaArea = isSeaArea;
    return copy;
}

std::vector<engine::Vector3> PathEditor::GenteratePathCurve(const std::vector<engine::Vector3>& points) {
    if (points.size() < 2) return points;
    std::vector<engine::Vector3> pts;
    pts.reserve(points.size() + 2);
    const size_t n = points.size();
    const bool closed = nearlyEqual(points.front(), points.back());
    // An open route is extended by mirroring its end steps: 0, 10, 30 gets -10 in front and 50
    // behind. A closed route A, B, C, A gets C in front and B behind, so the curve runs smoothly
    // over the seam.
    pts.push_back(closed ? points[n - 2] : points[0] + (points[0] - points[1]));
    pts.insert(pts.end(), points.begin(), points.end());
    pts.push_back(closed ? points[1] : points[n - 1] + (points[n - 1] - points[n - 2]));
    return pts;
}

engine::Vector3 PathEditor::Interp(const std::vector<engine::Vector3>& pts, float t) {
    // A leg needs four control points; with fewer the result is the first point, or the origin for
    // an empty list.
    if (pts.size() < 4) return pts.empty() ? engine::Vector3{} : pts.front();
    const int s = static_cast<int>(pts.size()) - 3;
    const int i = legAt(t, s);
    // u is the share within the leg: with 5 control points there are 2 legs, and t = 0.75 gives
    // leg 1 and u = 0.5. Past t = 1, u exceeds 1 and the last leg is extrapolated.
    const float u = t * static_cast<float>(s) - static_cast<float>(i);
    const engine::Vector3 &a = pts[i], &b = pts[i + 1], &c = pts[i + 2], &d = pts[i + 3];
    // u = 0 yields b and u = 1 yields c, so neighbouring legs meet at the route points.
    return 0.5f * ((-a + 3 * b - 3 * c + d) * (u * u * u) + (2 * a - 5 * b + 4 * c - d) * (u * u) + (c - a) * u + 2 * b);
}

void PathEditor::Start() {
    children.clear();
    std::vector<engine::Vector3> points;
    for (DotType* dot : gameObject()->GetComponentsInChildren<DotType>(true)) {
        children.push_back(dot);
        // Positions are taken once, so points moved after Start do not change the curve.
        points.push_back(dot->transform()->position());
    }
    dotPos = GenteratePathCurve(points);
    currTime = 0;
    currStep = 0;
    currIndex = 0;
    if (engine::GameObject* b = boat.get()) b->transform()->SetParent(transform());
    footprints.clear();
    if (const engine::GameObject* model = footprint.get()) {
        for (int i = 0; i < footprintCount; ++i) footprints.push_back(engine::Instantiate(*model, transform()));
    }
}

void PathEditor::Place(engine::GameObject& object, const engine::Vector3& at, const engine::Vector3& direction) const {
    object.transform()->setPosition(at);
    // A zero direction gives no heading, so the old rotation stays. Otherwise the object's up axis
    // is turned along the route.
    if (direction.sqrMagnitude() > 0) object.transform()->setRotation(engine::Quaternion::FromToRotation(engine::Vector3::up(), direction));
}

void PathEditor::StepFootprints(const engine::Vector3& at, const engine::Vector3& direction) {
    // A stepLength below 1 counts as 1, which avoids a modulo by zero. A length of 10 lays prints
    // at steps 0, 10, 20 and so on.
    if (footprints.empty() || currStep % std::max(stepLength, 1) != 0) return;
    // With 12 prints each new one takes 1/12 of alpha from the others, so a print is nearly
    // invisible when its turn comes round again.
    const float fade = 1.0f / static_cast<float>(footprints.size());
    for (size_t i = 0; i < footprints.size(); ++i) {
        engine::GameObject* print = footprints[i].get();
        engine::Widget* widget = print ? print->GetComponent<engine::Widget>() : nullptr;
        if (print == nullptr) continue;
        if (static_cast<int>(i) == currIndex) {
            if (widget) widget->setAlpha(1);
            Place(*print, at, direction);
        } else if (widget) {
            widget->setAlpha(std::max(0.0f, widget->alpha() - fade));
        }
    }
    currIndex = (currIndex + 1) % static_cast<int>(footprints.size());
}

void PathEditor::Update() {
    // The clock stands still during the wait, so the route begins at its first point.
    if (waitForFrame > 0) {
        --waitForFrame;
        return;
    }
    // The check on time also guards the divisions by it below.
    if (currTime > time || time <= 0) return;
    const float dt = engine::Time::deltaTime();
    if (dotPos.size() >= kLeastControlPoints) {
        const int s = static_cast<int>(dotPos.size()) - 3;
        const float t = currTime / time;
        const engine::Vector3 p = Interp(dotPos, t);
        // The heading is the step to the point one frame ahead; near the end that point may lie
        // past t = 1, where Interp extrapolates.
        const engine::Vector3 direction = Interp(dotPos, (currTime + dt) / time) - p;
        const int leg = legAt(t, s);
        // A point that has been destroyed counts as land.
        const DotType* dot = static_cast<size_t>(leg) < children.size() ? children[static_cast<size_t>(leg)].get() : nullptr;
        if (dot != nullptr && dot->isSeaArea) {
            if (engine::GameObject* b = boat.get()) Place(*b, p, direction);
        } else {
            StepFootprints(p, direction);
        }
    }
    ++currStep;
    currTime += dt;
}

// The curve, the footprints and the counters are not copied, because the copy's own Start builds
// them. waitForFrame is copied as it stands, including any frames already counted down.
engine::Component* PathEditor::CloneOnto(engine::GameObject& target) const {
    auto* copy = target.AddComponent<PathEditor>();
    copy->setEnabled(enabled());
    copy->footprint = footprint;
    copy->boat = boat;
    copy->smoothness = smoothness;
    copy->time = time;
    copy->stepLength = stepLength;
    copy->footprintCount = footprintCount;
    copy->waitForFrame = waitForFrame;
    return copy;
}
