#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "engine/java/JavaValue.h"

namespace engine::java {

struct JavaClassRef {
    std::string name;
};

// An object reference of the Java side; id 0 is null.
struct JavaObjectRef {
    std::int64_t id = 0;
    std::string className;
    bool IsNull() const { return id == 0; }
};

// The app's Java layer as the native side reaches it: look a class up, read a static object
// field, call instance and static methods with typed arguments and a typed result. Failures
// raise JavaException, as a device build turns a pending Java exception into one.
class JavaLayer {
public:
    virtual ~JavaLayer() = default;

    virtual JavaClassRef FindClass(const std::string& name) = 0;
    // A null object when the field holds none.
    virtual JavaObjectRef GetStaticObjectField(const JavaClassRef& cls, const std::string& field) = 0;
    virtual JavaValue CallMethod(const JavaObjectRef& target, const std::string& method, JavaType result,
                                 std::span<const JavaValue> args) = 0;
    virtual JavaValue CallStaticMethod(const JavaClassRef& cls, const std::string& method, JavaType result,
                                       std::span<const JavaValue> args) = 0;
};

}  // namespace engine::java
