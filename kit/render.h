#pragma once
// Renderer state, projection set-ups and matrices.
#include "types.h"

void ofSetColor(float gray);
void ofSetColor(float gray, float a);
void ofSetColor(float r, float g, float b);
void ofSetColor(float r, float g, float b, float a);
void ofSetColor(const ofColor& c);
void ofSetColor(const ofColor& c, float a);

void ofBackground(float gray, float a = 255);
void ofBackground(float r, float g, float b, float a = 255);
// Whether every frame starts with the window cleared to the background colour, its colour, depth
// and stencil (on at start-up). Off, the window is left as the last frame left it, and the app
// clears it itself.
void ofSetBackgroundAuto(bool on);
bool ofGetBackgroundAuto();

void ofEnableAlphaBlending();
void ofEnableAntiAliasing();
void ofEnableDepthTest();
void ofDisableDepthTest();
void ofSetLineWidth(float w);
void ofFill();

void ofSetupScreenOrtho(float w = -1, float h = -1, float nearDist = -1, float farDist = 1);
void ofSetupScreenPerspective(float w = -1, float h = -1, float fovDeg = 60, float nearDist = 0, float farDist = 0);

void ofTranslate(float x, float y, float z = 0);
void ofRotateX(float deg);
void ofRotateY(float deg);
void ofRotateZ(float deg);
void ofRotate(float deg, float x, float y, float z);
void ofScale(float x, float y, float z = 1);
void ofPushMatrix();
void ofPopMatrix();

void ofDrawSphere(float x, float y, float z, float r);
void ofDrawSphere(const ofVec3f& p, float r);

