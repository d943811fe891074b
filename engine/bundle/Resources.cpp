#include "engine/bundle/Resources.h"

#include "engine/bundle/Asset.h"

namespace engine {
namespace {
int unloadUnusedCalls = 0;
}

void Resources::UnloadAsset(Asset* asset) { Object::Destroy(asset); }
void Resources::UnloadUnusedAssets() { unloadUnusedCalls += 1; }
int Resources::UnloadUnusedAssetsCount() { return unloadUnusedCalls; }
void Resources::ResetCounts() { unloadUnusedCalls = 0; }

}  // namespace engine
