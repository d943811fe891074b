#pragma once
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/java/JavaCall.h"
#include "engine/java/JavaLayer.h"
#include "engine/java/JavaValue.h"

namespace testsupport {

// A Java layer that behaves as strictly as the real one: only declared classes and methods
// exist, a call whose argument types differ from the declaration fails as a method lookup does,
// and a rule can make a method raise a Java exception. Answers and replies are scripted; a reply
// is a Java message sent during the call or from another thread. Every call that reached a
// method is recorded. A method may be declared with several parameter lists, as Java overloads.
class StrictJavaLayer : public engine::java::JavaLayer {
public:
    using JavaType = engine::java::JavaType;
    using JavaValue = engine::java::JavaValue;
    using JavaCall = engine::java::JavaCall;
    using Answer = std::function<JavaValue(const JavaCall& call)>;
    enum class ReplyFrom { DuringCall, OtherThread };

    static constexpr const char* kActivityClass = "com.vqr.test.TestActivity";

    StrictJavaLayer();
    ~StrictJavaLayer() override;

    // Instance methods of the activity.
    StrictJavaLayer& Declare(const std::string& method, std::vector<JavaType> parameters,
                             JavaType result = JavaType::Void);
    StrictJavaLayer& DeclareStatic(const std::string& cls, const std::string& method,
                                   std::vector<JavaType> parameters, JavaType result = JavaType::Void);
    void AnswerWith(const std::string& method, JavaValue value);
    void AnswerWith(const std::string& method, Answer answer);
    void Throw(const std::string& method, std::string message);
    void ReplyOn(const std::string& method, std::string object, std::string receiver, std::string text,
                 ReplyFrom from = ReplyFrom::DuringCall);

    // Classes exist from their first declaration; the player class from the start.
    void RemoveClass(const std::string& name);
    // A null activity, or a new activity object in place of the old one.
    void RemoveActivity();
    void ReplaceActivity();
    engine::java::JavaObjectRef activity() const;

    std::vector<JavaCall> calls() const;
    // The methods called, in order.
    std::vector<std::string> methods() const;
    void ClearCalls();
    // Waits until every reply sent from another thread is posted.
    void JoinReplyThreads();

    engine::java::JavaClassRef FindClass(const std::string& name) override;
    engine::java::JavaObjectRef GetStaticObjectField(const engine::java::JavaClassRef& cls,
                                                     const std::string& field) override;
    JavaValue CallMethod(const engine::java::JavaObjectRef& target, const std::string& method, JavaType result,
                         std::span<const JavaValue> args) override;
    JavaValue CallStaticMethod(const engine::java::JavaClassRef& cls, const std::string& method, JavaType result,
                               std::span<const JavaValue> args) override;

private:
    struct Signature {
        std::vector<JavaType> parameters;
        JavaType result;
    };
    struct Reply {
        std::string object, receiver, text;
        ReplyFrom from;
    };
    // Overloads by name.
    using Methods = std::map<std::string, std::vector<Signature>>;

    static void Overload(std::vector<Signature>& overloads, Signature signature);

    JavaValue Dispatch(const Methods& methods, JavaCall call);
    void SendReplies(const std::string& method);

    mutable std::mutex lock_;
    std::map<std::string, Methods> statics_;
    Methods activityMethods_;
    std::map<std::string, Answer> answers_;
    std::map<std::string, std::string> throws_;
    std::multimap<std::string, Reply> replies_;
    std::vector<JavaCall> calls_;
    std::vector<std::thread> replyThreads_;
    std::int64_t activityId_ = 1;
    std::int64_t nextId_ = 2;
};

}  // namespace testsupport
