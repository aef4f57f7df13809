/*
 * Turns segments, discs, rotated quads, dashes and frames into quads and triangles and passes them
 * on. The primitives emit in the order begin, vertices with optional texture coordinates, end, and
 * the emit functions pick the destination: an installed recording if there is one, otherwise a
 * single shared OpenBatch. Outside a DrawBatch a primitive is sent as it ends; inside one it waits
 * as triangles until a flush or the close of the outermost batch. The recording pointer and the
 * batch are shared by all callers.
 */
#include "core/DrawHelper.h"
#include "core/Angles.h"
#include <climits>
#include <cmath>
#include "kit/app.h"
#include "kit/fbo.h"
#include "kit/image.h"
#include "kit/render.h"

namespace {


// Not owned: the recording has to stay alive until another pointer or null is installed.
DrawRecording* recording = nullptr;
bool pendingTexCoord = false;
float pendingS = 0, pendingT = 0;

// Where the primitives' vertices gather before they reach GL through the kit's vertex arrays.
// Alone, a primitive is sent as it ends, in its own mode. Inside a DrawBatch everything is
// collected as triangles, each vertex with the colour it would have had, and sent as one call;
// quads become two triangles each, split along their first diagonal (a quad's coverage is the
// same either way).
struct OpenBatch {
    struct Vertex {
        float x, y, z, s, t;
        ofColor colour;
    };
    bool active = false;  // a DrawBatch is open
    GLenum mode = 0;
    bool textured = false;  // the primitive being drawn gave texture coordinates
    Vertex quad[4];
    int quadCorners = 0;
    // These run in parallel, with 3, 2 and 4 entries per vertex. rgba is filled only while a batch
    // is open.
    std::vector<float> xyz, st;
    std::vector<unsigned char> rgba;
    float s = 0, t = 0;  // the current texture coordinate, which GL keeps between primitives

    size_t vertices() const { return xyz.size() / 3; }
    void push(const Vertex& v) {
        xyz.insert(xyz.end(), {v.x, v.y, v.z});
        st.insert(st.end(), {v.s, v.t});
        if (active) rgba.insert(rgba.end(), {v.colour.r, v.colour.g, v.colour.b, v.colour.a});
    }
    void vertex(float x, float y, float z) {
        // The colour is read as each vertex arrives, so shapes of different colours can share a
        // batch.
        const Vertex v{x, y, z, s, t, active ? kit::currentColor() : ofColor()};
        // Other modes go in unchanged, and submit() sends everything as triangles, so within a
        // batch only quads and separate triangles keep their shape.
        if (!active || mode != GL_QUADS) {
            push(v);
            return;
        }
        quad[quadCorners++] = v;
        if (quadCorners < 4) return;
        quadCorners = 0;
        push(quad[0]);
        push(quad[1]);
        push(quad[2]);
        // A disc's pieces end on their centre twice: the second triangle has no area.
        const bool lastTwice = quad[3].x == quad[2].x && quad[3].y == quad[2].y && quad[3].z == quad[2].z;
        // This halves a disc's cost in a batch: 8 segments give 24 vertices instead of 48.
        if (lastTwice) return;
        push(quad[0]);
        push(quad[2]);
        push(quad[3]);
    }
    void begin(GLenum primitive) {
        mode = primitive;
        textured = false;
        // A quad left incomplete is dropped here, but the arrays are kept because they may hold
        // earlier primitives of the open batch.
        quadCorners = 0;
    }
    void end() {
        if (active) return;
        // A primitive without texture coordinates takes the current one, as in immediate mode,
        // and in the current colour.
        kit::drawVertexArrays(mode, int(vertices()), xyz.data(), textured ? st.data() : nullptr, nullptr);
        clear();
    }
    void submit() {
        // One call covers textured and plain shapes alike, so coordinates are sent for every
        // vertex; a vertex given none carries the last one set.
        kit::drawVertexArrays(GL_TRIANGLES, int(vertices()), xyz.data(), st.data(), rgba.data());
        clear();
    }
    void clear() {
        xyz.clear();
        st.clear();
        rgba.clear();
    }
};

OpenBatch& openBatch() {
    // Built on first use, so it exists however early the first primitive is drawn.
    static OpenBatch batch;
    return batch;
}

// The primitives emit only through these four, so a test can record what would reach GL.
void emitBegin(GLenum mode) {
    if (recording) {
        recording->batches.push_back({mode, {}});
        // A coordinate left over from an earlier primitive must not attach itself to this one's
        // first vertex.
        pendingTexCoord = false;
        return;
    }
    openBatch().begin(mode);
}

void emitTexCoord(float s, float t) {
    if (recording) {
        pendingTexCoord = true;
        pendingS = s;
        pendingT = t;
        return;
    }
    OpenBatch& b = openBatch();
    b.s = s;
    b.t = t;
    b.textured = true;
}

void emitVertex(float x, float y, float z) {
    if (recording) {
        DrawRecording::Vertex v;
        v.x = x;
        v.y = y;
        v.z = z;
        v.hasTexCoord = pendingTexCoord;
        v.s = pendingS;
        v.t = pendingT;
        // The flag holds for one vertex only, so the recording shows which vertices were given a
        // coordinate of their own.
        pendingTexCoord = false;
        // The vertex joins the batch opened last, so emitBegin must have run since the recording
        // was installed.
        recording->batches.back().vertices.push_back(v);
        return;
    }
    openBatch().vertex(x, y, z);
}

void emitVertex2(float x, float y) { emitVertex(x, y, 0); }

void emitEnd() {
    if (recording) return;
    openBatch().end();
}

// Degrees to radians in double, rounded to float, as every angle in the game is converted.
float radians(float degrees) { return float(degrees * radiansPerDegree); }
float cosFloat(float rad) { return float(std::cos(double(rad))); }
float sinFloat(float rad) { return float(std::sin(double(rad))); }

struct Vec3 {
    float x, y, z;
};

// Rx(alpha) * Ry(beta) * Rz(gamma) * v: z first, then y, then x.
Vec3 turn(float alphaDeg, float betaDeg, float gammaDeg, Vec3 v) {
    // Angles are in degrees. As a check on the signs, gamma = 90 alone takes (1, 0, 0) to (0, 1,
    // 0).
    const float ra = radians(alphaDeg), rb = radians(betaDeg), rg = radians(gammaDeg);
    const float ca = cosFloat(ra), sa = sinFloat(ra);
    const float cb = cosFloat(rb), sb = sinFloat(rb);
    const float cg = cosFloat(rg), sg = sinFloat(rg);
    Vec3 r;
    r.x = cb * cg * v.x - cb * sg * v.y + sb * v.z;
    r.y = (ca * sg + sa * sb * cg) * v.x + (ca * cg - sa * sb * sg) * v.y - sa * cb * v.z;
    r.z = (sa * sg - ca * sb * cg) * v.x + (ca * sb * sg + sa * cg) * v.y + ca * cb * v.z;
    return r;
}

}  // namespace

