#include "resources/binders/ReleaseOnDestroy.h"

#include <algorithm>

void ReleaseOnDestroy::UnCache(const LoaderPtr& loader) {
    if (loader) loader->Release();
}

void CacheNoClear::Register(const LoaderPtr& loader) {
    if (!loader) return;
    if (std::find(_loaders.begin(), _loaders.end(), loader) != _loaders.end()) {
        UnCache(loader);
        return;
    }
    _loaders.push_back(loader);
    Cache(loader);
}

// A loader the registry's reset disposed holds no reference any more: releasing it again would
// only log a count below zero.
void CacheNoClear::Clear() {
    const std::vector<LoaderPtr> held = std::move(_loaders);
    _loaders.clear();
    for (const LoaderPtr& loader : held)
        if (!loader->IsDisposed()) UnCache(loader);
}
