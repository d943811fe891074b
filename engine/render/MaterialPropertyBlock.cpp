/*
 * Empties the three value maps together, so the block counts as empty again.
 */
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

void MaterialPropertyBlock::Clear() {
    floats_.clear();
    colors_.clear();
    vectors_.clear();
}

}  // namespace engine
