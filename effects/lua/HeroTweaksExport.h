#pragma once
#include <lua.hpp>

// The scripts' ReplaceHeroMatByArtifactID (resetDict, changeMat, artifactMats) and MeshLod
// (SetMesh, SetMeshAuto, lodList).
class HeroTweaksExport {
public:
    static constexpr const char* kName = "ReplaceHeroMatByArtifactID";
    static void Register(lua_State* L);
    static void ListComponentTypes();
};
