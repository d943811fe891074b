#pragma once
#include <memory>
#include <string>

namespace engine {

// Base of everything the world owns. Destroying marks the object at once (handles read null from
// then on); the memory is released by the world at the end of the frame.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object();
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return instanceId_; }
    virtual const std::string& name() const { return name_; }
    virtual void setName(std::string name) { name_ = std::move(name); }
    bool IsDestroyed() const { return destroyed_; }

    static void Destroy(Object* object);

protected:
    virtual void DestroyNow() = 0;
    void MarkDestroyed() { destroyed_ = true; }

private:
    int instanceId_;
    std::string name_;
    bool destroyed_ = false;
};

// True when `object` is set and not destroyed; the test every holder of a raw pointer makes.
inline bool IsAlive(const Object* object) { return object != nullptr && !object->IsDestroyed(); }

}  // namespace engine