// Switch only between primitives: begin and end must reach the same destination.
void setDrawRecording(DrawRecording* r) { recording = r; }

bool drawRecordingInstalled() { return recording != nullptr; }

// Only the outermost batch becomes the owner. A nested one changes nothing when it opens or
// closes, so functions that open their own batch can be called inside another.
DrawBatch::DrawBatch() : owner(!openBatch().active) { openBatch().active = true; }

DrawBatch::~DrawBatch() {
    if (!owner) return;
    // The flush has to come first, as it sends nothing once active is false.
    flush();
    openBatch().active = false;
}

void DrawBatch::flush() {
    // Sends whatever has gathered so far, from outer batches too, and leaves the batch open.
    // Vertices are drawn with the GL state of this moment, so flush before changing the bound
    // texture or the blending.
    OpenBatch& b = openBatch();
    if (b.active && b.vertices() > 0) b.submit();
}

DrawHelper& getDrawHelper() {
    static DrawHelper helper;
    return helper;
}

void DrawHelper::drawSegment(float x1, float y1, float x2, float y2, float halfWidth) {
    float dx = x1 - x2, dy = y1 - y2;
    const float length = float(std::sqrt(double(dx * dx + dy * dy)));
    // With coinciding ends the direction stays zero and all four corners fall on one point, so
    // nothing shows.
    if (length > 0) {
        dx /= length;
        dy /= length;
    }
    // The offset goes to both sides, making the band 2 * halfWidth wide. From (0, 0) to (10, 0)
    // with halfWidth 2 the corners are (0, -2), (0, 2), (10, 2) and (10, -2).
    const float nx = -dy * halfWidth, ny = dx * halfWidth;
    emitBegin(GL_QUADS);
    emitTexCoord(0, 0);
    emitVertex2(x1 + nx, y1 + ny);
    emitTexCoord(1, 0);
    emitVertex2(x1 - nx, y1 - ny);
    emitTexCoord(1, 1);
    emitVertex2(x2 - nx, y2 - ny);
    emitTexCoord(0, 1);
    emitVertex2(x2 + nx, y2 + ny);
    emitEnd();
}

void DrawHelper::drawQuad(float x, float y, float w, float h, float texU, float texV) {
    emitBegin(GL_QUADS);
    emitTexCoord(0, 0);
    emitVertex2(x - w / 2, y - h / 2);
    emitTexCoord(texU, 0);
    emitVertex2(x + w / 2, y - h / 2);
    emitTexCoord(texU, texV);
    emitVertex2(x + w / 2, y + h / 2);
    emitTexCoord(0, texV);
    emitVertex2(x - w / 2, y + h / 2);
    emitEnd();
}

