/*
 * Works out, for attachments drawn from an atlas, the corner positions and texture coordinates a
 * mesh needs. Corner i of a region has its position in offset[2i], offset[2i+1] and its
 * coordinates at the same indices of uvs, so both arrays must keep one corner order.
 */
#include "engine/skeleton/Attachments.h"

#include <cmath>
#include <numbers>

namespace engine::skeleton {

void RegionAttachment::UpdateOffset() {
    const float halfW = width * scaleX / 2, halfH = height * scaleY / 2;
    const float radians = rotation * std::numbers::pi_v<float> / 180;
    const float c = std::cos(radians), s = std::sin(radians);
    const float corners[4][2] = {{-halfW, -halfH}, {-halfW, halfH}, {halfW, halfH}, {halfW, -halfH}};
    for (int i = 0; i < 4; ++i) {
        // Rotates about the attachment's own centre, then moves by x, y. With width 4, height 2,
        // rotation 90 and x 10, corner (-2, -1) becomes (11, -2).
        offset[i * 2] = corners[i][0] * c - corners[i][1] * s + x;
        offset[i * 2 + 1] = corners[i][0] * s + corners[i][1] * c + y;
    }
}

void RegionAttachment::SetUVs(float u, float v, float u2, float v2, bool rotate) {
    const float plain[8] = {u, v2, u, v, u2, v, u2, v2};
    // The same four corners shifted by one place, which gives the quarter turn: the first corner
    // takes (u2, v2) instead of (u, v2).
    const float turned[8] = {u2, v2, u, v2, u, v, u2, v};
    const float* source = rotate ? turned : plain;
    for (int i = 0; i < 8; ++i) uvs[i] = source[i];
}

void MeshAttachment::UpdateUVs() {
    uvs.resize(regionUVs.size());
    const float w = regionU2 - regionU, h = regionV2 - regionV;
    // Values are x, y pairs; the i + 1 bound leaves out a last value without a partner.
    for (std::size_t i = 0; i + 1 < regionUVs.size(); i += 2) {
        if (regionRotate) {
            uvs[i] = regionU + regionUVs[i + 1] * w;
            // The turn swaps the axes and flips one, in agreement with SetUVs: (0, 1) maps to
            // (regionU2, regionV2).
            uvs[i + 1] = regionV + h - regionUVs[i] * h;
        } else {
            uvs[i] = regionU + regionUVs[i] * w;
            uvs[i + 1] = regionV + regionUVs[i + 1] * h;
        }
    }
}

}  // namespace engine::skeleton
