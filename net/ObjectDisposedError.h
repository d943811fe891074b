#pragma once
#include <stdexcept>
#include <string>

// An operation on an object that was disposed; the binding layer turns it into a script error.
class ObjectDisposedError : public std::runtime_error {
public:
    explicit ObjectDisposedError(const std::string& objectName)
        : std::runtime_error("Cannot access a disposed object. Object name: '" + objectName + "'."),
          _objectName(objectName) {}

    const std::string& objectName() const { return _objectName; }

private:
    std::string _objectName;
};
