/*
 * Moves, turns and scales trees of bodies, and draws and hit-tests bars and discs. Positions are
 * absolute, so a change to a parent is passed down to its children at once instead of being
 * combined when drawing. Vertices are offsets from the body's own position: a move leaves them
 * alone and a turn rotates them in place. Bodies hold plain pointers to their children and do not
 * free them.
 */
#include "core/Body.h"

#include <cmath>
#include "core/Angles.h"
#include "core/DrawHelper.h"
#include "core/ImageBank.h"

Object::Object()
    : startX(0), startY(0), startAngle(0), scale(0), angle(0), x(0), y(0), children{}, vertices{}, vertexCount(0),
      parent(nullptr), childCount(0) {}

void Object::draw() {}

int Object::addChild(Object* child) {
    // The search keeps a child from being listed twice, since translate would then move it twice.
    for (int i = 0; i < childCount; ++i) {
        if (children[i] == child) {
            child->parent = this;
            return i;
        }
    }
    // This comes before the parent is set, so a refused child keeps the parent it had.
    if (childCount >= maxChildren) return -1;
    child->parent = this;
    children[childCount] = child;
    return childCount++;
}

void Object::removeChild(Object* child) {
    for (int i = 0; i < childCount; ++i) {
        if (children[i] != child) continue;
        // Closing the gap keeps the drawing order, but the index addChild returned for each later
        // child drops by one.
        for (int j = i + 1; j < childCount; ++j) children[j - 1] = children[j];
        --childCount;
        children[childCount] = nullptr;
        return;
    }
}

void Object::translate(float dx, float dy) {
    x += dx;
    y += dy;
    for (int i = 0; i < childCount; ++i) children[i]->translate(dx, dy);
}

void Object::moveTo(float toX, float toY) { translate(toX - x, toY - y); }

void Object::rotate(float degrees) {
    angle += degrees;
    // One correction is enough while a call turns by no more than 360 degrees: 350 + 20 = 370
    // becomes 10.
    if (angle > 360) angle -= 360;
    if (angle < 0) angle += 360;

    Turn turn(degrees);
    for (int i = 0; i < vertexCount; ++i) vertices[i] = turn.apply(vertices[i]);
    for (int i = 0; i < childCount; ++i) {
        Object* child = children[i];
        ofVec2f r(child->x - x, child->y - y);
        ofVec2f turned = turn.apply(r);
        // The child and its subtree move first; turning the child then swings its own
        // subtree about its new position, which together is one rigid turn about ours.
        child->translate(x + turned.x - child->x, y + turned.y - child->y);
        child->rotate(degrees);
    }
}

void Object::setScale(float s) {
    // The ratio is taken against the current scale, which must be non-zero. Going from 2 to 3
    // gives 1.5, so a child 10 away ends up 15 away.
    float ratio = s / scale;
    scale = s;
    for (int i = 0; i < childCount; ++i) {
        Object* child = children[i];
        float toX = x + (child->x - x) * ratio;
        float toY = y + (child->y - y) * ratio;
        child->translate(toX - child->x, toY - child->y);
        child->scale = s;
    }
}

void Object::resetPose() {
    x = startX;
    y = startY;
    angle = startAngle;
}

// ---------------------------------------------------------------------------------------------

Cube::Cube() : color(255, 255, 255, 255), rodMode(false) { vertexCount = 6; }

Cube::Cube(float px, float py, ofColor c, float factor) : Cube() {
    x = px;
    y = py;
    color = c;
    float h = 0.012f * float(ofGetHeight());
    // setRodShape takes the full width, hence 2 * h. In a window 1000 high with factor 1 the rod
    // is 160 long and 24 wide.
    setRodShape(0.16f * float(ofGetHeight()) * factor, 2 * h);
}

Cube Cube::rod(float px, float py, ofColor c, float length, float width) {
    Cube cube;
    cube.x = px;
    cube.y = py;
    cube.color = c;
    cube.setRodShape(length, width);
    return cube;
}

Cube Cube::rectangle(float px, float py, ofColor c, float w, float h) {
    Cube cube;
    cube.x = px;
    cube.y = py;
    cube.color = c;
    // A rectangle is centred on its position, whereas a rod starts at it. rodMode stays false, so
    // these corners are never rebuilt.
    cube.vertices[0] = {-w / 2, -h / 2};
    cube.vertices[1] = {-w / 2, h / 2};
    cube.vertices[2] = {w / 2, h / 2};
    cube.vertices[3] = {w / 2, -h / 2};
    return cube;
}

void Cube::setRodShape(float length, float width) {
    rodMode = true;
    float h = width / 2;
    vertices[0] = {0, h};
    vertices[1] = {0, -h};
    vertices[2] = {length, -h};
    vertices[3] = {length, h};
    vertices[4] = {0, -h};
    vertices[5] = {length, 0};
}

