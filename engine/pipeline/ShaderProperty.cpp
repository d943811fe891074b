/*
 * Interns names in a static table: ToID adds a name on first sight and Name maps the id back.
 */
#include "engine/pipeline/ShaderProperty.h"

#include <deque>
#include <functional>
#include <unordered_map>

namespace engine {
namespace {

struct NameHash {
    using is_transparent = void;
    // With is_transparent, find takes a string_view directly, without building a std::string.
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

struct NameTable {
    std::deque<std::string> names;  // stable addresses for Name()
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> ids;
};

NameTable& table() {
    static NameTable names;
    return names;
}

}  // namespace

int ShaderProperty::ToID(std::string_view name) {
    NameTable& names = table();
    if (const auto found = names.ids.find(name); found != names.ids.end()) return found->second;
    // The id is the name's index: with 3 names stored, the next gets 3. Names are never removed,
    // which keeps ids valid.
    const int id = static_cast<int>(names.names.size());
    names.names.emplace_back(name);
    names.ids.emplace(names.names.back(), id);
    return id;
}

const std::string& ShaderProperty::Name(int id) {
    static const std::string none;
    const NameTable& names = table();
    return id >= 0 && static_cast<size_t>(id) < names.names.size() ? names.names[id] : none;
}

}  // namespace engine
