#include "kit/render.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "kit/gl.h"
#include "kit/internal.h"
#include "kit/log.h"
#include "kit/shell.h"

namespace kit {
namespace detail {
namespace {

struct RenderState {
    ofColor color;                      // opaque white
    ofColor background{0.0f, 0.0f, 0.0f, 255.0f};
    bool backgroundAuto = true;
    float lineWidth = 1;
    bool fill = true;
    TargetState current;
    std::vector<TargetState> stack;
    // The scissor's two sources, in GL's coordinates of the targets they were set on.
    struct Rect {
        bool on = false;
        int x = 0, y = 0, w = 0, h = 0;
    };
    Rect frameBox;    // the window's, for the frame
    Rect drawingBox;  // a ScissorBox's, on whatever target it was made
    // The frame owes the window's own target a clear of its depth and stencil within the frame's
    // box, made once the depth test can first reach them there.
    bool depthAndStencilOwed = false;
};

RenderState& state() {
    static RenderState s;
    return s;
}

using Matrix = float[16];  // column-major, as GL takes it

void identity(Matrix m) {
    for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

// The window's top line is the top of the screen, a buffer's is its row 0 (the bottom in GL
// terms), so the window's projection is the buffer's mirrored in y.
void mirrorForWindow(Matrix m) {
    if (state().current.isBuffer) return;
    m[1] = -m[1];
    m[5] = -m[5];
    m[9] = -m[9];
    m[13] = -m[13];
}

void ortho(Matrix m, float l, float r, float b, float t, float n, float f) {
    identity(m);
    m[0] = 2 / (r - l);
    m[5] = 2 / (t - b);
    m[10] = -2 / (f - n);
    m[12] = -(r + l) / (r - l);
    m[13] = -(t + b) / (t - b);
    m[14] = -(f + n) / (f - n);
}

void perspective(Matrix m, float fovDeg, float aspect, float n, float f) {
    const float c = 1.0f / std::tan(fovDeg * float(M_PI) / 360.0f);
    for (int i = 0; i < 16; ++i) m[i] = 0;
    m[0] = c / aspect;
    m[5] = c;
    m[10] = (f + n) / (n - f);
    m[11] = -1;
    m[14] = 2 * f * n / (n - f);
}

void viewportSize(float& w, float& h) {
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    if (w <= 0) w = float(vp[2]);
    if (h <= 0) h = float(vp[3]);
}

void loadProjectionAndModelview(const Matrix projection, const Matrix modelview) {
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(projection);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(modelview);
}

// Matrix calls act on the model-view even if someone left another matrix mode current.
template <class F>
void onModelview(F apply) {
    GLint mode = GL_MODELVIEW;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    if (mode != GL_MODELVIEW) glMatrixMode(GL_MODELVIEW);
    apply();
    if (mode != GL_MODELVIEW) glMatrixMode(GLenum(mode));
}

// A shared-vertex grid, drawn from client arrays: the game draws hundreds of tiny spheres a
// frame, and one call per sphere is far cheaper than a call per vertex.
struct UnitSphere {
    std::vector<float> points;  // x, y, z per grid point
    std::vector<GLushort> triangles;
    explicit UnitSphere(int sphereSlices = 12, int sphereStacks = 8) {
        for (int i = 0; i <= sphereStacks; ++i) {
            const double theta = M_PI * i / sphereStacks;
            for (int j = 0; j < sphereSlices; ++j) {
                const double phi = 2 * M_PI * j / sphereSlices;
                points.push_back(float(std::sin(theta) * std::cos(phi)));
                points.push_back(float(std::sin(theta) * std::sin(phi)));
                points.push_back(float(std::cos(theta)));
            }
        }
        auto at = [sphereSlices](int stack, int slice) { return GLushort(stack * sphereSlices + slice % sphereSlices); };
        for (int i = 0; i < sphereStacks; ++i) {
            for (int j = 0; j < sphereSlices; ++j) {
                // At the poles one triangle of each cell has no area.
                if (i != sphereStacks - 1)
                    triangles.insert(triangles.end(), {at(i, j), at(i + 1, j), at(i + 1, j + 1)});
                if (i != 0) triangles.insert(triangles.end(), {at(i, j), at(i + 1, j + 1), at(i, j + 1)});
            }
        }
    }
};

void applyColor() {
    const ofColor& c = state().color;
    glColor4ub(c.r, c.g, c.b, c.a);
}

// The scissor the current target's drawing goes through: a ScissorBox's box as it was set, within
// the frame's box while the window's own target is bound.
void applyScissor() {
    const RenderState& s = state();
    const bool frame = s.frameBox.on && s.current.windowItself;
    if (!frame && !s.drawingBox.on) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const RenderState::Rect& a = frame ? s.frameBox : s.drawingBox;
    int x0 = a.x, y0 = a.y, x1 = a.x + a.w, y1 = a.y + a.h;
    if (frame && s.drawingBox.on) {
        const RenderState::Rect& b = s.drawingBox;
        x0 = std::max(x0, b.x);
        y0 = std::max(y0, b.y);
        x1 = std::min(x1, b.x + b.w);
        y1 = std::min(y1, b.y + b.h);
    }
    glScissor(x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
    glEnable(GL_SCISSOR_TEST);
}

}  // namespace

void pushTarget() {
    RenderState& s = state();
    TargetState t = s.current;
    glGetIntegerv(GL_VIEWPORT, t.viewport);
    glGetFloatv(GL_PROJECTION_MATRIX, t.projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, t.modelview);
    glGetIntegerv(GL_MATRIX_MODE, &t.matrixMode);
    s.stack.push_back(t);
}

void popTarget() {
    RenderState& s = state();
    if (s.stack.empty()) {
        log(LogLevel::Error, "kit", "popTarget(): no target to restore");
        return;
    }
    const TargetState t = s.stack.back();
    s.stack.pop_back();
    glBindFramebuffer(GL_FRAMEBUFFER, t.drawFramebuffer);
    glViewport(t.viewport[0], t.viewport[1], t.viewport[2], t.viewport[3]);
    loadProjectionAndModelview(t.projection, t.modelview);
    glMatrixMode(GLenum(t.matrixMode));
    s.current = t;
    applyScissor();
    payOwedDepthAndStencilClear();
}

bool targetStackEmpty() { return state().stack.empty(); }

void bindBufferTarget(unsigned int fbo, int w, int h) {
    TargetState& t = state().current;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, w, h);
    t.drawFramebuffer = fbo;
    t.viewport[0] = t.viewport[1] = 0;
    t.viewport[2] = w;
    t.viewport[3] = h;
    t.isBuffer = true;
    t.windowItself = false;
    t.width = w;
    t.height = h;
    applyScissor();
}

void makeWindowCurrentTarget(unsigned fbo, int w, int h) {
    bindBufferTarget(fbo, w, h);
    state().current.isBuffer = false;
    state().current.windowItself = true;
    applyScissor();
    payOwedDepthAndStencilClear();
}

void limitWindowTarget(bool limited, int x, int y, int w, int h) {
    RenderState::Rect& box = state().frameBox;
    box.on = limited;
    box.x = x;
    box.y = y;
    box.w = std::max(w, 0);
    box.h = std::max(h, 0);
    applyScissor();
}

bool windowTargetLimit(int box[4]) {
    const RenderState& s = state();
    if (!s.frameBox.on) {
        const LoopState& L = loopState();
        box[0] = box[1] = 0;
        box[2] = L.width;
        box[3] = L.height;
        return false;
    }
    box[0] = s.frameBox.x;
    box[1] = s.frameBox.y;
    box[2] = s.frameBox.w;
    box[3] = s.frameBox.h;
    return true;
}

void drawCurrentTargetAsWindow() { state().current.isBuffer = false; }

void setupDefaultScreen() { ofSetupScreenPerspective(-1, -1, 60, 0, 0); }

const TargetState& currentTarget() { return state().current; }

namespace {
// Depth to the far plane and stencil to 0, with the depth mask on so that the clear reaches it,
// and whatever else `buffers` names.
void clearWithDepthAndStencil(GLbitfield buffers) {
    glClearDepth(1.0);
    glClearStencil(0);
    glDepthMask(GL_TRUE);
    glClear(buffers | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // Made over the window's whole box, it is the clear the frame owes.
    RenderState& s = state();
    if (s.current.windowItself && !s.drawingBox.on) s.depthAndStencilOwed = false;
}
}  // namespace

void clearCurrentTarget(const ofColor& c) {
    glClearColor(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
    clearWithDepthAndStencil(GL_COLOR_BUFFER_BIT);
}

void payOwedDepthAndStencilClear() {
    RenderState& s = state();
    if (!s.depthAndStencilOwed || !s.current.windowItself || glIsEnabled(GL_DEPTH_TEST) != GL_TRUE) return;
    s.depthAndStencilOwed = false;
    // The frame's whole box, as a clear at the frame's start would have made it: a ScissorBox of
    // the moment would leave the rest of the box holding an older frame's depth for drawing after it.
    const RenderState::Rect drawing = s.drawingBox;
    s.drawingBox.on = false;
    applyScissor();
    GLboolean depthMask = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    clearWithDepthAndStencil(0);
    glDepthMask(depthMask);
    s.drawingBox = drawing;
    applyScissor();
}

void forgetOwedDepthAndStencilClear() { state().depthAndStencilOwed = false; }

void resetRenderState() {
    RenderState& s = state();
    s.color = ofColor();
    s.background = ofColor(0.0f, 0.0f, 0.0f, 255.0f);
    s.backgroundAuto = true;
    s.lineWidth = 1;
    s.fill = true;
    applyColor();
    ofEnableAlphaBlending();
    glDisable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_POINT_SMOOTH);
    glDisable(GL_LINE_SMOOTH);
    glDisable(GL_POLYGON_SMOOTH);
    glActiveTexture(GL_TEXTURE0);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glLineWidth(1);
}

}  // namespace detail

ofColor currentColor() { return detail::state().color; }
ofColor backgroundColor() { return detail::state().background; }
float lineWidth() { return detail::state().lineWidth; }

void clearDepthAndStencil() { detail::clearWithDepthAndStencil(0); }

void clearColourOnly(const ofColor& c) {
    glClearColor(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void clearDepthAndStencilBeforeDepthTest() {
    detail::state().depthAndStencilOwed = true;
    detail::payOwedDepthAndStencilClear();
}

ScissorBox::ScissorBox(int x, int y, int w, int h) {
    const detail::TargetState& target = detail::currentTarget();
    w = std::max(w, 0);
    h = std::max(h, 0);
    // A buffer's drawn rows are GL's rows; the window's run the other way.
    const int glY = target.isBuffer ? y : target.height - (y + h);
    detail::state().drawingBox = {true, x, glY, w, h};
    detail::applyScissor();
}

ScissorBox::~ScissorBox() {
    detail::state().drawingBox.on = false;
    detail::applyScissor();
}

DrawnInPlace::DrawnInPlace(float x, float y, int w, int h) {
    detail::pushTarget();
    // A viewport of the buffer's size where it would be drawn; the window's rows run up.
    const float windowHeight = float(detail::currentTarget().height);
    glViewportIndexedf(0, x, windowHeight - (y + float(h)), float(std::max(w, 0)), float(std::max(h, 0)));
    detail::setupDefaultScreen();
}

DrawnInPlace::~DrawnInPlace() { detail::popTarget(); }

SkipTransparent::SkipTransparent() : wasOn(glIsEnabled(GL_ALPHA_TEST) == GL_TRUE) {
    glGetIntegerv(GL_ALPHA_TEST_FUNC, &function);
    glGetFloatv(GL_ALPHA_TEST_REF, &reference);
    glAlphaFunc(GL_GREATER, 0);
    if (!wasOn) glEnable(GL_ALPHA_TEST);
}

SkipTransparent::~SkipTransparent() {
    glAlphaFunc(GLenum(function), reference);
    if (!wasOn) glDisable(GL_ALPHA_TEST);
}

BlendingOff::BlendingOff() : wasOn(glIsEnabled(GL_BLEND) == GL_TRUE) {
    if (wasOn) glDisable(GL_BLEND);
}

BlendingOff::~BlendingOff() {
    if (wasOn) glEnable(GL_BLEND);
}

SingleSampled::SingleSampled() : wasOn(glIsEnabled(GL_MULTISAMPLE) == GL_TRUE) {
    if (wasOn) glDisable(GL_MULTISAMPLE);
}

SingleSampled::~SingleSampled() {
    if (wasOn) glEnable(GL_MULTISAMPLE);
}

bool linesCoverAsRectangles(float w) {
    // Without smoothing the driver clamps a line's width to its aliased range.
    static float narrowest = 0, widest = 0;
    if (widest <= 0) {
        GLfloat range[2] = {0, 0};
        glGetFloatv(GL_ALIASED_LINE_WIDTH_RANGE, range);
        narrowest = range[0];
        widest = range[1];
    }
    GLint sampleBuffers = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    return sampleBuffers > 0 && glIsEnabled(GL_MULTISAMPLE) == GL_TRUE && glIsEnabled(GL_LINE_SMOOTH) == GL_FALSE &&
           w >= narrowest && w <= widest;
}

DepthTestOff::DepthTestOff() : wasOn(glIsEnabled(GL_DEPTH_TEST) == GL_TRUE) {
    if (wasOn) glDisable(GL_DEPTH_TEST);
}

DepthTestOff::~DepthTestOff() {
    if (!wasOn) return;
    glEnable(GL_DEPTH_TEST);
    detail::payOwedDepthAndStencilClear();
}

DepthTestEqual::DepthTestEqual() : wasOn(glIsEnabled(GL_DEPTH_TEST) == GL_TRUE) {
    glGetIntegerv(GL_DEPTH_FUNC, &function);
    glDepthFunc(GL_EQUAL);
    if (wasOn) return;
    glEnable(GL_DEPTH_TEST);
    detail::payOwedDepthAndStencilClear();
}

DepthTestEqual::~DepthTestEqual() {
    glDepthFunc(GLenum(function));
    if (!wasOn) glDisable(GL_DEPTH_TEST);
}

PremultipliedBlending::PremultipliedBlending() : wasOn(glIsEnabled(GL_BLEND) == GL_TRUE) {
    glGetIntegerv(GL_BLEND_SRC_RGB, &sourceColour);
    glGetIntegerv(GL_BLEND_DST_RGB, &destinationColour);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &sourceAlpha);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &destinationAlpha);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

PremultipliedBlending::~PremultipliedBlending() {
    glBlendFuncSeparate(GLenum(sourceColour), GLenum(destinationColour), GLenum(sourceAlpha), GLenum(destinationAlpha));
    if (!wasOn) glDisable(GL_BLEND);
}

}  // namespace kit

using kit::detail::state;

void ofSetColor(float gray) { ofSetColor(gray, gray, gray, 255); }
void ofSetColor(float gray, float a) { ofSetColor(gray, gray, gray, a); }
void ofSetColor(float r, float g, float b) { ofSetColor(r, g, b, 255); }
void ofSetColor(float r, float g, float b, float a) {
    state().color = ofColor(r, g, b, a);
    kit::detail::applyColor();
}
void ofSetColor(const ofColor& c) {
    state().color = c;
    kit::detail::applyColor();
}
void ofSetColor(const ofColor& c, float a) {
    state().color = ofColor(c, a);
    kit::detail::applyColor();
}

void ofBackground(float gray, float a) { ofBackground(gray, gray, gray, a); }
void ofBackground(float r, float g, float b, float a) {
    state().background = ofColor(r, g, b, a);
    kit::detail::clearCurrentTarget(state().background);
}

void ofSetBackgroundAuto(bool on) { state().backgroundAuto = on; }
bool ofGetBackgroundAuto() { return state().backgroundAuto; }

void ofEnableAlphaBlending() {
    // Never skipped on cached state: raw glBlendFuncSeparate changes the factors behind our back.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void kit::enableAlphaAccumulation() {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void ofEnableAntiAliasing() { glEnable(GL_MULTISAMPLE); }

void ofEnableDepthTest() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    kit::detail::payOwedDepthAndStencilClear();
}

void ofDisableDepthTest() { glDisable(GL_DEPTH_TEST); }

void ofSetLineWidth(float w) {
    state().lineWidth = w;
    // The game passes 0 every frame; glLineWidth(0) is an error.
    if (std::isfinite(w) && w > 0) glLineWidth(w);
}

void ofFill() { state().fill = true; }

void ofSetupScreenOrtho(float w, float h, float nearDist, float farDist) {
    kit::detail::viewportSize(w, h);
    float projection[16], modelview[16];
    kit::detail::ortho(projection, 0, w, 0, h, nearDist, farDist);
    kit::detail::mirrorForWindow(projection);
    kit::detail::identity(modelview);
    kit::detail::loadProjectionAndModelview(projection, modelview);
}

void ofSetupScreenPerspective(float w, float h, float fovDeg, float nearDist, float farDist) {
    kit::detail::viewportSize(w, h);
    const float d = (h / 2) / std::tan(fovDeg * float(M_PI) / 360.0f);
    if (nearDist == 0) nearDist = d / 10;
    if (farDist == 0) farDist = d * 10;
    float projection[16], modelview[16];
    kit::detail::perspective(projection, fovDeg, w / h, nearDist, farDist);
    kit::detail::mirrorForWindow(projection);
    kit::detail::identity(modelview);
    modelview[12] = -w / 2;
    modelview[13] = -h / 2;
    modelview[14] = -d;
    kit::detail::loadProjectionAndModelview(projection, modelview);
}

void ofTranslate(float x, float y, float z) {
    kit::detail::onModelview([&] { glTranslatef(x, y, z); });
}
void ofRotateX(float deg) { ofRotate(deg, 1, 0, 0); }
void ofRotateY(float deg) { ofRotate(deg, 0, 1, 0); }
void ofRotateZ(float deg) { ofRotate(deg, 0, 0, 1); }
void ofRotate(float deg, float x, float y, float z) {
    kit::detail::onModelview([&] { glRotatef(deg, x, y, z); });
}
void ofScale(float x, float y, float z) {
    kit::detail::onModelview([&] { glScalef(x, y, z); });
}
void ofPushMatrix() {
    kit::detail::onModelview([] { glPushMatrix(); });
}
void ofPopMatrix() {
    kit::detail::onModelview([] { glPopMatrix(); });
}

namespace kit {
namespace detail {
namespace {

// Client arrays need no buffer bound: the arrays' state is set for one draw and put back after.
class ClientArrays {
public:
    ClientArrays() {
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
        glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &elementBuffer);
        if (arrayBuffer) glBindBuffer(GL_ARRAY_BUFFER, 0);
        if (elementBuffer) glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        vertexOn = use(GL_VERTEX_ARRAY, true);
        texCoordOn = use(GL_TEXTURE_COORD_ARRAY, false);
        colourOn = use(GL_COLOR_ARRAY, false);
    }
    ~ClientArrays() {
        use(GL_VERTEX_ARRAY, vertexOn);
        use(GL_TEXTURE_COORD_ARRAY, texCoordOn);
        use(GL_COLOR_ARRAY, colourOn);
        if (arrayBuffer) glBindBuffer(GL_ARRAY_BUFFER, GLuint(arrayBuffer));
        if (elementBuffer) glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, GLuint(elementBuffer));
    }
    ClientArrays(const ClientArrays&) = delete;
    ClientArrays& operator=(const ClientArrays&) = delete;

