/*
 * Drives three particle load benchmarks through simulated time and checks how the load grows, when
 * a run ends and what it writes. A test adds a benchmark component, advances the world at a chosen
 * frame rate with RunAt or RunAtUntil, then reads the component's fields and its result file. The
 * counter is created before the benchmarks, because they look it up and do not start by themselves
 * without it. The stop tests reach the three component types through small accessor functions, so
 * one test body can check the same rule on them.
 */
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "effects/benchmark/ParticleOverdrawTest.h"
#include "effects/benchmark/ParticleSystemCountTest.h"
#include "effects/benchmark/ParticleTest.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "tests/effects/benchmark/BenchmarkFixture.h"

namespace {

using benchmarkfixture::BenchmarkTest;
using engine::GameObject;
using engine::ParticleSystem;
using nlohmann::ordered_json;

class ParticleBenchmarks : public BenchmarkTest {
protected:
    // The counter has read the paced rate for a while before a benchmark appears.
    void SetUp() override {
        BenchmarkTest::SetUp();
        counter = MakeCounter();
        RunAt(60, 1);
    }

    // The system is assigned before a frame runs, because the benchmark starts itself on its first
    // frame and stays idle if it has no system by then.
    ParticleTest* MakeEmissionTest() {
        GameObject* object = GameObject::Create("emission");
        auto* test = object->AddComponent<ParticleTest>();
        test->_ps = MakeSystem("measured", object->transform());
        return test;
    }

    FPSCounter* counter = nullptr;
};

// Lists the keys in the order they stand in the file. That works because ordered_json keeps
// insertion order, where plain json would sort them, so comparing the list also checks the order
// in which levels were written.
std::vector<std::string> Keys(const ordered_json& result) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : result.items()) keys.push_back(key);
    return keys;
}

TEST_F(ParticleBenchmarks, TheEmissionRateRisesByOneForEverySecondMeasured) {
    ParticleTest* test = MakeEmissionTest();
    // Levels 0, 1 and 2 take one second each and level 3 is half done at 3.5 s. Stopping in the
    // middle of a second keeps the check clear of a level change.
    RunAt(60, 3.5f);
    EXPECT_TRUE(test->_startFlag) << "starts by itself with the counter it found and its system";
    EXPECT_EQ(test->_fps.get(), counter);
    EXPECT_EQ(test->_curParticleCount, 3);
    EXPECT_FLOAT_EQ(test->_ps->emission.rateOverTime.constant, 3);
    EXPECT_TRUE(test->_ps->isPlaying());
    ASSERT_EQ(test->_particleCount2Fps.size(), 4u);
    // The fourth entry belongs to the level still being measured, so its average is left out here.
    for (int level = 0; level < 3; ++level) EXPECT_NEAR(test->_particleCount2Fps[level], 60, 0.01) << level;
    EXPECT_FALSE(std::filesystem::exists(ResultPath(ParticleTest::kResultFile))) << "nothing is written while it runs";
}

TEST_F(ParticleBenchmarks, TheSystemCountAddsOneSystemUnderItselfEachSecondCountingFromOne) {
    GameObject* object = GameObject::Create("systems");
    auto* test = object->AddComponent<ParticleSystemCountTest>();
    // One system is there from the start, a second comes after 1 s and a third after 2 s, which
    // gives three at 2.5 s.
    RunAt(60, 2.5f);
    EXPECT_TRUE(test->_startFlag);
    EXPECT_EQ(test->_curParticleCount, 3);
    ASSERT_EQ(object->transform()->childCount(), 3);
    ASSERT_EQ(test->_particleList.size(), 3u);
    for (const auto& system : test->_particleList) {
        ASSERT_TRUE(system);
        EXPECT_EQ(system->transform()->parent(), object->transform());
        EXPECT_FLOAT_EQ(system->emission.rateOverTime.constant, 8);
        EXPECT_TRUE(system->isPlaying());
    }
    // There is no level 0, because the first system is added before anything is measured. The
    // level number therefore equals the number of systems running.
    std::vector<int> levels;
    for (const auto& [level, average] : test->_particleCount2Fps) levels.push_back(level);
    EXPECT_EQ(levels, (std::vector<int>{1, 2, 3}));
}

