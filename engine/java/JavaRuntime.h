#pragma once
#include <memory>
#include <span>
#include <string>

#include "engine/java/JavaLayer.h"

namespace engine::java {

// The Java layer of the process (the headless one until another is installed) and the checked
// calls every native caller goes through.
class JavaRuntime {
public:
    static JavaLayer& Layer();
    // Null puts the headless layer back. Main thread, between frames.
    static void Install(std::shared_ptr<JavaLayer> layer);

    // A null target and a result of another type than asked raise JavaException.
    static JavaValue Call(const JavaObjectRef& target, const std::string& method, JavaType result,
                          std::span<const JavaValue> args);
    static JavaValue CallStatic(const JavaClassRef& cls, const std::string& method, JavaType result,
                                std::span<const JavaValue> args);
};

}  // namespace engine::java
