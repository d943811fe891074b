#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <lua.hpp>

// Finds script files through the resource lookup: for each search pattern in order ("src/?.lua",
// then "src/base/?.lua"), where the resolver finds that resource path (the composition root wires
// it to the resource module, which prefers the data directory's copy to the package's). Data
// copies may be scrambled and are unscrambled here.
class LuaFileLookup {
public:
    struct Script {
        std::string path;  // the resource path the pattern gave, e.g. "src/main.lua"
        std::vector<std::uint8_t> bytes;
    };
    // Where the resolver found a resource path: a file of the data directory, or the package
    // entry of that path (read through the package reader).
    struct Location {
        std::string file;
        bool inPackage = false;
    };
    using Resolver = std::function<std::optional<Location>(const std::string& path)>;

    // The resolver every lookup asks; without one no script is found.
    static void SetResolver(Resolver resolver);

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