TEST_F(ParticleBenchmarks, TheOverdrawMeasuresNoCopyFirstThenStacksOneCopyAtItsPoseEachSecond) {
    GameObject* object = GameObject::Create("overdraw");
    auto* test = object->AddComponent<ParticleOverdrawTest>();
    GameObject* effect = GameObject::Create("effect");
    MakeSystem("glow", effect->transform());
    test->testParticle = effect;
    // Unlike the other two benchmarks, this one must stay idle through these frames although its
    // effect and the counter are both present.
    RunAt(60, 0.5f);
    EXPECT_FALSE(test->_startFlag) << "the overdraw benchmark waits for its button";
    test->StartTest();
    // The first second measures level 0 with no copy, then a copy is added at 1 s and another at 2
    // s. That makes two copies but three averages.
    RunAt(60, 2.5f);
    EXPECT_EQ(test->_curOverdraw, 2);
    ASSERT_EQ(test->_particleList.size(), 2u);
    for (const auto& copy : test->_particleList) {
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->transform()->parent(), object->transform());
        EXPECT_EQ(copy->transform()->localPosition(), ParticleOverdrawTest::kCopyPosition);
        // Rotations are compared by the angle between them, which tolerates rounding in the single
        // components.
        EXPECT_LT(engine::Quaternion::Angle(copy->transform()->localRotation(),
                                            engine::Quaternion::Euler(ParticleOverdrawTest::kCopyEuler)),
                  1e-3f);
    }
    EXPECT_EQ(test->_overdraw2Fps.size(), 3u);
}

enum class Kind { Emission, SystemCount, Overdraw };

// A benchmark as the stop rule sees it: whether it runs, the systems it measured or made, its file.
struct Running {
    // Both functions hold the component pointer and read it when called, so they show the state at
    // that moment and not the state at the start.
    std::function<bool()> running;
    std::function<std::vector<ParticleSystem*>()> systems;
    const char* file;
};

struct StopCase {
    const char* name;
    Kind kind;
    float fps;
    int limit;  // 0 keeps the benchmark's own
    // The levels expected in the file, in writing order.
    std::vector<std::string> keys;
};

// Makes a failing case print its name instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const StopCase& c) { return os << c.name; }

class BenchmarkStops : public ParticleBenchmarks, public ::testing::WithParamInterface<StopCase> {
protected:
    // Builds the benchmark of the given kind and lowers its limit before the run can begin.
    // Emission and system count are only prepared here and start with the next frame, while the
    // overdraw one is already running on return.
    Running Start(Kind kind, int limit) {
        GameObject* object = GameObject::Create("benchmark");
        switch (kind) {
            case Kind::Emission: {
                auto* test = object->AddComponent<ParticleTest>();
                test->_ps = MakeSystem("measured", object->transform());
                if (limit > 0) test->_maxParticleCount = limit;
                return {[test] { return test->_startFlag; },
                        [test] { return std::vector<ParticleSystem*>{test->_ps.get()}; }, ParticleTest::kResultFile};
            }
            case Kind::SystemCount: {
                auto* test = object->AddComponent<ParticleSystemCountTest>();
                if (limit > 0) test->_maxParticleSystemCount = limit;
                return {[test] { return test->_startFlag; },
                        [test] {
                            // Built afresh on each call, since the list is still empty when Start
                            // returns and fills up during the run.
                            std::vector<ParticleSystem*> systems;
                            for (const auto& system : test->_particleList) systems.push_back(system.get());
                            return systems;
                        },
                        ParticleSystemCountTest::kResultFile};
            }
            case Kind::Overdraw: {
                auto* test = object->AddComponent<ParticleOverdrawTest>();
                GameObject* effect = GameObject::Create("effect");
                MakeSystem("glow", effect->transform());
                test->testParticle = effect;
                if (limit > 0) test->_maxOverdraw = limit;
                // This has to follow the two assignments above, because a start without an effect
                // is refused.
                test->StartTest();
                return {[test] { return test->_startFlag; },
                        [test] {
                            std::vector<ParticleSystem*> systems;
                            // The particle system sits on the child "glow" of the effect, not on
                            // its root, so each copy is searched downwards.
                            for (const auto& copy : test->_particleList)
                                for (auto* system : copy->GetComponentsInChildren<ParticleSystem>(true))
                                    systems.push_back(system);
                            return systems;
                        },
                        ParticleOverdrawTest::kResultFile};
            }
        }
        // Reached only with a value outside the enum. The functions returned are then empty, and
        // calling one throws std::bad_function_call.
        return {};
    }
};

