/*
 * Exercises UGUITools on small object trees: adding children, detaching them, switching mask and
 * raycaster flags below a panel, and building lip-sync expressions. The parameterised AddChild
 * suite covers the index and layer rules, and the remaining tests share the canvas fixture under
 * the alias Tools. Objects are made directly in the scene, the tool is called once or twice, and
 * the resulting tree or component state is read back. The last test uses the same fixture for a
 * lookup in VQRCore.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>

#include "core/VQRCore.h"
#include "engine/animation/LipSync.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/events/GraphicRaycaster.h"
#include "engine/widgets/UIRoot.h"
#include "tests/support/CanvasFixture.h"
#include "ui/UGUITools.h"

namespace {

using engine::GameObject;

struct AddChildCase {
    std::string name;
    // -1 appends the copy. The parent already has two children, so an appended copy gets sibling
    // index 2.
    int index;
    // -1 takes the parent's layer, and 0 and 12 are used as given. 40 and -2 are not accepted as
    // layers and leave the copy on the template's layer 9.
    int layer;
    int expectedLayer;  // the parent is on layer 5, the template on 9
    int expectedSibling;
};

void PrintTo(const AddChildCase& c, std::ostream* out) { *out << c.name; }

class AddChild : public testsupport::CanvasTest, public ::testing::WithParamInterface<AddChildCase> {};

TEST_P(AddChild, PlacesTheCopyByIndexAndLayer) {
    GameObject* parent = GameObject::Create("list");
    parent->setLayer(5);
    GameObject::Create("first", parent->transform());
    GameObject::Create("second", parent->transform());
    GameObject* original = GameObject::Create("item");
    original->setLayer(9);
    // Position, scale and active flag all differ from their defaults, so the checks below can tell
    // a reset from a plain copy.
    original->transform()->setLocalPosition({4, 5, 6});
    original->transform()->setLocalScale({2, 2, 2});
    original->SetActive(false);
    GameObject* copy = UGUITools::AddChild(parent, original, GetParam().index, GetParam().layer);
    ASSERT_NE(copy, nullptr);
    // The copy carries the template's name unchanged, with no suffix to mark it as a clone.
    EXPECT_EQ(copy->name(), "item");
    EXPECT_EQ(copy->layer(), GetParam().expectedLayer);
    EXPECT_EQ(copy->transform()->GetSiblingIndex(), GetParam().expectedSibling);
    EXPECT_EQ(copy->transform()->localPosition(), (engine::Vector3{0, 0, 0}));
    EXPECT_EQ(copy->transform()->localScale(), (engine::Vector3{1, 1, 1}));
    EXPECT_TRUE(copy->activeSelf());
}

// In GivenLayer, index 1 puts the copy between "first" and "second" and layer 12 replaces the
// template's 9. In LayerZero, 0 is a real layer and not a sign for "unset", so the copy ends on 0
// and not on the parent's 5.
INSTANTIATE_TEST_SUITE_P(Forms, AddChild,
                         ::testing::Values(AddChildCase{"Defaults", -1, -1, 5, 2}, AddChildCase{"FirstKeepsItsLayerFor40", 0, 40, 9, 0},
                                           AddChildCase{"GivenLayer", 1, 12, 12, 1}, AddChildCase{"LayerZero", -1, 0, 0, 2},
                                           AddChildCase{"NegativeLayerOtherThanMinusOne", -1, -2, 9, 2}),
                         [](const auto& info) { return info.param.name; });

using Tools = testsupport::CanvasTest;

TEST_F(Tools, AddChildWithoutParentOrTemplate) {
    GameObject* original = GameObject::Create("loose");
    original->setLayer(3);
    // Without a parent the call still makes a copy, at the root of the scene, and the requested
    // layer 7 has no effect.
    GameObject* copy = UGUITools::AddChild(nullptr, original, 0, 7);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform()->parent(), nullptr);
    EXPECT_EQ(copy->layer(), 3);  // no parent: the layer stays
    // The cast selects the overload that takes a template instead of the one that takes a name. A
    // null template is an error, unlike a null parent.
    EXPECT_THROW(UGUITools::AddChild(copy, static_cast<const GameObject*>(nullptr)), std::invalid_argument);
    GameObject* named = UGUITools::AddChild(copy, "empty");
    EXPECT_EQ(named->transform()->parent(), copy->transform());
    // The new child takes layer 3 from its parent, the copy that kept that layer above.
    EXPECT_EQ(named->layer(), 3);
    EXPECT_EQ(named->name(), "empty");
}

TEST_F(Tools, DestroyChildrenDetachesAtOnceAndDestroysAtTheFrameEnd) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->transform());
    // A Ref reads null once its object is destroyed or marked for it, whereas a raw pointer could
    // not show this.
    engine::Ref<GameObject> handle(child);
    UGUITools::DestroyChildren(parent->transform());
    EXPECT_EQ(parent->transform()->childCount(), 0);
    // No frame has run since the call, so code that holds a Ref loses the child immediately, even
    // though the object itself goes later.
    EXPECT_EQ(handle.get(), nullptr);
    // Null is accepted by both functions; the test passes if these calls simply return.
    UGUITools::DestroyChildren(nullptr);
    UGUITools::DestroyImmediate(nullptr);
}

TEST_F(Tools, MaskAndRaycasterSwitchesReachInactiveDescendants) {
    GameObject* panel = Element("panel", {100, 100});
    GameObject* hidden = Element("hidden", {10, 10}, {}, panel);
    auto* image = hidden->AddComponent<engine::Image>();
    auto* raycaster = hidden->AddComponent<engine::GraphicRaycaster>();
    // The element is inactive before any switch is called, so a search limited to active objects
    // would miss it and fail the checks below.
    hidden->SetActive(false);
    UGUITools::ApplyChildrenMask2D(panel);
    EXPECT_TRUE(image->maskable2D());
    UGUITools::CancelChildrenMask2D(panel);
    EXPECT_FALSE(image->maskable2D());
    UGUITools::ToggleGraphicRaycaster(panel, false);
    EXPECT_FALSE(raycaster->enabled());
    UGUITools::ToggleGraphicRaycaster(panel, true);
    EXPECT_TRUE(raycaster->enabled());
}

TEST_F(Tools, LipSyncBuildersNumberTheirExpressionsAndFindBlendShapes) {
    auto* lipSync = GameObject::Create("face")->AddComponent<engine::LipSync>();
    auto* renderer = lipSync->gameObject()->AddComponent<engine::SkinnedMeshRenderer>();
    // Built without a controller, so the first expression has a null firstComponent.
    const auto first = UGUITools::AddNewLipSyncViseme(lipSync, 0.5f);
    const auto controller = UGUITools::LipSyncNewComponentController(renderer, 2, 10, 80);
    // The number in the name follows the expressions already in the list: the first became ani_0,
    // and with one present this becomes ani_1.
    const auto second = UGUITools::CreateLipSyncVisemeNotFirst(lipSync, controller, 1.25f);
    EXPECT_EQ(first->name, "ani_0");
    EXPECT_EQ(first->firstComponent, nullptr);
    EXPECT_TRUE(first->inspectorFoldout);
    EXPECT_EQ(second->name, "ani_1");
    EXPECT_EQ(second->firstComponent, controller);
    EXPECT_FLOAT_EQ(second->triggerTime, 1.25f);
    EXPECT_EQ(lipSync->visemes.size(), 2u);
    EXPECT_FLOAT_EQ(controller->fraction, 1);
    EXPECT_EQ(controller->renderer.get(), renderer);
    // The expression is already in the list, yet adding it again gives three entries, so
    // duplicates are not filtered out.
    EXPECT_EQ(UGUITools::LipSyncSetViseme(lipSync->visemes, first).size(), 3u);
    EXPECT_THROW(UGUITools::AddNewLipSyncViseme(nullptr, 0), std::invalid_argument);

    // The blend shape lookup answers -1 at each stage where something is absent: no renderer, no
    // mesh, a mesh without shapes, and finally an unknown name. The lip-sync builder above throws
    // on null instead.
    EXPECT_EQ(UGUITools::GetBlendShapeIndex(nullptr, "mouth_a"), -1);
    EXPECT_EQ(UGUITools::GetBlendShapeIndex(renderer, "mouth_a"), -1);  // no mesh
    renderer->sharedMesh = std::make_shared<engine::Mesh>("plain");
    EXPECT_EQ(UGUITools::GetBlendShapeIndex(renderer, "mouth_a"), -1);  // no blend shapes
    renderer->sharedMesh = std::make_shared<engine::Mesh>("face", std::vector<std::string>{"blink", "mouth_a"});
    // The index counts from 0 in the mesh's own order: "blink" is 0 and "mouth_a" is 1.
    EXPECT_EQ(UGUITools::GetBlendShapeIndex(renderer, "mouth_a"), 1);
    EXPECT_EQ(UGUITools::GetBlendShapeIndex(renderer, "mouth_o"), -1);
}

}  // namespace

namespace {

// The core's 3D loading-UI lookup finds the widget kit's root by its type name.
TEST_F(Tools, TheCoresThreeDimensionalUiRootLookupFindsTheWidgetKitsRoot) {
    auto* core = GameObject::Create("VQRCore")->AddComponent<VQRCore>();
    GameObject* root = GameObject::Create("Loading3DUI");
    root->setTag("LNgui3D");
    auto* uiRoot = root->AddComponent<engine::UIRoot>();
    // The lookup is given no reference to the object, so it has to find the root in the scene,
    // which is why the object, its tag and its UIRoot exist before this call.
    EXPECT_EQ(core->loading3DUIRoot(), uiRoot);
}

}  // namespace
