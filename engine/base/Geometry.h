/*
 * Plain value types for 2D work: points, sizes, rectangles, colours and affine transforms, with
 * their small operators inline. Rect is built from Vec2 and Size, while Affine maps Vec2 points
 * and composes with other transforms.
 */
#pragma once
#include <cmath>

namespace engine {

struct Vec2 {
    double x = 0, y = 0;
    Vec2() = default;
    Vec2(double x_, double y_) : x(x_), y(y_) {}
    Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(double s) const { return {x * s, y * s}; }
    Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
    bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    double length() const { return std::hypot(x, y); }
};

struct Size {
    double width = 0, height = 0;
    Size() = default;
    Size(double w, double h) : width(w), height(h) {}
    bool operator==(const Size& o) const { return width == o.width && height == o.height; }
};

struct Rect {
    Vec2 origin;
    Size size;
    Rect() = default;
    Rect(double x, double y, double w, double h) : origin(x, y), size(w, h) {}
    // All four edges count as inside: a rect at 0,0 of size 10 by 5 contains 10,5. A negative
    // width or height contains nothing.
    bool contains(const Vec2& p) const {
        return p.x >= origin.x && p.x <= origin.x + size.width && p.y >= origin.y &&
               p.y <= origin.y + size.height;
    }
};

struct Color3 {
    unsigned char r = 255, g = 255, b = 255;
    bool operator==(const Color3& o) const { return r == o.r && g == o.g && b == o.b; }
};

// 2D affine transform: [a c tx; b d ty].
struct Affine {
    // The defaults are the identity, which leaves points unmoved.
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // This, then parent. Inline: a node's place in the world takes one a parent, every frame.
    Affine then(const Affine& p) const {
        // Order matters: scaling by 2, then a parent that shifts x by 10, takes x = 1 to 12; the
        // reverse order gives 22.
        return {p.a * a + p.c * b, p.b * a + p.d * b, p.a * c + p.c * d, p.b * c + p.d * d, p.a * tx + p.c * ty + p.tx,
                p.b * tx + p.d * ty + p.ty};
    }
    Affine inverse() const;
    bool operator==(const Affine&) const = default;
};

}  // namespace engine
