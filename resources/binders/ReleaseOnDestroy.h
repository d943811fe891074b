#pragma once
#include <memory>
#include <vector>

#include "core/ComponentExt.h"
#include "core/GameObjectExt.h"
#include "core/TransformExt.h"
#include "engine/scene/ScriptBehaviour.h"
#include "resources/loaders/AbstractLoader.h"

// Ties loader references to the life of a scene object: a loader registered on the holder is
// released when the object is destroyed. This base holds nothing; CacheNoClear is the holder
// every binder uses.
class ReleaseOnDestroy : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(ReleaseOnDestroy)
public:
    using LoaderPtr = std::shared_ptr<AbstractLoader>;

    // Gets (adding when missing) the holder T on the object and registers the loader on it.
    template <class T>
    static void Register(engine::Component* component, const LoaderPtr& loader) {
        if (T* holder = component ? ComponentExt::AttachComponent<T>(component) : nullptr) holder->Register(loader);
    }
    template <class T>
    static void Register(engine::GameObject* object, const LoaderPtr& loader) {
        if (T* holder = object ? GameObjectExt::AttachComponent<T>(object) : nullptr) holder->Register(loader);
    }
    template <class T>
    static void Register(engine::Transform* transform, const LoaderPtr& loader) {
        if (T* holder = transform ? TransformExt::AttachComponent<T>(transform) : nullptr) holder->Register(loader);
    }

    // The reference the load took is the one the caller keeps.
    static void Cache(const LoaderPtr&) {}
    static void UnCache(const LoaderPtr& loader);
    // Holders are not visited at a soft restart: the registry's reset disposes the loaders.
    static void ClearAll() {}

    virtual void Register(const LoaderPtr&) {}
    virtual void Clear() {}

    void OnDestroy() override { Clear(); }
};

// The holder of the binders: one reference per loader, however often the same loader is
// registered. Loaders are told apart by identity, so a loader of a later run whose id repeats an
// earlier one's is never taken for it.
class CacheNoClear : public ReleaseOnDestroy {
    ENGINE_COMPONENT_TYPE(CacheNoClear)
public:
    void Register(const LoaderPtr& loader) override;
    void Clear() override;

    const std::vector<LoaderPtr>& Loaders() const { return _loaders; }

private:
    std::vector<LoaderPtr> _loaders;
};
