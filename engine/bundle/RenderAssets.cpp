/*
 * Holds the working parts of the render assets: the engine's shader table, material properties,
 * render texture pixels and font scaling. Two pieces of state are shared by the whole process, the
 * table behind Shader::Find and the active render texture, and each is created on first use.
 * Material properties are stored by name, so the setters taking ids translate them first and reach
 * the same entries as code that uses the maps directly.
 */
#include "engine/bundle/RenderAssets.h"

#include <algorithm>
#include <array>

#include "engine/pipeline/ShaderProperty.h"

namespace engine {
namespace {

constexpr std::array<const char*, 3> kEngineShaders = {"UI/Default", "Sprites/Default", "Standard"};

using ShaderTable = std::map<std::string, std::shared_ptr<Shader>>;

// Never destroyed: materials held by other statics may still point at these shaders at exit.
ShaderTable& builtinShaders() {
    // The lambda runs once, on the first call, so the engine's own shaders are present before any
    // lookup or addition.
    static ShaderTable* table = [] {
        auto* made = new ShaderTable;
        for (const char* name : kEngineShaders) made->emplace(name, std::make_shared<Shader>(name));
        return made;
    }();
    return *table;
}

}  // namespace

std::shared_ptr<Shader> Shader::Find(const std::string& name) {
    const ShaderTable& table = builtinShaders();
    const auto found = table.find(name);
    return found == table.end() ? nullptr : found->second;
}

// A name already known keeps its shader, so earlier lookups and later ones agree.
void Shader::AddBuiltin(const std::string& name) {
    builtinShaders().try_emplace(name, std::make_shared<Shader>(name));
}

// Removes only added names. The engine's own entries are kept, not rebuilt, so pointers to them
// still match later lookups.
void Shader::ResetBuiltinsForTests() {
    std::erase_if(builtinShaders(), [](const auto& entry) {
        for (const char* name : kEngineShaders) {
            if (entry.first == name) return false;
        }
        return true;
    });
}

// The property maps are copied, so later changes to one material do not show in the other, but the
// shader object is shared. A property added to Material must be added here to be carried over.
std::shared_ptr<Material> Material::Copy() const {
    auto copy = std::make_shared<Material>(name(), shader_);
    copy->textures = textures;
    copy->vectors = vectors;
    copy->matrices = matrices;
    copy->renderQueue = renderQueue;
    copy->floats = floats;
    copy->colors = colors;
    copy->keywords = keywords;
    return copy;
}

bool Shader::HasPassTag(std::string_view tag) const {
    return std::find(passTags.begin(), passTags.end(), tag) != passTags.end();
}

void Material::SetFloat(int propertyId, float value) { floats[ShaderProperty::Name(propertyId)] = value; }
void Material::SetColor(int propertyId, const Color& value) { colors[ShaderProperty::Name(propertyId)] = value; }
void Material::SetVector(int propertyId, const Vector4& value) { vectors[ShaderProperty::Name(propertyId)] = value; }
void Material::SetMatrix(int propertyId, const Matrix4x4& value) {
    matrices[ShaderProperty::Name(propertyId)] = value;
}
void Material::SetTexture(int propertyId, Asset* texture) { textures[ShaderProperty::Name(propertyId)] = texture; }

Asset* Material::GetTexture(int propertyId) const {
    const auto found = textures.find(ShaderProperty::Name(propertyId));
    return found == textures.end() ? nullptr : found->second.get();
}

// Sizing the plane here and not in the constructor is what keeps unused textures free of pixel
// memory.
PixelImage& RenderTexture::colorPixels() {
    color_.Resize(width(), height());
    return color_;
}

PixelImage* RenderTexture::depthPixels() {
    // Returns before sizing, so a texture without depth bits never allocates the plane.
    if (descriptor_.depthBufferBits <= 0) return nullptr;
    depth_.Resize(width(), height());
    return &depth_;
}

namespace {
Ref<RenderTexture>& activeTexture() {
    static Ref<RenderTexture> texture;
    return texture;
}
}  // namespace

RenderTexture* RenderTexture::active() { return activeTexture().get(); }
void RenderTexture::setActive(RenderTexture* texture) { activeTexture() = texture; }

// The descriptor stays, so asking for a plane again sizes it anew.
void RenderTexture::FreeData() {
    color_ = {};
    depth_ = {};
}

// Scales from the table's reference size: an advance of 6 at size 10 becomes 12 at size 20. The
// table's size must not be zero.
float Font::Advance(char32_t codePoint, float fontSize) const {
    const auto found = table_.advances.find(codePoint);
    const float advance = found != table_.advances.end() ? found->second : table_.defaultAdvance;
    return advance * fontSize / table_.size;
}

}  // namespace engine
