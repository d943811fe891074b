#include "engine/pipeline/Volume.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<Volume*>& registry() {
    static std::vector<Volume*> volumes;
    return volumes;
}
}  // namespace

Volume::Volume() { registry().push_back(this); }
Volume::~Volume() { std::erase(registry(), this); }
const std::vector<Volume*>& Volume::all() { return registry(); }

}  // namespace engine
