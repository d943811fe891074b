/*
 * Exposes the loading screen, its animations and the dialogs to scripts. UIBase is declared first
 * and carries the closing and clicking methods that the loading screen and the dialogs inherit, so
 * most dialogs need no entries of their own. The progress bar and the animations are ordinary
 * behaviours outside that family. Register covers all of these classes, while ListComponentTypes
 * enters a smaller set by name.
 */
#include "ui/lua/ScreensExport.h"

#include "core/lua/bind/ComponentTypes.h"
#include "core/lua/bind/LuaClass.h"
#include "engine/canvas/Text.h"
#include "ui/dialogs/UIAccountBanned.h"
#include "ui/dialogs/UIAccountDelete.h"
#include "ui/dialogs/UIAlert.h"
#include "ui/dialogs/UIAutoRepair.h"
#include "ui/dialogs/UIAutoRepairRes.h"
#include "ui/dialogs/UITimedScreen.h"
#include "ui/dialogs/UIUpdateAnnounce.h"
#include "ui/screens/LoadingAnimation.h"
#include "ui/screens/LoadingCircle.h"
#include "ui/screens/LoadingFlash.h"
#include "ui/screens/ProgressBar.h"
#include "ui/screens/UILoading.h"

namespace {

// A tree reference reaches scripts as the object it finds.
template <class C, class T>
auto treeRef(engine::TreeRef<T> C::*field) {
    // The returned getter keeps only the member pointer and calls Get with the owner on each read,
    // so the object is looked up when the script asks, not at registration.
    return [field](C& owner) { return (owner.*field).Get(owner); };
}

using ProgressNow = void (UILoading::*)(float, bool);
using ProgressGlide = void (UILoading::*)(float, float, bool);

void registerLoading(lua_State* L) {
    // The five tree references have getters only: a script can change the label it finds but not
    // point the screen at another one. SetProgress is overloaded, so each static_cast picks one
    // address; the bare name would be ambiguous. SetProgress(0.5, true) fits the two-argument form
    // and SetProgress(0.5, 1, true) the three-argument form.
    LuaClass<UILoading>(L, "UILoading")
        .Base<UIBase>()
        .Property("VersionLabel", treeRef(&UILoading::VersionLabel))
        .Property("MessageLabel", treeRef(&UILoading::MessageLabel))
        .Property("ProgressLabel", treeRef(&UILoading::ProgressLabel))
        .Property("ConfigLabel", treeRef(&UILoading::ConfigLabel))
        .Property("ProgressSlider", treeRef(&UILoading::ProgressSlider))
        .Method("SetVersionLabel", &UILoading::SetVersionLabel)
        .Method("SetMessageLabel", &UILoading::SetMessageLabel)
        .Method("SetProgressLabel", &UILoading::SetProgressLabel)
        .Method("SetConfigLabel", &UILoading::SetConfigLabel)
        .Method("SetProgress", static_cast<ProgressNow>(&UILoading::SetProgress))
        .Method("SetProgress", static_cast<ProgressGlide>(&UILoading::SetProgress))
        .Method("SetSortingOrder", &UILoading::SetSortingOrder)
        .Method("PlayParticleAll", &UILoading::PlayParticleAll);
    // Assigning value runs setValue, while thumbOffsetX and noHideThumb are stored as fields, so
    // changing those two runs no bar code in this binding.
    LuaClass<ProgressBar>(L, "ProgressBar")
        .Base<engine::Behaviour>()
        .Property("value", &ProgressBar::value, &ProgressBar::setValue)
        .Field("thumbOffsetX", &ProgressBar::thumbOffsetX)
        .Field("noHideThumb", &ProgressBar::noHideThumb);
}

void registerAnimations(lua_State* L) {
    // Each position is a property backed by a getter and a Set method, so assigning BackPosition
    // calls SetBackPosition on the component.
    LuaClass<LoadingAnimation>(L, "LoadingAnimation")
        .Base<engine::Behaviour>()
        .Property("BackPosition", &LoadingAnimation::BackPosition, &LoadingAnimation::SetBackPosition)
        .Property("ManPosition", &LoadingAnimation::ManPosition, &LoadingAnimation::SetManPosition)
        .Method("AddPendant", &LoadingAnimation::AddPendant);
    // The angles and speeds are live fields of the component, so a script can read or overwrite
    // them between frames with no check in this binding.
    LuaClass<LoadingCircle>(L, "LoadingCircle")
        .Base<engine::Behaviour>()
        .Field("speed", &LoadingCircle::speed)
        .Field("innerSpeed", &LoadingCircle::innerSpeed)
        .Field("maxArcAngle", &LoadingCircle::maxArcAngle)
        .Field("headAngle", &LoadingCircle::headAngle)
        .Field("tailAngle", &LoadingCircle::tailAngle)
        .Field("speedRangeFactor", &LoadingCircle::speedRangeFactor)
        .Method("Init", &LoadingCircle::Init);
    // passTime and deltaX can be written as well as timeInterval and moveSpeed, so a script can
    // change the animation's working values too.
    LuaClass<LoadingFlash>(L, "LoadingFlash")
        .Base<engine::Behaviour>()
        .Field("timeInterval", &LoadingFlash::timeInterval)
        .Field("moveSpeed", &LoadingFlash::moveSpeed)
        .Field("passTime", &LoadingFlash::passTime)
        .Field("deltaX", &LoadingFlash::deltaX);
}

// Most of these dialogs are declared with their base alone and are driven through UIBase's
// members, such as Close and OnClick.
void registerDialogs(lua_State* L) {
    LuaClass<UIAlert>(L, "UIAlert").Base<UIBase>().Field("clickCloseWnd", &UIAlert::clickCloseWnd);
    LuaClass<UIAccountBanned>(L, "UIAccountBanned").Base<UIBase>();
    LuaClass<UIAccountDelete>(L, "UIAccountDelete").Base<UIBase>().Field("dueTime", &UIAccountDelete::dueTime);
    LuaClass<UIUpdateAnnounce>(L, "UIUpdateAnnounce").Base<UIBase>();
    // ClearCallback lets a script drop the dialog's callback without closing the dialog through
    // the same call.
    LuaClass<UIAutoRepair>(L, "UIAutoRepair").Base<UIBase>().Method("ClearCallback", &UIAutoRepair::ClearCallback);
    LuaClass<UIAutoRepairRes>(L, "UIAutoRepairRes").Base<UIBase>();
    LuaClass<UISplash>(L, "UISplash").Base<UIBase>();
    LuaClass<UIKoInform>(L, "UIKoInform").Base<UIBase>();
}

}  // namespace

// UIBase and UILoading are entered with AddFindOnly, the bar and the animations with Add. The
// dialog classes get their Lua binding in Register and no entry in this list.
void ScreensExport::ListComponentTypes() {
    ComponentTypes::AddFindOnly<UIBase>("UIBase");
    ComponentTypes::AddFindOnly<UILoading>("UILoading");
    ComponentTypes::Add<ProgressBar>("ProgressBar");
    ComponentTypes::Add<LoadingAnimation>("LoadingAnimation");
    ComponentTypes::Add<LoadingCircle>("LoadingCircle");
    ComponentTypes::Add<LoadingFlash>("LoadingFlash");
}

void ScreensExport::Register(lua_State* L) {
    // Declared before the three helpers run, because registerLoading and registerDialogs name
    // UIBase as a base.
    LuaClass<UIBase>(L, kName)
        .Base<engine::Behaviour>()
        .Property("UIName", &UIBase::UIName)
        .Method("Close", &UIBase::Close)
        .Method("OnClick", &UIBase::OnClick)
        .Method("OnClickClose", &UIBase::OnClickClose);
    registerLoading(L);
    registerAnimations(L);
    registerDialogs(L);
}
