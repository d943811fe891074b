/*
 * Solves for real roots by the sign of the discriminant, after clearing both outputs; x^2 - 3x + 2
 * has discriminant 1 and gives 1 and 2.
 */
#include "battle/cloth/ClothMath.h"

#include <cmath>

namespace SimpleCloth {

bool ClothMath::QuadraticEquation(float a, float b, float c, float& solution1, float& solution2) {
    solution1 = solution2 = 0;
    if (a == 0) {
        if (b == 0) return false;
        solution1 = solution2 = -c / b;
        return true;
    }
    const float disc = b * b - 4 * a * c;
    if (disc < 0) return false;
    const float root = std::sqrt(disc);
    solution1 = (-b - root) / (2 * a);
    solution2 = (root - b) / (2 * a);
    return true;
}

}  // namespace SimpleCloth
