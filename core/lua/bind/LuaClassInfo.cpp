/*
 * Keeps one process-wide map from C++ type to class entry, guarded by a mutex. Of makes a missing
 * entry, while FindExported only looks. The lock covers the map alone: callers use the returned
 * entries after it is released.
 */
#include "core/lua/bind/LuaClassInfo.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace {

struct Table {
    std::mutex lock;
    std::unordered_map<std::type_index, std::unique_ptr<LuaClassInfo>> entries;
};

Table& table() {
    static Table classes;
    return classes;
}

}  // namespace

LuaClassInfo& LuaClasses::Of(std::type_index type) {
    Table& classes = table();
    std::lock_guard lock(classes.lock);
    auto& entry = classes.entries[type];
    if (!entry) entry = std::make_unique<LuaClassInfo>(type);
    return *entry;
}

const LuaClassInfo* LuaClasses::FindExported(std::type_index type) {
    Table& classes = table();
    std::lock_guard lock(classes.lock);
    const auto found = classes.entries.find(type);
    return found != classes.entries.end() && found->second->exported() ? found->second.get() : nullptr;
}

std::string LuaClasses::DisplayName(const LuaClassInfo& info) {
    if (info.exported()) return info.name;
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(info.type.name(), nullptr, nullptr, &status), &std::free);
    // A failed demangling falls back to the raw type name. The std::string copies the text before
    // demangled frees its buffer.
    return status == 0 && demangled ? demangled.get() : info.type.name();
}
