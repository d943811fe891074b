#pragma once
#include <cstddef>
#include <deque>
#include <mutex>
#include <vector>

#include "engine/java/JavaCall.h"
#include "engine/java/JavaLayer.h"

namespace engine::java {

// The Java layer of the headless client: every class exists, the player class holds one
// activity, and every call is logged as one engine log line, kept in a short history and
// answered with its result type's zero value. A few calls answer as a device without services
// would: the device language, the shared-storage read (no file), the device id and quitting.
class HeadlessJavaLayer : public JavaLayer {
public:
    static constexpr std::size_t kHistory = 256;

    JavaClassRef FindClass(const std::string& name) override { return {name}; }
    JavaObjectRef GetStaticObjectField(const JavaClassRef& cls, const std::string& field) override;
    JavaValue CallMethod(const JavaObjectRef& target, const std::string& method, JavaType result,
                         std::span<const JavaValue> args) override;
    JavaValue CallStaticMethod(const JavaClassRef& cls, const std::string& method, JavaType result,
                               std::span<const JavaValue> args) override;

    // The latest calls, oldest first.
    std::vector<JavaCall> calls() const;

private:
    JavaValue Record(JavaCall call);

    mutable std::mutex lock_;
    std::deque<JavaCall> calls_;
};

}  // namespace engine::java
