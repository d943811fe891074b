/*
 * Carries out blits, rectangle paints and clears on the CPU, pixel by pixel. A process-wide
 * registry maps shader names and pass tags, held as integer ids, to C++ functions: Blit hands its
 * pass functions a BlitContext, while Paint asks a draw function for one flat colour. Both have a
 * fallback when nothing is registered, a resampled copy for Blit and the rectangle's own colour
 * for Paint. The enabled flag is only stored here; none of the drawing calls test it.
 */
#include "engine/pipeline/BlitExecutor.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "engine/bundle/RenderAssets.h"
#include "engine/pipeline/FlatRectPaint.h"
#include "engine/pipeline/ShaderGlobals.h"
#include "engine/pipeline/ShaderProperty.h"

namespace engine {
namespace {

// The pass map sorts by shader id first, which puts one shader's passes side by side in ascending
// order. runPasses relies on that order to run them all.
struct Registry {
    bool enabled = false;
    std::map<std::pair<int, int>, BlitExecutor::PassFunction> passes;  // (shader name id, pass)
    std::map<int, BlitExecutor::DrawFunction> draws;                  // pass tag id
    PixelImage scratch;  // the source's copy when a blit reads what it writes
};

// Built on first use, so a registration made during static initialisation still finds it
// constructed.
Registry& registry() {
    static Registry functions;
    return functions;
}

void copyResampled(const PixelImage& source, FilterMode filter, PixelImage& destination) {
    // Equal sizes copy straight across and the filter plays no part; only a change of size goes
    // through per-pixel sampling.
    if (source.width() == destination.width() && source.height() == destination.height()) {
        destination.CopyFrom(source);
        return;
    }
    const BlitContext context{source, filter, destination, nullptr};
    for (int y = 0; y < destination.height(); ++y) {
        for (int x = 0; x < destination.width(); ++x) destination.At(x, y) = context.SourceAt(x, y);
    }
}

// The material's own value of a property, when it has one.
template <class T>
std::optional<T> materialValue(const Material* material, std::map<std::string, T> Material::*values, int propertyId) {
    if (material == nullptr) return std::nullopt;
    const auto& own = material->*values;
    // Materials key their values by name, so the id is turned back into its string for the lookup.
    const auto found = own.find(ShaderProperty::Name(propertyId));
    if (found == own.end()) return std::nullopt;
    return found->second;
}

// Runs the passes; false when the shader has none registered for the pass asked.
bool runPasses(const BlitContext& context, int pass) {
    const Material* material = context.material;
    if (material == nullptr || material->shader() == nullptr) return false;
    const int shaderId = ShaderProperty::ToID(material->shader()->name());
    auto& passes = registry().passes;
    if (pass >= 0) {
        const auto found = passes.find({shaderId, pass});
        if (found == passes.end()) return false;
        found->second(context);
        return true;
    }
    bool ran = false;
    // A negative pass starts at {shaderId, 0} and stops at the next shader's id: with passes 0 and
    // 2 registered, 0 runs and then 2. Each receives the same context, so its source is still the
    // blit's input, not the previous pass's result.
    for (auto it = passes.lower_bound({shaderId, 0}); it != passes.end() && it->first.first == shaderId; ++it) {
        it->second(context);
        ran = true;
    }
    return ran;
}

}  // namespace

Color BlitContext::SourceAt(int x, int y) const {
    // The half pixel moves the sample to the pixel's centre: in a destination 4 wide, x = 0 gives
    // u = 0.125 and x = 3 gives 0.875.
    const float u = (x + 0.5f) / static_cast<float>(destination.width());
    const float v = (y + 0.5f) / static_cast<float>(destination.height());
    return source.Sample(u, v, filter);
}

float BlitContext::Float(int propertyId, float fallback) const {
    // Presence decides, not the value: a material that sets 0 still hides the global one. The
    // fallback is used only when neither has the property.
    if (auto own = materialValue(material, &Material::floats, propertyId)) return *own;
    return ShaderGlobals::GetGlobalFloat(propertyId).value_or(fallback);
}

Vector4 BlitContext::Vector(int propertyId, const Vector4& fallback) const {
    if (auto own = materialValue(material, &Material::vectors, propertyId)) return *own;
    return ShaderGlobals::GetGlobalVector(propertyId).value_or(fallback);
}

Color BlitContext::ColorValue(int propertyId, const Color& fallback) const {
    if (auto own = materialValue(material, &Material::colors, propertyId)) return *own;
    return ShaderGlobals::GetGlobalColor(propertyId).value_or(fallback);
}

PixelImage* BlitContext::Texture(int propertyId) const {
    Asset* texture = material != nullptr ? material->GetTexture(propertyId) : nullptr;
    // The global texture is consulted only when the material has none. A material texture of
    // another kind than RenderTexture therefore gives null, without trying the global.
    if (texture == nullptr) texture = ShaderGlobals::GetGlobalTexture(propertyId);
    auto* render = dynamic_cast<RenderTexture*>(texture);
    return render != nullptr ? &render->colorPixels() : nullptr;
}

bool BlitExecutor::enabled() { return registry().enabled; }
void BlitExecutor::setEnabled(bool on) { registry().enabled = on; }

void BlitExecutor::RegisterPass(std::string_view shaderName, int pass, PassFunction function) {
    // Registering the same shader and pass again replaces the earlier function.
    registry().passes[{ShaderProperty::ToID(shaderName), pass}] = std::move(function);
}

void BlitExecutor::RegisterDrawPass(std::string_view passTag, DrawFunction function) {
    registry().draws[ShaderProperty::ToID(passTag)] = std::move(function);
}

// Drops the functions only; the enabled flag stays as it was.
void BlitExecutor::ClearRegistrations() {
    registry().passes.clear();
    registry().draws.clear();
}

void BlitExecutor::Blit(const PixelImage& source, FilterMode filter, PixelImage& destination, const Material* material,
                        int pass) {
    const PixelImage* input = &source;
    // Sampling an image while writing it would let finished pixels feed later ones, so the input
    // is copied first. The scratch image is kept in the registry and reused by later blits.
    if (&source == &destination) {
        registry().scratch.CopyFrom(source);
        input = &registry().scratch;
    }
    const BlitContext context{*input, filter, destination, material};
    if (!runPasses(context, pass)) copyResampled(*input, filter, destination);
}

void BlitExecutor::Paint(const FlatRectPaint& paint, int passTagId, PixelImage& color, PixelImage* depth) {
    const auto draw = registry().draws.find(passTagId);
    const Color value = draw != registry().draws.end() ? draw->second(paint) : paint.color;
    // Viewport fractions become pixel edges, the far one exclusive: on an image 100 wide, x = 0.25
    // and width = 0.5 cover columns 25 to 74. Each edge is rounded from its own position, not from
    // a rounded width, so rectangles with the same edge value meet without gap or overlap.
    const int x0 = static_cast<int>(std::lround(paint.viewportRect.x * color.width()));
    const int y0 = static_cast<int>(std::lround(paint.viewportRect.y * color.height()));
    const int x1 = static_cast<int>(std::lround((paint.viewportRect.x + paint.viewportRect.width) * color.width()));
    const int y1 = static_cast<int>(std::lround((paint.viewportRect.y + paint.viewportRect.height) * color.height()));
    // A depth plane of another size is ignored, and the rectangle is then painted with no depth
    // test.
    const bool depthFits = depth != nullptr && depth->width() == color.width() && depth->height() == color.height();
    // The bounds are clamped to the image, so a rectangle partly outside is cut off and one wholly
    // outside paints nothing.
    for (int y = std::max(y0, 0); y < std::min(y1, color.height()); ++y) {
        for (int x = std::max(x0, 0); x < std::min(x1, color.width()); ++x) {
            if (depthFits) {
                // Depth sits in the red channel and smaller is nearer. An equal depth is rejected,
                // so the first of two rectangles at one depth stays visible.
                if (paint.depth >= depth->At(x, y).r) continue;
                depth->At(x, y) = Color{paint.depth, 0, 0, 1};
            }
            color.At(x, y) = value;
        }
    }
}

void BlitExecutor::Clear(PixelImage* color, const Color& clearColor, PixelImage* depth) {
    if (color != nullptr) color->Fill(clearColor);
    // Red = 1 is the cleared depth, so a rectangle must have a depth below 1 to pass Paint's test
    // afterwards.
    if (depth != nullptr) depth->Fill(Color{1, 0, 0, 1});
}

}  // namespace engine
