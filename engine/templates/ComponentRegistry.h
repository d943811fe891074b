#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/scene/GameObject.h"

namespace engine {

class Asset;
class AssetType;

// Resolves a template's reference to another asset of the same bundle (or, for built-in
// templates, of the built-in resources): by name and kind; null when there is none.
using TemplateAssetLookup = std::function<std::shared_ptr<Asset>(const std::string& name, const AssetType& kind)>;

// Component types that templates can carry, by type name. A template names a component and
// gives its fields as JSON; the registry adds the component and reads the fields. Instantiate
// copies components through Component::CloneOnto, not through here.
class ComponentRegistry {
public:
    using Adder = std::function<Component*(GameObject& object)>;
    // Throws std::invalid_argument with a clear text for a field of the wrong shape.
    using FieldReader =
        std::function<void(Component& component, const nlohmann::json& fields, const TemplateAssetLookup& assets)>;

    struct Entry {
        Adder add;
        FieldReader read;
    };

    // A second registration of a name replaces the first.
    static void Register(std::string_view typeName, Entry entry);
    template <class T>
    static void Register(FieldReader read) {
        Register(T::kTypeName, Entry{[](GameObject& object) -> Component* { return object.AddComponent<T>(); },
                                     std::move(read)});
    }
    static const Entry* Find(std::string_view typeName);
};

}  // namespace engine
