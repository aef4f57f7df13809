// Renderer state and projections, read back from the harness's stand-in window and buffers.
#include <algorithm>
#include <cmath>
#include <functional>

#include "kit_shell_support.h"

using kitshell::app;
using kitshell::grab;
using kitshell::windowH;
using kitshell::windowW;
using kitshell::quad;

namespace {

bool isColor(const ofPixels& p, int x, int y, int r, int g, int b) {
    const ofColor c = p.getColor(x, y);
    return std::abs(c.r - r) <= 1 && std::abs(c.g - g) <= 1 && std::abs(c.b - b) <= 1;
}

// Red over the top-left corner, so a flipped target shows it at the bottom.
void drawTopLeftMarker() {
    ofBackground(0);
    ofSetColor(255, 0, 0);
    quad(0, 0, 20, 10);
}

}  // namespace

TEST(KitRender, DefaultScreenPutsDrawnTopOnTheWindowTop) {
    kitshell::start();
    kitshell::frameDrawing(drawTopLeftMarker);
    const ofPixels p = grab();
    ASSERT_EQ(p.getWidth(), windowW);
    ASSERT_EQ(p.getHeight(), windowH);
    // Exact edges: the perspective default must map z = 0 to whole pixels.
    EXPECT_TRUE(isColor(p, 0, 0, 255, 0, 0));
    EXPECT_TRUE(isColor(p, 19, 9, 255, 0, 0));
    EXPECT_TRUE(isColor(p, 20, 0, 0, 0, 0));
    EXPECT_TRUE(isColor(p, 0, 10, 0, 0, 0));
    EXPECT_TRUE(isColor(p, 0, windowH - 1, 0, 0, 0));
    EXPECT_EQ(kit::harness::glErrorCount(), 0);
}

TEST(KitRender, OrthoScreenPutsDrawnTopOnTheWindowTop) {
    kitshell::start();
    kitshell::frameDrawing([] {
        ofSetupScreenOrtho(windowW, windowH, -1000, 1000);
        drawTopLeftMarker();
    });
    const ofPixels p = grab();
    EXPECT_TRUE(isColor(p, 1, 1, 255, 0, 0));
    EXPECT_TRUE(isColor(p, 1, windowH - 2, 0, 0, 0));
}

namespace {

struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    void add(int x, int y) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
};

// The extent of the pixels that are mostly `channel` (0 red, 1 green).
Box extentOf(const ofPixels& p, int channel) {
    Box b;
    for (int y = 0; y < p.getHeight(); ++y)
        for (int x = 0; x < p.getWidth(); ++x) {
            const ofColor c = p.getColor(x, y);
            const int v = channel == 0 ? c.r : c.g, other = channel == 0 ? c.g : c.r;
            if (v > 128 && other < 64) b.add(x, y);
        }
    return b;
}

void expectSameBox(const Box& a, const Box& b, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_GE(a.x1, 0) << "nothing drawn";
    EXPECT_NEAR(a.x0, b.x0, 1);
    EXPECT_NEAR(a.x1, b.x1, 1);
    EXPECT_NEAR(a.y0, b.y0, 1);
    EXPECT_NEAR(a.y1, b.y1, 1);
}

// A tilted pair of quads: red on top, green at the bottom left, so any flip or mirrored
// perspective shows in the extents.
void drawTiltedScene() {
    ofBackground(0);
    ofTranslate(windowW / 2.0f, windowH / 2.0f);
    ofRotateX(40);
    ofSetColor(255, 0, 0);
    quad(-40, -30, 40, -2);
    ofSetColor(0, 255, 0);
    quad(-40, 2, 0, 30);
}

void sampleMatrices(float projection[16], float modelview[16]) {
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
}

// Window coordinates with y down, from the current GL matrices and a viewport of w x h.
void project(const float* p, const float* m, float x, float y, float z, int w, int h, float& wx, float& wy) {
    float e[4], c[4];
    for (int i = 0; i < 4; ++i) e[i] = m[i] * x + m[4 + i] * y + m[8 + i] * z + m[12 + i];
    for (int i = 0; i < 4; ++i) c[i] = p[i] * e[0] + p[4 + i] * e[1] + p[8 + i] * e[2] + p[12 + i] * e[3];
    wx = (c[0] / c[3] + 1) * w / 2;
    wy = (1 - c[1] / c[3]) * h / 2;
}

}  // namespace

TEST(KitRender, PerspectiveDefaultMatchesPixelsAtDepthZero) {
    kitshell::start();
    float pp[16], pm[16], op[16], om[16];
    kitshell::frameDrawing([&] {
        ofSetupScreenPerspective(-1, -1, 60, 0, 0);
        sampleMatrices(pp, pm);
        ofSetupScreenOrtho(-1, -1, -1000, 1000);
        sampleMatrices(op, om);
    });
    const float points[][2] = {{0, 0}, {windowW, windowH}, {13.5f, 87.25f}, {windowW, 0}, {0, windowH}, {80, 50}};
    for (const auto& pt : points) {
        float px, py, ox, oy;
        project(pp, pm, pt[0], pt[1], 0, windowW, windowH, px, py);
        project(op, om, pt[0], pt[1], 0, windowW, windowH, ox, oy);
        EXPECT_NEAR(px, pt[0], 1e-3) << pt[0] << "," << pt[1];
        EXPECT_NEAR(py, pt[1], 1e-3);
        EXPECT_NEAR(ox, pt[0], 1e-3);
        EXPECT_NEAR(oy, pt[1], 1e-3);
    }
}

