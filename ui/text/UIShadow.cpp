/*
 * Stretches the triangles of a graphic's mesh towards the effect distance and packs what the
 * shader needs into the spare texture coordinates. Settings travel by two routes: the width goes
 * through the material, while colour and distance are written into the vertices. That is why a
 * refresh both updates the material and marks the graphic for a rebuild. The material belongs to
 * this component from its start until its destruction.
 */
#include "ui/text/UIShadow.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Graphic.h"
#include "engine/scene/GameObject.h"
#include "resources/ShaderCache.h"

namespace {

using engine::Vector2;

Vector2 xy(const engine::Vector3& p) { return {p.x, p.y}; }
Vector2 uvOf(const engine::UIVertex& v) { return {v.uv0.x, v.uv0.y}; }

// How far the texture coordinates move per unit along an edge, with the edge's sign along an
// axis; nothing for an edge of no length.
Vector2 uvPerUnit(Vector2 edge, Vector2 uvEdge, Vector2 axis) {
    // Example: edge (-10, 0) with texture edge (-0.2, 0) against axis (1, 0) has sign -1, so the
    // step is 0.02 per unit whichever way the edge runs.
    const float length = edge.magnitude();
    if (!(length > 0)) return {};
    const float sign = Vector2::Dot(edge, axis) > 0 ? 1.0f : -1.0f;
    return uvEdge * (sign / length);
}

// 1 for an edge along x, 0 for one along y or of no length; used to tell a triangle's two sides
// apart.
float cosToX(Vector2 edge) {
    const float length = edge.magnitude();
    return length > 0 ? std::fabs(edge.x) / length : 0;
}

}  // namespace

void UIShadow::Start() {
    engine::Graphic* target = graphic();
    if (target == nullptr) return;
    if (!material_) material_ = std::make_shared<engine::Material>(kShaderName, ShaderCache::LoadShader(kShaderName));
    target->setMaterial(material_);
    if (engine::Canvas* canvas = target->canvas()) {
        // uv1 to uv3 carry the shadow data, so the canvas has to pass these channels on; the bits
        // are added and channels asked for by others stay.
        canvas->additionalShaderChannels |=
            engine::ShaderChannels::TexCoord1 | engine::ShaderChannels::TexCoord2 | engine::ShaderChannels::TexCoord3;
    }
    _Refresh();
}

void UIShadow::_Refresh() {
    // Before Start there is no material yet; Start calls this again, so a width set earlier still
    // arrives.
    if (material_) material_->floats["_ShadowWidth"] = static_cast<float>(ShadowWidth);
    DirtyGraphic();
}

void UIShadow::OnDestroy() {
    if (material_) {
        engine::Graphic* target = graphic();
        // Takes the material off the graphic before destroying it, but only if it is still this
        // one; a material set later by someone else stays.
        if (target != nullptr && target->material() == material_) target->setMaterial(nullptr);
        engine::Object::Destroy(material_.get());
        material_.reset();
    }
    BaseMeshEffect::OnDestroy();
}

void UIShadow::ShadowTriangle(engine::UIVertex* triangle) const {
    float minX = triangle[0].position.x, maxX = minX, minY = triangle[0].position.y, maxY = minY;
    float minU = triangle[0].uv0.x, maxU = minU, minV = triangle[0].uv0.y, maxV = minV;
    for (int k = 1; k < 3; ++k) {
        minX = std::min(minX, triangle[k].position.x);
        maxX = std::max(maxX, triangle[k].position.x);
        minY = std::min(minY, triangle[k].position.y);
        maxY = std::max(maxY, triangle[k].position.y);
        minU = std::min(minU, triangle[k].uv0.x);
        maxU = std::max(maxU, triangle[k].uv0.x);
        minV = std::min(minV, triangle[k].uv0.y);
        maxV = std::max(maxV, triangle[k].uv0.y);
    }
    const Vector2 centre{(minX + maxX) / 2, (minY + maxY) / 2};
    // The two edges meeting at vertex 1 are taken as the sides of the glyph's rectangle, and the
    // edge from 2 back to 0 as its diagonal. The flatter one serves as the x edge.
    const Vector2 a = xy(triangle[1].position) - xy(triangle[0].position);
    const Vector2 b = xy(triangle[2].position) - xy(triangle[1].position);
    const Vector2 uvA = uvOf(triangle[1]) - uvOf(triangle[0]);
    const Vector2 uvB = uvOf(triangle[2]) - uvOf(triangle[1]);
    const bool aAlongX = cosToX(a) > cosToX(b);
    const Vector2 xEdge = aAlongX ? a : b, uvX = aAlongX ? uvA : uvB;
    const Vector2 yEdge = aAlongX ? b : a, uvY = aAlongX ? uvB : uvA;
    const Vector2 uvStepX = uvPerUnit(xEdge, uvX, {1, 0});
    const Vector2 uvStepY = uvPerUnit(yEdge, uvY, {0, 1});
    const float dx = m_EffectDistance.x, dy = m_EffectDistance.y;
    // Taken from the coordinates before they grow below, so the shader can tell the glyph's own
    // area from the added margin.
    const engine::Vector4 origin{minU, minV, maxU, maxV};
    const engine::Vector4 colour = ShadowColor;
    // The third value is 1 when moving along x changes v, which means the glyph lies turned in the
    // atlas.
    const engine::Vector4 offset{dx, dy, uvX.y != 0 ? 1.0f : 0.0f, 0};
    for (int k = 0; k < 3; ++k) {
        engine::UIVertex& v = triangle[k];
        Vector2 uv = uvOf(v);
        // Only the side the distance points to moves: with (1, -1) the right vertices go right and
        // the lower ones down, and the opposite sides stay put.
        if ((v.position.x > centre.x && dx > 0) || (v.position.x < centre.x && dx < 0)) {
            v.position.x += dx;
            uv = uv + uvStepX * dx;
        }
        if ((v.position.y > centre.y && dy > 0) || (v.position.y < centre.y && dy < 0)) {
            v.position.y += dy;
            uv = uv + uvStepY * dy;
        }
        v.uv0 = {uv.x, uv.y, 0, 0};
        v.uv1 = origin;
        v.uv2 = colour;
        v.uv3 = offset;
    }
}

void UIShadow::Process(std::vector<engine::UIVertex>& stream) const {
    // The bound skips an incomplete last triangle: with 8 vertices, those at 0 and 3 are handled
    // and the last two are left alone.
    for (size_t i = 0; i + 2 < stream.size(); i += 3) ShadowTriangle(&stream[i]);
}

void UIShadow::ModifyMesh(engine::VertexHelper& mesh) {
    if (!isActiveAndEnabled()) return;
    mesh.GetUIVertexStream(m_VetexList);
    Process(m_VetexList);
    mesh.AddUIVertexTriangleStream(m_VetexList);
}

// The material is not copied; the clone makes its own in Start, so their widths stay independent.
engine::Component* UIShadow::CloneOnto(engine::GameObject& target) const {
    auto* copy = target.AddComponent<UIShadow>();
    copy->setEnabled(enabled());
    copy->ShadowColor = ShadowColor;
    copy->ShadowWidth = ShadowWidth;
    copy->m_EffectDistance = m_EffectDistance;
    return copy;
}
