#pragma once
#include <memory>
#include <string>
#include <unordered_map>

namespace engine {
class Shader;
}

// Every shader of the three shader bundles by its own name, so materials built at run time find
// a shader by name whether it comes from a bundle or from the engine. Filled at every start and
// restart, emptied by the resource module's reset; the bundles stay loaded until the loader
// registry is reset.
class ShaderCache {
public:
    static constexpr const char* kBundleNames[] = {"Common", "UIShader", "HeroShader"};

    // Empties the table, then loads the three bundles.
    static void Initialize();
    // Loads one shader bundle asynchronously and registers its shaders when it arrives; for
    // "UIShader" it also points the canvas kit's default materials at "UI/Default".
    static void LoadShaders(const std::string& bundleName);
    // The bundles' shader of that name, else the engine's own; null when neither has one.
    static std::shared_ptr<engine::Shader> LoadShader(const std::string& shaderName);
    static void Clear() { _shaders.clear(); }
    static std::size_t Count() { return _shaders.size(); }

    // "shaders/" + the lower-cased name + ".bytes".
    static std::string BundleUrlOf(const std::string& bundleName);

private:
    inline static std::unordered_map<std::string, std::shared_ptr<engine::Shader>> _shaders;
};
