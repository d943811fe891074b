/*
 * Answers Java calls with no Java side present. Both call methods pack their arguments into a
 * JavaCall and hand it to Record, which logs it, works out the answer and appends the call to the
 * history. The lock guards that history alone; logging and answering run before it is taken.
 */
#include "engine/java/HeadlessJavaLayer.h"

#include "engine/java/JavaPlayer.h"
#include "engine/services/Application.h"
#include "engine/services/Debug.h"
#include "engine/services/SystemInfo.h"

namespace engine::java {
namespace {

constexpr std::int64_t kActivityId = 1;
constexpr const char* kActivityClass = "com.vqr.engine.GameActivity";

// The two texts are given only when a String is asked for: getLang asked for as an int yields 0.
// quitGame has its effect first and then still returns the zero value.
JavaValue headlessAnswer(const std::string& method, JavaType result) {
    if (result == JavaType::String) {
        if (method == "getLang") return std::string("en_US");
        if (method == "getDeviceID") return SystemInfo::deviceUniqueIdentifier;
    }
    if (method == "quitGame") Application::Quit();
    return ZeroOf(result);
}

}  // namespace

JavaObjectRef HeadlessJavaLayer::GetStaticObjectField(const JavaClassRef& cls, const std::string& field) {
    // The non-zero id makes this reference pass the null check in JavaRuntime::Call; other fields
    // give id 0.
    if (cls.name == kPlayerClass && field == kCurrentActivityField) return {kActivityId, kActivityClass};
    return {};
}

JavaValue HeadlessJavaLayer::CallMethod(const JavaObjectRef& target, const std::string& method, JavaType result,
                                        std::span<const JavaValue> args) {
    return Record({target.className, method, {args.begin(), args.end()}, result, false, target.id});
}

JavaValue HeadlessJavaLayer::CallStaticMethod(const JavaClassRef& cls, const std::string& method, JavaType result,
                                              std::span<const JavaValue> args) {
    return Record({cls.name, method, {args.begin(), args.end()}, result, true});
}

JavaValue HeadlessJavaLayer::Record(JavaCall call) {
    Debug::Log("[Java] " + DescribeCall(call));
    // Has to come before the push below, which moves the call away.
    JavaValue answer = headlessAnswer(call.method, call.result);
    std::lock_guard guard(lock_);
    // At 256 entries the oldest leaves first, so the size never passes kHistory.
    if (calls_.size() == kHistory) calls_.pop_front();
    calls_.push_back(std::move(call));
    return answer;
}

std::vector<JavaCall> HeadlessJavaLayer::calls() const {
    std::lock_guard guard(lock_);
    return {calls_.begin(), calls_.end()};
}

}  // namespace engine::java
