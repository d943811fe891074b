/*
 * Turns a script name into source bytes and connects that search to Lua's require. Find puts the
 * name into each pattern, asks the shared resolver where that path is and reads the bytes; Load
 * compiles them into a chunk. The searcher placed in package.loaders does both for each required
 * module. It works on a copy of the lookup, so search paths must be added before InstallSearcher,
 * while a resolver set later still takes effect.
 */
#include "core/lua/LuaFileLookup.h"

#include <exception>
#include <fstream>
#include <iterator>
#include <memory>
#include <new>
#include <utility>

#include "core/ApkUtils.h"
#include "core/VQRLog.h"
#include "core/lua/ScriptScramble.h"
#include "core/lua/bind/LuaCall.h"
#include "core/lua/bind/LuaReport.h"
#include "engine/services/Check.h"

namespace {

constexpr std::string_view kLuaExt = ".lua";

std::optional<std::vector<std::uint8_t>> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // The extra parentheses keep this from being parsed as a function declaration. An empty file
    // gives an empty vector, not a failure.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

std::string patternFor(const std::string& pattern, const std::string& name) {
    std::string path = pattern;
    // The search resumes after the inserted name, so a '?' inside the name is not expanded again
    // and the loop ends. "src/base/?.lua" with "ui/main" gives "src/base/ui/main.lua".
    for (size_t at = path.find('?'); at != std::string::npos; at = path.find('?', at + name.size())) {
        path.replace(at, 1, name);
    }
    return path;
}

LuaFileLookup::Resolver& currentResolver() {
    static LuaFileLookup::Resolver current;
    return current;
}

struct SearcherBox {
    std::shared_ptr<const LuaFileLookup> lookup;
};

// Runs as the userdata's __gc: Lua frees the memory itself, so only the destructor is called,
// which releases the shared lookup.
int collectSearcher(lua_State* L) {
    if (auto* box = static_cast<SearcherBox*>(lua_touserdata(L, 1))) box->~SearcherBox();
    return 0;
}

// package.loaders entry: (module name) -> (chunk) or (message why not). A module "a.b" is the
// script "a/b"; a chunk that does not compile is the message, so require raises it in the script.
int searchScripts(lua_State* L) {
    const auto* box = static_cast<const SearcherBox*>(lua_touserdata(L, lua_upvalueindex(1)));
    const char* module = lua_tostring(L, 1);
    // Without a result, require just moves on to its next loader.
    if (!VQR_CHECK(box != nullptr) || module == nullptr) return 0;
    try {
        std::string name = module;
        for (char& c : name) {
            if (c == '.') c = '/';
        }
        const std::optional<LuaFileLookup::Script> script = box->lookup->Find(name);
        std::string failure;
        // On success the compiled chunk is already on top of the stack and is the result.
        // Otherwise a string is returned, which require collects into the error it raises when no
        // loader supplies a function.
        if (script && LuaFileLookup::Load(L, *script, &failure)) return 1;
        const std::string message = script ? "\n\t" + failure : "\n\tno script '" + name + "' in the resource roots";
        lua_pushlstring(L, message.data(), message.size());
        return 1;
    } catch (const std::exception& failure) {
        LuaReport::Error(L, std::string("require failed: ") + failure.what());
    } catch (...) {
        // A Lua error can pass through here as a foreign exception, for which current_exception is
        // empty. It has to travel on, or Lua's unwinding would stop before reaching its protected
        // call.
        if (!std::current_exception()) throw;
        LuaReport::Error(L, "require failed: unknown exception");
    }
    return 0;
}

}  // namespace

void LuaFileLookup::SetResolver(Resolver resolver) { currentResolver() = std::move(resolver); }

// Patterns are tried in the order they were added. An empty path gives the bare pattern "?.lua".
void LuaFileLookup::AddSearchPath(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    _patterns.push_back(path + "?.lua");
}

std::optional<LuaFileLookup::Script> LuaFileLookup::Find(const std::string& requested) const {
    std::string name = requested;
    // The patterns add the extension themselves, so "main.lua" and "main" both lead to
    // "src/main.lua". A bare ".lua" becomes empty and finds nothing.
    if (name.ends_with(kLuaExt)) name.resize(name.size() - kLuaExt.size());
    if (name.empty()) return std::nullopt;
    for (const std::string& pattern : _patterns) {
        const std::string path = patternFor(pattern, name);
        const std::optional<Location> found = currentResolver() ? currentResolver()(path) : std::nullopt;
        if (!found) continue;
        // The first location found settles the search: a data file that cannot be read ends it
        // below, without trying later patterns.
        if (found->inPackage) return Script{path, ApkUtils::GetFileContent(path, true)};
        std::optional<std::vector<std::uint8_t>> stored = readFile(found->file);
        if (!stored) {
            VQRLog::Error("LuaFileUtils", "Can't read lua file [{0}].", found->file);
            return std::nullopt;
        }
        return Script{path, ScriptScramble::Unscramble(*stored)};
    }
    VQRLog::Error("LuaFileUtils", "Can't find lua file [{0}].", requested);
    return std::nullopt;
}

bool LuaFileLookup::Load(lua_State* L, const Script& script, std::string* failure) {
    const std::string_view bytes(reinterpret_cast<const char*>(script.bytes.data()), script.bytes.size());
    // Lua takes a chunk name starting with "@" as a file name, so errors and traces show the
    // script's path and line.
    const std::string chunkName = "@" + script.path;
    if (failure == nullptr) return LuaCall::Load(L, bytes, chunkName);
    if (luaL_loadbuffer(L, bytes.data(), bytes.size(), chunkName.c_str()) == 0) return true;
    // This pointer belongs to the Lua string on the stack, so the text is copied before the pop.
    const char* text = lua_tostring(L, -1);
    *failure = text != nullptr ? text : "cannot load " + script.path;
    lua_pop(L, 1);
    return false;
}

void LuaFileLookup::InstallSearcher(lua_State* L, const LuaFileLookup& lookup) {
    LuaCall::PushGlobal(L, "package");
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        return;
    }
    lua_getfield(L, -1, "loaders");
    if (!lua_istable(L, -1)) {
        lua_pop(L, 2);
        return;
    }
    // Loader 1, which serves package.preload, stays, so preloaded modules still come first. With
    // four loaders, entries 4, 3 and 2 are cleared, from the end so that the list never has a
    // hole.
    for (int i = static_cast<int>(lua_objlen(L, -1)); i >= 2; --i) {
        lua_pushnil(L);
        lua_rawseti(L, -2, i);
    }
    new (lua_newuserdata(L, sizeof(SearcherBox))) SearcherBox{std::make_shared<const LuaFileLookup>(lookup)};
    lua_createtable(L, 0, 1);
    lua_pushcfunction(L, &collectSearcher);
    lua_setfield(L, -2, "__gc");
    lua_setmetatable(L, -2);
    // The closure takes the userdata as its upvalue, which keeps the lookup alive for as long as
    // the searcher itself.
    lua_pushcclosure(L, &searchScripts, 1);
    lua_rawseti(L, -2, 2);
    lua_pop(L, 2);
}