namespace kit {
// Alpha blending whose alpha channel accumulates: colour as ofEnableAlphaBlending sets it,
// alpha (1, 1 - source alpha), so each layer adds its own alpha to what remains of the old.
// Global state until ofEnableAlphaBlending puts the plain factors back.
void enableAlphaAccumulation();
ofColor currentColor();  // the colour last set through ofSetColor
ofColor backgroundColor();
float lineWidth();

// Clears the current target's depth and stencil and leaves its colour: for a frame whose drawing
// will cover every colour sample of it anyway, so that no colour is written twice.
void clearDepthAndStencil();
// The same clear of the window's own target, within the frame's box, owed rather than made: the
// kit makes it just before the depth test can first read or write there (the test switched on
// while the window is the target, or the window made the target again while it is on, a buffer's
// pass ended), so that a frame that never tests depth on the window pays nothing for it. Forgotten
// at the frame's end. Only the kit's switches of the test are watched (ofEnableDepthTest,
// DepthTestOff, DepthTestEqual): nothing outside them switches it (build.no-gl-outside-kit holds
// the game and the rest of the kit to that), and the kit offers no stencil test.
void clearDepthAndStencilBeforeDepthTest();
// Clears the current target's colour to `c` and leaves its depth and stencil: for drawing that
// never tests depth, where a clear limited to a box (kit::limitFrameTo) writes every sample of
// each buffer it names.
void clearColourOnly(const ofColor& c);

// One draw call of `count` vertices from the caller's arrays, in the current transform and
// through the bound texture and program: x, y, z per vertex, and when given, s, t and a colour
// of four bytes per vertex (without them the current texture coordinate and colour apply).
// `mode` is any primitive of immediate mode (GL_TRIANGLES, GL_QUADS, GL_TRIANGLE_FAN...). As
// after immediate mode's end, the current texture coordinate is then the last vertex's, and the
// current colour the one the game set. Long strokes and tile lists cost one call, not one per
// vertex.
void drawVertexArrays(unsigned mode, int count, const float* xyz, const float* st, const unsigned char* rgba);
// The same from `indexCount` indices into `vertexCount` vertices: a vertex shared by several
// triangles is given, and transformed, once. Draws nothing when an index lies outside the arrays.
void drawIndexedVertexArrays(unsigned mode, int indexCount, const unsigned* indices, int vertexCount,
                             const float* xyz, const float* st, const unsigned char* rgba);

// Spheres of one radius round `count` centres (x, y, z each), in the current colour: the pixels
// `count` calls of ofDrawSphere draw, sent as one call, with each sphere's back faces left out
// (its front faces cover all it shows).
// How finely each sphere is cut: Full as ofDrawSphere does; Dot in 6 slices and 4 stacks, for
// spheres a pixel or two across, whose outline it brings within a tenth of their radius of the
// Full one's at a fifth of the triangles.
enum class SphereDetail { Full, Dot };
void drawSpheres(const float* centres, int count, float radius, SphereDetail detail = SphereDetail::Full);

// Whether lines drawn now at width w (ofSetLineWidth(w), then GL_LINES through
// drawVertexArrays) cover the samples that the rectangle of that width along each line covers,
// as a quad drawn there would, but where an edge passes through a sample and the two round it to
// different sides: on a multisampled target with multisampling on, smoothing off and w within
// the widths the driver draws as given. Such a line is one primitive where the quad is two, and
// llvmpipe shades each block of pixels a primitive touches once for it.
bool linesCoverAsRectangles(float w);

// Returns once every drawing call made so far has reached its target: a benchmark then times the
// rasterising, not only the submission.
void finishDrawing();

// While one lives, drawing reaches only the pixels x <= px < x + w, y <= py < y + h of the
// current target, in drawn coordinates (y down from the top line); the scissor test is off again
// after it. Boxes do not nest. On a multisampled target llvmpipe lets some samples of the pixel
// row just outside one edge through, so a box suits drawing that would be right there anyway.
class ScissorBox {
public:
    ScissorBox(int x, int y, int w, int h);
    ~ScissorBox();
    ScissorBox(const ScissorBox&) = delete;
    ScissorBox& operator=(const ScissorBox&) = delete;
};

// While one lives, drawing meant for a w x h buffer lands on the window instead, the buffer's
// corner at (x, y) of the window's drawn coordinates (a fraction of a pixel included), under the
// buffer's default screen: what the buffer would show drawn there unscaled, with no buffer to
// clear, resolve and copy. Screens set up inside it (ofSetupScreenPerspective with the size
// left to the target) take the buffer's size. Made on the window, not inside a begun buffer.
class DrawnInPlace {
public:
    DrawnInPlace(float x, float y, int w, int h);
    ~DrawnInPlace();
    DrawnInPlace(const DrawnInPlace&) = delete;
    DrawnInPlace& operator=(const DrawnInPlace&) = delete;
};

// While one lives, fragments of alpha 0 are dropped before they reach the target. Under alpha
// blending they would change nothing, so a mostly transparent picture then costs only its
// visible pixels. Not for drawing with blending off, or whose depth writes matter.
class SkipTransparent {
public:
    SkipTransparent();
    ~SkipTransparent();
    SkipTransparent(const SkipTransparent&) = delete;
    SkipTransparent& operator=(const SkipTransparent&) = delete;

private:
    bool wasOn;
    int function = 0;
    float reference = 0;
};

// While one lives, drawing replaces what lies under it instead of blending with it (a picture
// that covers its target whole); the blend enable is put back as it was, the blend factors are
// never touched.
class BlendingOff {
public:
    BlendingOff();
    ~BlendingOff();
    BlendingOff(const BlendingOff&) = delete;
    BlendingOff& operator=(const BlendingOff&) = delete;

private:
    bool wasOn;
};

// While one lives, multisampling is off: a shape takes the pixels whose middle it covers and
// writes one colour to all their samples, where multisampled it would cover them sample by
// sample. Inside an opaque shape the samples come out the same, at a fraction of the cost; its
// edge comes out hard, so it suits a shape whose edge other drawing covers afterwards.
class SingleSampled {
public:
    SingleSampled();
    ~SingleSampled();
    SingleSampled(const SingleSampled&) = delete;
    SingleSampled& operator=(const SingleSampled&) = delete;

private:
    bool wasOn;
};

// While one lives, the depth test is off: what is drawn covers what lies under it whatever its
// depth. The test is put back as it was, so that a picture drawn flat amid a 3D view leaves the
// view's state, and everything drawn after it, as it found them.
class DepthTestOff {
public:
    DepthTestOff();
    ~DepthTestOff();
    DepthTestOff(const DepthTestOff&) = delete;
    DepthTestOff& operator=(const DepthTestOff&) = delete;

private:
    bool wasOn;
};

// While one lives, the depth test is on and passes a fragment only at the depth the target holds
// there already: a surface drawn again, its tiles recoloured, replaces its own samples and
// leaves those of whatever lies in front of it. The test is put back as it was afterwards.
class DepthTestEqual {
public:
    DepthTestEqual();
    ~DepthTestEqual();
    DepthTestEqual(const DepthTestEqual&) = delete;
    DepthTestEqual& operator=(const DepthTestEqual&) = delete;

private:
    bool wasOn;
    int function = 0;
};

// While one lives, what is drawn counts as already multiplied by its alpha: colour and alpha
// both (1, 1 - source alpha). Layers painted with enableAlphaAccumulation over transparent black
// into one picture, then shown this way, give what they gave drawn one by one (to within a
// unit of rounding). Blending is on meanwhile; its enable and factors are put back afterwards.
class PremultipliedBlending {
public:
    PremultipliedBlending();
    ~PremultipliedBlending();
    PremultipliedBlending(const PremultipliedBlending&) = delete;
    PremultipliedBlending& operator=(const PremultipliedBlending&) = delete;

private:
    bool wasOn;
    int sourceColour = 0, destinationColour = 0, sourceAlpha = 0, destinationAlpha = 0;
};
}  // namespace kit
