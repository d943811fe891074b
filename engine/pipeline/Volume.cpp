/*
 * Each volume enters a live list on construction and leaves it on destruction; all() returns that
 * list.
 */
#include "engine/pipeline/Volume.h"

#include <algorithm>

#include "engine/scene/LiveList.h"

namespace engine {

Volume::Volume() { LiveList<Volume>::Add(this); }
Volume::~Volume() { LiveList<Volume>::Remove(this); }
const std::vector<Volume*>& Volume::all() { return LiveList<Volume>::Items(); }

}  // namespace engine
