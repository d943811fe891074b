#pragma once
#include <functional>
#include <memory>

#include "engine/scene/Object.h"

class AbstractLoader;

// The callback of every load and binder and of the preload groups: success, the loaded object
// and the loader that produced it (each may be null).
using LoadDelegate = std::function<void(bool success, const std::shared_ptr<engine::Object>& obj,
                                        const std::shared_ptr<AbstractLoader>& loader)>;
