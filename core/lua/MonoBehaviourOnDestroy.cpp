#include "core/lua/MonoBehaviourOnDestroy.h"

#include <memory>
#include <utility>

#include "core/lua/LuaManager.h"

namespace {

bool interpreterLives() {
    const LuaManager* manager = LuaManager::Instance();
    if (manager == nullptr) return false;
    const std::shared_ptr<LuaInterpreter>& interpreter = manager->GetInterpreter();
    return interpreter && !interpreter->IsDisposed();
}

}  // namespace

// The callback is taken out first, so that it may not destroy itself while it runs; whatever it
// sets meanwhile is dropped as well.
void MonoBehaviourOnDestroy::OnDestroy() {
    const OnDisposeFunc callback = std::move(onDispose);
    onDispose = nullptr;
    if (callback && interpreterLives()) callback();
    onDispose = nullptr;
}