TEST(KitRender, BufferShowsTheSamePictureAsTheWindow) {
    kitshell::start();
    kitshell::frameDrawing(drawTiltedScene);
    const ofPixels window = grab();

    ofFbo fbo;
    ofPixels buffer, shown;
    kitshell::frameDrawing([&] {
        fbo.allocate(windowW, windowH, GL_RGBA, 4);
        fbo.begin();
        drawTiltedScene();
        fbo.end();
        fbo.readToPixels(buffer);
    });
    // Row 0 of a buffer is its top line: the read-back needs no flip.
    expectSameBox(extentOf(buffer, 0), extentOf(window, 0), "red, read back");
    expectSameBox(extentOf(buffer, 1), extentOf(window, 1), "green, read back");
    const Box red = extentOf(window, 0);
    const Box green = extentOf(window, 1);
    EXPECT_LT(red.y1, green.y0) << "red is above green";
    EXPECT_GT(red.x1 - red.x0, green.x1 - green.x0) << "green is the left half only";

    kitshell::frameDrawing([&] {
        ofBackground(0);
        ofSetColor(255);
        fbo.draw(0, 0);
    });
    shown = grab();
    expectSameBox(extentOf(shown, 0), extentOf(window, 0), "red, drawn through the texture");
    expectSameBox(extentOf(shown, 1), extentOf(window, 1), "green, drawn through the texture");
    EXPECT_EQ(kit::harness::glErrorCount(), 0);
}

TEST(KitRender, RotationsTurnAsGlDoes) {
    kitshell::start();
    kitshell::frameDrawing([] {
        ofBackground(0);
        ofSetColor(255, 0, 0);
        ofTranslate(80, 50);
        ofRotateZ(90);  // (x, y) -> (-y, x): a bar along +x ends up below the centre
        quad(10, -2, 30, 2);
    });
    const ofPixels p = grab();
    EXPECT_TRUE(isColor(p, 80, 70, 255, 0, 0));
    EXPECT_TRUE(isColor(p, 80, 30, 0, 0, 0));
    EXPECT_TRUE(isColor(p, 100, 50, 0, 0, 0));
}

TEST(KitRender, ColourChannelsAreClampedNotWrapped) {
    kitshell::start();
    struct Case {
        float in;
        unsigned char out;
    };
    const Case cases[] = {{0, 0},       {127.9f, 127}, {255, 255},     {265, 255}, {1020, 255},
                          {-48, 0},     {-0.5f, 0},    {NAN, 0},       {INFINITY, 255},
                          {-INFINITY, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        ofSetColor(10, 20, 30, c.in);
        EXPECT_EQ(kit::currentColor(), ofColor(10, 20, 30, c.out));
        ofSetColor(c.in, 0, 0);
        EXPECT_EQ(kit::currentColor(), ofColor(c.out, 0, 0, 255));
        GLfloat gl[4];
        glGetFloatv(GL_CURRENT_COLOR, gl);
        EXPECT_NEAR(gl[0] * 255, c.out, 0.01) << "the GL colour is the clamped one";
        EXPECT_NEAR(gl[3], 1.0, 1e-6);
    }
    ofSetColor(ofColor(1, 2, 3, 4), 300);
    EXPECT_EQ(kit::currentColor(), ofColor(1, 2, 3, 255));
    ofSetColor(200, 100);  // grey and alpha
    EXPECT_EQ(kit::currentColor(), ofColor(200, 200, 200, 100));

    kitshell::frameDrawing([] { ofBackground(300, -48, 100.7f); });
    EXPECT_EQ(kit::backgroundColor(), ofColor(255, 0, 100, 255));
    EXPECT_TRUE(isColor(grab(), 5, 5, 255, 0, 100));
    kitshell::frameDrawing(nullptr);
    EXPECT_TRUE(isColor(grab(), 5, 5, 255, 0, 100)) << "the next frame clears to the recorded colour";
}

TEST(KitRender, DepthIsClearedEveryFrameAndByBackground) {
    kitshell::start();
    // Equal depth never passes GL_LESS, so blue over red stays red only if depth was cleared.
    const auto redThenBlue = [] {
        ofEnableDepthTest();
        ofSetColor(255, 0, 0);
        quad(10, 10, 50, 50);
        ofSetColor(0, 0, 255);
        quad(10, 10, 50, 50);
    };
    kitshell::frameDrawing(redThenBlue);
    kitshell::frameDrawing(redThenBlue);
    EXPECT_TRUE(isColor(grab(), 30, 30, 255, 0, 0));

    ofFbo fbo;
    ofPixels p;
    kitshell::frameDrawing([&] {
        fbo.allocate(64, 64, GL_RGBA, 0);
        for (int cycle = 0; cycle < 2; ++cycle) {
            fbo.begin();
            ofBackground(0);
            redThenBlue();
            fbo.end();
        }
        fbo.readToPixels(p);
        ofDisableDepthTest();
    });
    EXPECT_TRUE(isColor(p, 30, 30, 255, 0, 0));
    EXPECT_EQ(kit::harness::glErrorCount(), 0);
}

// With the frame's own clear off, the window starts each frame as the last one left it, colour,
// depth and stencil; the depth-and-stencil clear then leaves the colour alone. Turned on again, the
// frame starts cleared.
TEST(KitRender, WithoutTheFramesClearTheWindowKeepsItsPictureAndTheDepthAndStencilClearKeepsItsColour) {
    kitshell::start();
    // Equal depth never passes GL_LESS, and the stencil test passes only where it still holds 0.
    const auto depthAndStencilQuads = [](const ofColor& c) {
        ofEnableDepthTest();
        ofSetColor(c);
        quad(10, 10, 50, 50);
        ofDisableDepthTest();
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_EQUAL, 0, 0xff);
        glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
        quad(60, 10, 100, 50);
        glDisable(GL_STENCIL_TEST);
    };
    kitshell::frameDrawing([&] {
        ofBackground(0, 255, 0);
        depthAndStencilQuads(ofColor(255, 0, 0));
    });
    ofSetBackgroundAuto(false);
    EXPECT_FALSE(ofGetBackgroundAuto());
    kitshell::frameDrawing([&] { depthAndStencilQuads(ofColor(0, 0, 255)); });
    ofPixels p = grab();
    EXPECT_TRUE(isColor(p, 30, 30, 255, 0, 0)) << "the depth was kept";
    EXPECT_TRUE(isColor(p, 80, 30, 255, 0, 0)) << "the stencil was kept";
    EXPECT_TRUE(isColor(p, 5, 80, 0, 255, 0)) << "the colour was kept";

    kitshell::frameDrawing([&] {
        kit::clearDepthAndStencil();
        depthAndStencilQuads(ofColor(0, 0, 255));
    });
    p = grab();
    EXPECT_TRUE(isColor(p, 30, 30, 0, 0, 255)) << "the depth was cleared";
    EXPECT_TRUE(isColor(p, 80, 30, 0, 0, 255)) << "the stencil was cleared";
    EXPECT_TRUE(isColor(p, 5, 80, 0, 255, 0)) << "the colour was kept";

    ofSetBackgroundAuto(true);
    kitshell::frameDrawing([&] {
        ofBackground(0, 0, 0);
        depthAndStencilQuads(ofColor(255, 255, 255));
        quad(0, 60, 10, 100);
    });
    kitshell::frameDrawing([&] { depthAndStencilQuads(ofColor(255, 255, 0)); });
    p = grab();
    EXPECT_TRUE(isColor(p, 30, 30, 255, 255, 0)) << "the depth was cleared with the frame";
    EXPECT_TRUE(isColor(p, 80, 30, 255, 255, 0)) << "the stencil was cleared with the frame";
    EXPECT_TRUE(isColor(p, 5, 80, 0, 0, 0)) << "the colour was cleared with the frame";
    EXPECT_EQ(kit::harness::glErrorCount(), 0);
}

