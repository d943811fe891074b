/*
 * Carries messages from any thread to components of scene objects through one shared queue. Send
 * appends to pending under the lock; Deliver swaps that list out and walks it unlocked, offering
 * each message to the target's components until one takes it. The object is looked up by name at
 * delivery, so it need not exist when the message is sent.
 */
#include "engine/java/JavaMessages.h"

#include <exception>
#include <mutex>
#include <vector>

#include "engine/java/JavaMessageReceiver.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Debug.h"

namespace engine::java {
namespace {

struct Message {
    std::string objectName;
    std::string methodName;
    std::string text;
};

// Both vectors keep their capacity, so delivering allocates nothing in steady state.
struct Queue {
    std::mutex lock;
    std::vector<Message> pending;
    std::vector<Message> delivering;
};

Queue& queue() {
    static Queue instance;
    return instance;
}

bool offer(Component& component, const Message& message) {
    // A cross-cast: the component yields a receiver only if its class also derives from
    // JavaMessageReceiver, otherwise null.
    auto* receiver = dynamic_cast<JavaMessageReceiver*>(&component);
    if (receiver == nullptr || component.IsDestroyed()) return false;
    try {
        return receiver->OnJavaMessage(message.methodName, message.text);
    } catch (const std::exception& failure) {
        Debug::LogException(failure, "in the Java message " + message.objectName + "." + message.methodName);
    } catch (...) {
        Debug::LogError("unknown exception in the Java message " + message.objectName + "." + message.methodName);
    }
    // A receiver that threw counts as having taken the message, so no later component gets it and
    // no drop warning follows the logged exception.
    return true;
}

void deliver(const Message& message) {
    GameObject* target = GameObject::Find(message.objectName);
    bool taken = false;
    if (target != nullptr) {
        // Indexed: a receiver may add components to its own object.
        const auto& components = target->components();
        for (size_t i = 0; i < components.size() && !taken; ++i) taken = offer(*components[i], message);
    }
    if (!taken) {
        Debug::LogWarning("Java message dropped: no receiver " + message.objectName + "." + message.methodName);
    }
}

}  // namespace

void JavaMessages::Send(std::string objectName, std::string methodName, std::string text) {
    Queue& q = queue();
    std::lock_guard guard(q.lock);
    q.pending.push_back({std::move(objectName), std::move(methodName), std::move(text)});
}

void JavaMessages::Deliver() {
    Queue& q = queue();
    {
        std::lock_guard guard(q.lock);
        if (q.pending.empty()) return;
        // The lock is released after the swap, so a receiver can call Send during delivery without
        // deadlock; its message lands in pending.
        q.delivering.swap(q.pending);
    }
    for (const Message& message : q.delivering) deliver(message);
    // The next swap hands this vector to pending, so anything left here would be delivered again.
    q.delivering.clear();
}

// Messages already swapped out for delivery are not counted.
std::size_t JavaMessages::PendingCount() {
    Queue& q = queue();
    std::lock_guard guard(q.lock);
    return q.pending.size();
}

void JavaMessages::ClearForTests() {
    Queue& q = queue();
    std::lock_guard guard(q.lock);
    q.pending.clear();
}

}  // namespace engine::java
