/*
 * Holds the averaging, counter lookup, particle stopping and result writing of the benchmarks. The
 * level's state belongs to the caller and comes in by reference.
 */
#include "effects/benchmark/BenchmarkStep.h"

#include <cstdint>
#include <span>

#include "core/AtomicFile.h"
#include "core/VQRLog.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/services/Application.h"

namespace benchmarkstep {

namespace {
constexpr const char* kTag = "ParticleBenchmark";
}

bool Measure(float& average, int& frames, float& time, float frameRate, float dt) {
    // The old count weights the old average, so frames rises only afterwards: 60 over 2 frames and
    // a reading of 30 give (120 + 30) / 3 = 50.
    average = (average * static_cast<float>(frames) + frameRate) / static_cast<float>(frames + 1);
    ++frames;
    time += dt;
    return time > kLevelSeconds;
}

// Searches the scene only while the reference is empty; null means the object or its component is
// absent.
FPSCounter* FindCounter(engine::Ref<FPSCounter>& counter) {
    if (!counter) {
        if (engine::GameObject* object = engine::GameObject::Find(kCounterPath))
            counter = object->GetComponent<FPSCounter>();
    }
    return counter.get();
}

void StopSystems(engine::GameObject& object) {
    for (engine::ParticleSystem* system : object.GetComponentsInChildren<engine::ParticleSystem>(true))
        system->Stop(false);
}

bool WriteResult(std::string_view fileName, const nlohmann::ordered_json& result) {
    const std::string text = result.dump();
    // Joined as plain text, so the file name brings its own leading slash.
    const std::filesystem::path target = engine::Application::persistentDataPath() + std::string(fileName);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    if (const std::error_code error = AtomicFile::Write(target, std::span(bytes, text.size()))) {
        VQRLog::Error(kTag, "cannot write {0}: {1}", target.string(), error.message());
        return false;
    }
    return true;
}

}  // namespace benchmarkstep
