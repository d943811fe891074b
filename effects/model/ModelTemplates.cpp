/*
 * Fills an AnimParticleController from the JSON fields of a template. RegisterModel registers
 * readModel, which reads the plain fields and node references and then builds the clip and display
 * pairs through the smaller readers. Each level checks that it was given an object or a list and
 * rejects other types with a description of what was wanted.
 */
#include "effects/EffectTemplates.h"
#include "effects/model/AnimParticleController.h"
#include "engine/templates/NodeReferences.h"
#include "engine/templates/TemplateFields.h"

namespace {

using nlohmann::json;
using namespace engine::templatefields;

const json& list(const json& fields, std::string_view key, const char* wanted) {
    // Static because the function returns a reference; a missing key thus reads as an empty list
    // that outlives the call.
    static const json none = json::array();
    const json* value = Find(fields, key);
    if (value == nullptr) return none;
    if (!value->is_array()) Reject(key, wanted);
    return *value;
}

void readPairBase(ClipPair& pair, const json& fields) {
    Read(fields, "path", pair.path);
    Read(fields, "delayDuration", pair.delayDuration);
    Read(fields, "artifactID", pair.artifactID);
    // Done after the reads so that the countdown starts from the template's delay: a delayDuration
    // of 0.5 gives a timer of 0.5.
    pair.delayTimer = pair.delayDuration;
}

std::shared_ptr<ParticleDelayPair> readEffectPair(const json& fields) {
    if (!fields.is_object()) Reject("particles", "a list of {\"clipParticlePath\", \"delayDuration\", \"artifactID\"}");
    auto pair = std::make_shared<ParticleDelayPair>();
    readPairBase(*pair, fields);
    Read(fields, "clipParticlePath", pair->clipParticlePath);
    return pair;
}

std::shared_ptr<AudioPair> readSoundPair(const json& fields) {
    if (!fields.is_object()) Reject("audios", "a list of sound descriptions {\"path\", \"volume\", ...}");
    auto pair = std::make_shared<AudioPair>();
    readPairBase(*pair, fields);
    Read(fields, "priority", pair->priority);
    Read(fields, "volume", pair->volume);
    Read(fields, "loop", pair->loop);
    Read(fields, "type", pair->type);
    float delay = 0;
    // Assigned only when the read succeeds, which keeps a delay that was not given distinct from
    // one of 0.
    if (Read(fields, "delaySecond", delay)) pair->delaySecond = delay;
    return pair;
}

std::shared_ptr<ClipParticlePair> readClipPair(const json& fields) {
    if (!fields.is_object()) Reject("clips", "a list of {\"clip\", \"particles\", \"audios\"}");
    auto pair = std::make_shared<ClipParticlePair>();
    Read(fields, "clip", pair->clip);
    for (const json& effect : list(fields, "particles", "a list of effect pairs")) pair->particles.push_back(readEffectPair(effect));
    for (const json& sound : list(fields, "audios", "a list of sound pairs")) pair->audios.push_back(readSoundPair(sound));
    // Sounds listed in the template make a later SetAudios do nothing; with none listed, SetAudios
    // may still supply them.
    pair->hasAudio = !pair->audios.empty();
    return pair;
}

void readModel(AnimParticleController& model, const json& fields, const engine::TemplateAssetLookup&) {
    ReadEnabled(model, fields);
    Read(fields, "audioVolumePercent", model.audioVolumePercent);
    Read(fields, "artifactID", model.artifactID);
    Read(fields, "audioMode", model.m_audioMode);
    ReadNode(fields, "anime", model.anime);
    ReadNodes(fields, "bones", model.bones);
    ReadNodes(fields, "artifacts", model.artifacts);
    // A template that leaves the key out keeps the model's present clips, while an empty list
    // removes them. The same holds for displayParticles below.
    if (Find(fields, "clips") != nullptr) model.clips.clear();
    for (const json& clip : list(fields, "clips", "a list of clip pairs")) model.clips.push_back(readClipPair(clip));
    if (Find(fields, "displayParticles") != nullptr) model.displayParticles.clear();
    for (const json& effect : list(fields, "displayParticles", "a list of effect pairs"))
        model.displayParticles.push_back(readEffectPair(effect));
}

}  // namespace

void effecttemplates::RegisterModel() { RegisterReader(&readModel); }
