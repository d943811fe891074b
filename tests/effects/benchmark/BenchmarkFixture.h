#pragma once
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "core/FPSCounter.h"
#include "engine/canvas/Text.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "tests/support/AppDirs.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldTest.h"

namespace benchmarkfixture {

// A data folder and a frame-rate counter whose rate the test scripts by its frame pacing: every
// frame of RunAt lasts 1/fps seconds of real and scaled time. The counter stands where the
// benchmarks look for one ("LoadingUI/FPS") unless the test asks for another place.
class BenchmarkTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        testsupport::ConfigureAppDirs(dir.path());
        std::filesystem::create_directories(dir.path() / "data");
    }

    FPSCounter* MakeCounter(const char* rootName = "LoadingUI") {
        engine::GameObject* root = engine::GameObject::Create(rootName);
        engine::GameObject* label = engine::GameObject::CreateUI("FPS", root->transform());
        auto* counter = label->AddComponent<FPSCounter>();
        counter->FPSLabel = label->AddComponent<engine::Text>();
        return counter;
    }

    void RunAt(float fps, float seconds) {
        const int frames = static_cast<int>(std::lround(seconds * fps));
        for (int i = 0; i < frames; ++i) world.Tick(1 / fps);
    }

    // Until the predicate holds, at most `seconds` long; false when it never did.
    template <class Done>
    bool RunAtUntil(float fps, float seconds, Done done) {
        const int frames = static_cast<int>(std::lround(seconds * fps));
        for (int i = 0; i < frames && !done(); ++i) world.Tick(1 / fps);
        return done();
    }

    std::filesystem::path ResultPath(const char* file) const {
        return dir.path() / "data" / std::string(file).substr(1);
    }

    std::string ResultText(const char* file) const {
        std::ifstream in(ResultPath(file));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    nlohmann::ordered_json Result(const char* file) const {
        return nlohmann::ordered_json::parse(ResultText(file), nullptr, false);
    }

    static engine::ParticleSystem* MakeSystem(const char* name, engine::Transform* parent = nullptr) {
        return engine::GameObject::Create(name, parent)->AddComponent<engine::ParticleSystem>();
    }

    testsupport::TempDir dir;
};

}  // namespace benchmarkfixture
