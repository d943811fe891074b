#pragma once

namespace SimpleCloth {

class ClothMath {
public:
    // Real roots of a x^2 + b x + c, the smaller first (for a > 0). False, with both 0, when there
    // is none; a linear equation (a == 0) gives its one root twice.
    static bool QuadraticEquation(float a, float b, float c, float& solution1, float& solution2);
};

}  // namespace SimpleCloth
