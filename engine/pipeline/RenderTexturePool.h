#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/bundle/RenderAssets.h"
#include "engine/pipeline/RenderTextureDescriptor.h"

namespace engine {

// Temporary render textures, reused by descriptor. A texture may be taken anonymously or under
// a property id (as a command buffer's temporary is); both are given back by release. Whatever
// is still taken when the frame ends is a leak: it is counted, logged and taken back.
class RenderTexturePool {
public:
    static RenderTexture* GetTemporary(const RenderTextureDescriptor& descriptor, FilterMode filter,
                                       std::string_view name = "TempBuffer");
    static void ReleaseTemporary(RenderTexture* texture);

    // Takes a texture under the id; a texture already taken under it is given back first.
    static RenderTexture* GetTemporary(int nameId, const RenderTextureDescriptor& descriptor, FilterMode filter);
    static void ReleaseTemporary(int nameId);
    // The texture taken under the id, or null.
    static RenderTexture* Bound(int nameId);

    // Counts and takes back the leaks, and frees textures unused for a while.
    static void EndFrame();

    static int outstanding();
    static int created();
    static int leaked();
    static void ResetForTests();

    // Frames a free texture is kept before it is destroyed.
    static constexpr int kKeepFrames = 60;
};

}  // namespace engine
