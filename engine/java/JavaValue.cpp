/*
 * Maps between Java types, their names and the variant that carries their values. Everything rests
 * on one rule: the variant's alternatives stand in the same order as the JavaType enumerators.
 */
#include "engine/java/JavaValue.h"

namespace engine::java {

// The index is the enumerator: a bool is alternative 1 + 1 = 2, which is JavaType::Bool. Adding a
// type to one list needs the same place in the other.
JavaType TypeOf(const JavaValue& value) { return static_cast<JavaType>(value.index()); }

const char* NameOf(JavaType type) {
    switch (type) {
        case JavaType::Void: return "void";
        case JavaType::Int: return "int";
        case JavaType::Bool: return "boolean";
        case JavaType::Long: return "long";
        case JavaType::Float: return "float";
        case JavaType::Double: return "double";
        case JavaType::String: return "String";
        case JavaType::LongArray: return "long[]";
        case JavaType::IntArray: return "int[]";
        case JavaType::ByteArray: return "byte[]";
    }
    return "?";
}

// Each return spells out the exact type, because that picks the alternative. TypeOf(ZeroOf(type))
// therefore gives the type back, which the result check in JavaRuntime needs from headless
// answers.
JavaValue ZeroOf(JavaType type) {
    switch (type) {
        case JavaType::Void: return std::monostate{};
        case JavaType::Int: return std::int32_t{0};
        case JavaType::Bool: return false;
        case JavaType::Long: return std::int64_t{0};
        case JavaType::Float: return 0.0f;
        case JavaType::Double: return 0.0;
        case JavaType::String: return std::string();
        case JavaType::LongArray: return std::vector<std::int64_t>();
        case JavaType::IntArray: return std::vector<std::int32_t>();
        case JavaType::ByteArray: return std::vector<std::uint8_t>();
    }
    return std::monostate{};
}

// An empty list gives "()".
std::string SignatureOf(const std::vector<JavaType>& parameters) {
    std::string text = "(";
    for (size_t i = 0; i < parameters.size(); ++i) text += (i > 0 ? ", " : "") + std::string(NameOf(parameters[i]));
    return text + ")";
}

std::vector<JavaType> TypesOf(const std::vector<JavaValue>& values) {
    std::vector<JavaType> types;
    types.reserve(values.size());
    for (const JavaValue& value : values) types.push_back(TypeOf(value));
    return types;
}

}  // namespace engine::java
