/*
 * Stores shader-wide values in one static set of tables keyed by the ids ShaderProperty gives out;
 * calls that take a name turn it into an id first. Each kind of value has its own table, so a
 * float and a vector under one id don't disturb each other, while colours share the vector table.
 * Values stay until overwritten or reset.
 */
#include "engine/pipeline/ShaderGlobals.h"

#include <unordered_map>
#include <vector>

#include "engine/pipeline/ShaderProperty.h"

namespace engine {
namespace {

struct Globals {
    std::unordered_map<int, Ref<Asset>> textures;
    std::unordered_map<int, float> floats;
    std::unordered_map<int, Vector4> vectors;
    std::unordered_map<int, Matrix4x4> matrices;
    std::vector<char> keywords;  // by keyword id: enabling and disabling every frame allocates nothing
};

Globals& globals() {
    static Globals values;
    return values;
}

// Returns a copy, and nullopt for an id never set, so callers can tell unset from a stored zero.
template <class Map>
auto lookup(const Map& map, int id) -> std::optional<typename Map::mapped_type> {
    const auto found = map.find(id);
    if (found == map.end()) return std::nullopt;
    return found->second;
}

void setKeyword(std::string_view keyword, bool on) {
    std::vector<char>& keywords = globals().keywords;
    const auto id = static_cast<size_t>(ShaderProperty::ToID(keyword));
    if (keywords.size() <= id) {
        // A keyword beyond the end already reads as off, so disabling it needs no growth. Enabling
        // id 5 with 3 slots grows the vector to 6 and leaves 3 and 4 off.
        if (!on) return;
        keywords.resize(id + 1, 0);
    }
    keywords[id] = on ? 1 : 0;
}

}  // namespace

void ShaderGlobals::SetGlobalTexture(int id, Asset* texture) { globals().textures[id] = texture; }

void ShaderGlobals::SetGlobalTexture(std::string_view name, Asset* texture) {
    SetGlobalTexture(ShaderProperty::ToID(name), texture);
}

Asset* ShaderGlobals::GetGlobalTexture(int id) {
    const auto found = globals().textures.find(id);
    return found == globals().textures.end() ? nullptr : found->second.get();
}

Asset* ShaderGlobals::GetGlobalTexture(std::string_view name) { return GetGlobalTexture(ShaderProperty::ToID(name)); }

void ShaderGlobals::UnpublishTexture(const Asset* texture) {
    if (texture == nullptr) return;
    const Ref<Asset> handle(const_cast<Asset*>(texture));
    for (auto& [id, published] : globals().textures) {
        // Only the handle is emptied; the map entry stays, so the loop's iterators remain valid.
        if (published == handle) published.reset();
    }
}

void ShaderGlobals::SetGlobalFloat(int id, float value) { globals().floats[id] = value; }
std::optional<float> ShaderGlobals::GetGlobalFloat(int id) { return lookup(globals().floats, id); }
void ShaderGlobals::SetGlobalVector(int id, const Vector4& value) { globals().vectors[id] = value; }
std::optional<Vector4> ShaderGlobals::GetGlobalVector(int id) { return lookup(globals().vectors, id); }
void ShaderGlobals::SetGlobalColor(int id, const Color& value) { SetGlobalVector(id, value); }

// Reads whatever vector is stored under the id, even one set through SetGlobalVector, taking x, y,
// z and w as the colour's channels.
std::optional<Color> ShaderGlobals::GetGlobalColor(int id) {
    const auto vector = GetGlobalVector(id);
    if (!vector) return std::nullopt;
    return Color{vector->x, vector->y, vector->z, vector->w};
}

void ShaderGlobals::SetGlobalMatrix(int id, const Matrix4x4& value) { globals().matrices[id] = value; }
std::optional<Matrix4x4> ShaderGlobals::GetGlobalMatrix(int id) { return lookup(globals().matrices, id); }

void ShaderGlobals::EnableKeyword(std::string_view keyword) { setKeyword(keyword, true); }
void ShaderGlobals::DisableKeyword(std::string_view keyword) { setKeyword(keyword, false); }

bool ShaderGlobals::IsKeywordEnabled(std::string_view keyword) {
    const std::vector<char>& keywords = globals().keywords;
    const auto id = static_cast<size_t>(ShaderProperty::ToID(keyword));
    // The bounds test covers ids beyond the last slot that enabling has grown.
    return id < keywords.size() && keywords[id] != 0;
}

void ShaderGlobals::ResetForTests() { globals() = Globals{}; }

}  // namespace engine
