/*
 * Fills the benchmark components from template JSON. RegisterBenchmarks passes one reader per
 * component type to the registry, and a reader sets the enabled state, then node references, then
 * plain values. The JSON keys equal the member names, so existing templates depend on their
 * spelling. The asset lookup stays unnamed because no reader here uses it.
 */
#include "effects/EffectTemplates.h"
#include "effects/benchmark/HeroTestController.h"
#include "effects/benchmark/ParticleOverdrawTest.h"
#include "effects/benchmark/ParticleSystemCountTest.h"
#include "effects/benchmark/ParticleTest.h"
#include "effects/benchmark/ParticleTestController.h"
#include "engine/templates/NodeReferences.h"
#include "engine/templates/TemplateFields.h"

// The benchmarks' results and created systems are run state: templates carry only their set-up.
namespace {

using engine::TemplateAssetLookup;
using nlohmann::json;
using namespace engine::templatefields;

void readParticleTest(ParticleTest& test, const json& fields, const TemplateAssetLookup&) {
    ReadEnabled(test, fields);
    ReadNode(fields, "_ps", test._ps);
    ReadNode(fields, "_fps", test._fps);
    Read(fields, "_maxParticleCount", test._maxParticleCount);
}

// A template may leave _fps out, since ParticleSystemCountTest looks the counter up by its scene
// path when it starts.
void readSystemCountTest(ParticleSystemCountTest& test, const json& fields, const TemplateAssetLookup&) {
    ReadEnabled(test, fields);
    ReadNode(fields, "_fps", test._fps);
    Read(fields, "_maxParticleSystemCount", test._maxParticleSystemCount);
}

// Without testParticle the test refuses to start, while a missing btnRestC only means that no
// click handler is set.
void readOverdrawTest(ParticleOverdrawTest& test, const json& fields, const TemplateAssetLookup&) {
    ReadEnabled(test, fields);
    ReadNode(fields, "overdrawLabel", test.overdrawLabel);
    ReadNode(fields, "btnRestC", test.btnRestC);
    ReadNode(fields, "testParticle", test.testParticle);
    ReadNode(fields, "_fps", test._fps);
    Read(fields, "_maxOverdraw", test._maxOverdraw);
}

// Reads references only; the limits of the tests come from the tests' own readers.
void readTestController(ParticleTestController& controller, const json& fields, const TemplateAssetLookup&) {
    ReadEnabled(controller, fields);
    ReadNode(fields, "_btnParticleCount", controller._btnParticleCount);
    ReadNode(fields, "_btnParticleSystemCount", controller._btnParticleSystemCount);
    ReadNode(fields, "_btnOverdrawCount", controller._btnOverdrawCount);
    ReadNode(fields, "_particleTest", controller._particleTest);
    ReadNode(fields, "_particleSystemTest", controller._particleSystemTest);
    ReadNode(fields, "_overdrawTest", controller._overdrawTest);
    ReadNode(fields, "_fps", controller._fps);
}

// heroGo is not read, because Start creates it. An empty animName is accepted and plays the
// default clip.
void readHeroController(HeroTestController& controller, const json& fields, const TemplateAssetLookup&) {
    ReadEnabled(controller, fields);
    ReadNode(fields, "ctrl", controller.ctrl);
    Read(fields, "animName", controller.animName);
}

}  // namespace

// The readers differ in their first parameter, the component type, which is what tells these
// registrations apart.
void effecttemplates::RegisterBenchmarks() {
    RegisterReader(&readParticleTest);
    RegisterReader(&readSystemCountTest);
    RegisterReader(&readOverdrawTest);
    RegisterReader(&readTestController);
    RegisterReader(&readHeroController);
}