// A device below 10 frames per second from the start writes its first level alone; a fast one
// ends when the load passes its limit, the overdraw benchmark too.
TEST_P(BenchmarkStops, AtTheFirstSlowLevelOrPastTheLimitWritingEveryLevelMeasured) {
    const StopCase& p = GetParam();
    RunAt(p.fps, 1);  // the counter reads the new pace before the benchmark appears
    const Running bench = Start(p.kind, p.limit);
    world.Tick(1 / p.fps);  // the first two start with their first frame
    ASSERT_TRUE(bench.running());
    // The 30 seconds are simulated time and only bound the wait. The longest case needs about
    // three levels of one second.
    ASSERT_TRUE(RunAtUntil(p.fps, 30, [&] { return !bench.running(); })) << "never stopped";
    const ordered_json result = Result(bench.file);
    ASSERT_TRUE(result.is_object()) << ResultText(bench.file);
    // With a limit of 2 at 60 frames per second, emission and overdraw measure 0, 1 and 2 and end
    // when level 3 would begin. System count starts from 1, so it writes 1 and 2.
    EXPECT_EQ(Keys(result), p.keys);
    for (const auto& [key, value] : result.items()) {
        ASSERT_TRUE(value.is_number()) << key;
        EXPECT_NEAR(value.get<double>(), p.fps, 0.01) << key;
    }
    const std::vector<ParticleSystem*> systems = bench.systems();
    // An overdraw run that ends on level 0 has made no copy yet, so an empty list is right there.
    // In the other cases an empty list would let the loop below pass without checking anything.
    if (p.kind != Kind::Overdraw || p.keys.size() > 1) {
        EXPECT_FALSE(systems.empty());
    }
    for (ParticleSystem* system : systems) {
        ASSERT_NE(system, nullptr);
        EXPECT_FALSE(system->isPlaying()) << system->name();
    }
}