    // Switches an array on or off; returns whether it was on.
    static bool use(GLenum array, bool on) {
        const bool was = glIsEnabled(array) == GL_TRUE;
        if (on && !was) glEnableClientState(array);
        if (!on && was) glDisableClientState(array);
        return was;
    }

private:
    GLint arrayBuffer = 0, elementBuffer = 0;
    bool vertexOn = false, texCoordOn = false, colourOn = false;
};

}  // namespace
}  // namespace detail

namespace {
// Of a column-major 4 x 4 matrix.
double determinant(const GLfloat* m) {
    const auto at = [m](int row, int column) { return double(m[4 * column + row]); };
    double d = 0;
    for (int c = 0; c < 4; ++c) {
        // The 3 x 3 minor without row 0 and column c.
        int cols[3], k = 0;
        for (int j = 0; j < 4; ++j)
            if (j != c) cols[k++] = j;
        const double minor = at(1, cols[0]) * (at(2, cols[1]) * at(3, cols[2]) - at(2, cols[2]) * at(3, cols[1])) -
                             at(1, cols[1]) * (at(2, cols[0]) * at(3, cols[2]) - at(2, cols[2]) * at(3, cols[0])) +
                             at(1, cols[2]) * (at(2, cols[0]) * at(3, cols[1]) - at(2, cols[1]) * at(3, cols[0]));
        d += (c % 2 == 0 ? 1 : -1) * at(0, c) * minor;
    }
    return d;
}

void pointArrays(const float* xyz, const float* st, const unsigned char* rgba) {
    glVertexPointer(3, GL_FLOAT, 0, xyz);
    if (st) {
        detail::ClientArrays::use(GL_TEXTURE_COORD_ARRAY, true);
        glTexCoordPointer(2, GL_FLOAT, 0, st);
    }
    if (rgba) {
        detail::ClientArrays::use(GL_COLOR_ARRAY, true);
        glColorPointer(4, GL_UNSIGNED_BYTE, 0, rgba);
    }
}

// Arrays leave the current values undefined: set them as immediate mode would have left them
// after the vertex `last`.
void leaveCurrentValues(int last, const float* st, const unsigned char* rgba) {
    if (st) glTexCoord2f(st[2 * last], st[2 * last + 1]);
    if (rgba) detail::applyColor();
}
}  // namespace

void drawVertexArrays(unsigned mode, int count, const float* xyz, const float* st, const unsigned char* rgba) {
    if (count <= 0 || !xyz) return;
    detail::ClientArrays arrays;
    pointArrays(xyz, st, rgba);
    glDrawArrays(GLenum(mode), 0, count);
    leaveCurrentValues(count - 1, st, rgba);
}

void drawIndexedVertexArrays(unsigned mode, int indexCount, const unsigned* indices, int vertexCount,
                             const float* xyz, const float* st, const unsigned char* rgba) {
    if (indexCount <= 0 || vertexCount <= 0 || !indices || !xyz) return;
    for (int i = 0; i < indexCount; ++i)
        if (indices[i] >= unsigned(vertexCount)) return;
    detail::ClientArrays arrays;
    pointArrays(xyz, st, rgba);
    glDrawRangeElements(GLenum(mode), 0, GLuint(vertexCount - 1), indexCount, GL_UNSIGNED_INT, indices);
    leaveCurrentValues(int(indices[indexCount - 1]), st, rgba);
}

void drawSpheres(const float* centres, int count, float radius, SphereDetail detail) {
    if (count <= 0 || !centres) return;
    static const detail::UnitSphere full, dot(6, 4);
    const detail::UnitSphere& sphere = detail == SphereDetail::Dot ? dot : full;
    static std::vector<float> placed;
    static std::vector<GLuint> indices;
    const std::size_t points = sphere.points.size() / 3;
    placed.resize(std::size_t(count) * sphere.points.size());
    indices.resize(std::size_t(count) * sphere.triangles.size());
    float* p = placed.data();
    GLuint* k = indices.data();
    for (int n = 0; n < count; ++n) {
        const float x = centres[3 * n], y = centres[3 * n + 1], z = centres[3 * n + 2];
        for (std::size_t i = 0; i < sphere.points.size(); i += 3) {
            *p++ = x + radius * sphere.points[i];
            *p++ = y + radius * sphere.points[i + 1];
            *p++ = z + radius * sphere.points[i + 2];
        }
        const GLuint first = GLuint(std::size_t(n) * points);
        for (GLushort t : sphere.triangles) *k++ = first + t;
    }
    // A sphere's back faces lie behind its front ones, which cover all it shows: only the front
    // faces are set up. Its triangles wind counter-clockwise seen from outside, which the target
    // shows counter-clockwise unless its projection and model-view together mirror it (the
    // window's rows run down).
    GLfloat projection[16], modelview[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    const bool mirrored = determinant(projection) * determinant(modelview) > 0;
    GLint frontFace = GL_CCW, cullFace = GL_BACK;
    glGetIntegerv(GL_FRONT_FACE, &frontFace);
    glGetIntegerv(GL_CULL_FACE_MODE, &cullFace);
    const bool culling = glIsEnabled(GL_CULL_FACE) == GL_TRUE;
    glFrontFace(mirrored ? GL_CW : GL_CCW);
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
    {
        detail::ClientArrays arrays;
        glVertexPointer(3, GL_FLOAT, 0, placed.data());
        glDrawRangeElements(GL_TRIANGLES, 0, GLuint(std::size_t(count) * points - 1), GLsizei(indices.size()),
                            GL_UNSIGNED_INT, indices.data());
    }
    glFrontFace(GLenum(frontFace));
    glCullFace(GLenum(cullFace));
    if (!culling) glDisable(GL_CULL_FACE);
}

void finishDrawing() { glFinish(); }

}  // namespace kit

void ofDrawSphere(float x, float y, float z, float r) {
    static const kit::detail::UnitSphere sphere;
    static std::vector<float> placed(sphere.points.size());
    for (std::size_t i = 0; i < placed.size(); i += 3) {
        placed[i] = x + r * sphere.points[i];
        placed[i + 1] = y + r * sphere.points[i + 1];
        placed[i + 2] = z + r * sphere.points[i + 2];
    }
    kit::detail::ClientArrays arrays;
    glVertexPointer(3, GL_FLOAT, 0, placed.data());
    glDrawElements(GL_TRIANGLES, GLsizei(sphere.triangles.size()), GL_UNSIGNED_SHORT, sphere.triangles.data());
}

void ofDrawSphere(const ofVec3f& p, float r) { ofDrawSphere(p.x, p.y, p.z, r); }
