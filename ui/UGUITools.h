#pragma once
#include <string>

#include <memory>
#include <vector>

namespace engine {
class GameObject;
class LipSync;
class SkinnedMeshRenderer;
struct LipSyncController;
struct LipSyncExpression;
class Object;
class Transform;
}  // namespace engine

// Scene-tree helpers of the canvas kit for the scripts.
class UGUITools {
public:
    // A copy of the template under the parent (at the scene root without one), named like the
    // template, at the parent's origin with no rotation and unit scale, active. Layer -1 takes
    // the parent's layer and 0 to 31 is used as given; any other value keeps the copy's own. An
    // index of 0 or more is the copy's sibling index. An absent template throws
    // std::invalid_argument; null when nothing could be copied.
    static engine::GameObject* AddChild(engine::GameObject* parent, const engine::GameObject* original, int index = -1,
                                        int layer = -1);
    // A new empty object of that name under the parent, settled as above with the parent's layer.
    static engine::GameObject* AddChild(engine::GameObject* parent, const std::string& name, bool undo = false);

    // Detaches every child, then destroys it at the end of the frame.
    static void DestroyChildren(engine::Transform* transform);
    static void DestroyImmediate(engine::Object* object);
    static void ForceRebuildLayoutImmediate(engine::GameObject* object);
    // Switches rectangular 2D clipping on or off for every maskable graphic below the object,
    // inactive ones included.
    static void ApplyChildrenMask2D(engine::GameObject* object);
    static void CancelChildrenMask2D(engine::GameObject* object);
    static void ToggleGraphicRaycaster(engine::GameObject* object, bool on);

    using Expression = std::shared_ptr<engine::LipSyncExpression>;
    using Controller = std::shared_ptr<engine::LipSyncController>;
    // A new expression "ani_" + the number of visemes the component has, with the trigger time
    // and its fold-out open, appended to the component's visemes. An absent component throws
    // std::invalid_argument.
    static Expression AddNewLipSyncViseme(engine::LipSync* lipSync, float triggerTime);
    static Expression CreateLipSyncVisemeNotFirst(engine::LipSync* lipSync, Controller first, float triggerTime);
    // -1 without a renderer, a mesh or blend shapes, or for a name the mesh lacks.
    static int GetBlendShapeIndex(const engine::SkinnedMeshRenderer* renderer, const std::string& name);
    static std::vector<Expression> LipSyncSetViseme(std::vector<Expression> visemes, Expression expression);
    static Controller LipSyncNewComponentController(engine::SkinnedMeshRenderer* renderer, int index, float minimum, float maximum);
};
