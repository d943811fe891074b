#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/scene/GameObject.h"

// The component types scripts may name in AddComponent, GetComponent and ComponentByName. A type
// is found along its subclasses ("Transform" finds a RectTransform). Scene singletons are listed
// as find-only: a second one added by a script would take over the running one.
struct ComponentType {
    using Adder = std::function<engine::Component*(engine::GameObject&)>;
    using Finder = std::function<engine::Component*(const engine::GameObject&)>;
    using AllFinder = std::function<std::vector<engine::Component*>(const engine::GameObject&)>;

    std::string name;
    std::type_index type;
    Adder add;  // empty when scripts may not add it
    Finder find;
    AllFinder findAll;
};

class ComponentTypes {
public:
    // A second entry under the same name replaces the first.
    template <class T>
    static void Add(std::string name) {
        Put(Make<T>(std::move(name), [](engine::GameObject& o) -> engine::Component* { return o.AddComponent<T>(); }));
    }
    template <class T>
    static void AddFindOnly(std::string name) {
        Put(Make<T>(std::move(name), {}));
    }

    // Null when no type is registered under the name.
    static std::shared_ptr<const ComponentType> Find(std::string_view name);

private:
    template <class T>
    static ComponentType Make(std::string name, ComponentType::Adder add) {
        static_assert(std::is_base_of_v<engine::Component, T>, "component types derive from Component");
        auto find = [](const engine::GameObject& o) -> engine::Component* { return o.GetComponent<T>(); };
        auto findAll = [](const engine::GameObject& o) {
            std::vector<engine::Component*> found;
            for (T* component : o.GetComponents<T>()) found.push_back(component);
            return found;
        };
        return ComponentType{std::move(name), std::type_index(typeid(T)), std::move(add), find, findAll};
    }
    static void Put(ComponentType type);
};
