/*
 * Plain 2D points, rectangles and affine transforms, held by value in doubles. Matrix carries
 * points and rectangles from one coordinate space to another: then() chains two steps, and
 * inverted() gives the way back.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace zu {

struct Point {
    double x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

struct Rectangle {
    double x = 0, y = 0, width = 0, height = 0;
    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    bool contains(double px, double py) const {
        // The left and top edges are inside, the right and bottom ones outside, so rectangles side
        // by side do not both claim a shared edge. An empty rectangle contains nothing.
        return px >= x && py >= y && px < x + width && py < y + height;
    }
    bool operator==(const Rectangle&) const = default;
    // The smallest rectangle holding both.
    Rectangle united(const Rectangle& o) const {
        double l = std::min(x, o.x), t = std::min(y, o.y);
        double r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
        return {l, t, r - l, b - t};
    }
};

// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Point transform(double x, double y) const { return {a * x + c * y + tx, b * x + d * y + ty}; }
    Point transform(Point p) const { return transform(p.x, p.y); }
    // this, then m (m applied after this).
    Matrix then(const Matrix& m) const {
        // Order matters: scaling by 2, then moving by 10 takes x = 3 to 16, while the reverse
        // order gives 26.
        return {a * m.a + b * m.c, a * m.b + b * m.d,          c * m.a + d * m.c,
                c * m.b + d * m.d, tx * m.a + ty * m.c + m.tx, tx * m.b + ty * m.d + m.ty};
    }
    Matrix inverted() const {
        double det = a * d - b * c;
        // A transform that flattens the plane has no inverse; the identity is returned instead of
        // dividing by zero.
        if (det == 0) return {};
        return {
            d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
    }
    bool isAxisAligned() const { return b == 0 && c == 0; }
    // The bounds of a local rectangle after transformation.
    Rectangle transformRect(const Rectangle& r) const {
        // Rotation can make any corner the outermost, so all four are mapped. A 2 by 1 box at the
        // origin, with a = 0, b = 1, c = -1, d = 0, becomes {-1, 0, 1, 2}.
        Point p[4] = {transform(r.x, r.y), transform(r.right(), r.y), transform(r.x, r.bottom()),
                      transform(r.right(), r.bottom())};
        double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
        for (auto& q : p) {
            l = std::min(l, q.x);
            t = std::min(t, q.y);
            rr = std::max(rr, q.x);
            bb = std::max(bb, q.y);
        }
        return {l, t, rr - l, bb - t};
    }
};

}  // namespace zu
