/*
 * Sets one line point from three plain numbers instead of a vector.
 */
#pragma once
#include "engine/render/LineRenderer.h"

class LineRendererExt {
public:
    static void SetPosition(engine::LineRenderer* line, int index, float x, float y, float z) {
        line->SetPosition(index, {x, y, z});
    }
};
