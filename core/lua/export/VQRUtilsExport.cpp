#include "core/lua/export/VQRUtilsExport.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "core/lua/bind/LuaReport.h"
#include "core/lua/bind/LuaStackGuard.h"

namespace {

struct Entry {
    std::string name;
    VQRUtilsExport::Theme theme;
};

struct Themes {
    std::mutex lock;
    std::vector<Entry> entries;
};

Themes& themes() {
    static Themes all;
    return all;
}

std::vector<Entry> snapshot() {
    Themes& all = themes();
    std::lock_guard lock(all.lock);
    return all.entries;
}

void addTheme(lua_State* L, LuaClass<VQRUtils>& utils, const Entry& entry) {
    LuaStackGuard guard(L);
    try {
        entry.theme(utils);
    } catch (const std::exception& failure) {
        LuaReport::Error(fmt::format("failed to add the VQRUtils functions of '{0}': {1}", entry.name, failure.what()));
    }
}

}  // namespace

void VQRUtilsExport::Add(const std::string& name, Theme theme) {
    Themes& all = themes();
    std::lock_guard lock(all.lock);
    const auto found = std::find_if(all.entries.begin(), all.entries.end(), [&name](const Entry& e) { return e.name == name; });
    if (found != all.entries.end()) {
        found->theme = std::move(theme);
    } else {
        all.entries.push_back({name, std::move(theme)});
    }
}

bool VQRUtilsExport::Has(const std::string& name) {
    Themes& all = themes();
    std::lock_guard lock(all.lock);
    return std::any_of(all.entries.begin(), all.entries.end(), [&name](const Entry& e) { return e.name == name; });
}

void VQRUtilsExport::Remove(const std::string& name) {
    Themes& all = themes();
    std::lock_guard lock(all.lock);
    std::erase_if(all.entries, [&name](const Entry& e) { return e.name == name; });
}

void VQRUtilsExport::Register(lua_State* L) {
    LuaClass<VQRUtils> utils(L, kName);
    for (const Entry& entry : snapshot()) addTheme(L, utils, entry);
}
