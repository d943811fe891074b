#pragma once
#include <string>
#include <typeindex>

#include "engine/bundle/AssetType.h"

// Which part of the loader registry holds a loader: one in flight sits in the pool of its mode,
// one that finished with a result moves to Cache.
enum class Pool { Cache = 0, Sync = 1, Async = 2 };

// Load inside Start, or as a frame task.
enum class LoaderMode { Sync = 0, Async = 1 };

// Another loader that a loader holds a reference on: its class, registry url and asset type.
// IsSuccess: it finished successfully and the reference is held.
struct Dependency {
    Dependency(std::type_index type, std::string url, const engine::AssetType* type2, bool isSuccess)
        : Type(type), Url(std::move(url)), Type2(type2), IsSuccess(isSuccess) {}

    std::type_index Type;
    std::string Url;
    const engine::AssetType* Type2;
    bool IsSuccess;
};

inline Pool PoolOf(LoaderMode mode) { return mode == LoaderMode::Async ? Pool::Async : Pool::Sync; }
