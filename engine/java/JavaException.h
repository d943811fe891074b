#pragma once
#include <stdexcept>
#include <string>

namespace engine::java {

// A Java exception that reached the native side: the Java class of the exception and its message.
class JavaException : public std::runtime_error {
public:
    JavaException(const std::string& javaClass, const std::string& message)
        : std::runtime_error(javaClass + ": " + message), javaClass_(javaClass) {}
    const std::string& javaClass() const { return javaClass_; }

private:
    std::string javaClass_;
};

}  // namespace engine::java
