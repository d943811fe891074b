#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "bench/CountedAllocations.h"
#include "engine/java/HeadlessJavaLayer.h"
#include "engine/java/JavaMessages.h"
#include "engine/java/JavaRuntime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/text/Utf16.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/WidgetInput.h"
#include "engine/widgets/WidgetSelection.h"
#include "platform/VQRSDK.h"
#include "platform/keyboard/KeyboardHooks.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFieldLength = 10'000;
constexpr float kFrame = 1.0f / 30;

double nanos(Clock::duration d) { return std::chrono::duration<double, std::nano>(d).count(); }

// One typing frame on a selected field of 10,000 characters with the caret in the middle: the
// Java input method's composing message reaches the bridge, the keyboard model and, in the
// field's frame, the field, which deletes what it took last frame, inserts the new composing
// text, selects it and refreshes its label. The composing text grows from two letters to three
// and back, as a word being typed and corrected.
void BM_KeyboardStepOn10000Characters(benchmark::State& state) {
    engine::java::JavaRuntime::Install(std::make_shared<engine::java::HeadlessJavaLayer>());
    {
        engine::World world;
        engine::GameObject::Create(VQRSDK::kObjectName)->AddComponent<VQRSDK>();
        ConnectKeyboard();
        engine::GameObject* object = engine::GameObject::Create("Field");
        engine::GameObject::Create("Label", object->transform())->AddComponent<engine::Label>();
        auto* field = object->AddComponent<engine::WidgetInput>();
        field->setValue(std::string(kFieldLength, 'x'));
        engine::WidgetSelection::Select(object);
        field->PressAt(kFieldLength / 2, false);
        world.Tick(kFrame);

        std::u16string floorText(kFieldLength, u'x');
        std::string floorLabel;
        size_t floorCaret = kFieldLength / 2;
        size_t floorComposed = 0;
        const std::u16string words[] = {u"ab", u"abc"};

        double pathNs = 0, floorNs = 0;
        long allocs = 0;
        int turn = 0;
        for (auto _ : state) {
            const char* composing = turn % 2 == 0 ? "ab" : "abc";
            engine::java::JavaMessages::Send(VQRSDK::kObjectName, "ComposingTextEvent", composing);
            const auto t0 = Clock::now();
            allocs += countedallocations::During([&] { world.Tick(kFrame); });
            const auto t1 = Clock::now();
            // The floor: the same edit and label text on a plain UTF-16 string.
            const std::u16string& word = words[turn % 2];
            floorText.erase(floorCaret - floorComposed, floorComposed);
            floorCaret -= floorComposed;
            floorText.insert(floorCaret, word);
            floorCaret += word.size();
            floorComposed = word.size();
            engine::Utf16ToUtf8(floorText, floorLabel);
            benchmark::DoNotOptimize(floorLabel.data());
            const auto t2 = Clock::now();
            pathNs += nanos(t1 - t0);
            floorNs += nanos(t2 - t1);
            ++turn;
        }
        if (field->value16().size() != floorText.size()) state.SkipWithError("the field and the floor differ");
        const double n = static_cast<double>(state.iterations());
        state.counters["path_ns"] = pathNs / n;
        state.counters["floor_ns"] = floorNs / n;
        state.counters["ratio"] = floorNs > 0 ? pathNs / floorNs : 0;
        state.counters["allocs_per_step"] = static_cast<double>(allocs) / n;
        engine::WidgetSelection::ResetForTests();
        DisconnectKeyboard();
    }
    engine::java::JavaRuntime::Install(nullptr);
}
BENCHMARK(BM_KeyboardStepOn10000Characters);

}  // namespace

BENCHMARK_MAIN();
