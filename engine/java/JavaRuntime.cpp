/*
 * Holds the process's current Java layer and checks calls made through it. Call and CallStatic
 * forward to that layer and pass its answer through checked, so a caller can read the result as
 * the type it asked for.
 */
#include "engine/java/JavaRuntime.h"

#include "engine/java/HeadlessJavaLayer.h"
#include "engine/java/JavaException.h"

namespace engine::java {
namespace {

std::shared_ptr<JavaLayer>& installed() {
    // Built on first use, so it is ready even for calls made during static initialisation.
    static std::shared_ptr<JavaLayer> layer = std::make_shared<HeadlessJavaLayer>();
    return layer;
}

JavaValue checked(JavaValue value, JavaType expected, const std::string& method) {
    // Types must match exactly, with no widening: an int answer to a request for long throws
    // "returned int, expected long".
    if (TypeOf(value) != expected) {
        throw JavaException("java.lang.ClassCastException", method + " returned " + NameOf(TypeOf(value)) +
                                                                 ", expected " + NameOf(expected));
    }
    return value;
}

}  // namespace

// The reference stays valid only while the layer is owned; Install may destroy it.
JavaLayer& JavaRuntime::Layer() { return *installed(); }

void JavaRuntime::Install(std::shared_ptr<JavaLayer> layer) {
    installed() = layer ? std::move(layer) : std::make_shared<HeadlessJavaLayer>();
}

JavaValue JavaRuntime::Call(const JavaObjectRef& target, const std::string& method, JavaType result,
                            std::span<const JavaValue> args) {
    // Thrown before the layer is reached, so a headless history does not show the call.
    if (target.IsNull()) throw JavaException("java.lang.NullPointerException", "call of " + method + " on a null object");
    return checked(Layer().CallMethod(target, method, result, args), result, method);
}

JavaValue JavaRuntime::CallStatic(const JavaClassRef& cls, const std::string& method, JavaType result,
                                  std::span<const JavaValue> args) {
    return checked(Layer().CallStaticMethod(cls, method, result, args), result, cls.name + "." + method);
}

}  // namespace engine::java
