#pragma once
#include <span>

#include "engine/canvas/Shadow.h"

// Repeats the kit's shadow step once per offset, each time over the plain copy the step before
// left at the end, so the mesh becomes one tinted copy per offset under the unmoved glyphs.
void ApplyShadowSteps(const engine::Shadow& shadow, engine::VertexHelper& mesh,
                      std::span<const engine::Vector2> offsets);
