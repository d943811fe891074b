#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/bundle/Asset.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ScriptBehaviour.h"
#include "engine/templates/ComponentRegistry.h"

namespace templateprobe {

// Lifecycle calls of every probe, in order, as "<callback> <label>".
inline std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

// A component templates can carry: a label, a number and an asset reference, copied by
// Instantiate; it records its lifecycle calls and how much of its tree existed when it woke.
class Probe : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(TemplateProbe)
public:
    std::string label;
    int count = 0;
    std::shared_ptr<engine::Asset> ref;
    int probesInTreeAtAwake = -1;
    int updates = 0;

    void Awake() override {
        Events().push_back("Awake " + label);
        probesInTreeAtAwake =
            static_cast<int>(transform()->root()->gameObject()->GetComponentsInChildren<Probe>(true).size());
    }
    void OnEnable() override { Events().push_back("OnEnable " + label); }
    void Start() override { Events().push_back("Start " + label); }
    void Update() override { ++updates; }

    engine::Component* CloneOnto(engine::GameObject& target) const override {
        auto* copy = target.AddComponent<Probe>();
        copy->label = label;
        copy->count = count;
        copy->ref = ref;
        return copy;
    }

    // Fields: "label" (string), "count" (whole number), "ref" ({"asset", "kind"}, must exist).
    static void ReadFields(engine::Component& component, const nlohmann::json& fields,
                           const engine::TemplateAssetLookup& assets) {
        auto& probe = static_cast<Probe&>(component);
        if (fields.contains("label")) {
            if (!fields["label"].is_string()) throw std::invalid_argument("\"label\" must be a string");
            probe.label = fields["label"].get<std::string>();
        }
        if (fields.contains("count")) {
            if (!fields["count"].is_number_integer()) throw std::invalid_argument("\"count\" must be a whole number");
            probe.count = fields["count"].get<int>();
        }
        if (fields.contains("ref")) {
            const nlohmann::json& ref = fields["ref"];
            const engine::AssetType* kind = engine::AssetType::Find(ref.at("kind").get<std::string>());
            if (kind == nullptr) throw std::invalid_argument("\"ref\" names no known kind");
            probe.ref = assets(ref.at("asset").get<std::string>(), *kind);
            if (!probe.ref) throw std::invalid_argument("\"ref\" names an asset the bundle does not have");
        }
    }
};

// A component that does not copy itself: Instantiate leaves it out.
class Marker : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(TemplateMarker)
public:
    int awakes = 0;
    void Awake() override { ++awakes; }
};

inline void Register() {
    engine::ComponentRegistry::Register<Probe>(&Probe::ReadFields);
    engine::ComponentRegistry::Register<Marker>([](engine::Component&, const nlohmann::json&,
                                                   const engine::TemplateAssetLookup&) {});
}

}  // namespace templateprobe
