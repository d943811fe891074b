#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <lua.hpp>

// Finds script files through the resource lookup: for each search pattern in order ("src/?.lua",
// then "src/base/?.lua"), the data directory's copy first, then the package's. Data copies may be
// scrambled and are unscrambled here.
class LuaFileLookup {
public:
    struct Script {
        std::string path;  // the resource path the pattern gave, e.g. "src/main.lua"
        std::vector<std::uint8_t> bytes;
    };

    // "src" and "src/" both become the pattern "src/?.lua".
    void AddSearchPath(std::string path);
    const std::vector<std::string>& patterns() const { return _patterns; }

    // Nothing for an empty name; a miss is logged ("Can't find lua file [name].").
    std::optional<Script> Find(const std::string& name) const;

    // Puts a searcher in front of the file-system ones of package.loaders (which are removed, so a
    // script never comes from the current directory); `require` then finds scripts here. The
    // lookup must outlive the interpreter's use of it: the searcher holds a shared copy.
    static void InstallSearcher(lua_State* L, const LuaFileLookup& lookup);
    // Loads a found script as a chunk named after its path. Stack: () -> (chunk), or () with the
    // failure reported, or kept in `failure` when one is given.
    static bool Load(lua_State* L, const Script& script, std::string* failure = nullptr);

private:
    std::vector<std::string> _patterns;
};
