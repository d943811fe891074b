#pragma once
#include <optional>
#include <string>

#include "core/lua/LuaFileLookup.h"

// The Lua host's script lookup answered by the resource module: the data directory's copy of a
// script first, then the package's.
std::optional<LuaFileLookup::Location> ResolveScript(const std::string& path);
