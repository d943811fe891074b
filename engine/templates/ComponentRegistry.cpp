#include "engine/templates/ComponentRegistry.h"

#include <map>

namespace engine {
namespace {

using Entries = std::map<std::string, ComponentRegistry::Entry, std::less<>>;

// Never destroyed: built-in templates that outlive other statics may still be read at exit.
Entries& entries() {
    static Entries* table = new Entries;
    return *table;
}

}  // namespace

void ComponentRegistry::Register(std::string_view typeName, Entry entry) {
    entries().insert_or_assign(std::string(typeName), std::move(entry));
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view typeName) {
    const Entries& table = entries();
    const auto found = table.find(typeName);
    return found == table.end() ? nullptr : &found->second;
}

}  // namespace engine
