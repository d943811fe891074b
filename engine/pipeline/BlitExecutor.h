#pragma once
#include <functional>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/pipeline/PixelImage.h"

namespace engine {

class Material;
class FlatRectPaint;

// What a registered shader pass sees while it runs on the CPU: the source it reads, the
// destination it writes, and its material's values (falling back to the global ones).
struct BlitContext {
    const PixelImage& source;
    FilterMode filter;
    PixelImage& destination;
    const Material* material;

    // The source sampled at the centre of destination pixel (x, y), with the source's filter.
    Color SourceAt(int x, int y) const;
    float Float(int propertyId, float fallback = 0) const;
    Vector4 Vector(int propertyId, const Vector4& fallback = {}) const;
    Color ColorValue(int propertyId, const Color& fallback) const;
    // The pixels of a render texture set on the material, else published globally; null otherwise.
    PixelImage* Texture(int propertyId) const;
};

// Runs blits and renderer draws on textures of RGBA floats. A blit through a material runs the
// C++ function registered for its shader and pass (every registered pass, in order, for pass
// -1); a blit without a material, or through a pass with no function, copies the source
// resampled to the destination. Off by default: the pipeline then only records.
class BlitExecutor {
public:
    using PassFunction = std::function<void(const BlitContext&)>;
    // The colour a draw with this pass tag leaves for a painted rectangle.
    using DrawFunction = std::function<Color(const FlatRectPaint&)>;

    static bool enabled();
    static void setEnabled(bool on);

    static void RegisterPass(std::string_view shaderName, int pass, PassFunction function);
    static void RegisterDrawPass(std::string_view passTag, DrawFunction function);
    static void ClearRegistrations();

    static void Blit(const PixelImage& source, FilterMode filter, PixelImage& destination, const Material* material,
                     int pass);
    // Paints the rectangle where it is nearer than the depth already there (when there is a depth plane).
    static void Paint(const FlatRectPaint& paint, int passTagId, PixelImage& color, PixelImage* depth);
    static void Clear(PixelImage* color, const Color& clearColor, PixelImage* depth);
};

}  // namespace engine