void DrawHelper::rotatedQuadCorners(float x, float y, float w, float h, float angle, ofVec2f out[4]) {
    // The corners go round the outline; drawRotatedQuad pairs them by index with its texture
    // coordinates, and drawSquareFrame joins neighbours as sides.
    const float local[4][2] = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
    const float theta = radians(angle);
    const float c = cosFloat(theta), s = sinFloat(theta);
    for (int i = 0; i < 4; ++i) {
        const float lx = local[i][0], ly = local[i][1];
        out[i] = {x + c * lx - s * ly, y + s * lx + c * ly};
    }
}

void DrawHelper::drawRotatedQuad(float x, float y, float w, float h, float texU, float texV, float angle) {
    ofVec2f k[4];
    rotatedQuadCorners(x, y, w, h, angle, k);
    const float tex[4][2] = {{0, 0}, {texU, 0}, {texU, texV}, {0, texV}};
    emitBegin(GL_QUADS);
    for (int i = 0; i < 4; ++i) {
        emitTexCoord(tex[i][0], tex[i][1]);
        emitVertex2(k[i].x, k[i].y);
    }
    emitEnd();
}

void DrawHelper::drawDisc(float x, float y, float radius, int segments) {
    emitBegin(GL_QUADS);
    if (segments > 0) {
        const float step = 360.0f / float(segments);
        auto rim = [&](int i, float& px, float& py) {
            // Each rim point is computed from its own index, so neighbouring pieces get identical
            // points and no error builds up round the disc.
            const float a = radians(float(i) * step);
            px = x + radius * cosFloat(a);
            py = y + radius * sinFloat(a);
        };
        for (int i = 0; i < segments; ++i) {
            float ax, ay, bx, by;
            rim(i + 1, ax, ay);
            rim(i, bx, by);
            // The centre is given twice to make a triangle out of a quad; OpenBatch::vertex
            // recognises this repeat and drops the empty half.
            emitVertex2(ax, ay);
            emitVertex2(bx, by);
            emitVertex2(x, y);
            emitVertex2(x, y);
        }
    }
    emitEnd();
}

void DrawHelper::drawDisc3D(float x, float y, float z, float radius, int segments, float ax, float ay, float az,
                            float angle) {
    // The axis components scale the angle separately for x, y and z, so with the axis (0, 0, 1)
    // this is a plain turn in the window's plane.
    Vec3 v = turn(ax * angle, ay * angle, az * angle, {radius, 0, 0});
    emitBegin(GL_TRIANGLES);
    if (segments > 0) {
        const float step = 360.0f / float(segments);
        for (int i = 0; i < segments; ++i) {
            // Unlike drawDisc, each spoke is the previous one turned by a single step.
            const Vec3 next = turn(ax * step, ay * step, az * step, v);
            const Vec3 a{x + v.x, y + v.y, z + v.z};
            const Vec3 b{x + next.x, y + next.y, z + next.z};
            emitVertex(a.x, a.y, a.z);
            emitVertex(b.x, b.y, b.z);
            emitVertex(x, y, z);
            v = {b.x - x, b.y - y, b.z - z};
        }
    }
    emitEnd();
}

void DrawHelper::drawDashedLine(float x1, float y1, float x2, float y2, float width) {
    // A width of zero or less, or a count no int holds, has no sensible dash length.
    if (!(width > 0)) return;
    const float length = float(std::sqrt(double((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2))));
    // One dash and its gap take about six times width, and width is a half width for drawSegment.
    const float ratio = length / (6 * width);
    if (!std::isfinite(ratio) || ratio >= float(INT_MAX)) return;
    // Rounding down and sharing out the length makes the periods fit exactly. Length 100 and width
    // 2 give 8 periods of 12.5, each a dash of 10 and a gap of 2.5. A line shorter than one period
    // draws nothing.
    const int n = int(ratio);
    if (n == 0) return;
    const float sx = (x2 - x1) / float(n), sy = (y2 - y1) / float(n);
    constexpr double dashFraction = 0.8;
    for (int i = 0; i < n; ++i) {
        drawSegment(x1 + float(i) * sx, y1 + float(i) * sy, float(x1 + (i + dashFraction) * sx),
                    float(y1 + (i + dashFraction) * sy), width);
    }
}

