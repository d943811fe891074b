// 10,000 rebuilds of the special images beside a plain copy of the same vertices; 100 battle
// markers placed per frame beside the plain camera conversions; the relay's five-argument
// physics callback into Lua beside a raw protected call of the same function.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "CountedAllocations.h"
#include "FloorRatio.h"
#include "battle/markers/BattleStateItem.h"
#include "battle/markers/WorldToUI.h"
#include "battle/relays/ShootGameBox.h"
#include "battle/lua/PhysicsRelaysExport.h"
#include "core/lua/bind/BaseScript.h"
#include "core/lua/bind/LuaBaseTypes.h"
#include "core/lua/bind/LuaBind.h"
#include "core/lua/bind/LuaInterpreter.h"
#include "core/lua/export/ComponentExport.h"
#include "core/lua/export/GameObjectExport.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/physics/PhysicsEvents.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"

namespace {

using engine::GameObject;
using engine::Image;

// Counts single images, not rounds: the loops run 10,000 / 4 = 2,500 times over the four images. A
// change to the number of images must change that divisor too.
constexpr int kRebuilds = 10000;
constexpr int kMarkers = 100;

// Four images of the further types over a 100-pixel sprite with 20-pixel borders.
struct Images {
    // Declared first so that a world exists before the constructor creates objects, whose Create
    // calls take no world argument.
    engine::World world;
    // Held here because the sprite is given only the raw pointer from texture.get().
    std::shared_ptr<engine::Texture2D> texture = std::make_shared<engine::Texture2D>("t", 100, 100, std::vector<std::uint8_t>{});
    std::vector<Image*> images;
    Images() {
        GameObject* canvas = GameObject::CreateUI("canvas");
        canvas->AddComponent<engine::Canvas>();
        auto sprite = std::make_shared<engine::Sprite>("s", texture.get(), engine::SpriteRect{0, 0, 100, 100});
        sprite->borderLeft = sprite->borderRight = sprite->borderTop = sprite->borderBottom = 20;
        for (Image::Type type : {Image::Type::MirroredSimple, Image::Type::MirroredSliced, Image::Type::InverseSliced, Image::Type::SlicedFilled}) {
            GameObject* o = GameObject::CreateUI("img", canvas->transform());
            dynamic_cast<engine::RectTransform*>(o->transform())->setSizeDelta({300, 200});
            Image* image = o->AddComponent<Image>();
            image->setSprite(sprite);
            image->setType(type);
            // Mirror type and fill amount are set on all four images alike, so only the type
            // differs between them.
            image->setMirrorType(Image::MirrorType::Quarter);
            image->setFillAmount(0.6f);
            // Builds each mesh once now, because the benchmark copies these vertices as the source
            // of its floor.
            image->Rebuild();
            images.push_back(image);
        }
    }
};

void BM_SpecialImageRebuilds(benchmark::State& state) {
    Images host;
    std::vector<engine::UIVertex> copy;
    std::vector<engine::UIVertex> source;
    // The four meshes are joined into one array, so a single copy of it moves as many vertices as
    // one round of four rebuilds.
    for (Image* image : host.images) source.insert(source.end(), image->mesh().vertices().begin(), image->mesh().vertices().end());
    // With the capacity reserved, assign never allocates, and the floor is purely the cost of
    // copying.
    copy.reserve(source.size());
    FloorRatio ratio;
    long allocs = 0;
    for (auto _ : state) {
        ratio.Floor(FloorRatio::Seconds([&] {
            for (int i = 0; i < kRebuilds / 4; ++i) {
                copy.assign(source.begin(), source.end());
                benchmark::DoNotOptimize(copy.data());
            }
        }));
        ratio.Ours(FloorRatio::Seconds([&] {
            // Counting sits inside the timed call and wraps the rebuilds alone, so the floor's
            // work adds nothing to the allocation figure.
            allocs += countedallocations::During([&] {
                for (int i = 0; i < kRebuilds / 4; ++i) {
                    for (Image* image : host.images) {
                        // Marked dirty before each Rebuild, since nothing else about the image
                        // changes between rounds.
                        image->SetVerticesDirty();
                        image->Rebuild();
                    }
                }
            });
        }));
    }
    ratio.Report(state, "ms_per_10000", 1e3);
    // One iteration is one batch of 10,000 rebuilds, so dividing by the iterations already gives
    // the figure per 10,000.
    state.counters["allocs_per_10000"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SpecialImageRebuilds)->Unit(benchmark::kMillisecond);

// 100 markers over 100 moving actors through the world's frame, beside the same conversions in a
// plain loop.
void BM_HundredMarkersPerFrame(benchmark::State& state) {
    engine::World world;
    GameObject* battleObject = GameObject::Create("battle");
    auto* battle = battleObject->AddComponent<engine::Camera>();
    auto* ui = GameObject::Create("ui")->AddComponent<engine::Camera>();
    ui->orthographic = true;
    GameObject* root = GameObject::Create("root");
    std::vector<GameObject*> actors;
    std::vector<engine::Transform*> marks;
    for (int i = 0; i < kMarkers; ++i) {
        GameObject* actor = GameObject::Create("actor");
        // Lays the actors out ten to a row, using integer division: actor 37 stands at x = 7, z =
        // 10 + 3 = 13.
        actor->transform()->setPosition({static_cast<float>(i % 10), 0, 10 + static_cast<float>(i / 10)});
        auto* marker = GameObject::Create("m", root->transform())->AddComponent<BattleStateItem>();
        marker->m_actorTR = actor->transform();
        marker->m_battleCamera = battle;
        marker->m_nguiCamera = ui;
        actors.push_back(actor);
        marks.push_back(marker->transform());
    }
    // A first frame runs before measuring, so start-up work of the new components is not charged
    // to the timed frames.
    world.Tick(0.02f);
    FloorRatio ratio;
    long allocs = 0;
    float shift = 0;
    for (auto _ : state) {
        shift += 0.01f;
        // Actors move outside both timed parts, so each iteration converts new positions without
        // charging the move to either side.
        for (GameObject* a : actors) a->transform()->setPosition(a->transform()->position() + engine::Vector3{0.01f, 0, 0});
        ratio.Floor(FloorRatio::Seconds([&] {
            for (int i = 0; i < kMarkers; ++i) {
                engine::Vector3 p = actors[static_cast<size_t>(i)]->transform()->position();
                p.y += 1.3f;
                engine::Vector3 at = WorldToUI(*battle, *ui, p);
                at.z = 0;
                // The floor writes to the markers' own transforms, so it pays for setPosition as
                // well as for the conversion.
                marks[static_cast<size_t>(i)]->setPosition(at);
            }
        }));
        // Times the whole tick, so the world's dispatch to its components is included beside the
        // marker work.
        ratio.Ours(FloorRatio::Seconds([&] { allocs += countedallocations::During([&] { world.Tick(0.02f); }); }));
    }
    ratio.Report(state, "us_per_frame", 1e6);
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
    benchmark::DoNotOptimize(shift);
}
BENCHMARK(BM_HundredMarkersPerFrame)->Unit(benchmark::kMicrosecond);

// The stay callback (other object, tag, x, y, z) of a relay, as the fixed step calls it, beside
// a raw lua_pcall of the same Lua function with the same five arguments.
void BM_PhysicsCallbackIntoLua(benchmark::State& state) {
    engine::World world;
    auto interpreter = LuaInterpreter::Create();
    lua_State* L = interpreter->state();
    LuaCall::Run(L, "jit.off()", "=bench");
    LuaBaseTypes::Register(L);
    BaseScript::Run(L);
    ComponentExport::Register(L);
    GameObjectExport::Register(L);
    PhysicsRelaysExport::ListComponentTypes();
    PhysicsRelaysExport::Register(L);
    // Created before the script runs, because the script looks the ball up by name.
    GameObject* ball = GameObject::Create("ball");
    GameObject* wall = GameObject::Create("wall");
    LuaCall::Run(L, R"(
        hits = 0
        function onStay(k, index, x, y, z) hits = hits + x end
        GameObject.Find("ball"):AddComponent("ShootGameBox"):addCollisionStayCallBack(onStay)
    )", "=bench");
    // The script added this component, so it can be fetched only after the script has run.
    auto* box = ball->GetComponent<ShootGameBox>();
    // One contact at (1, 2, 3), matching the three numbers the raw call pushes by hand, so onStay
    // adds 1 to hits on either side.
    const std::vector<engine::ContactPoint> contacts{{{1, 2, 3}, {}}};
    const engine::Collision collision{wall, contacts};
    constexpr int kCalls = 1000;
    FloorRatio ratio;
    long allocs = 0;
    for (auto _ : state) {
        ratio.Floor(FloorRatio::Seconds([&] {
            for (int i = 0; i < kCalls; ++i) {
                // The function goes on the stack first and its arguments follow in parameter
                // order. A successful lua_pcall removes all six values and leaves no result, so
                // the stack stays level over 1,000 calls.
                lua_getglobal(L, "onStay");
                LuaValue<GameObject*>::Push(L, wall);
                lua_pushinteger(L, -1);
                lua_pushnumber(L, 1);
                lua_pushnumber(L, 2);
                lua_pushnumber(L, 3);
                lua_pcall(L, 5, 0, 0);
            }
        }));
        ratio.Ours(FloorRatio::Seconds([&] {
            allocs += countedallocations::During([&] {
                // The relay is called directly, so no collision detection or physics step enters
                // the figure.
                for (int i = 0; i < kCalls; ++i) box->OnCollisionStay(collision);
            });
        }));
    }
    // Seconds per iteration become nanoseconds per call: 0.5 ms for 1,000 calls is 500 ns.
    ratio.Report(state, "ns_per_call", 1e9 / kCalls);
    state.counters["allocs_per_call"] = static_cast<double>(allocs) / static_cast<double>(state.iterations()) / kCalls;
}
BENCHMARK(BM_PhysicsCallbackIntoLua)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
