/*
 * Extends the VQRUtils script table with UI helpers. Add receives the table from its owner, binds
 * the plain lookups itself and then passes it to four helpers for delegates, ordering, colour
 * filters and projection. Functions whose types suit scripts are bound directly, and lambdas adapt
 * the rest by wrapping script functions, filling in defaults or turning vectors into arrays.
 */
#include "ui/lua/VQRUtilsUIExport.h"

#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/EventDelegate.h"
#include "engine/widgets/SpriteWidget.h"
#include "engine/widgets/TextureWidget.h"
#include "engine/widgets/WidgetSlider.h"
#include "ui/lua/LuaListenerMatch.h"

namespace {

using engine::GameObject;
using U = VQRUtils;

// Wraps a script function as a plain C++ callback without arguments. The second argument is an
// empty LuaRef, so no object is bound to the call.
std::function<void()> callbackOf(const LuaFunction& function) { return LuaDelegateCall<void()>(function, LuaRef()); }

// The scripts read the projection as a new array {x, y, z}.
std::optional<std::vector<float>> asArray(const std::optional<engine::Vector3>& point) {
    // An absent result stays absent and does not turn into {0, 0, 0}, which scripts could not tell
    // from a real point at the origin.
    if (!point) return std::nullopt;
    return std::vector<float>{point->x, point->y, point->z};
}

// The callback becomes a std::function, and two of those cannot be compared. SameLuaFunction
// therefore travels beside it, so the list can recognise the same script function.
void addDelegates(LuaClass<VQRUtils>& utils) {
    using List = std::shared_ptr<engine::EventDelegateList>;
    utils.Static("AddEventDelegate", [](const List& list, const LuaFunction& f) {
             // The form without a flag registers a lasting callback, as oneShot is false.
             U::AddEventDelegate(list.get(), callbackOf(f), false, SameLuaFunction<>(f));
         })
        .Static("AddEventDelegate", [](const List& list, const LuaFunction& f, bool oneShot) {
            U::AddEventDelegate(list.get(), callbackOf(f), oneShot, SameLuaFunction<>(f));
        })
        .Static("AddUISliderDragFinish",
                [](engine::WidgetSlider* slider, const LuaFunction& f) { U::AddUISliderDragFinish(slider, callbackOf(f)); });
}

// Default arguments are not part of a function pointer's type, so LuaDefaults repeats the value
// for the trailing flag. A script that leaves the flag out gets false.
void addOrdering(LuaClass<VQRUtils>& utils) {
    utils.Static("SetTargetMinPanel", &U::SetTargetMinPanel)
        .Static("SetTargetMinCanvas", &U::SetTargetMinCanvas)
        .Static("GetMaxTargetSortOrder", &U::GetMaxTargetSortOrder, LuaDefaults(false))
        .Static("GetMaxTargetDepth", &U::GetMaxTargetDepth, LuaDefaults(false))
        .Static("GetPanelDepthMaxMin", &U::GetPanelDepthMaxMin, LuaDefaults(false))
        .Static("GetParentPanelDepthMaxMin", &U::GetParentPanelDepthMaxMin, LuaDefaults(false));
}

// The grey and dark calls take a list of objects as their last argument, and leaving it out means
// an empty list.
void addFilters(LuaClass<VQRUtils>& utils) {
    utils.StaticProperty("greyColor", &U::greyColor, &U::greyColor)
        .StaticProperty("defaultDarkColor", &U::defaultDarkColor, &U::defaultDarkColor)
        .StaticProperty("normalColorFilter", &U::normalColorFilter, &U::normalColorFilter)
        .Static("UseFilter", &U::UseFilter)
        .Static("ApplyChildrenGrey", &U::ApplyChildrenGrey, LuaDefaults(std::vector<GameObject*>{}))
        .Static("ApplyChildrenDark", &U::ApplyChildrenDark, LuaDefaults(std::vector<GameObject*>{}))
        .Static("ApplyChildrenOrigin", &U::ApplyChildrenOrigin)
        .Static("RemoveFilter", &U::RemoveFilter)
        .Static("AdjustLabelDepth", &U::AdjustLabelDepth);
}

// ThreeTo2dPos accepts either a Transform or a GameObject as the thing to project, and both forms
// end in the same C++ call.
void addProjection(LuaClass<VQRUtils>& utils) {
    utils.Static("ThreeTo2dPos",
                 [](engine::Camera* camera3d, engine::Camera* camera2d, engine::Transform* parent, engine::Transform* object) {
                     return asArray(U::ThreeTo2dPos(camera3d, camera2d, parent, object));
                 })
        .Static("ThreeTo2dPos",
                [](engine::Camera* camera3d, engine::Camera* camera2d, engine::Transform* parent, GameObject* object) {
                    // A null object is passed on as a null transform, because calling transform()
                    // on it would crash here.
                    return asArray(U::ThreeTo2dPos(camera3d, camera2d, parent, object ? object->transform() : nullptr));
                })
        .Static("ThreeTo2dPosByWorldPos", [](engine::Camera* camera3d, engine::Camera* camera2d, engine::Transform* parent,
                                             float x, float y, float z) {
            // The world point arrives as three numbers, so a script need not build a vector for
            // the call.
            return asArray(U::ThreeTo2dPosByWorldPos(camera3d, camera2d, parent, {x, y, z}));
        });
}

}  // namespace

void VQRUtilsUIExport::Add(LuaClass<VQRUtils>& utils) {
    utils.StaticProperty("MaxInt", &U::MaxInt)
        .Static("FindChild", &U::FindChild)
        .Static("FindDeepChild", &U::FindDeepChild)
        .Static("IsFingerOverUI", &U::IsFingerOverUI)
        .Static("IsMouseOverUI", &U::IsMouseOverUI)
        .Static("SetHeadIcon", &U::SetHeadIcon)
        .Static("SetHeadTexture", &U::SetHeadTexture);
    addDelegates(utils);
    addOrdering(utils);
    addFilters(utils);
    addProjection(utils);
}
