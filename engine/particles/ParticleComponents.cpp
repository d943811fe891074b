/*
 * Fills particle systems and their renderers from JSON template fields. RegisterParticleComponents
 * hands readSystem and readRenderer to the template registry; readSystem then passes each module's
 * object to its own reader. Values that may be constants, ranges or curves all go through
 * readMinMax, which tells the forms apart by JSON type and by the keys present. Input of the wrong
 * shape ends in Reject, with the field's name and the forms it accepts.
 */
#include "engine/particles/ParticleComponents.h"

#include <array>
#include <utility>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/templates/TemplateFields.h"

namespace engine {
namespace {

using nlohmann::json;
using namespace templatefields;

// Null means the key is absent and the caller skips that module; a value of another type is
// rejected, not skipped.
const json* object(const json& fields, std::string_view key) {
    const json* value = Find(fields, key);
    if (value != nullptr && !value->is_object()) Reject(key, "a JSON object");
    return value;
}

// The key is only used to name the field in a rejection, so a bad curve is reported under the
// particle value that holds it. An empty list is accepted and gives a curve without keys.
AnimationCurve readCurve(const json& keys, std::string_view key) {
    if (!keys.is_array()) Reject(key, "a list of keys {\"time\", \"value\", \"inTangent\", \"outTangent\"}");
    std::vector<Keyframe> frames;
    for (const json& entry : keys) {
        if (!entry.is_object()) Reject(key, "a list of keys {\"time\", \"value\", \"inTangent\", \"outTangent\"}");
        Keyframe frame;
        Read(entry, "time", frame.time);
        Read(entry, "value", frame.value);
        Read(entry, "inTangent", frame.inTangent);
        Read(entry, "outTangent", frame.outTangent);
        frames.push_back(frame);
    }
    return AnimationCurve(std::move(frames));
}

MinMaxCurve readCurves(const json& value, std::string_view key) {
    MinMaxCurve curve;
    // Read before the form is known, since the multiplier applies to one curve and to a pair
    // alike.
    Read(value, "multiplier", curve.curveMultiplier);
    // A single curve wins: when it is present, curveMin and curveMax are not looked at.
    if (const json* single = Find(value, "curve")) {
        curve.mode = MinMaxCurve::Mode::Curve;
        curve.curve = readCurve(*single, key);
        return curve;
    }
    const json* low = Find(value, "curveMin");
    const json* high = Find(value, "curveMax");
    // Half a pair is rejected as well. The dereferences below count on Reject not returning.
    if (low == nullptr || high == nullptr) Reject(key, "a number, {\"min\", \"max\"}, {\"curve\"} or {\"curveMin\", \"curveMax\"}");
    curve.mode = MinMaxCurve::Mode::TwoCurves;
    curve.curveMin = readCurve(*low, key);
    curve.curveMax = readCurve(*high, key);
    return curve;
}

// An absent key leaves the value as it was. A present one replaces it whole, so nothing of the
// earlier mode, curves or multiplier remains.
void readMinMax(const json& fields, std::string_view key, MinMaxCurve& out) {
    const json* value = Find(fields, key);
    if (value == nullptr) return;
    if (value->is_number()) {
        out = MinMaxCurve(value->get<float>());
        return;
    }
    if (!value->is_object()) Reject(key, "a number, {\"min\", \"max\"}, {\"curve\"} or {\"curveMin\", \"curveMax\"}");
    // One end is enough to choose this form, and the other stays 0: {"max": 3} gives a range from
    // 0 to 3. This test comes before the curve forms, so curves or a multiplier beside min or max
    // are not read.
    if (value->contains("min") || value->contains("max")) {
        float min = 0;
        float max = 0;
        Read(*value, "min", min);
        Read(*value, "max", max);
        out = MinMaxCurve::Between(min, max);
        return;
    }
    out = readCurves(*value, key);
}

// The name must match exactly, including case: "Local" is taken, "local" is rejected. Without the
// field the mode stays as it was.
void readScalingMode(const json& fields, ParticleSystemScalingMode& out) {
    static constexpr std::array<std::pair<std::string_view, ParticleSystemScalingMode>, 3> kModes = {{
        {"Hierarchy", ParticleSystemScalingMode::Hierarchy},
        {"Local", ParticleSystemScalingMode::Local},
        {"Shape", ParticleSystemScalingMode::Shape},
    }};
    std::string name;
    if (!Read(fields, "scalingMode", name)) return;
    for (const auto& [text, mode] : kModes) {
        if (text == name) {
            out = mode;
            return;
        }
    }
    Reject("scalingMode", "\"Hierarchy\", \"Local\" or \"Shape\"");
}

void readMain(const json& fields, ParticleSystem::MainModule& main) {
    Read(fields, "duration", main.duration);
    Read(fields, "loop", main.loop);
    Read(fields, "playOnAwake", main.playOnAwake);
    Read(fields, "simulationSpeed", main.simulationSpeed);
    Read(fields, "maxParticles", main.maxParticles);
    readScalingMode(fields, main.scalingMode);
    readMinMax(fields, "startDelay", main.startDelay);
    readMinMax(fields, "startLifetime", main.startLifetime);
    readMinMax(fields, "startSpeed", main.startSpeed);
    readMinMax(fields, "startSize", main.startSize);
    readMinMax(fields, "gravityModifier", main.gravityModifier);
    Read(fields, "startSizeXMultiplier", main.startSizeXMultiplier);
    Read(fields, "startSizeYMultiplier", main.startSizeYMultiplier);
    Read(fields, "startColor", main.startColor);
}

void readShape(const json& fields, ParticleSystem::ShapeModule& shape) {
    Read(fields, "enabled", shape.enabled);
    Read(fields, "radius", shape.radius);
    Read(fields, "scale", shape.scale);
}

void readRenderer(ParticleSystemRenderer& renderer, const json& fields, const TemplateAssetLookup& assets) {
    ReadAsset(fields, "sharedMaterial", AssetType::Material, assets, renderer.sharedMaterial);
}

// The asset lookup is unnamed because a system refers to no assets; the parameter keeps the
// signature in line with readRenderer's. Each module is optional, and one that is left out keeps
// its present settings.
void readSystem(ParticleSystem& system, const json& fields, const TemplateAssetLookup&) {
    if (const json* main = object(fields, "main")) readMain(*main, system.main);
    if (const json* shape = object(fields, "shape")) readShape(*shape, system.shape);
    if (const json* emission = object(fields, "emission")) {
        Read(*emission, "enabled", system.emission.enabled);
        readMinMax(*emission, "rateOverTime", system.emission.rateOverTime);
    }
    if (const json* custom = object(fields, "customData")) Read(*custom, "enabled", system.customData.enabled);
}

}  // namespace

void RegisterParticleComponents() {
    // The initialiser of a local static runs once, even with several threads, so later calls
    // register nothing more.
    static const bool registered = [] {
        RegisterReader(&readSystem);
        RegisterReader(&readRenderer);
        return true;
    }();
    (void)registered;
}

}  // namespace engine
