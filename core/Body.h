#pragma once
// The bodies the puzzles' mechanisms are built from: a small scene graph whose nodes carry
// their attached bodies rigidly when moved, turned or rescaled.
#include "kit/of.h"

class Object {
public:
    static constexpr int maxChildren = 100;
    static constexpr int maxVertices = 100;

    Object();
    virtual void draw();

    // Returns the child's index; a child already held keeps its place, and a full list
    // takes nothing more (returns -1).
    int addChild(Object* child);
    void removeChild(Object* child);
    void translate(float dx, float dy);
    void moveTo(float x, float y);
    void rotate(float degrees);
    void setScale(float s);
    void resetPose();

    float startX, startY;
    float startAngle;
    float scale;
    float angle;
    float x, y;
    Object* children[maxChildren];
    ofVec2f vertices[maxVertices];
    int vertexCount;
    Object* parent;
    int childCount;
};

// A bar, rod or rectangle drawn as one quad. Vertices 0..3 are the corners in drawing order;
// in rod mode vertex 4 is the half-width vector and vertex 5 the axis (pivot to far end).
class Cube : public Object {
public:
    Cube();
    // Window-sized rod: half width 0.012 H, length 0.16 H x factor.
    Cube(float x, float y, ofColor color, float factor);

    // Rod and rectangle share one argument list, so they are named builders.
    static Cube rod(float x, float y, ofColor color, float length, float width);
    static Cube rectangle(float x, float y, ofColor color, float w, float h);

    void draw() override;
    void drawJointed();
    void drawOutline(float halfWidth);
    bool contains(float px, float py) const;

    // In rod mode, the far corners again from the half-width and the axis, after the axis
    // has changed.
    void rebuildRodCorners();

    ofColor color;
    bool rodMode;

private:
    void setRodShape(float length, float width);
};

// A disc of radius x scale.
class Sphere : public Object {
public:
    Sphere();
    Sphere(float x, float y, float radius, ofColor color);

    void draw() override;
    void drawOutline(float halfWidth);
    bool contains(float px, float py) const;

    float radius;
    ofColor color;
};
