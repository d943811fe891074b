/*
 * Hooks the event system's click callback once at start and passes each reported name on to the
 * Lua host, leaving the second argument empty.
 */
#include "ui/EventSystemCheckClick.h"

#include <string>

#include "core/lua/LuaManager.h"
#include "engine/scene/GameObject.h"

void EventSystemCheckClick::Start() {
    engine::GameObject* holder = engine::GameObject::Find("EventSystem");
    sys = holder ? holder->GetComponent<engine::EventSystem>() : nullptr;
    if (engine::EventSystem* system = sys.get()) {
        // The host is looked up on every call, so presses are dropped while there is none.
        system->clickNameCallFun = [](const std::string& name, const std::string& moduleName) {
            if (LuaManager* host = LuaManager::Instance()) host->SetClickName(name, std::string(), moduleName);
        };
    }
}
