/*
 * Binds the component that places a UI object over a 3D one. Its two objects and two cameras are
 * held in Ref handles, so refProperty makes a getter and setter for each, and Register passes
 * these pairs to the class binding.
 */
#include "ui/lua/ThreePosToTwoPosExport.h"

#include "core/lua/bind/ComponentTypes.h"
#include "core/lua/bind/LuaClass.h"
#include "engine/camera/Camera.h"
#include "ui/utils/ThreePosToTwoPos.h"

namespace {

// The member pointer is captured by value, so the returned lambdas stay valid after this call ends
// and work on whichever component they are given.
template <class T>
auto refProperty(engine::Ref<T> ThreePosToTwoPos::*member) {
    return std::pair{[member](ThreePosToTwoPos& c) { return (c.*member).get(); },
                     [member](ThreePosToTwoPos& c, T* value) { c.*member = value; }};
}

}  // namespace

// AddUpdatePos has a default for its trailing argument: a script that omits the object passes a
// null GameObject.
void ThreePosToTwoPosExport::Register(lua_State* L) {
    using C = ThreePosToTwoPos;
    const auto [get2d, set2d] = refProperty(&C::pos2dObj);
    const auto [get3d, set3d] = refProperty(&C::pos3dObj);
    const auto [getCamera3d, setCamera3d] = refProperty(&C::camera3d);
    const auto [getCamera2d, setCamera2d] = refProperty(&C::camera2d);
    LuaClass<C>(L, kName)
        .Base<engine::Behaviour>()
        .Property("pos2dObj", get2d, set2d)
        .Property("pos3dObj", get3d, set3d)
        .Property("camera3d", getCamera3d, setCamera3d)
        .Property("camera2d", getCamera2d, setCamera2d)
        .Field("offsetHeight", &C::offsetHeight)
        .Method("AddUpdatePos", &C::AddUpdatePos, LuaDefaults(static_cast<engine::GameObject*>(nullptr)))
        .Method("Stop", &C::Stop);
}

void ThreePosToTwoPosExport::ListComponentTypes() { ComponentTypes::Add<ThreePosToTwoPos>("ThreePosToTwoPos"); }
