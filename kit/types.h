/*
 * Plain data with value semantics: copying an object copies its contents, pixel storage included.
 * Vector arithmetic returns new values, while the compound operators and normalize change the
 * vector in place and return it for chaining. Single-pixel access checks contains first and then
 * uses offset to find the bytes; bulk work, such as reading back a frame, goes through the raw
 * pointer.
 */
#pragma once
// Value types the game uses everywhere: colours, vectors, pixel buffers.
#include <cassert>
#include <cmath>
#include <cstddef>
#include <vector>

struct ofColor {
    unsigned char r = 255, g = 255, b = 255, a = 255;
    ofColor() = default;  // opaque white
    // Not explicit, so a bare number converts to a colour wherever one is expected.
    ofColor(float gray, float alpha = 255);
    ofColor(float red, float green, float blue, float alpha = 255);
    ofColor(const ofColor& c, float alpha);
    bool operator==(const ofColor& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const ofColor& o) const { return !(*this == o); }
};

namespace kit {
// NaN -> 0, clamp to 0..255, truncate toward zero.
unsigned char clampChannel(float v);
}

struct ofVec2f {
    float x = 0, y = 0;
    ofVec2f() = default;
    ofVec2f(float x_, float y_) : x(x_), y(y_) {}
    ofVec2f operator+(const ofVec2f& o) const { return {x + o.x, y + o.y}; }
    ofVec2f operator-(const ofVec2f& o) const { return {x - o.x, y - o.y}; }
    ofVec2f operator-() const { return {-x, -y}; }
    ofVec2f operator*(float s) const { return {x * s, y * s}; }
    ofVec2f operator/(float s) const { return {x / s, y / s}; }
    ofVec2f& operator+=(const ofVec2f& o) { x += o.x; y += o.y; return *this; }
    ofVec2f& operator-=(const ofVec2f& o) { x -= o.x; y -= o.y; return *this; }
    ofVec2f& operator*=(float s) { x *= s; y *= s; return *this; }
    float length() const { return std::sqrt(x * x + y * y); }
    float dot(const ofVec2f& o) const { return x * o.x + y * o.y; }
    float distance(const ofVec2f& o) const { return (*this - o).length(); }
    // A vector of length zero has no direction and stays as it is, which avoids a division by
    // zero. Otherwise (3, 4), of length 5, becomes (0.6, 0.8).
    ofVec2f& normalize() { float l = length(); if (l > 0) { x /= l; y /= l; } return *this; }
    ofVec2f getNormalized() const { ofVec2f v = *this; return v.normalize(); }
    // Exact comparison of each component, with no tolerance: results reached by different
    // arithmetic may differ in the last bit.
    bool operator==(const ofVec2f&) const = default;
};

struct ofVec3f {
    float x = 0, y = 0, z = 0;
    ofVec3f() = default;
    ofVec3f(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    ofVec3f operator+(const ofVec3f& o) const { return {x + o.x, y + o.y, z + o.z}; }
    ofVec3f operator-(const ofVec3f& o) const { return {x - o.x, y - o.y, z - o.z}; }
    ofVec3f operator-() const { return {-x, -y, -z}; }
    ofVec3f operator*(float s) const { return {x * s, y * s, z * s}; }
    ofVec3f operator/(float s) const { return {x / s, y / s, z / s}; }
    ofVec3f& operator+=(const ofVec3f& o) { x += o.x; y += o.y; z += o.z; return *this; }
    ofVec3f& operator-=(const ofVec3f& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    ofVec3f& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    float dot(const ofVec3f& o) const { return x * o.x + y * o.y + z * o.z; }
    // Order matters, since swapping the operands flips the sign: (1, 0, 0) cross (0, 1, 0) gives
    // (0, 0, 1).
    ofVec3f cross(const ofVec3f& o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
    float distance(const ofVec3f& o) const { return (*this - o).length(); }
    ofVec3f& normalize() { float l = length(); if (l > 0) { x /= l; y /= l; z /= l; } return *this; }
    ofVec3f getNormalized() const { ofVec3f v = *this; return v.normalize(); }
    bool operator==(const ofVec3f&) const = default;
};

// In the xy plane; end points included. `out` is left untouched when false.
bool ofLineSegmentIntersection(const ofVec3f& a1, const ofVec3f& a2, const ofVec3f& b1, const ofVec3f& b2,
                               ofVec3f& out);

// RGBA8, rows top first, stride 4 x width.
class ofPixels {
public:
    void allocate(int w, int h, int channels);
    int getWidth() const { return width; }
    int getHeight() const { return height; }
    int getNumChannels() const { return 4; }
    // Points into the vector's own storage, so a later call that makes the vector reallocate
    // leaves it dangling. Null means there are no bytes, which flipRowsOpaque tests before it
    // touches a row.
    unsigned char* getPixels() { return data.empty() ? nullptr : data.data(); }
    const unsigned char* getPixels() const { return data.empty() ? nullptr : data.data(); }
    // Out of range: getColor gives transparent black, setColor does nothing.
    ofColor getColor(int x, int y) const {
        ofColor c;
        if (!contains(x, y)) {
            // A default colour is opaque white, so all four channels need clearing, alpha too.
            c.r = c.g = c.b = c.a = 0;
            return c;
        }
        const unsigned char* p = &data[offset(x, y)];
        c.r = p[0]; c.g = p[1]; c.b = p[2]; c.a = p[3];
        return c;
    }
    void setColor(int x, int y, const ofColor& c) {
        // Debug builds stop here on a bad position; with NDEBUG defined only the test below
        // remains, and the write is dropped.
        assert(contains(x, y));
        if (!contains(x, y)) return;
        unsigned char* p = &data[offset(x, y)];
        p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a;
    }
    void clear();
    bool isAllocated() const { return width > 0 && height > 0; }
    // The upper bounds are exclusive: a width of 4 accepts x from 0 to 3. A buffer of zero size
    // contains no position.
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    std::size_t size() const { return data.size(); }

private:
    // Widened before multiplying, so a large image cannot overflow int. At width 10, pixel (3, 2)
    // starts at byte (2 * 10 + 3) * 4 = 92. A negative coordinate would wrap to a huge index, so
    // callers check contains first.
    std::size_t offset(int x, int y) const { return (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4; }
    int width = 0, height = 0;
    std::vector<unsigned char> data;
};

struct ofDragInfo {};
struct ofMessage {};