// At 5 frames per second the first average is already under 10, so the benchmark's own limit plays
// no part and one key is written. The last argument turns the case name into the test name, which
// may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(ParticleBenchmarks, BenchmarkStops,
                         ::testing::Values(StopCase{"EmissionSlowFromTheStart", Kind::Emission, 5, 0, {"0"}},
                                           StopCase{"SystemCountSlowFromTheStart", Kind::SystemCount, 5, 0, {"1"}},
                                           StopCase{"OverdrawSlowFromTheStart", Kind::Overdraw, 5, 0, {"0"}},
                                           StopCase{"EmissionPastItsLimit", Kind::Emission, 60, 2, {"0", "1", "2"}},
                                           StopCase{"SystemCountPastItsLimit", Kind::SystemCount, 60, 2, {"1", "2"}},
                                           StopCase{"OverdrawPastItsLimit", Kind::Overdraw, 60, 2, {"0", "1", "2"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticleBenchmarks, ALevelWhoseAverageFallsBelowTenIsTheLastAndStaysInTheFile) {
    ParticleTest* test = MakeEmissionTest();
    // Levels 0 and 1 finish at full speed and level 2 is 0.2 s old when the pace drops to 4 frames
    // per second.
    RunAt(60, 2.2f);
    ASSERT_TRUE(test->_startFlag);
    ASSERT_TRUE(RunAtUntil(4, 30, [&] { return !test->_startFlag; }));
    const ordered_json result = Result(ParticleTest::kResultFile);
    // Level 2 mixes fast and slow frames, so the test does not fix which level ends the run. It
    // asks for at least three entries and checks the rule on whatever came out.
    ASSERT_GE(result.size(), 3u);
    std::size_t level = 0;
    for (const auto& [key, value] : result.items()) {
        EXPECT_EQ(key, std::to_string(level)) << "one entry per level, in order";
        // The last entry is skipped here, because it is the one that must lie below ten.
        if (level + 1 < result.size()) {
            EXPECT_GE(value.get<double>(), 10) << key;
        }
        ++level;
    }
    // The back of an ordered_json object is the entry inserted last, which here is the level that
    // ended the run.
    EXPECT_LT(result.back().get<double>(), 10);
    EXPECT_FALSE(test->_ps->isPlaying());
}

TEST_F(ParticleBenchmarks, TheFileIsOneObjectOfNumbersThatReplacesAnEarlierOne) {
    // The temporary stream closes at the end of the statement, so the old text is on disk before
    // the benchmark runs. The keys "9" and "stale" would survive if the new results were merged
    // into it.
    std::ofstream(ResultPath(ParticleOverdrawTest::kResultFile)) << "{\"9\": 1, \"stale\": true, \"0\": 2}";
    GameObject* object = GameObject::Create("overdraw");
    auto* test = object->AddComponent<ParticleOverdrawTest>();
    // A bare object without a particle system is enough as the effect, since only the writing is
    // of interest here.
    test->testParticle = GameObject::Create("effect");
    test->_maxOverdraw = 1;
    RunAt(30, 1);
    test->StartTest();
    ASSERT_TRUE(RunAtUntil(30, 5, [&] { return !test->_startFlag; }));
    const std::string text = ResultText(ParticleOverdrawTest::kResultFile);
    // rfind with position 0 looks at the very start only, so this is a prefix test. It pins the
    // key to "0" rather than "0.0" and allows no space around it.
    EXPECT_EQ(text.rfind("{\"0\":", 0), 0u) << "levels as the text of the float level: " << text;
    const ordered_json result = ordered_json::parse(text);
    EXPECT_EQ(Keys(result), (std::vector<std::string>{"0", "1"}));
    EXPECT_NEAR(result["1"].get<double>(), 30, 0.01);
}

TEST_F(ParticleBenchmarks, StartingAgainWhileRunningRestartsTheLevelAndKeepsOneEntryPerLevel) {
    ParticleTest* test = MakeEmissionTest();
    GameObject* object = GameObject::Create("systems");
    auto* count = object->AddComponent<ParticleSystemCountTest>();
    // Half way through the second level, emission stands at 1 and system count, which begins at 1,
    // at 2.
    RunAt(60, 1.5f);
    ASSERT_EQ(test->_curParticleCount, 1);
    ASSERT_EQ(count->_curParticleCount, 2);
    test->StartTest();
    count->StartTest();
    EXPECT_EQ(test->_curParticleCount, 1);
    EXPECT_EQ(test->_curFrame, 0);
    // The size is checked before the index below, because indexing a map adds a missing key and
    // would hide its absence.
    EXPECT_EQ(test->_particleCount2Fps.size(), 2u);
    EXPECT_EQ(test->_particleCount2Fps[1], 0) << "the current level's average starts again";
    EXPECT_EQ(count->_curParticleCount, 2) << "no system is added by a restart";
    EXPECT_EQ(count->_particleList.size(), 2u);
    EXPECT_EQ(count->_particleCount2Fps.size(), 2u);
    // The second counts anew from the restart, so 1.1 s completes level 1 and opens level 2. The
    // entries are then 0, 1 and 2.
    RunAt(60, 1.1f);
    EXPECT_EQ(test->_particleCount2Fps.size(), 3u);
    EXPECT_NEAR(test->_particleCount2Fps[1], 60, 0.01);
}

TEST_F(ParticleBenchmarks, WithoutACounterOrASystemNothingStartsByItself) {
    // The counter is hidden by switching off its parent rather than destroyed, so that the same
    // counter can be found again further down.
    GameObject* loadingUI = counter->transform()->parent()->gameObject();
    loadingUI->SetActive(false);
    ParticleTest* noCounter = MakeEmissionTest();
    auto* noCounterCount = GameObject::Create("systems")->AddComponent<ParticleSystemCountTest>();
    RunAt(60, 0.1f);
    EXPECT_FALSE(noCounter->_startFlag);
    EXPECT_FALSE(noCounterCount->_startFlag);
    noCounter->StartTest();
    EXPECT_FALSE(noCounter->_startFlag) << "an explicit start without a counter is refused";
    EXPECT_TRUE(noCounterCount->_particleList.empty());

    loadingUI->SetActive(true);
    // This one gets no system on purpose, so the counter alone must not be enough to start it.
    auto* noSystem = GameObject::Create("emission")->AddComponent<ParticleTest>();
    RunAt(60, 0.1f);
    EXPECT_FALSE(noSystem->_startFlag);
    EXPECT_EQ(noSystem->_fps.get(), counter) << "the counter is found all the same";
}

// The run ends with what it measured when the counter or the measured system goes away.
TEST_F(ParticleBenchmarks, ACounterOrSystemDestroyedMidRunEndsItWithTheLevelsSoFar) {
    ParticleTest* test = MakeEmissionTest();
    RunAt(60, 1.5f);
    // The run is in the middle of level 1 at this point. Its unfinished average is still written,
    // which is why the keys below include "1".
    engine::Object::Destroy(test->_ps->gameObject());
    RunAt(60, 0.1f);
    EXPECT_FALSE(test->_startFlag);
    EXPECT_EQ(Keys(Result(ParticleTest::kResultFile)), (std::vector<std::string>{"0", "1"}));

    // The emission run is over by now, so the counter can be taken away from this second benchmark
    // alone.
    auto* count = GameObject::Create("systems")->AddComponent<ParticleSystemCountTest>();
    RunAt(60, 0.5f);
    ASSERT_TRUE(count->_startFlag);
    engine::Object::Destroy(counter->gameObject());
    RunAt(60, 0.1f);
    EXPECT_FALSE(count->_startFlag);
    EXPECT_EQ(Keys(Result(ParticleSystemCountTest::kResultFile)), (std::vector<std::string>{"1"}));
}

TEST_F(ParticleBenchmarks, TheOverdrawNeedsItsEffectToStartAndEndsWhenItIsDestroyed) {
    auto* test = GameObject::Create("overdraw")->AddComponent<ParticleOverdrawTest>();
    // No frame has run since the component was added, so starting by hand cannot rely on an
    // earlier frame having prepared it.
    test->StartTest();
    EXPECT_FALSE(test->_startFlag) << "no effect to stack";
    test->testParticle = GameObject::Create("effect");
    test->StartTest();
    ASSERT_TRUE(test->_startFlag);
    // Level 0 is complete and level 1 half done when the effect is destroyed, and both end up in
    // the file.
    RunAt(60, 1.5f);
    engine::Object::Destroy(test->testParticle.get());
    RunAt(60, 0.1f);
    EXPECT_FALSE(test->_startFlag);
    EXPECT_EQ(Keys(Result(ParticleOverdrawTest::kResultFile)), (std::vector<std::string>{"0", "1"}));
}

}  // namespace
