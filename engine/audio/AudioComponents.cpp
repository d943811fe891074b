/*
 * Fills an audio source from template fields by way of its setters, so volume and blend are
 * clamped as they are at run time; a field whose read returns false leaves the source as it was.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/audio/AudioSource.h"
#include "engine/templates/TemplateFields.h"

namespace engine {
namespace {

using nlohmann::json;
using namespace templatefields;

void readEnabled(Behaviour& behaviour, const json& fields) {
    bool enabled = behaviour.enabled();
    if (Read(fields, "enabled", enabled)) behaviour.setEnabled(enabled);
}

void readSource(Component& component, const json& fields, const TemplateAssetLookup& assets) {
    auto& source = static_cast<AudioSource&>(component);
    readEnabled(source, fields);
    std::shared_ptr<AudioClip> clip;
    if (ReadAsset(fields, "clip", AssetType::AudioClip, assets, clip)) source.setClip(clip);
    bool loop = source.loop();
    if (Read(fields, "loop", loop)) source.setLoop(loop);
    float value = 0;
    if (Read(fields, "volume", value)) source.setVolume(value);
    if (Read(fields, "pitch", value)) source.setPitch(value);
    if (Read(fields, "spatialBlend", value)) source.setSpatialBlend(value);
}

}  // namespace

void RegisterAudioComponents() {
    // A function-local static is initialised once, so the lambda registers the reader on the first
    // call and later calls find it done.
    static const bool registered = [] {
        ComponentRegistry::Register<AudioSource>(&readSource);
        return true;
    }();
    (void)registered;
}

}  // namespace engine
