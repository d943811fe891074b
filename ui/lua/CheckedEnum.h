#pragma once
#include <stdexcept>
#include <string>

// An enumeration value from a script, checked against the last one the type has, so no
// component holds a value it cannot draw. `what` names the member in the error.
template <class E>
E CheckedEnum(int value, E last, const char* what) {
    if (value < 0 || value > static_cast<int>(last)) throw std::runtime_error(std::string(what) + " out of range: " + std::to_string(value));
    return static_cast<E>(value);
}
