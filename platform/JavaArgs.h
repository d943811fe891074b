#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/java/JavaValue.h"

// The Java type of each native argument type; there is no implicit conversion between them, so
// an argument passes exactly as the Java method declares it.
namespace javaargs {

inline engine::java::JavaValue ToJava(std::int32_t value) { return value; }
inline engine::java::JavaValue ToJava(bool value) { return value; }
inline engine::java::JavaValue ToJava(std::int64_t value) { return value; }
inline engine::java::JavaValue ToJava(float value) { return value; }
inline engine::java::JavaValue ToJava(double value) { return value; }
inline engine::java::JavaValue ToJava(std::string value) { return value; }
inline engine::java::JavaValue ToJava(const char* value) { return std::string(value); }
inline engine::java::JavaValue ToJava(std::vector<std::int64_t> value) { return value; }
inline engine::java::JavaValue ToJava(std::vector<std::int32_t> value) { return value; }

template <class... A>
std::vector<engine::java::JavaValue> Of(A&&... args) {
    return {ToJava(std::forward<A>(args))...};
}

}  // namespace javaargs
