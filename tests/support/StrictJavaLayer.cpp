/*
 * Plays the Java side of the bridge in memory and accepts only calls whose signature was declared
 * beforehand. A test declares methods and scripts their answers, exceptions and replies; code
 * under test then finds classes, fetches the activity and calls methods. Instance and static calls
 * both end in Dispatch, which checks the signature, records the call, sends the replies, and then
 * throws or answers. One mutex guards the shared tables, since replies may run on threads of their
 * own.
 */
#include "tests/support/StrictJavaLayer.h"

#include <algorithm>

#include "engine/java/JavaException.h"
#include "engine/java/JavaMessages.h"
#include "engine/java/JavaPlayer.h"

namespace testsupport {

using engine::java::JavaException;

// The subscript creates an empty entry, so the player class can be found before any of its methods
// is declared.
StrictJavaLayer::StrictJavaLayer() { statics_[engine::java::kPlayerClass]; }

// Destroying a thread that is still joinable would end the process, so all of them are joined
// first.
StrictJavaLayer::~StrictJavaLayer() { JoinReplyThreads(); }

StrictJavaLayer& StrictJavaLayer::Declare(const std::string& method, std::vector<JavaType> parameters,
                                          JavaType result) {
    std::lock_guard guard(lock_);
    Overload(activityMethods_[method], {std::move(parameters), result});
    return *this;
}

StrictJavaLayer& StrictJavaLayer::DeclareStatic(const std::string& cls, const std::string& method,
                                                std::vector<JavaType> parameters, JavaType result) {
    std::lock_guard guard(lock_);
    Overload(statics_[cls][method], {std::move(parameters), result});
    return *this;
}

// A second declaration with the same parameters replaces the first; others are overloads.
void StrictJavaLayer::Overload(std::vector<Signature>& overloads, Signature signature) {
    // The result type is not compared: declaring a method with one string and an int result, then
    // with one string and no result, keeps only the second. The caller must hold the lock.
    std::erase_if(overloads, [&](const Signature& s) { return s.parameters == signature.parameters; });
    overloads.push_back(std::move(signature));
}

void StrictJavaLayer::AnswerWith(const std::string& method, JavaValue value) {
    AnswerWith(method, [value](const JavaCall&) { return value; });
}

void StrictJavaLayer::AnswerWith(const std::string& method, Answer answer) {
    std::lock_guard guard(lock_);
    // Scripts are keyed by method name alone, so one answer serves all overloads, on the activity
    // and on every class. A new answer replaces the old one.
    answers_[method] = std::move(answer);
}

// The message must not be empty, because Dispatch takes an empty text to mean that nothing is to
// be thrown.
void StrictJavaLayer::Throw(const std::string& method, std::string message) {
    std::lock_guard guard(lock_);
    throws_[method] = std::move(message);
}

void StrictJavaLayer::ReplyOn(const std::string& method, std::string object, std::string receiver, std::string text,
                              ReplyFrom from) {
    std::lock_guard guard(lock_);
    replies_.emplace(method, Reply{std::move(object), std::move(receiver), std::move(text), from});
}

void StrictJavaLayer::RemoveClass(const std::string& name) {
    // Removes the class together with its declared methods; later lookups and static calls report
    // it as not found.
    std::lock_guard guard(lock_);
    statics_.erase(name);
}

void StrictJavaLayer::RemoveActivity() {
    std::lock_guard guard(lock_);
    // Id 0 marks the absence of an activity; activity() then returns an empty reference.
    activityId_ = 0;
}

void StrictJavaLayer::ReplaceActivity() {
    std::lock_guard guard(lock_);
    // A fresh id makes the new activity distinguishable from references obtained earlier.
    activityId_ = nextId_++;
}

engine::java::JavaObjectRef StrictJavaLayer::activity() const {
    std::lock_guard guard(lock_);
    if (activityId_ == 0) return {};
    return {activityId_, kActivityClass};
}

std::vector<engine::java::JavaCall> StrictJavaLayer::calls() const {
    std::lock_guard guard(lock_);
    return calls_;
}

std::vector<std::string> StrictJavaLayer::methods() const {
    std::vector<std::string> names;
    // Works on the copy returned by calls(), so the lock is not held during the loop.
    for (const JavaCall& call : calls()) names.push_back(call.method);
    return names;
}

void StrictJavaLayer::ClearCalls() {
    std::lock_guard guard(lock_);
    calls_.clear();
}

void StrictJavaLayer::JoinReplyThreads() {
    std::vector<std::thread> threads;
    {
        std::lock_guard guard(lock_);
        // The list is emptied under the lock but joined outside it, so a thread that needs the
        // lock to finish can still get it. Threads started meanwhile go into the emptied list and
        // wait for the next join.
        threads.swap(replyThreads_);
    }
    for (std::thread& thread : threads) thread.join();
}

engine::java::JavaClassRef StrictJavaLayer::FindClass(const std::string& name) {
    std::lock_guard guard(lock_);
    if (!statics_.contains(name)) throw JavaException("java.lang.ClassNotFoundException", name);
    return {name};
}

engine::java::JavaObjectRef StrictJavaLayer::GetStaticObjectField(const engine::java::JavaClassRef& cls,
                                                                  const std::string& field) {
    // The current activity of the player class is the only static field offered; anything else
    // fails as a missing field.
    if (cls.name != engine::java::kPlayerClass || field != engine::java::kCurrentActivityField) {
        throw JavaException("java.lang.NoSuchFieldError", cls.name + "." + field);
    }
    return activity();
}

engine::java::JavaValue StrictJavaLayer::CallMethod(const engine::java::JavaObjectRef& target,
                                                    const std::string& method, JavaType result,
                                                    std::span<const JavaValue> args) {
    {
        std::lock_guard guard(lock_);
        // Any id handed out so far is accepted, so a reference to a replaced or removed activity
        // can still be called. Empty references are rejected.
        if (target.className != kActivityClass || target.id <= 0 || target.id >= nextId_) {
            throw JavaException("java.lang.IllegalArgumentException", "not an object of this layer: " + target.className);
        }
    }
    return Dispatch(activityMethods_, {target.className, method, {args.begin(), args.end()}, result, false, target.id});
}

engine::java::JavaValue StrictJavaLayer::CallStaticMethod(const engine::java::JavaClassRef& cls,
                                                          const std::string& method, JavaType result,
                                                          std::span<const JavaValue> args) {
    // Copied under the lock, because RemoveClass may erase the entry before Dispatch has looked at
    // it.
    Methods methods;
    {
        std::lock_guard guard(lock_);
        const auto found = statics_.find(cls.name);
        if (found == statics_.end()) throw JavaException("java.lang.ClassNotFoundException", cls.name);
        methods = found->second;
    }
    return Dispatch(methods, {cls.name, method, {args.begin(), args.end()}, result, true});
}

// The lock is not held while the answer runs: an answer may send messages or call back in.
engine::java::JavaValue StrictJavaLayer::Dispatch(const Methods& methods, JavaCall call) {
    Answer answer;
    std::string raise;
    {
        std::lock_guard guard(lock_);
        const auto found = methods.find(call.method);
        const std::vector<JavaType> given = engine::java::TypesOf(call.args);
        // Arguments and result must both match exactly, with no conversions: a method declared to
        // return an int cannot be called as returning nothing.
        const auto matches = [&](const Signature& s) { return s.parameters == given && s.result == call.result; };
        if (found == methods.end() || std::none_of(found->second.begin(), found->second.end(), matches)) {
            throw JavaException("java.lang.NoSuchMethodError",
                                call.method + engine::java::SignatureOf(given) + " returning " +
                                    engine::java::NameOf(call.result));
        }
        // Recording comes after the check, so rejected calls are missing from the record, while
        // calls scripted to throw appear in it.
        calls_.push_back(call);
        if (const auto rule = throws_.find(call.method); rule != throws_.end()) raise = rule->second;
        if (const auto scripted = answers_.find(call.method); scripted != answers_.end()) answer = scripted->second;
    }
    // Replies go out before the outcome is decided, so a method scripted to throw still sends
    // them. The exception takes precedence over an answer; with neither, the caller gets the zero
    // value of the requested type.
    SendReplies(call.method);
    if (!raise.empty()) throw JavaException("java.lang.RuntimeException", raise);
    return answer ? answer(call) : engine::java::ZeroOf(call.result);
}

void StrictJavaLayer::SendReplies(const std::string& method) {
    std::lock_guard guard(lock_);
    const auto [first, last] = replies_.equal_range(method);
    for (auto it = first; it != last; ++it) {
        const Reply reply = it->second;
        if (reply.from == ReplyFrom::DuringCall) {
            engine::java::JavaMessages::Send(reply.object, reply.receiver, reply.text);
        } else {
            // The thread captures its own copy of the reply, as it can run on after this function
            // has returned.
            replyThreads_.emplace_back([reply] { engine::java::JavaMessages::Send(reply.object, reply.receiver, reply.text); });
        }
    }
}

}  // namespace testsupport
