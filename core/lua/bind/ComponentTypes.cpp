/*
 * Keeps one process-wide table of component types by name, guarded by a mutex. Entries are
 * immutable and shared.
 */
#include "core/lua/bind/ComponentTypes.h"

#include <map>
#include <mutex>

namespace {

struct Registry {
    std::mutex lock;
    // std::less<> lets Find search with a string_view without building a string.
    std::map<std::string, std::shared_ptr<const ComponentType>, std::less<>> types;
};

Registry& registry() {
    static Registry types;
    return types;
}

}  // namespace

void ComponentTypes::Put(ComponentType type) {
    Registry& types = registry();
    std::lock_guard lock(types.lock);
    // Copied, because the entry itself is moved from below.
    std::string name = type.name;
    types.types[std::move(name)] = std::make_shared<const ComponentType>(std::move(type));
}

std::shared_ptr<const ComponentType> ComponentTypes::Find(std::string_view name) {
    Registry& types = registry();
    std::lock_guard lock(types.lock);
    const auto found = types.types.find(name);
    // The returned pointer keeps the entry alive even if Put replaces it later.
    return found != types.types.end() ? found->second : nullptr;
}
