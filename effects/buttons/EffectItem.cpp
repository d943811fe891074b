/*
 * Applies one adjustment to a button's particle system. Update picks the property by key and works
 * from the item's texts and lists, while Update2 ignores the key, swaps the main texture and
 * scales the transform. Both do nothing once the particle system is gone.
 */
#include "effects/buttons/EffectItem.h"

#include <charconv>

#include "engine/bundle/Asset.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/pipeline/ShaderProperty.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Debug.h"
#include "resources/ResManager.h"

namespace {

// With three entries the indices 0 to 2 pass; an empty list admits none.
bool inRange(int index, size_t size) { return index >= 0 && static_cast<size_t>(index) < size; }

void warnIndex(const EffectItem& item, int index, size_t size) {
    engine::Debug::LogWarning("EffectItem \"" + item.key + "\": colour index " + std::to_string(index) + " outside its " +
                              std::to_string(size) + " entries");
}

}  // namespace

float EffectItem::StringConvertFloat(std::string_view text) {
    if (text.empty()) return 0;
    const size_t first = text.find('.');
    // For "1.2.3" the second point is at 3, so "1.2" is parsed; without a second point the whole
    // text is taken.
    const size_t second = first == std::string_view::npos ? first : text.find('.', first + 1);
    std::string_view number = text.substr(0, second);
    // from_chars does not accept a leading plus sign.
    if (!number.empty() && number.front() == '+') number.remove_prefix(1);
    float value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::fixed);
    // The whole text must be consumed: with the fixed format "1e3" stops at the "e" and counts as
    // no number.
    if (error != std::errc() || end != number.data() + number.size()) {
        engine::Debug::LogWarning("EffectItem: \"" + std::string(text) + "\" is not a number; 0 is used");
        return 0;
    }
    return value;
}

void EffectItem::Update(float tScaleX, float tScaleY, int index) const {
    engine::ParticleSystem* system = particle.get();
    if (system == nullptr || key.empty()) return;
    if (key == "start_size") {
        // The texts hold the sizes at base scale: "2" on a button 1.5 times as wide gives 3.
        system->main.startSizeXMultiplier = StringConvertFloat(val) * tScaleX;
        system->main.startSizeYMultiplier = StringConvertFloat(val2) * tScaleY;
    } else if (key == "shape") {
        engine::Vector3& s = system->shape.scale;
        // Width acts on x and height on z, while y is kept. The present scale is multiplied, so
        // each call builds on the one before.
        s = {s.x * tScaleX, s.y, s.z * tScaleY};
    } else if (key == "start_color") {
        if (!inRange(index, colors.size())) return warnIndex(*this, index, colors.size());
        system->main.startColor = colors[static_cast<size_t>(index)];
    } else if (key == "mat") {
        if (!inRange(index, mats.size())) return warnIndex(*this, index, mats.size());
        auto* renderer = system->gameObject()->GetComponent<engine::ParticleSystemRenderer>();
        if (renderer != nullptr) renderer->setMaterial(mats[static_cast<size_t>(index)]);
    }
}

void EffectItem::Update2(float tScaleX, float tScaleY, const std::string& texName) {
    engine::ParticleSystem* system = particle.get();
    if (system == nullptr) return;
    // The prefix and the name are joined without a separator, so the prefix has to carry its own
    // slash.
    loadedTexture = ResManager::LoadAsset<engine::Asset>(val + texName, engine::AssetType::Texture);
    auto* renderer = system->gameObject()->GetComponent<engine::ParticleSystemRenderer>();
    engine::Material* material = renderer ? renderer->ownMaterial() : nullptr;
    if (material != nullptr) {
        static const int mainTex = engine::ShaderProperty::ToID("_MainTex");
        material->SetTexture(mainTex, loadedTexture.get());
    }
    // The scale is applied even when there is no renderer or material to take the texture.
    system->transform()->setLocalScale({tScaleX, tScaleY, 1});
}
