#pragma once
#include <stdexcept>

namespace vqrpack {

// A packing failure, worded as the one line the tool prints.
class PackError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace vqrpack
