#include "engine/bundle/RenderAssets.h"

#include <array>

namespace engine {
namespace {

constexpr std::array<const char*, 3> kEngineShaders = {"UI/Default", "Sprites/Default", "Standard"};

using ShaderTable = std::map<std::string, std::shared_ptr<Shader>>;

// Never destroyed: materials held by other statics may still point at these shaders at exit.
ShaderTable& builtinShaders() {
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

void Shader::ResetBuiltinsForTests() {
    std::erase_if(builtinShaders(), [](const auto& entry) {
        for (const char* name : kEngineShaders) {
            if (entry.first == name) return false;
        }
        return true;
    });
}

std::shared_ptr<Material> Material::Copy() const {
    auto copy = std::make_shared<Material>(name(), shader_);
    copy->floats = floats;
    copy->colors = colors;
    copy->keywords = keywords;
    return copy;
}

float Font::Advance(char32_t codePoint, float fontSize) const {
    const auto found = table_.advances.find(codePoint);
    const float advance = found != table_.advances.end() ? found->second : table_.defaultAdvance;
    return advance * fontSize / table_.size;
}

}  // namespace engine
