/*
 * Casts a ray into the 3D scene when a touch begins and reports the object hit to the Lua host.
 * Start caches the cameras, Update waits for a new touch, and TarRaycast leaves its result in
 * targetTransform for Update to read.
 */
#include "ui/RayCheckClick.h"

#include "core/lua/LuaManager.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace {

// The pointer: the first touch, else the mouse.
engine::Vector3 pointerPosition() {
    if (engine::Input::touchCount() > 0) return engine::Input::GetTouch(0).position;
    return engine::Input::mousePosition();
}

}  // namespace

void RayCheckClick::Start() {
    cam = gameObject()->GetComponent<engine::Camera>();
    engine::GameObject* ui = engine::GameObject::Find("UICamera");
    UIcam = ui ? ui->GetComponent<engine::Camera>() : nullptr;
}

bool RayCheckClick::TarRaycast() {
    // Clearing first keeps an earlier hit from surviving a miss or an absent camera.
    targetTransform.reset();
    mp = pointerPosition();
    engine::Camera* camera = cam.get();
    if (camera == nullptr) return false;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(camera->ScreenPointToRay({mp.x, mp.y, 0}), hit)) return false;
    targetTransform = hit.transform();
    return true;
}

void RayCheckClick::Update() {
    const engine::Touch* began = nullptr;
    for (const engine::Touch& touch : engine::Input::touches()) {
        if (touch.phase == engine::TouchPhase::Began) {
            began = &touch;
            break;
        }
    }
    // The touch test comes first, so frames without a new touch cost no ray cast and leave the
    // last target in place.
    if (began == nullptr || !TarRaycast()) return;
    engine::Transform* target = targetTransform.get();
    LuaManager* host = LuaManager::Instance();
    if (target != nullptr && host != nullptr) {
        host->SetClickName(target->gameObject()->name(), engine::SceneManager::GetActiveScene().name, std::string());
    }
}
