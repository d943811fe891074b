#pragma once
#include <algorithm>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <lua.hpp>

#include "core/VQRUtils.h"
#include "core/lua/bind/LuaClass.h"

// The one VQRUtils table the scripts see, assembled from themes: each subsystem adds the
// functions of its theme with Add before the interpreter starts, and every new interpreter gets
// all of them, in the order they were added. The theme list is kept in this header, so the
// exports of other subsystems add their themes without linking the core's exports.
class VQRUtilsExport {
public:
    static constexpr const char* kName = "VQRUtils";
    using Theme = std::function<void(LuaClass<VQRUtils>& utils)>;
    struct Entry {
        std::string name;
        Theme theme;
    };

    // A second theme under the same name replaces the first in its place.
    static void Add(const std::string& name, Theme theme) {
        Themes& all = themes();
        std::lock_guard lock(all.lock);
        const auto found = std::find_if(all.entries.begin(), all.entries.end(), [&name](const Entry& e) { return e.name == name; });
        if (found != all.entries.end()) {
            found->theme = std::move(theme);
        } else {
            all.entries.push_back({name, std::move(theme)});
        }
    }
    static bool Has(const std::string& name) {
        Themes& all = themes();
        std::lock_guard lock(all.lock);
        return std::any_of(all.entries.begin(), all.entries.end(), [&name](const Entry& e) { return e.name == name; });
    }
    static void Remove(const std::string& name) {
        Themes& all = themes();
        std::lock_guard lock(all.lock);
        std::erase_if(all.entries, [&name](const Entry& e) { return e.name == name; });
    }
    static std::vector<Entry> Snapshot() {
        Themes& all = themes();
        std::lock_guard lock(all.lock);
        return all.entries;
    }

    // A theme that fails is reported; the others are still added.
    static void Register(lua_State* L);

private:
    struct Themes {
        std::mutex lock;
        std::vector<Entry> entries;
    };
    static Themes& themes() {
        static Themes all;
        return all;
    }
};
