#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/java/JavaValue.h"

namespace engine::java {

// One call the native side made: on an object (target is its class name, objectId the object)
// or on a class (objectId 0).
struct JavaCall {
    std::string target;
    std::string method;
    std::vector<JavaValue> args;
    JavaType result = JavaType::Void;
    bool isStatic = false;
    std::int64_t objectId = 0;
};

// The call as one log line: target, method and arguments, with long texts cut and passwords,
// tokens and receipts masked.
std::string DescribeCall(const JavaCall& call);

}  // namespace engine::java
