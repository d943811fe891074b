/*
 * Keeps one running total of living effects, raised on construction and lowered on destruction.
 */
#include "engine/pipeline/ImageEffect.h"

namespace engine {
namespace {
int& live() {
    static int effects = 0;
    return effects;
}
}  // namespace

ImageEffect::ImageEffect() { ++live(); }
ImageEffect::~ImageEffect() { --live(); }
int ImageEffect::count() { return live(); }

}  // namespace engine
