#pragma once
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/WrapMode.h"
#include "engine/animation/TransformCurve.h"
#include "engine/bundle/Asset.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/pipeline/PixelImage.h"
#include "engine/pipeline/RenderTextureDescriptor.h"

namespace engine {

class GameObject;

// A shader, known by its own name ("UI/Default"). The engine also has shaders of its own,
// found by name with Find.
class Shader : public Asset {
public:
    explicit Shader(std::string shaderName) : Asset(std::move(shaderName)) {}
    const AssetType& type() const override { return AssetType::Shader; }

    // The engine's global lookup: a built-in shader of that name, or null.
    static std::shared_ptr<Shader> Find(const std::string& name);
    // Adds a shader the engine knows by itself (tests and the built-in resources).
    static void AddBuiltin(const std::string& name);
    static void ResetBuiltinsForTests();

    // The "LightMode" tags of the shader's passes: a renderer draw asks for one of them.
    std::vector<std::string> passTags;
    bool HasPassTag(std::string_view tag) const;
};

// A material: a shader and named colour and float properties. Copies are run-time objects
// owned by whoever holds them.
class Material : public Asset {
public:
    Material(std::string name, std::shared_ptr<Shader> shader) : Asset(std::move(name)), shader_(std::move(shader)) {}
    const AssetType& type() const override { return AssetType::Material; }

    const std::shared_ptr<Shader>& shader() const { return shader_; }
    void setShader(std::shared_ptr<Shader> shader) { shader_ = std::move(shader); }
    // A new material with the same shader and properties, named like this one.
    std::shared_ptr<Material> Copy() const;

    // Setters by property id, for per-frame code: a property already set is updated in place.
    void SetFloat(int propertyId, float value);
    void SetColor(int propertyId, const Color& value);
    void SetVector(int propertyId, const Vector4& value);
    void SetMatrix(int propertyId, const Matrix4x4& value);
    void SetTexture(int propertyId, Asset* texture);
    // Null when the texture is not set or has been destroyed.
    Asset* GetTexture(int propertyId) const;

    // Textures are held by handle: a destroyed texture reads as unset.
    std::map<std::string, Ref<Asset>> textures;
    std::map<std::string, Vector4> vectors;
    std::map<std::string, Matrix4x4> matrices;
    int renderQueue = 2000;

    std::map<std::string, float> floats;
    std::map<std::string, Color> colors;

    void EnableKeyword(const std::string& keyword) { keywords.insert(keyword); }
    void DisableKeyword(const std::string& keyword) { keywords.erase(keyword); }
    bool IsKeywordEnabled(const std::string& keyword) const { return keywords.count(keyword) != 0; }
    std::set<std::string> keywords;
    // Hidden and never saved: a run-time material no scene or bundle owns.
    bool hideAndDontSave = false;

private:
    std::shared_ptr<Shader> shader_;
};

// The stand-in's fonts are tables: an advance per code point at a reference size, a line
// height and an ascent, all scaled by the size asked for. Code points the table lacks advance by
// the default.
struct FontTable {
    float size = 10;
    float lineHeight = 10;
    float ascent = 8;
    float defaultAdvance = 5;
    std::map<char32_t, float> advances;
};

class Font : public Asset {
public:
    explicit Font(std::string name, FontTable table = {}) : Asset(std::move(name)), table_(std::move(table)) {}
    const AssetType& type() const override { return AssetType::Font; }

    const FontTable& table() const { return table_; }
    float Advance(char32_t codePoint, float fontSize) const;
    float LineHeight(float fontSize) const { return table_.lineHeight * fontSize / table_.size; }
    float Ascent(float fontSize) const { return table_.ascent * fontSize / table_.size; }
    bool HasCharacter(char32_t codePoint) const { return table_.advances.count(codePoint) != 0; }

    // The device fonts asked for glyphs the font lacks; changing them drops the glyph cache.
    std::vector<std::string> fontNames;
    void ClearCharacterInfo() { ++characterInfoVersion_; }
    int characterInfoVersion() const { return characterInfoVersion_; }

private:
    FontTable table_;
    int characterInfoVersion_ = 0;
};

class Cubemap : public Asset {
public:
    Cubemap(std::string name, int size) : Asset(std::move(name)), size_(size) {}
    const AssetType& type() const override { return AssetType::Cubemap; }
    int size() const { return size_; }

private:
    int size_;
};

// A texture cameras and blits draw into. Its pixels exist only once something reads or writes
// them, so textures that are only recorded cost no memory.
class RenderTexture : public Asset {
public:
    RenderTexture(std::string name, int width, int height)
        : RenderTexture(std::move(name), RenderTextureDescriptor{width, height}) {}
    RenderTexture(std::string name, const RenderTextureDescriptor& descriptor)
        : Asset(std::move(name)), descriptor_(descriptor) {}
    const AssetType& type() const override { return AssetType::RenderTexture; }
    int width() const { return descriptor_.width; }
    int height() const { return descriptor_.height; }
    const RenderTextureDescriptor& descriptor() const { return descriptor_; }
    int depth() const { return descriptor_.depthBufferBits; }
    RenderTextureFormat format() const { return descriptor_.colorFormat; }

    FilterMode filterMode = FilterMode::Bilinear;
    int anisoLevel = 1;
    bool isPowerOfTwo = false;

    bool IsCreated() const { return created_; }
    void Create() { created_ = true; }

    // The colour plane (a depth format keeps its depth in red), sized to the texture.
    PixelImage& colorPixels();
    // The depth plane of a texture with a depth buffer; null without one.
    PixelImage* depthPixels();

    // The texture pixel reads come from; null (also once it is destroyed) stands for the screen.
    static RenderTexture* active();
    static void setActive(RenderTexture* texture);

private:
    void FreeData() override;

    RenderTextureDescriptor descriptor_;
    bool created_ = false;
    PixelImage color_;
    PixelImage depth_;
};

// A legacy animation clip: its length in seconds, what it does at its end and the keyed
// transform properties it poses when sampled onto a hierarchy.
class AnimationClip : public Asset {
public:
    AnimationClip(std::string name, float length, WrapMode wrapMode = WrapMode::Default)
        : Asset(std::move(name)), length_(length), wrapMode_(wrapMode) {}
    const AssetType& type() const override { return AssetType::AnimationClip; }
    float length() const { return length_; }
    WrapMode wrapMode() const { return wrapMode_; }
    bool isLooping() const { return wrapMode_ == WrapMode::Loop || wrapMode_ == WrapMode::PingPong; }

    // What the clip moves: keyed properties of the objects below the root it is sampled onto.
    std::vector<TransformCurve> curves;
    // Poses root's hierarchy as the clip stands at `time` (clamped to the keyed span); curves
    // whose path names no object are skipped (AnimationClipSampling.cpp).
    void SampleAnimation(GameObject& root, float time) const;

private:
    float length_;
    WrapMode wrapMode_;
};

class PlayableAsset;

// One output of a timeline: the stream's name and the track a director binds a scene object to.
// An empty binding has no name and no track.
struct PlayableBinding {
    std::string streamName;
    std::shared_ptr<PlayableAsset> sourceObject;
};

// A timeline that a playable director plays; the stand-in keeps its duration and its outputs.
class PlayableAsset : public Asset {
public:
    PlayableAsset(std::string name, double duration) : Asset(std::move(name)), duration_(duration) {}
    const AssetType& type() const override { return AssetType::PlayableAsset; }
    double duration() const { return duration_; }
    std::vector<PlayableBinding> outputs;

private:
    double duration_;
};

}  // namespace engine
