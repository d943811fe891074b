/*
 * Each call makes a new material, so property values set by one caller don't reach another.
 */
#include "effects/render/EngineMaterial.h"

#include "resources/ShaderCache.h"

std::shared_ptr<engine::Material> MakeEngineMaterial(const std::string& shaderName) {
    std::shared_ptr<engine::Shader> shader = ShaderCache::LoadShader(shaderName);
    if (!shader) return nullptr;
    return std::make_shared<engine::Material>(shaderName, std::move(shader));
}
