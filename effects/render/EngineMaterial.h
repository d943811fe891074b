#pragma once
#include <memory>
#include <string>

#include "engine/bundle/RenderAssets.h"

// A run-time material for a shader found by name through the shader cache (the shader bundles,
// then the engine's own); null when no shader has that name.
std::shared_ptr<engine::Material> MakeEngineMaterial(const std::string& shaderName);
