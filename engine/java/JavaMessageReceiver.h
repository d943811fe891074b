#pragma once
#include <string>
#include <string_view>

namespace engine::java {

// A component that takes messages from the Java layer. The engine offers each message for its
// object to every receiver component there; false means the method is not one of this receiver's.
class JavaMessageReceiver {
public:
    virtual bool OnJavaMessage(std::string_view method, const std::string& text) = 0;

protected:
    ~JavaMessageReceiver() = default;
};

}  // namespace engine::java
