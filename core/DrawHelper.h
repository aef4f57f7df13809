#pragma once
// The game's drawing primitives. Each call is one draw of the kit's vertex arrays in the current
// transform, as one immediate-mode begin/end would draw it; none sets a colour or binds a
// texture: the caller owns that state. Inside a DrawBatch they are collected and sent as one
// call instead.
#include <vector>
#include "kit/gl.h"
#include "kit/types.h"  // ofColor, for the curve tracers

class ofTexture;
namespace kit {
class WindowPicture;
}

// The texture corners of drawSegment3D's four corners: the texture repeats five times across.
constexpr float segment3DTexCoords[4][2] = {{0, 0}, {5, 0}, {5, 1}, {0, 1}};

class DrawHelper {
public:
    static void drawSegment(float x1, float y1, float x2, float y2, float halfWidth);
    static void drawQuad(float x, float y, float w, float h, float texU, float texV);
    static void drawRotatedQuad(float x, float y, float w, float h, float texU, float texV, float angle);
    // The corners drawRotatedQuad draws, in its order: of a w x h rectangle centred on (x, y),
    // turned clockwise by `angle` degrees on the y-down window.
    static void rotatedQuadCorners(float x, float y, float w, float h, float angle, ofVec2f out[4]);
    static void drawDisc(float x, float y, float radius, int segments);
    static void drawDisc3D(float x, float y, float z, float radius, int segments, float ax, float ay, float az,
                           float angle);
    static void drawDashedLine(float x1, float y1, float x2, float y2, float width);
    static void drawSegment3D(float x1, float y1, float z1, float x2, float y2, float z2, float halfWidth, float ux,
                              float uy, float uz);
    // The four corners drawSegment3D draws, in its order: across the line from (x1, y1, z1) to
    // (x2, y2, z2), perpendicular to it and to (ux, uy, uz), halfWidth to either side.
    static void segment3DCorners(float x1, float y1, float z1, float x2, float y2, float z2, float halfWidth,
                                 float ux, float uy, float uz, ofVec3f corners[4]);
    static void drawSquareFrame(float x, float y, float w, float h, float texU, float texV, float angle,
                                float halfWidth);

    // --- rotating-arm curve tracers (defined in core/ArmTracers.cpp) ---
    static void traceArms(float centreX, float centreY, ofColor colour, float halfWidth, float turn3, float turn2,
                          float startAngle, float radius, int trim, float arm1, float arm2, float arm3);
    static void traceArmsCoarse(float centreX, float centreY, ofColor colour, float halfWidth, float turn3,
                                float turn2, float startAngle, float radius, int trim, float arm1, float arm2,
                                float arm3);
    static void traceArmsSmoothed(int stepDegrees, float centreX, float centreY, ofColor colour, float halfWidth,
                                  float turn3, float turn2, float startAngle, float radius, int trim, float arm1,
                                  float arm2, float arm3);
    static void traceArmsDashed(int stepDegrees, float centreX, float centreY, ofColor colour, float halfWidth,
                                float turn3, float turn2, float startAngle, float radius, int trim, float arm1,
                                float arm2, float arm3);
    // --- end of rotating-arm curve tracers ---
};

DrawHelper& getDrawHelper();

// While one lives, the primitives drawn are collected, each vertex with the colour and texture
// coordinate it would have had, and sent to GL as one call when it ends (or at flush): for the
// strokes made of thousands of primitives. The bound texture and the transform must not change
// while a batch is open. A batch opened inside another joins it.
class DrawBatch {
public:
    DrawBatch();
    ~DrawBatch();
    DrawBatch(const DrawBatch&) = delete;
    DrawBatch& operator=(const DrawBatch&) = delete;
    void flush();

private:
    bool owner;
};

// A picture of the window's size over the whole window, texel for pixel, white, in the blending
// the caller has set: for layers painted ahead.
void drawWindowPicture(ofTexture& picture);

// The same for a window picture, which, painted for copying, holds the window's rows foot first
// and is turned back the right way up.
void drawWindowPicture(kit::WindowPicture& picture);

// A window picture opaque over the whole window: its samples copied where the window takes them,
// else one unblended quad. True when copied.
bool showWindowPicture(kit::WindowPicture& picture);

void drawTexturedQuad3D(float x1, float y1, float z1, float x2, float y2, float z2, float x3, float y3, float z3,
                        float x4, float y4, float z4);

// What the primitives emitted, for tests that compare geometry without a GL context.
// While a recording is installed nothing reaches GL.
struct DrawRecording {
    struct Vertex {
        float x = 0, y = 0, z = 0;
        float s = 0, t = 0;
        bool hasTexCoord = false;
    };
    struct Batch {
        GLenum mode = 0;
        std::vector<Vertex> vertices;
    };
    std::vector<Batch> batches;
};

// Pass nullptr to draw to GL again.
void setDrawRecording(DrawRecording* recording);
// Whether one is installed: a layer painted now would hold nothing.
bool drawRecordingInstalled();

// Quads given corner by corner, four vertices each, as one GL_QUADS batch: many small quads
// cost one call. A vertex's texture coordinate is sent only where it has one.
void drawQuadBatch(const DrawRecording::Vertex* vertices, int count);
// Likewise, as one batch of `mode`: GL_TRIANGLES, three vertices each.
void drawVertexBatch(GLenum mode, const DrawRecording::Vertex* vertices, int count);