void Cube::rebuildRodCorners() {
    if (!rodMode) return;
    // With length 100 and width 20, vertex 4 is (0, -10) and vertex 5 is (100, 0), giving (100,
    // -10) and (100, 10) as in setRodShape.
    vertices[2] = vertices[4] + vertices[5];
    vertices[3] = vertices[5] - vertices[4];
}

void Cube::draw() {
    if (color.a < 10) return;
    ofSetColor(color);
    rebuildRodCorners();
    drawTexturedQuad3D(x + vertices[0].x, y + vertices[0].y, 0, x + vertices[1].x, y + vertices[1].y, 0,
                       x + vertices[2].x, y + vertices[2].y, 0, x + vertices[3].x, y + vertices[3].y, 0);
}

void Cube::drawJointed() {
    if (color.a < 10) return;
    ofSetColor(color);
    rebuildRodCorners();

    const ofVec2f& p0 = vertices[0];
    const ofVec2f& p1 = vertices[1];
    const ofVec2f& p2 = vertices[2];
    ofVec2f middle = ofVec2f(x, y) + (p0 + p2) / 2;
    ofVec2f edge = p1 - p0;
    float w = edge.length();
    float length = (p1 - p2).length();
    float atanRadians = float(std::atan2(double(-edge.y), double(edge.x)));
    // The edge runs across the bar, so a quarter turn leads to its axis. An unturned rod gives 90
    // degrees and a drawAngle of -180, which still lies along the bar.
    float drawAngle = -radiansToDegrees(atanRadians) - 90;

    // A bar shorter than two widths squeezes its end pieces so the middle piece still shows.
    float k = 1;
    if (length / 2 <= w) k = (length / 2) / w * 0.7f + 0.3f;

    ImageBank& bank = getImageBank();
    bank.joint1.bind();
    // The three pieces meet without overlap. With length 100, w 20 and k 1 the middle is 70 long
    // and reaches 35 either way; the ends are centred at 45 and cover 35 to 55.
    DrawHelper::drawRotatedQuad(middle.x, middle.y, length - 1.5f * w * k, w, 1, 1, drawAngle);
    bank.joint1.unbind();

    Turn turn(drawAngle);
    ofVec2f offset = ofVec2f(turn.c, turn.s) * (length / 2 - w / 4 * k);
    bank.joint2.bind();
    // The negative width mirrors the picture, so one image serves both ends.
    DrawHelper::drawRotatedQuad(middle.x + offset.x, middle.y + offset.y, -k * w, w, 1, 1, drawAngle);
    DrawHelper::drawRotatedQuad(middle.x - offset.x, middle.y - offset.y, k * w, w, 1, 1, drawAngle);
    bank.joint2.unbind();
}

void Cube::drawOutline(float halfWidth) {
    for (int i = 0; i < 4; ++i) {
        const ofVec2f& a = vertices[i];
        const ofVec2f& b = vertices[(i + 1) % 4];
        DrawHelper::drawSegment(x + a.x, y + a.y, x + b.x, y + b.y, halfWidth);
    }
}

bool Cube::contains(float px, float py) const {
    ofVec2f p(px - x, py - y);
    for (int i = 0; i < 4; ++i) {
        const ofVec2f& k = vertices[i];
        const ofVec2f& next = vertices[(i + 1) % 4];
        // In a rectangle each edge points straight inward from the edge before it, so four
        // non-negative projections mean inside, border included.
        if ((p - k).dot(next - k) < 0) return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------

Sphere::Sphere() : radius(0), color(255, 255, 255, 255) {}

Sphere::Sphere(float px, float py, float r, ofColor c) : Sphere() {
    x = startX = px;
    y = startY = py;
    radius = r;
    color = c;
    scale = 1;
}

void Sphere::draw() {
    ofSetColor(color);
    DrawHelper::drawDisc3D(x, y, 0, radius * scale, 18, 0, 0, 1, 0);
}

void Sphere::drawOutline(float halfWidth) {
    // The angle is about 10 degrees in radians, so 36 steps close the circle using one sine and
    // one cosine.
    const float c = float(std::cos(0.1745329201221466));
    const float s = float(std::sin(0.1745329201221466));
    ofVec2f v(radius * scale, 0);
    for (int i = 0; i < 36; ++i) {
        ofVec2f next(v.x * c - v.y * s, v.x * s + v.y * c);
        DrawHelper::drawSegment(x + v.x, y + v.y, x + next.x, y + next.y, halfWidth);
        v = next;
    }
}

bool Sphere::contains(float px, float py) const {
    float dx = px - x, dy = py - y;
    return std::sqrt(dx * dx + dy * dy) < radius * scale;
}
