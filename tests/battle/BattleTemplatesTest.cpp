/*
 * Checks that battle components described in JSON are decoded into a template and survive
 * instantiation. Two parameterized suites share one fixture: the first decodes a valid tree,
 * instantiates it and runs the same check on the template's object and on the copy; the second
 * feeds trees with one bad field and expects decoding to fail with a message naming that field.
 * The JSON constants and the check functions are pairs, so a value changed in one has to be
 * changed in the other. Asset references are resolved by a local lookup that knows a single
 * material.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/BattleTemplates.h"
#include "battle/cameras/BattleCamera.h"
#include "battle/cameras/WarCamera.h"
#include "battle/crowds/SheetAnimMesh.h"
#include "engine/bundle/AssetType.h"
#include "engine/render/MeshFilter.h"
#include "engine/templates/GameObjectTemplate.h"
#include "engine/templates/Instantiate.h"
#include "engine/templates/KitComponents.h"
#include "tests/support/WorldTest.h"

namespace {

using nlohmann::json;
using engine::GameObject;
using Strings = std::vector<std::string>;

// A braced list becomes a JSON object only when every element is a pair starting with a string, as
// here; other lists become arrays. The field tables below rely on that rule, so {"Scene",
// "Player"} is an array and {{"node", "body"}} is an object.
json component(const std::string& type, json fields) { return {{"type", type}, {"fields", std::move(fields)}}; }

// The soldier's filter hangs on a child, so the reference has a path to follow and a copy to
// be pointed at.
json withBody(json root) {
    // Overwrites any children the root already has. The root must be a JSON object, since indexing
    // by key throws on an array.
    root["children"] = {{{"name", "body"}, {"components", {component("MeshFilter", json::object())}}}};
    return root;
}

// The static keeps one instance for the whole run, so the pointer handed out during decoding can
// later be compared with the one the check asks for.
std::shared_ptr<engine::Material> teamOverride() {
    static const auto material = std::make_shared<engine::Material>("blue_override", nullptr);
    return material;
}

// Both the name and the kind must match. Asking for blue_override as a Texture yields null, which
// the MaterialOfAnotherKind case depends on.
std::shared_ptr<engine::Asset> lookup(const std::string& name, const engine::AssetType& kind) {
    if (name == "blue_override" && kind.IsA(engine::AssetType::Material)) return teamOverride();
    return nullptr;
}

class BattleTemplatesTest : public testsupport::WorldTest {
protected:
    // Component types are registered before a test body decodes anything, because the JSON refers
    // to them by name.
    void SetUp() override {
        engine::RegisterKitComponents();
        RegisterBattleTemplates();
    }
    // A failed decode returns null and leaves its reason in why, which the tests print or search.
    std::shared_ptr<engine::GameObjectTemplate> Decode(const json& root, std::string& why) {
        return engine::GameObjectTemplate::FromJson("battle", root, &lookup, &why);
    }
};

// The template's object and its copy in the scene both carry the fields; check gets each.
struct ReadCase {
    // Serves as the printed value and as the test name's suffix, so it must be unique within its
    // suite and free of spaces and punctuation.
    const char* what;
    json root;
    std::function<void(GameObject& object)> check;
};

// GoogleTest finds this through the argument's namespace; without it a failing case would be
// printed as the raw bytes of the struct.
void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.what; }

// The fixture already derives from a plain test class, so the parameter comes in through
// WithParamInterface rather than TestWithParam.
class BattleTemplateRead : public BattleTemplatesTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(BattleTemplateRead, TheTemplateAndItsCopyCarryTheFields) {
    std::string why;
    const auto made = Decode(GetParam().root, why);
    ASSERT_TRUE(made) << why;
    GameObject* copy = engine::Instantiate(*made->root());
    ASSERT_NE(copy, nullptr);
    // The template is checked after it was instantiated, so an instantiation that changed its
    // source would show up here too.
    for (GameObject* object : {made->root(), copy}) {
        SCOPED_TRACE(object == copy ? "copy" : "template");
        // An ASSERT inside a check function leaves only that function. The loop goes on, and the
        // trace tells which of the two objects failed.
        GetParam().check(*object);
    }
}

// Expects the values of kSoldierFields. Enabled, speed, stepIndex, meshShower, playMode and
// isPlaying all differ from the defaults in checkDefaults, so a field that was silently skipped
// cannot pass.
void checkSoldier(GameObject& object) {
    const auto* soldier = object.GetComponent<SheetAnimMesh>();
    ASSERT_NE(soldier, nullptr);
    EXPECT_FALSE(soldier->enabled());
    EXPECT_FLOAT_EQ(soldier->speed, 0.5f);
    EXPECT_EQ(soldier->keyframeCount, 61);
    EXPECT_EQ(soldier->stepIndex, 7);
    EXPECT_FLOAT_EQ(soldier->animLength, 1.5f);
    EXPECT_FLOAT_EQ(soldier->animTimer, 0.01f);
    EXPECT_FLOAT_EQ(soldier->fixedAnimTimer, 0.02f);
    // The reference lands on the filter of the object's own child, in the copy the copied one.
    const auto* body = object.transform()->Find("body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(soldier->meshShower.get(), body->gameObject()->GetComponent<engine::MeshFilter>());
    // Needed beside the comparison above, which would also hold if the reference and the child's
    // filter were both null.
    EXPECT_NE(soldier->meshShower.get(), nullptr);
    // Enums are written as numbers in the JSON: curAnim 2 arrives as ATTACK, and playMode 1 as
    // ONCE.
    EXPECT_EQ(soldier->curAnim, ESheetMeshAnim::ATTACK);
    EXPECT_EQ(soldier->modelID, 13);
    // Compares pointers: the template and its copy refer to the same material, not to clones of
    // it.
    EXPECT_EQ(soldier->uniqueMaterial, teamOverride());
    EXPECT_EQ(soldier->playMode, ESAWrapMode::ONCE);
    EXPECT_FALSE(soldier->isPlaying);
    EXPECT_TRUE(soldier->pause);
}

// Expects the values of kBattleCameraFields. The height limits are whole numbers, and a fraction
// in HeightMax is rejected in the bad-field suite, while InitHeight takes 10.5.
void checkBattleCamera(GameObject& object) {
    const auto* camera = object.GetComponent<BattleCamera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->AngleXMin, 20);
    EXPECT_EQ(camera->AngleXMax, 40);
    EXPECT_EQ(camera->HeightMin, 6);
    EXPECT_EQ(camera->HeightMax, 14);
    EXPECT_FLOAT_EQ(camera->InitHeight, 10.5f);
    EXPECT_EQ(camera->CameraAngleY1, 45);
    EXPECT_EQ(camera->CameraAngleY2, 315);
    // The JSON 0.1 is a double; narrowed to float it equals the literal 0.1f.
    EXPECT_EQ(camera->centerOffset, (engine::Vector3{0, 0.1f, 0}));
    EXPECT_FLOAT_EQ(camera->Margin, 0.2f);
    EXPECT_EQ(camera->layers, (Strings{"Scene", "Player"}));
    EXPECT_FLOAT_EQ(camera->MoveSpeedMin, 3);
    EXPECT_FLOAT_EQ(camera->MoveSpeedMax, 12);
    EXPECT_FLOAT_EQ(camera->MoveMagnitudeMin, 0.5f);
    EXPECT_FLOAT_EQ(camera->MoveMagnitudeMax, 2);
    EXPECT_FLOAT_EQ(camera->HeightMoveSpeed, 18);
    EXPECT_FLOAT_EQ(camera->FieldOfView, 40);
    EXPECT_FLOAT_EQ(camera->FarClipPlane, 250);
}

void checkWarCamera(GameObject& object) {
    const auto* camera = object.GetComponent<WarCamera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_FALSE(camera->enabled());
    EXPECT_EQ(camera->InitOffset, (engine::Vector3{1, 2, 3}));
    EXPECT_EQ(camera->AngleXMin, 41);
    EXPECT_EQ(camera->AngleXMax, 49);
    EXPECT_EQ(camera->HeightMin, 30);
    EXPECT_EQ(camera->HeightMax, 50);
    EXPECT_EQ(camera->CameraAngleY1, 80);
    EXPECT_EQ(camera->CameraAngleY2, 280);
    EXPECT_FLOAT_EQ(camera->Margin, 1.5f);
    // The list in the template replaces the four default layers instead of adding to them.
    EXPECT_EQ(camera->layers, (Strings{"Ground"}));
    EXPECT_FLOAT_EQ(camera->MoveSpeedMin, 1);
    EXPECT_FLOAT_EQ(camera->MoveSpeedMax, 8);
    EXPECT_FLOAT_EQ(camera->MoveMagnitudeMin, 0.1f);
    EXPECT_FLOAT_EQ(camera->MoveMagnitudeMax, 3);
    EXPECT_FLOAT_EQ(camera->HeightMoveSpeed, 30);
    EXPECT_FLOAT_EQ(camera->FieldOfView, 55);
    EXPECT_FLOAT_EQ(camera->FarClipPlane, 500);
}

// Fields the template leaves out keep the component's defaults.
void checkDefaults(GameObject& object) {
    // Both components sit on one object and have empty field objects, so one decode covers the
    // defaults of the two types.
    const auto* soldier = object.GetComponent<SheetAnimMesh>();
    ASSERT_NE(soldier, nullptr);
    EXPECT_TRUE(soldier->enabled());
    EXPECT_FLOAT_EQ(soldier->speed, 1);
    EXPECT_EQ(soldier->stepIndex, 1);
    // Leaving the reference out is allowed and gives null; a path that leads nowhere fails the
    // whole template instead.
    EXPECT_EQ(soldier->meshShower.get(), nullptr);
    EXPECT_EQ(soldier->playMode, ESAWrapMode::LOOP);
    EXPECT_TRUE(soldier->isPlaying);
    const auto* camera = object.GetComponent<WarCamera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->HeightMax, 45);
    EXPECT_EQ(camera->layers, (Strings{"Scene", "Ground", "Player", "PlayerNoShadow"}));
    EXPECT_FLOAT_EQ(camera->FieldOfView, 60);
}

// References are objects, not plain strings: meshShower gives the path of a node, from which the
// component is taken, and uniqueMaterial gives an asset name with its kind.
const json kSoldierFields = {{"enabled", false},
                             {"speed", 0.5},
                             {"keyframeCount", 61},
                             {"stepIndex", 7},
                             {"animLength", 1.5},
                             {"animTimer", 0.01},
                             {"fixedAnimTimer", 0.02},
                             {"meshShower", {{"node", "body"}}},
                             {"curAnim", 2},
                             {"modelID", 13},
                             {"uniqueMaterial", {{"asset", "blue_override"}, {"kind", "Material"}}},
                             {"playMode", 1},
                             {"isPlaying", false},
                             {"pause", true}};

const json kBattleCameraFields = {{"AngleXMin", 20},        {"AngleXMax", 40},         {"HeightMin", 6},
                                  {"HeightMax", 14},        {"InitHeight", 10.5},      {"CameraAngleY1", 45},
                                  {"CameraAngleY2", 315},   {"centerOffset", {0, 0.1, 0}},
                                  {"Margin", 0.2},          {"layers", {"Scene", "Player"}},
                                  {"MoveSpeedMin", 3},      {"MoveSpeedMax", 12},      {"MoveMagnitudeMin", 0.5},
                                  {"MoveMagnitudeMax", 2},  {"HeightMoveSpeed", 18},   {"FieldOfView", 40},
                                  {"FarClipPlane", 250}};

const json kWarCameraFields = {{"enabled", false},      {"InitOffset", {1, 2, 3}}, {"AngleXMin", 41},
                               {"AngleXMax", 49},       {"HeightMin", 30},         {"HeightMax", 50},
                               {"CameraAngleY1", 80},   {"CameraAngleY2", 280},    {"Margin", 1.5},
                               {"layers", {"Ground"}},  {"MoveSpeedMin", 1},       {"MoveSpeedMax", 8},
                               {"MoveMagnitudeMin", 0.1}, {"MoveMagnitudeMax", 3}, {"HeightMoveSpeed", 30},
                               {"FieldOfView", 55},     {"FarClipPlane", 500}};

// Only the soldier case needs withBody, since its meshShower points at the child. The lambda
// replaces GoogleTest's running numbers with the case names.
INSTANTIATE_TEST_SUITE_P(
    Components, BattleTemplateRead,
    ::testing::Values(
        ReadCase{"SheetAnimMesh", withBody({{"name", "soldier"}, {"components", {component("SheetAnimMesh", kSoldierFields)}}}),
                 checkSoldier},
        ReadCase{"BattleCamera", {{"name", "camera"}, {"components", {component("BattleCamera", kBattleCameraFields)}}},
                 checkBattleCamera},
        ReadCase{"WarCamera", {{"name", "camera"}, {"components", {component("WarCamera", kWarCameraFields)}}},
                 checkWarCamera},
        ReadCase{"LeftOutFieldsKeepTheDefaults",
                 {{"components", {component("SheetAnimMesh", json::object()), component("WarCamera", json::object())}}},
                 checkDefaults}),
    [](const auto& info) { return std::string(info.param.what); });

// Pairs a tree holding one bad value with the field name that the error message must contain.
struct BadField {
    const char* what;
    json root;
    const char* field;
};

void PrintTo(const BadField& c, std::ostream* out) { *out << c.what; }

class BattleTemplateBadField : public BattleTemplatesTest, public ::testing::WithParamInterface<BadField> {};

TEST_P(BattleTemplateBadField, FailsTheTemplateNamingTheField) {
    std::string why;
    EXPECT_FALSE(Decode(GetParam().root, why));
    // The name is searched for together with its quotes, so a longer field name that merely
    // contains it does not count as a match.
    EXPECT_NE(why.find(std::string("'") + GetParam().field + "'"), std::string::npos) << why;
}

// Builds a component with just the given field, so no other field can cause the failure. The body
// child is present in every case, which makes "legs" a wrong path in a tree that does have a
// child.
json only(const std::string& type, json fields) { return withBody({{"components", {component(type, std::move(fields))}}}); }

// The modelID cases sit just outside 0 to 65535: 65536 is one too many and -1 one too few. Nothing
// is converted to make a value fit: 12.5 is not cut to 12, 1 is not taken for true, and an enum
// name is not accepted for its number. In WarLayerAsNumber the first element is fine and the
// second is bad, yet the message still names the whole field, layers.
INSTANTIATE_TEST_SUITE_P(
    Fields, BattleTemplateBadField,
    ::testing::Values(
        BadField{"SpeedAsText", only("SheetAnimMesh", {{"speed", "fast"}}), "speed"},
        BadField{"ModelIdPast16Bits", only("SheetAnimMesh", {{"modelID", 65536}}), "modelID"},
        BadField{"NegativeModelId", only("SheetAnimMesh", {{"modelID", -1}}), "modelID"},
        BadField{"FilterPathLeadingNowhere", only("SheetAnimMesh", {{"meshShower", {{"node", "legs"}}}}), "meshShower"},
        BadField{"FilterOnAnObjectWithout", only("SheetAnimMesh", {{"meshShower", {{"node", ""}}}}), "meshShower"},
        BadField{"MaterialOfAnotherKind",
                 only("SheetAnimMesh", {{"uniqueMaterial", {{"asset", "blue_override"}, {"kind", "Texture"}}}}),
                 "uniqueMaterial"},
        BadField{"PlayModeAsName", only("SheetAnimMesh", {{"playMode", "LOOP"}}), "playMode"},
        BadField{"BattleHeightFractional", only("BattleCamera", {{"HeightMax", 12.5}}), "HeightMax"},
        BadField{"BattleOffsetTooShort", only("BattleCamera", {{"centerOffset", {0, 1}}}), "centerOffset"},
        BadField{"BattleLayersAsText", only("BattleCamera", {{"layers", "Scene"}}), "layers"},
        BadField{"WarLayerAsNumber", only("WarCamera", {{"layers", {"Scene", 8}}}), "layers"},
        BadField{"WarMarginAsText", only("WarCamera", {{"Margin", "wide"}}), "Margin"},
        BadField{"WarEnabledAsNumber", only("WarCamera", {{"enabled", 1}}), "enabled"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
