#pragma once
#include <string>

namespace engine {

struct Scene {
    std::string name;
};

// The scene that is loaded now, as the host reports it.
class SceneManager {
public:
    static const Scene& GetActiveScene() { return active(); }
    static void SetActiveSceneName(std::string name) { active().name = std::move(name); }

private:
    static Scene& active() {
        static Scene scene{"Main"};
        return scene;
    }
};

}  // namespace engine
