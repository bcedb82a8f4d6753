#pragma once

// Points and rectangles of the text screen, in cells. A rectangle holds its top-left corner A
// and the cell just past its bottom-right corner B: A inclusive, B exclusive.

#include <algorithm>

namespace tv {

struct TPoint {
    int X = 0;
    int Y = 0;

    constexpr TPoint() = default;
    constexpr TPoint(int x, int y) : X(x), Y(y) {}

    constexpr TPoint& operator+=(const TPoint& other) {
        X += other.X;
        Y += other.Y;
        return *this;
    }
    constexpr TPoint& operator-=(const TPoint& other) {
        X -= other.X;
        Y -= other.Y;
        return *this;
    }
    friend constexpr TPoint operator+(TPoint a, const TPoint& b) { return a += b; }
    friend constexpr TPoint operator-(TPoint a, const TPoint& b) { return a -= b; }
    friend constexpr bool operator==(const TPoint&, const TPoint&) = default;
};

struct TRect {
    TPoint A;
    TPoint B;

    constexpr TRect() = default;
    constexpr TRect(int ax, int ay, int bx, int by) : A(ax, ay), B(bx, by) {}
    constexpr TRect(TPoint a, TPoint b) : A(a), B(b) {}

    // Shifts the rectangle by (dx, dy).
    constexpr TRect& Move(int dx, int dy) {
        A.X += dx;
        A.Y += dy;
        B.X += dx;
        B.Y += dy;
        return *this;
    }
    // Moves each side outward by (dx, dy); negative values shrink. An empty result is
    // normalised to an empty rectangle at A.
    constexpr TRect& Grow(int dx, int dy) {
        A.X -= dx;
        A.Y -= dy;
        B.X += dx;
        B.Y += dy;
        Normalize();
        return *this;
    }
    // Keeps only the part shared with r.
    constexpr TRect& Intersect(const TRect& r) {
        A.X = std::max(A.X, r.A.X);
        A.Y = std::max(A.Y, r.A.Y);
        B.X = std::min(B.X, r.B.X);
        B.Y = std::min(B.Y, r.B.Y);
        Normalize();
        return *this;
    }
    constexpr bool Contains(const TPoint& p) const { return p.X >= A.X && p.X < B.X && p.Y >= A.Y && p.Y < B.Y; }
    constexpr bool IsEmpty() const { return A.X >= B.X || A.Y >= B.Y; }
    constexpr int Width() const { return B.X - A.X; }
    constexpr int Height() const { return B.Y - A.Y; }

    friend constexpr bool operator==(const TRect&, const TRect&) = default;

private:
    constexpr void Normalize() {
        if (A.X >= B.X || A.Y >= B.Y) B = A;
    }
};

}  // namespace tv
