// Stream output for the math types, e.g. "(1, 2, 3)"; used by logs and test failure messages.
#include <ostream>

#include "engine/math/Math.h"

namespace engine {

// Numbers follow the stream's own format; at the default precision of six digits, close but
// different values can print alike.
std::ostream& operator<<(std::ostream& os, Vector2 v) { return os << '(' << v.x << ", " << v.y << ')'; }

std::ostream& operator<<(std::ostream& os, Vector3 v) {
    return os << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

std::ostream& operator<<(std::ostream& os, Vector4 v) {
    return os << '(' << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ')';
}

// Same layout as a Vector4, with w last, so the text alone does not tell the two apart.
std::ostream& operator<<(std::ostream& os, Quaternion q) {
    return os << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}

// Writes one line, row by row, with semicolons between rows: the identity starts "[1, 0, 0, 0; 0,
// 1, 0, 0;".
std::ostream& operator<<(std::ostream& os, const Matrix4x4& m) {
    for (int r = 0; r < 4; ++r) {
        os << (r == 0 ? "[" : " ");
        for (int c = 0; c < 4; ++c) os << m(r, c) << (c < 3 ? ", " : "");
        os << (r == 3 ? "]" : ";");
    }
    return os;
}

std::ostream& operator<<(std::ostream& os, Color c) {
    return os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}

std::ostream& operator<<(std::ostream& os, Color32 c) {
    // Without the int casts the stream would print each byte as a character.
    return os << "RGBA(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ')';
}

std::ostream& operator<<(std::ostream& os, Rect r) {
    return os << "(x:" << r.x << ", y:" << r.y << ", width:" << r.width << ", height:" << r.height << ')';
}

// Extents are half the size, so a box of size 2 prints 1 on each axis.
std::ostream& operator<<(std::ostream& os, const Bounds& b) {
    return os << "Center: " << b.center << ", Extents: " << b.extents;
}

}  // namespace engine
