#pragma once
#include <string>
#include <vector>

#include "engine/java/JavaValue.h"

namespace engine::java {

// One call the native side made: on an object (target is its class name) or on a class.
struct JavaCall {
    std::string target;
    std::string method;
    std::vector<JavaValue> args;
    JavaType result = JavaType::Void;
    bool isStatic = false;
};

// The call as one log line: target, method and arguments, with long texts cut and passwords,
// tokens and receipts masked.
std::string DescribeCall(const JavaCall& call);

}  // namespace engine::java
