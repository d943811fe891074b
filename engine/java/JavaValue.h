#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace engine::java {

// The Java types a call passes or returns; Void only as a result.
enum class JavaType { Void, Int, Bool, Long, Float, Double, String, LongArray, IntArray, ByteArray };

// One argument or result of a Java call. The alternatives follow JavaType's order.
using JavaValue = std::variant<std::monostate, std::int32_t, bool, std::int64_t, float, double, std::string,
                               std::vector<std::int64_t>, std::vector<std::int32_t>, std::vector<std::uint8_t>>;

JavaType TypeOf(const JavaValue& value);
// The Java name of the type: "int", "boolean", "long[]" ...
const char* NameOf(JavaType type);
// The zero value of the type: 0, false, "", an empty array, or nothing for void.
JavaValue ZeroOf(JavaType type);
// A method signature as Java writes it: "(int, boolean)".
std::string SignatureOf(const std::vector<JavaType>& parameters);
std::vector<JavaType> TypesOf(const std::vector<JavaValue>& values);

}  // namespace engine::java
