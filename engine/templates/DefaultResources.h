#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/bundle/Resources.h"

namespace engine {

// The resources the engine itself ships as built-ins:
//   "DefaultRes/loading"          a template: root "loading" with a widget-kit sprite widget
//   "DefaultRes/default_loading"  a template: root "default_loading", a rect transform and a
//                                 canvas image
//   "DefaultRes/DefaultTexture"   a 2x2 white texture
class DefaultResources {
public:
    static constexpr const char* kLoading = "DefaultRes/loading";
    static constexpr const char* kDefaultLoading = "DefaultRes/default_loading";
    static constexpr const char* kDefaultTexture = "DefaultRes/DefaultTexture";

    static std::vector<std::pair<std::string, Resources::BuiltinFactory>> Factories();
};

}  // namespace engine