void DrawHelper::segment3DCorners(float x1, float y1, float z1, float x2, float y2, float z2, float halfWidth,
                                  float ux, float uy, float uz, ofVec3f corners[4]) {
    const float dx = x2 - x1, dy = y2 - y1, dz = z2 - z1;
    // The cross product of the segment and u is at right angles to both, so the band faces along
    // u. If u is parallel to the segment the product is zero and the band has no width.
    float nx = dy * uz - dz * uy, ny = dz * ux - dx * uz, nz = dx * uy - dy * ux;
    const float length = float(std::sqrt(double(nx * nx + ny * ny + nz * nz)));
    if (length > 0) {
        nx /= length;
        ny /= length;
        nz /= length;
    }
    nx *= halfWidth;
    ny *= halfWidth;
    nz *= halfWidth;
    corners[0] = ofVec3f(x1 + nx, y1 + ny, z1 + nz);
    corners[1] = ofVec3f(x1 - nx, y1 - ny, z1 - nz);
    corners[2] = ofVec3f(x2 - nx, y2 - ny, z2 - nz);
    corners[3] = ofVec3f(x2 + nx, y2 + ny, z2 + nz);
}

void DrawHelper::drawSegment3D(float x1, float y1, float z1, float x2, float y2, float z2, float halfWidth, float ux,
                               float uy, float uz) {
    ofVec3f c[4];
    segment3DCorners(x1, y1, z1, x2, y2, z2, halfWidth, ux, uy, uz, c);
    emitBegin(GL_QUADS);
    for (int k = 0; k < 4; ++k) {
        emitTexCoord(segment3DTexCoords[k][0], segment3DTexCoords[k][1]);
        emitVertex(c[k].x, c[k].y, c[k].z);
    }
    emitEnd();
}

void DrawHelper::drawSquareFrame(float x, float y, float w, float h, float, float, float angle, float halfWidth) {
    ofVec2f k[4];
    rotatedQuadCorners(x, y, w, h, angle, k);
    drawSegment(k[0].x, k[0].y, k[1].x, k[1].y, halfWidth);
    drawSegment(k[1].x, k[1].y, k[2].x, k[2].y, halfWidth);
    drawSegment(k[2].x, k[2].y, k[3].x, k[3].y, halfWidth);
    drawSegment(k[0].x, k[0].y, k[3].x, k[3].y, halfWidth);
    // A square of side 2 x halfWidth per corner fills the notch where two sides meet.
    const float cornerRadius = float(halfWidth / std::cos(M_PI / 4));
    // A disc of 4 segments is a square whose radius runs to its corners: halfWidth 5 gives radius
    // 7.07 and side 10. The extra 45 degrees line its sides up with the frame's.
    for (const ofVec2f& c : k) drawDisc3D(c.x, c.y, 0, cornerRadius, 4, 0, 0, 1, angle + 45);
}

void drawWindowPicture(ofTexture& picture) {
    const float W = float(ofGetWidth()), H = float(ofGetHeight());
    // White leaves the picture's own colours untinted, and it stays the current colour afterwards.
    ofSetColor(255);
    picture.bind();
    DrawHelper::drawQuad(W / 2, H / 2, W, H, 1, 1);
    picture.unbind();
}

void drawWindowPicture(kit::WindowPicture& picture) {
    const float W = float(ofGetWidth()), H = float(ofGetHeight());
    // A negative height swaps the top and bottom edges. With H = 600 the texture's v = 0 lands at
    // y = 600 and v = 1 at y = 0.
    const float rows = picture.copies() ? -H : H;
    ofSetColor(255);
    ofTexture& texture = picture.getTextureReference();
    texture.bind();
    DrawHelper::drawQuad(W / 2, H / 2, W, rows, 1, 1);
    texture.unbind();
}

bool showWindowPicture(kit::WindowPicture& picture) {
    // The return value tells the caller whether the direct copy worked; false means the picture
    // was drawn as a quad instead.
    if (picture.copyOntoWindow()) return true;
    kit::BlendingOff opaque;
    drawWindowPicture(picture);
    return false;
}

void drawTexturedQuad3D(float x1, float y1, float z1, float x2, float y2, float z2, float x3, float y3, float z3,
                        float x4, float y4, float z4) {
    // The corners must go round the outline, because a batch splits the quad between the first and
    // third.
    emitBegin(GL_QUADS);
    emitTexCoord(0, 0);
    emitVertex(x1, y1, z1);
    emitTexCoord(1, 0);
    emitVertex(x2, y2, z2);
    emitTexCoord(1, 1);
    emitVertex(x3, y3, z3);
    emitTexCoord(0, 1);
    emitVertex(x4, y4, z4);
    emitEnd();
}

void drawQuadBatch(const DrawRecording::Vertex* vertices, int count) { drawVertexBatch(GL_QUADS, vertices, count); }

void drawVertexBatch(GLenum mode, const DrawRecording::Vertex* vertices, int count) {
    emitBegin(mode);
    for (int i = 0; i < count; ++i) {
        const DrawRecording::Vertex& v = vertices[i];
        // A vertex without its own coordinate sends none, so the last one set stays in force.
        if (v.hasTexCoord) emitTexCoord(v.s, v.t);
        emitVertex(v.x, v.y, v.z);
    }
    emitEnd();
}
