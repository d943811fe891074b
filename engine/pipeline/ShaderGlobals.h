#pragma once
#include <optional>
#include <string_view>

#include "engine/bundle/Asset.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"

namespace engine {

// Values every shader sees: global textures, floats, vectors, colours and matrices by property
// id, and the global keywords. A global texture is held by handle, so a destroyed texture reads
// as unpublished instead of dangling.
class ShaderGlobals {
public:
    static void SetGlobalTexture(int id, Asset* texture);
    static void SetGlobalTexture(std::string_view name, Asset* texture);
    // Null when unset or destroyed.
    static Asset* GetGlobalTexture(int id);
    static Asset* GetGlobalTexture(std::string_view name);
    // Unsets every global that names this texture.
    static void UnpublishTexture(const Asset* texture);

    static void SetGlobalFloat(int id, float value);
    static std::optional<float> GetGlobalFloat(int id);
    static void SetGlobalVector(int id, const Vector4& value);
    static std::optional<Vector4> GetGlobalVector(int id);
    // Colours are vectors to the shaders.
    static void SetGlobalColor(int id, const Color& value);
    static std::optional<Color> GetGlobalColor(int id);
    static void SetGlobalMatrix(int id, const Matrix4x4& value);
    static std::optional<Matrix4x4> GetGlobalMatrix(int id);

    static void EnableKeyword(std::string_view keyword);
    static void DisableKeyword(std::string_view keyword);
    static bool IsKeywordEnabled(std::string_view keyword);

    static void ResetForTests();
};

}  // namespace engine