namespace {

// The frame's own clear off, as the game has it: the window starts each frame holding the depth
// the last one left.
struct WithoutTheFramesClear {
    WithoutTheFramesClear() { ofSetBackgroundAuto(false); }
    ~WithoutTheFramesClear() { ofSetBackgroundAuto(true); }
    WithoutTheFramesClear(const WithoutTheFramesClear&) = delete;
    WithoutTheFramesClear& operator=(const WithoutTheFramesClear&) = delete;
};

// Depth 0 all over the window, drawn grey: a later quad at depth 0 passes GL_LESS there only
// where the depth was cleared since.
void leaveDepthEverywhere() {
    ofBackground(0);
    ofEnableDepthTest();
    ofSetColor(128);
    quad(0, 0, windowW, windowH);
    ofDisableDepthTest();
}

// What the game's shell does in a frame whose screen covers the window: the colour painted over
// whole, the depth and stencil clear owed.
void coverAndOweTheClear() {
    {
        kit::DepthTestOff flat;
        ofSetColor(0);
        quad(0, 0, windowW, windowH);
    }
    kit::clearDepthAndStencilBeforeDepthTest();
}

}  // namespace

// A frame that owes its depth clear and then tests depth on the window, however the test reaches
// it, shows what it shows drawn on a window freshly cleared, over the depth an earlier frame left.
// Every case draws red over (25, 25) through the depth test.
TEST(KitRender, AnOwedDepthClearIsMadeBeforeTheFirstDepthTestOnTheWindow) {
    kitshell::start();
    const WithoutTheFramesClear keptDepth;
    ofFbo buffer;
    buffer.allocate(64, 64, GL_RGBA, 4);
    using Clearing = std::function<void()>;
    struct Case {
        const char* name;
        std::function<void(const Clearing&)> draw;  // calls `clearing` where the shell clears
    };
    const Case cases[] = {
        {"switched on while the window is the target",
         [](const Clearing& clearing) {
             clearing();
             ofEnableDepthTest();
             ofSetColor(255, 0, 0);
             quad(10, 10, 70, 60);
             ofDisableDepthTest();
         }},
        {"on already when the clear is owed",
         [](const Clearing& clearing) {
             ofEnableDepthTest();
             clearing();
             ofSetColor(255, 0, 0);
             quad(10, 10, 70, 60);
             ofDisableDepthTest();
         }},
        {"on when a buffer's pass ends on the window",
         [&](const Clearing& clearing) {
             clearing();
             buffer.begin();
             ofBackground(0);
             ofEnableDepthTest();
             ofSetColor(0, 255, 0);
             quad(0, 0, 64, 64);
             buffer.end();
             ofSetColor(255, 0, 0);
             quad(10, 10, 70, 60);
             ofDisableDepthTest();
         }},
        {"put back on by DepthTestOff after a buffer's pass",
         [&](const Clearing& clearing) {
             clearing();
             buffer.begin();
             ofEnableDepthTest();
             {
                 kit::DepthTestOff flat;
                 buffer.end();
                 ofSetColor(0, 0, 255);
                 quad(90, 60, 150, 90);
             }
             ofSetColor(255, 0, 0);
             quad(10, 10, 70, 60);
             ofDisableDepthTest();
         }},
        {"switched on by DepthTestEqual",
         [](const Clearing& clearing) {
             clearing();
             { kit::DepthTestEqual sameSurface; }
             glEnable(GL_DEPTH_TEST);
             ofSetColor(255, 0, 0);
             quad(10, 10, 70, 60);
             glDisable(GL_DEPTH_TEST);
         }},
        {"switched on inside a scissor box, drawn again past it",
         [](const Clearing& clearing) {
             clearing();
             {
                 kit::ScissorBox box(10, 10, 30, 30);
                 ofEnableDepthTest();
                 ofSetColor(255, 0, 0);
                 quad(0, 0, windowW, windowH);
             }
             ofSetColor(0, 255, 0);
             quad(60, 10, 120, 60);
             ofDisableDepthTest();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kitshell::frameDrawing([&] { c.draw([] { ofBackground(0); }); });
        const ofPixels fresh = grab();
        EXPECT_TRUE(isColor(fresh, 25, 25, 255, 0, 0));
        kitshell::frameDrawing(leaveDepthEverywhere);
        kitshell::frameDrawing([&] { c.draw(coverAndOweTheClear); });
        const ofPixels owed = grab();
        EXPECT_EQ(testsupport::largestDifference(owed, fresh), 0);
    }
    EXPECT_EQ(kit::harness::glErrorCount(), 0);
}

// The owed clear keeps to the frame's box, and a frame that never tests depth leaves the depth
// as it found it: a later frame that tests depth without a clear of its own shows what was kept.
TEST(KitRender, AnOwedDepthClearKeepsToTheFramesBoxAndIsNotMadeWithoutADepthTest) {
    kitshell::start();
    const WithoutTheFramesClear keptDepth;
    const auto blueOverAll = [] {
        ofEnableDepthTest();
        ofSetColor(0, 0, 255);
        quad(0, 0, windowW, windowH);
        ofDisableDepthTest();
    };
    kitshell::frameDrawing(leaveDepthEverywhere);
    kitshell::frameDrawing(coverAndOweTheClear);
    kitshell::frameDrawing(blueOverAll);
    EXPECT_TRUE(isColor(grab(), 40, 50, 0, 0, 0)) << "the frame without a depth test cleared the depth";

    ASSERT_TRUE(kit::windowHoldsLastFrame());
    kitshell::frameDrawing([] {
        kit::limitFrameTo(0, 0, windowW / 2, windowH);
        coverAndOweTheClear();
        ofEnableDepthTest();
        ofSetColor(255, 0, 0);
        quad(0, 0, windowW, windowH);
        ofDisableDepthTest();
    });
    kitshell::frameDrawing(blueOverAll);
    const ofPixels p = grab();
    EXPECT_TRUE(isColor(p, 40, 50, 255, 0, 0)) << "inside the box: cleared, then drawn at depth 0";
    EXPECT_TRUE(isColor(p, 120, 50, 0, 0, 0)) << "outside the box: the depth the first frame left";
    EXPECT_EQ(kit::harness::glErrorCount(), 0);
}

TEST(KitRender, LineWidthZeroIsNoGlError) {
    kitshell::start();
    while (glGetError() != GL_NO_ERROR) {
    }
    ofSetLineWidth(3);
    for (float w : {0.0f, -1.0f, NAN}) {
        ofSetLineWidth(w);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << w;
        GLfloat width = 0;
        glGetFloatv(GL_LINE_WIDTH, &width);
        EXPECT_EQ(width, 3.0f) << w;
    }
}

TEST(KitRender, WindowSizeInsideABufferIsTheWindows) {
    kitshell::start();
    ofFbo fbo;
    int w = 0, h = 0;
    kitshell::frameDrawing([&] {
        fbo.allocate(20, 20);
        fbo.begin();
        w = ofGetWidth();
        h = ofGetHeight();
        fbo.end();
    });
    EXPECT_EQ(w, windowW);
    EXPECT_EQ(h, windowH);
}

TEST(KitRender, BufferEndRestoresTheCallersView) {
    kitshell::start();
    ofFbo fbo;
    kitshell::frameDrawing([&] {
        fbo.allocate(30, 20);
        ofBackground(0);
        ofTranslate(100, 0);
        float before[16], after[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, before);
        fbo.begin();
        ofSetupScreenOrtho(-1, -1, -1, 1);
        ofTranslate(5, 5);
        fbo.end();
        glGetFloatv(GL_MODELVIEW_MATRIX, after);
        for (int i = 0; i < 16; ++i) EXPECT_EQ(before[i], after[i]) << i;
        GLint vp[4];
        glGetIntegerv(GL_VIEWPORT, vp);
        EXPECT_EQ(vp[2], windowW);
        EXPECT_EQ(vp[3], windowH);
        ofSetColor(255, 0, 0);
        quad(0, 0, 10, 10);
    });
    const ofPixels p = grab();
    EXPECT_TRUE(isColor(p, 105, 5, 255, 0, 0)) << "drawn in the caller's translated view, on the window";
    EXPECT_TRUE(isColor(p, 5, 5, 0, 0, 0));
}

TEST(KitRender, ABufferLeftBegunIsUnwoundAtTheNextFrame) {
    kitshell::start();
    ofFbo fbo;
    kitshell::frameDrawing([&] {
        fbo.allocate(30, 20);
        fbo.begin();  // no end
    });
    kitshell::frameDrawing([] {
        ofSetColor(255, 0, 0);
        quad(0, 0, windowW, windowH);
    });
    const ofPixels p = grab();
    EXPECT_TRUE(isColor(p, windowW / 2, windowH / 2, 255, 0, 0)) << "the frame drew on the window again";
    EXPECT_EQ(kit::harness::glErrorCount(), 0);
}

GLint integer(GLenum name) {
    GLint v = 0;
    glGetIntegerv(name, &v);
    return v;
}

TEST(KitRender, StartUpState) {
    kitshell::start();
    GLint v = 0;
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(integer(GL_BLEND_SRC_RGB), GL_SRC_ALPHA);
    EXPECT_EQ(integer(GL_BLEND_DST_ALPHA), GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_EQ(integer(GL_DEPTH_FUNC), GL_LESS);
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(glIsEnabled(GL_LINE_SMOOTH));
    EXPECT_FALSE(glIsEnabled(GL_POLYGON_SMOOTH));
    EXPECT_EQ(integer(GL_PACK_ALIGNMENT), 1);
    EXPECT_EQ(integer(GL_UNPACK_ALIGNMENT), 1);
    EXPECT_EQ(integer(GL_ACTIVE_TEXTURE), GL_TEXTURE0);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &v);
    EXPECT_EQ(v, GL_MODULATE);
    EXPECT_EQ(kit::currentColor(), ofColor(255, 255, 255, 255));
    EXPECT_EQ(kit::backgroundColor(), ofColor(0, 0, 0, 255));
    EXPECT_EQ(kit::lineWidth(), 1.0f);
    EXPECT_TRUE(kit::usingArbTex());
    EXPECT_EQ(kit::harness::resizeCount(), 0) << "no resize at start-up";
    GLint major = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    EXPECT_GE(major, 3);
}

TEST(KitRender, SphereIsFilledAroundItsCentre) {
    kitshell::start();
    kitshell::frameDrawing([] {
        ofBackground(0);
        ofSetColor(255, 0, 0);
        ofDrawSphere(ofVec3f(80, 50, 0), 10);
    });
    const ofPixels p = grab();
    EXPECT_TRUE(isColor(p, 80, 50, 255, 0, 0));
    EXPECT_TRUE(isColor(p, 80, 43, 255, 0, 0));
    EXPECT_TRUE(isColor(p, 73, 50, 255, 0, 0));
    EXPECT_TRUE(isColor(p, 80, 63, 0, 0, 0));
    EXPECT_TRUE(isColor(p, 94, 50, 0, 0, 0));
    EXPECT_EQ(kit::currentColor(), ofColor(255, 0, 0)) << "sets no state";
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_EQ(kit::harness::glErrorCount(), 0);
}

// Spheres sent as one call draw what one call per sphere draws, overlaps, edges and the half
// of each behind a plane through it alike, on the window (whose rows run down) and in a buffer;
// no sphere, nothing.
TEST(KitRender, SpheresInOneCallDrawWhatOneCallEachDraws) {
    kitshell::start();
    const float centres[] = {40, 30, 0, 51.5f, 38.25f, 4, 65, 62, -3, 120, 50, 0};
    constexpr int count = 4;
    ofFbo buffer;
    buffer.allocate(windowW, windowH, GL_RGBA, 4);
    ofColor after;
    const auto spheres = [&](bool together) {
        ofBackground(0);
        ofEnableDepthTest();
        ofSetColor(0, 0, 255);
        kit::drawSpheres(centres, 0, 50);
        // A plane through the spheres' middle: only their front halves stand before it.
        ofSetColor(0, 90, 0);
        const float plane[] = {5, 5, 0, 155, 5, 0, 155, 95, 0, 5, 5, 0, 155, 95, 0, 5, 95, 0};
        kit::drawVertexArrays(GL_TRIANGLES, 6, plane, nullptr, nullptr);
        ofSetColor(255, 120, 0);
        if (together)
            kit::drawSpheres(centres, count, 12.5f);
        else
            for (int n = 0; n < count; ++n) ofDrawSphere(centres[3 * n], centres[3 * n + 1], centres[3 * n + 2], 12.5f);
        after = kit::currentColor();
        ofDisableDepthTest();
    };
    const auto onWindow = [&](bool together) {
        kitshell::frameDrawing([&] { spheres(together); });
        return grab();
    };
    const auto inBuffer = [&](bool together) {
        kitshell::frameDrawing([&] {
            buffer.begin();
            spheres(together);
            buffer.end();
        });
        ofPixels p;
        buffer.readToPixels(p);
        return p;
    };
    const auto compare = [](const ofPixels& a, const ofPixels& b, int& orange) {
        int differing = 0;
        orange = 0;
        for (int y = 0; y < windowH; ++y)
            for (int x = 0; x < windowW; ++x) {
                if (a.getColor(x, y) != b.getColor(x, y)) ++differing;
                if (b.getColor(x, y).r > 200) ++orange;
            }
        return differing;
    };
    int orange = 0;
    const ofPixels one = onWindow(false), all = onWindow(true);
    EXPECT_EQ(compare(one, all, orange), 0) << "on the window";
    EXPECT_GT(orange, 1000) << "the spheres' front halves";
    EXPECT_TRUE(isColor(all, 25, 75, 0, 90, 0)) << "no sphere draws nothing over the plane";
    EXPECT_EQ(compare(inBuffer(false), inBuffer(true), orange), 0) << "in a buffer";
    EXPECT_GT(orange, 1000) << "the spheres' front halves";
    EXPECT_EQ(after, ofColor(255, 120, 0)) << "sets no state";
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    EXPECT_EQ(kit::harness::glErrorCount(), 0);
}

// A scissor box is in drawn coordinates on either kind of target, and switched off after it.
// The single-sample buffer shows its exact edges; on the multisampled window llvmpipe lets some
// samples of the row just outside one edge through, so its checks keep a pixel away from them.
TEST(KitRender, ScissorBoxKeepsDrawingToItsPixelsOnWindowAndBuffer) {
    kitshell::start();
    auto drawBoxed = [] {
        ofBackground(0);
        ofSetColor(255, 0, 0);
        {
            kit::ScissorBox box(10, 5, 20, 10);
            quad(0, 0, windowW, windowH);
        }
        EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
        ofSetColor(0, 255, 0);
        quad(100, 60, 110, 70);  // past the box: drawn in full again
    };
    ofPixels window, buffer;
    kitshell::frameDrawing(drawBoxed);
    window = grab();
    ofFbo fbo;
    kitshell::frameDrawing([&] {
        fbo.allocate(windowW, windowH, GL_RGBA, 0);
        fbo.begin();
        drawBoxed();
        fbo.end();
        fbo.readToPixels(buffer);
    });
    for (const ofPixels* p : {&window, &buffer}) {
        SCOPED_TRACE(p == &window ? "window" : "buffer");
        EXPECT_TRUE(isColor(*p, 10, 6, 255, 0, 0)) << "inside the box's top-left corner";
        EXPECT_TRUE(isColor(*p, 29, 13, 255, 0, 0)) << "inside its bottom-right corner";
        EXPECT_TRUE(isColor(*p, 31, 10, 0, 0, 0)) << "right of the box";
        EXPECT_TRUE(isColor(*p, 20, 3, 0, 0, 0)) << "above the box";
        EXPECT_TRUE(isColor(*p, 20, 17, 0, 0, 0)) << "below the box";
        EXPECT_TRUE(isColor(*p, 20, windowH - 1 - 10, 0, 0, 0)) << "where a flipped box would be";
        EXPECT_TRUE(isColor(*p, 105, 65, 0, 255, 0));
    }
    EXPECT_TRUE(isColor(buffer, 10, 5, 255, 0, 0));
    EXPECT_TRUE(isColor(buffer, 29, 14, 255, 0, 0));
    EXPECT_TRUE(isColor(buffer, 9, 10, 0, 0, 0));
    EXPECT_TRUE(isColor(buffer, 30, 10, 0, 0, 0));
    EXPECT_TRUE(isColor(buffer, 20, 4, 0, 0, 0));
    EXPECT_TRUE(isColor(buffer, 20, 15, 0, 0, 0));
    EXPECT_EQ(kit::harness::glErrorCount(), 0);
}

TEST(KitRender, BlendingOffReplacesAndPutsTheEnableBack) {
    kitshell::start();
    ofPixels p;
    bool blendAfterOn = false, blendAfterOff = true;
    kitshell::frameDrawing([&] {
        ofBackground(0);
        ofSetColor(255, 255, 255, 128);
        {
            kit::BlendingOff opaque;
            quad(0, 0, 40, 40);
        }
        blendAfterOn = glIsEnabled(GL_BLEND);
        quad(40, 0, 80, 40);  // blended again
        glDisable(GL_BLEND);
        { kit::BlendingOff opaque; }
        blendAfterOff = glIsEnabled(GL_BLEND);
        ofEnableAlphaBlending();
    });
    p = grab();
    EXPECT_TRUE(isColor(p, 20, 20, 255, 255, 255)) << "replaced, alpha ignored";
    EXPECT_TRUE(isColor(p, 60, 20, 128, 128, 128)) << "blended over black";
    EXPECT_TRUE(blendAfterOn);
    EXPECT_FALSE(blendAfterOff) << "off stays off";
}

// Two half-transparent layers painted into a buffer with accumulating alpha and shown
// premultiplied give what they give drawn one by one, to within rounding; the blend factors
// are as they were afterwards.
TEST(KitRender, PremultipliedLayerShowsItsLayersAndPutsTheFactorsBack) {
    kitshell::start();
    ofFbo layer;
    GLint srcAlpha = 0, dstAlpha = 0;
    auto layers = [](float x0, float x1) {
        ofSetColor(200, 30, 30, 100);
        quad(x0, 0, x1, 40);
        ofSetColor(30, 200, 30, 150);
        quad(x0, 0, x1, 40);
    };
    kitshell::frameDrawing([&] {
        ofBackground(40, 80, 120);
        layers(0, 40);
        layer.allocate(windowW, windowH, GL_RGBA, 0);
        layer.begin();
        ofBackground(0, 0, 0, 0);
        kit::enableAlphaAccumulation();
        layers(40, 80);
        layer.end();
        {
            kit::PremultipliedBlending premultiplied;
            ofSetColor(255);
            layer.draw(0, 0);
        }
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &srcAlpha);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &dstAlpha);
        ofEnableAlphaBlending();
    });
    const ofPixels p = grab();
    const ofColor direct = p.getColor(20, 20), shown = p.getColor(60, 20);
    EXPECT_NEAR(shown.r, direct.r, 2);
    EXPECT_NEAR(shown.g, direct.g, 2);
    EXPECT_NEAR(shown.b, direct.b, 2);
    EXPECT_TRUE(isColor(p, 120, 20, 40, 80, 120)) << "the layer's clear part adds nothing";
    EXPECT_EQ(srcAlpha, GL_ONE) << "the accumulating factors put back";
    EXPECT_EQ(dstAlpha, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_EQ(kit::harness::glErrorCount(), 0);
}

// Fragments of alpha 0 are dropped (seen here with blending off, where they would otherwise
// write), the others drawn; the alpha test is as it was afterwards.
TEST(KitRender, SkipTransparentDropsOnlyFragmentsOfAlphaZero) {
    kitshell::start();
    ofDisableArbTex();
    ofImage halves;
    ofPixels texels;
    texels.allocate(2, 1, 4);
    texels.setColor(0, 0, ofColor(0, 0, 255, 0));
    texels.setColor(1, 0, ofColor(255, 255, 0, 1));
    halves.setFromPixels(texels);
    ofEnableArbTex();
    ofTexture& texture = halves.getTextureReference();
    texture.bind();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    texture.unbind();
    bool testOnAfter = true;
    kitshell::frameDrawing([&] {
        ofBackground(0);
        ofSetColor(255, 0, 0);
        quad(0, 0, 80, 40);
        glDisable(GL_BLEND);
        ofSetColor(255);
        {
            kit::SkipTransparent visibleOnly;
            texture.bind();
            const float corners[] = {0, 0, 0, 80, 0, 0, 80, 40, 0, 0, 40, 0};
            const float st[] = {0, 0, 1, 0, 1, 1, 0, 1};
            kit::drawVertexArrays(GL_QUADS, 4, corners, st, nullptr);
            texture.unbind();
        }
        testOnAfter = glIsEnabled(GL_ALPHA_TEST);
        ofEnableAlphaBlending();
    });
    const ofPixels p = grab();
    EXPECT_TRUE(isColor(p, 20, 20, 255, 0, 0)) << "alpha 0: dropped";
    EXPECT_TRUE(isColor(p, 60, 20, 255, 255, 0)) << "alpha 1 of 255: drawn";
    EXPECT_FALSE(testOnAfter);
    EXPECT_EQ(kit::harness::glErrorCount(), 0);
}

// Arrays draw as immediate mode would, each vertex in its own colour, and leave the current
// colour, the current texture coordinate and the client arrays as immediate mode would.
TEST(KitRender, VertexArraysDrawWithTheirColoursAndTextureCoordinates) {
    kitshell::start();
    ofDisableArbTex();
    ofImage stripes;
    stripes.allocate(2, 1, OF_IMAGE_COLOR_ALPHA);
    ofPixels texels;
    texels.allocate(2, 1, 4);
    texels.setColor(0, 0, ofColor(0, 0, 255));
    texels.setColor(1, 0, ofColor(255, 255, 0));
    stripes.setFromPixels(texels);
    ofEnableArbTex();
    ofTexture& texture = stripes.getTextureReference();
    texture.bind();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    texture.unbind();

    ofColor left;
    float texCoordAfter[4] = {-1, -1, -1, -1};
    kitshell::frameDrawing([&] {
        ofBackground(0);
        ofSetColor(0, 255, 0);
        // Two triangles, red then white, over the left half.
        const float xyz[] = {0, 0, 0, 40, 0, 0, 40, 40, 0, 0, 0, 0, 40, 40, 0, 0, 40, 0};
        const unsigned char rgba[] = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255,
                                      255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
        kit::drawVertexArrays(GL_TRIANGLES, 6, xyz, nullptr, rgba);
        left = kit::currentColor();
        quad(120, 0, 160, 40);  // in the current colour, which the arrays must not have changed
        // A textured quad: the picture's two texels side by side.
        const float corners[] = {40, 50, 0, 120, 50, 0, 120, 90, 0, 40, 90, 0};
        const float st[] = {0, 0, 1, 0, 1, 1, 0, 1};
        ofSetColor(255);
        texture.bind();
        kit::drawVertexArrays(GL_QUADS, 4, corners, st, nullptr);
        texture.unbind();
        glGetFloatv(GL_CURRENT_TEXTURE_COORDS, texCoordAfter);
    });
    const ofPixels p = grab();
    EXPECT_EQ(texCoordAfter[0], 0.0f) << "the last vertex's, as immediate mode leaves it";
    EXPECT_EQ(texCoordAfter[1], 1.0f);
    EXPECT_TRUE(isColor(p, 30, 10, 255, 0, 0));
    EXPECT_TRUE(isColor(p, 10, 30, 255, 255, 255));
    EXPECT_TRUE(isColor(p, 140, 20, 0, 255, 0));
    EXPECT_EQ(left, ofColor(0, 255, 0));
    EXPECT_TRUE(isColor(p, 60, 70, 0, 0, 255));
    EXPECT_TRUE(isColor(p, 100, 70, 255, 255, 0));
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    EXPECT_EQ(kit::harness::glErrorCount(), 0);
}

// Indexed arrays draw exactly the triangles their indices pick, shared corners and all; an index
// past the arrays draws nothing rather than reading beyond them.
TEST(KitRender, IndexedVertexArraysDrawTheTrianglesTheyIndex) {
    kitshell::start();
    // A 4 x 4 grid of slanted cells, each corner in its own colour and texture coordinate.
    constexpr int n = 4;
    std::vector<float> xyz, st;
    std::vector<unsigned char> rgba;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            xyz.insert(xyz.end(), {5 + 20.5f * float(j) + 3.7f * float(i), 8 + 21.3f * float(i) - 2.1f * float(j), 0});
            st.insert(st.end(), {float(j), float(i)});
            rgba.insert(rgba.end(), {(unsigned char)(60 * j), (unsigned char)(60 * i), 200, 255});
        }
    std::vector<unsigned> indices;
    for (int i = 0; i + 1 < n; ++i)
        for (int j = 0; j + 1 < n; ++j) {
            const unsigned a = unsigned(i * n + j), b = a + 1, c = a + n + 1, d = a + n;
            indices.insert(indices.end(), {a, b, c, a, c, d});
        }
    // The same triangles written out vertex by vertex, drawn beside them.
    std::vector<float> flatXyz;
    std::vector<unsigned char> flatRgba;
    for (const unsigned k : indices) {
        flatXyz.insert(flatXyz.end(), {xyz[3 * k] + 80, xyz[3 * k + 1], 0});
        flatRgba.insert(flatRgba.end(), rgba.begin() + 4 * k, rgba.begin() + 4 * k + 4);
    }
    const int vertices = n * n;
    ofColor after;
    float texCoordAfter[4] = {-1, -1, -1, -1};
    kitshell::frameDrawing([&] {
        ofBackground(0);
        ofSetColor(0, 255, 0);
        kit::drawIndexedVertexArrays(GL_TRIANGLES, int(indices.size()), indices.data(), vertices, xyz.data(),
                                     st.data(), rgba.data());
        after = kit::currentColor();
        glGetFloatv(GL_CURRENT_TEXTURE_COORDS, texCoordAfter);
        kit::drawVertexArrays(GL_TRIANGLES, int(indices.size()), flatXyz.data(), nullptr, flatRgba.data());
        // Over the bottom rows, past the grid: one index beyond the arrays.
        const float far[] = {0, 90, 0, 160, 90, 0, 160, 100, 0, 0, 100, 0};
        const unsigned bad[] = {0, 1, 2, 0, 2, 4};
        kit::drawIndexedVertexArrays(GL_TRIANGLES, 6, bad, 4, far, nullptr, nullptr);
    });
    const ofPixels p = grab();
    int differing = 0, drawn = 0;
    for (int y = 0; y < windowH; ++y)
        for (int x = 0; x < 80; ++x) {
            const ofColor a = p.getColor(x, y), b = p.getColor(x + 80, y);
            if (a != b) ++differing;
            if (a != ofColor(0, 0, 0)) ++drawn;
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(drawn, 2000) << "the grid covers most of its half";
    EXPECT_TRUE(isColor(p, 40, 95, 0, 0, 0)) << "an index out of range draws nothing";
    EXPECT_EQ(after, ofColor(0, 255, 0));
    // The last index is corner (2, 3): its texture coordinate is current after the call.
    EXPECT_EQ(texCoordAfter[0], 2.0f);
    EXPECT_EQ(texCoordAfter[1], 3.0f);
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    EXPECT_EQ(kit::harness::glErrorCount(), 0);
}

// A line of a width the driver draws as given covers, on the multisampled window, the samples the
// rectangle of that width along it covers, at any slope, up to its ends: a pixel differs from the
// rectangle's by one sample of four at most, where an edge passes through a sample and the two
// round it to different sides; a slope drawn thinner or thicker, or a width rounded to whole
// pixels, would leave more. Too narrow a width, or a target without samples, is refused.
TEST(KitRender, LinesCoverTheirRectanglesOnAMultisampledTarget) {
    kitshell::start();
    struct Case {
        float degrees, width;
    };
    const Case cases[] = {{0, 2.5f}, {12, 1.5f}, {30, 2.5f}, {45, 1.5f}, {60, 2.5f}, {90, 1.5f}, {135, 2.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.degrees) + " degrees, " + std::to_string(c.width) + " wide");
        const float a = c.degrees * float(M_PI) / 180, reach = 40;
        const float dx = std::cos(a) * reach, dy = std::sin(a) * reach;
        const float ax = 80 - dx, ay = 50 - dy, bx = 80 + dx, by = 50 + dy;
        const float nx = -std::sin(a) * c.width / 2, ny = std::cos(a) * c.width / 2;
        bool covers = false;
        kitshell::frameDrawing([&] {
            ofBackground(0);
            ofSetColor(255);
            covers = kit::linesCoverAsRectangles(c.width);
            const float xyz[] = {ax, ay, 0, bx, by, 0};
            ofSetLineWidth(c.width);
            kit::drawVertexArrays(GL_LINES, 2, xyz, nullptr, nullptr);
            ofSetLineWidth(1);
        });
        const ofPixels lines = grab();
        kitshell::frameDrawing([&] {
            ofBackground(0);
            ofSetColor(255);
            glBegin(GL_QUADS);
            glVertex2f(ax + nx, ay + ny);
            glVertex2f(ax - nx, ay - ny);
            glVertex2f(bx - nx, by - ny);
            glVertex2f(bx + nx, by + ny);
            glEnd();
        });
        const ofPixels rectangle = grab();
        EXPECT_TRUE(covers);
        int covered = 0, largest = 0;
        for (int y = 0; y < windowH; ++y)
            for (int x = 0; x < windowW; ++x) {
                covered += rectangle.getColor(x, y).r > 0;
                largest = std::max(largest, std::abs(int(lines.getColor(x, y).r) - int(rectangle.getColor(x, y).r)));
            }
        EXPECT_GT(covered, int(2 * reach * c.width));
        EXPECT_LE(largest, 256 / 4 + 1);
    }
    bool narrow = true, unsampled = true;
    kitshell::frameDrawing([&] {
        narrow = kit::linesCoverAsRectangles(0.25f);
        ofFbo plain;
        plain.allocate(windowW, windowH, GL_RGBA, 0);
        plain.begin();
        unsampled = kit::linesCoverAsRectangles(1.5f);
        plain.end();
    });
    EXPECT_FALSE(narrow) << "narrower than the driver draws";
    EXPECT_FALSE(unsampled);
    EXPECT_EQ(kit::harness::glErrorCount(), 0);
}
