#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/bundle/RenderAssets.h"

namespace engine::skeleton {

enum class TextureWrap { ClampToEdge, Repeat };

// A texture page of an atlas, drawn with its material.
struct AtlasPage {
    std::string name;
    int width = 0, height = 0;
    TextureWrap uWrap = TextureWrap::ClampToEdge;
    TextureWrap vWrap = TextureWrap::ClampToEdge;
    std::shared_ptr<Material> material;
};

// A rectangle of an atlas page, in pixels and texture coordinates.
struct AtlasRegion {
    std::string name;
    std::shared_ptr<AtlasPage> page;
    int x = 0, y = 0, width = 0, height = 0;
    int originalWidth = 0, originalHeight = 0;
    float u = 0, v = 0, u2 = 1, v2 = 1;
    bool rotate = false;
};

// An image a slot can show.
class Attachment {
public:
    explicit Attachment(std::string name) : name_(std::move(name)) {}
    virtual ~Attachment() = default;
    const std::string& name() const { return name_; }

private:
    std::string name_;
};

// A rectangular image placed on its bone.
class RegionAttachment : public Attachment {
public:
    using Attachment::Attachment;
    std::string path;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
    std::shared_ptr<AtlasRegion> region;
    // Corner positions (4 x, y pairs) and texture coordinates, as the mesh uses them.
    float offset[8] = {};
    float uvs[8] = {};

    // Recomputes the corners from the size, scale, rotation and position.
    void UpdateOffset();
    // Texture coordinates from the region's corners (rotated regions turn a quarter).
    void SetUVs(float u, float v, float u2, float v2, bool rotate);
};

// A deformable image: triangles over weighted vertices.
class MeshAttachment : public Attachment {
public:
    using Attachment::Attachment;
    std::string path;
    std::vector<int> bones;
    std::vector<float> vertices;
    std::vector<float> regionUVs;
    std::vector<float> uvs;
    std::vector<int> triangles;
    std::vector<int> edges;
    int worldVerticesLength = 0;
    int hullLength = 0;
    float width = 0, height = 0;
    float regionU = 0, regionV = 0, regionU2 = 1, regionV2 = 1;
    bool regionRotate = false;
    float regionWidth = 0, regionHeight = 0, regionOriginalWidth = 0, regionOriginalHeight = 0;
    std::shared_ptr<AtlasRegion> region;

    // Maps `regionUVs` into the region's part of its page.
    void UpdateUVs();
};

}  // namespace engine::skeleton
