/*
 * Draws known shapes into offscreen buffers on a live GL context and checks what comes back,
 * mostly as pixels. A typical case allocates a buffer, draws between begin() and end(), then reads
 * it with readToPixels or shows it in a frame and grabs the window. Plain state is checked too:
 * viewport, framebuffer binding, matrices, blend function and logged lines. GL state outlives a
 * single test, so the fixture restores texture target and blending, and a test that changes other
 * state puts it back itself. The last test leaves the process from inside a frame, so it runs in
 * child processes.
 */
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "kit/buffer_limit.h"
#include "render/kit_gfx_support.h"

using namespace kitgfx;

namespace {

const ofColor opaqueRed(255, 0, 0, 255);
const ofColor opaqueGreen(0, 255, 0, 255);
// What a pixel reads when nothing has been drawn or resolved there. Many checks below use it to
// show that a shape did not land somewhere.
const ofColor transparentBlack(0, 0, 0, 0);

// Shared start and clean-up for the buffer tests. The restore sits in TearDown rather than at the
// end of each test because a failed ASSERT leaves the test body early.
class KitFbo : public ::testing::Test {
protected:
    void SetUp() override {
        startKit();
        // The result is dropped on purpose: an error left from earlier must not be blamed on this
        // test, which usually ends by expecting GL_NO_ERROR.
        takeGlError();
    }
    void TearDown() override {
        // Tests switch between rectangle and 2D textures and set their own blend functions; both
        // would otherwise carry over into the next test.
        ofEnableArbTex();
        ofEnableAlphaBlending();
    }
};

// The current viewport as x, y, width and height, in a form that can be compared whole.
std::array<GLint, 4> viewport() {
    std::array<GLint, 4> v{};
    glGetIntegerv(GL_VIEWPORT, v.data());
    return v;
}

GLint drawBinding() {
    GLint b = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &b);
    return b;
}

// Reads one of GL's current matrices, such as GL_PROJECTION_MATRIX. Callers compare all 16 floats
// exactly, so a view that was merely rebuilt to nearly the same values would fail.
std::array<GLfloat, 16> matrix(GLenum which) {
    std::array<GLfloat, 16> m{};
    glGetFloatv(which, m.data());
    return m;
}

// Red at the top-left and green at the top-right of a 64 x 32 area, in drawn coordinates.
void drawCornerMarkers() {
    ofSetColor(255, 0, 0);
    // The marks fill rows 0 to 3 only. In a buffer turned upside down they would be in rows 28 to
    // 31, which is why the tests also probe (1, 30) and expect it empty.
    fillRect(0, 0, 8, 4);
    ofSetColor(0, 255, 0);
    fillRect(56, 0, 8, 4);
}

// A quad showing `tex` with t = 0 along its top edge, in the coordinates its target needs.
void drawBoundQuad(ofTexture& tex, float x, float y) {
    // Rectangle textures are addressed in texels and 2D ones from 0 to 1, so the far corner of a
    // 64 x 32 texture is (64, 32) in the first case and (1, 1) in the second.
    const float s1 = tex.getTarget() == GL_TEXTURE_RECTANGLE ? tex.getWidth() : 1.0f;
    const float t1 = tex.getTarget() == GL_TEXTURE_RECTANGLE ? tex.getHeight() : 1.0f;
    tex.bind();
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(x, y);
    glTexCoord2f(s1, 0);
    glVertex2f(x + tex.getWidth(), y);
    glTexCoord2f(s1, t1);
    glVertex2f(x + tex.getWidth(), y + tex.getHeight());
    glTexCoord2f(0, t1);
    glVertex2f(x, y + tex.getHeight());
    glEnd();
    tex.unbind();
}

// One kind of buffer to try: rectangle or 2D texture, and how many samples to ask for, 0 meaning
// none.
struct TargetCase {
    const char* name;
    bool arb;
    int samples;
};

// A projection to set inside the buffer. It is applied after begin(), so it replaces whatever view
// begin() set up.
struct SetupCase {
    const char* name;
    std::function<void()> apply;
};

// Runs all twelve pairs of buffer kind and projection. Each is checked twice: in the buffer's own
// pixels, and in the window after being shown by two different routes.
TEST_F(KitFbo, TopLineDrawnIsRowZeroAndShowsAtTheTopOfTheWindow) {
    const TargetCase targets[] = {
        {"2D", false, 0}, {"rectangle", true, 0}, {"2D 4 samples", false, 4}, {"rectangle 4 samples", true, 4}};
    const SetupCase setups[] = {
        {"default screen", [] {}},
        {"ortho", [] { ofSetupScreenOrtho(-1, -1, -1, 1); }},
        {"perspective", [] { ofSetupScreenPerspective(-1, -1, 60, 0, 0); }},
    };
    for (const auto& target : targets)
        for (const auto& setup : setups) {
            SCOPED_TRACE(std::string(target.name) + ", " + setup.name);
            // Has to come before allocate(), which picks the texture target from this switch, as
            // the check on getTarget() below confirms.
            if (target.arb) ofEnableArbTex(); else ofDisableArbTex();
            ofFbo fbo;
            fbo.allocate(64, 32, GL_RGBA, target.samples);
            ASSERT_TRUE(fbo.isAllocated());
            EXPECT_EQ(fbo.getTextureReference().getTarget(),
                      GLenum(target.arb ? GL_TEXTURE_RECTANGLE : GL_TEXTURE_2D));
            fbo.begin();
            setup.apply();
            drawCornerMarkers();
            fbo.end();

            ofPixels p;
            fbo.readToPixels(p);
            ASSERT_EQ(p.getWidth(), 64);
            ASSERT_EQ(p.getHeight(), 32);
            EXPECT_EQ(p.getColor(1, 1), opaqueRed) << describe(p.getColor(1, 1));
            EXPECT_EQ(p.getColor(60, 1), opaqueGreen) << describe(p.getColor(60, 1));
            EXPECT_EQ(p.getColor(1, 30), transparentBlack) << describe(p.getColor(1, 30));

            runFrame([&] {
                ofBackground(0);
                ofSetColor(255);
                // The same buffer by the two routes: its own draw, then a quad textured by hand.
                // At 32 rows high, the pictures take window rows 10 to 41 and 50 to 81 and do not
                // overlap.
                fbo.draw(10, 10);
                drawBoundQuad(fbo.getTextureReference(), 10, 50);
            });
            ofPixels window;
            ASSERT_TRUE(kit::harness::grabWindow(window));
            for (int top : {10, 50}) {
                // Window probes are buffer pixels moved by the quad's corner: x = 11 is buffer
                // column 1 and x = 70 is column 60. The third probe falls on buffer pixel (1, 30),
                // which is transparent, so the black background must show through.
                EXPECT_EQ(window.getColor(11, top + 1), opaqueRed) << "quad at " << top;
                EXPECT_EQ(window.getColor(70, top + 1), opaqueGreen) << "quad at " << top;
                EXPECT_EQ(window.getColor(11, top + 30), ofColor(0, 0, 0, 255)) << "quad at " << top;
            }
        }
    EXPECT_EQ(takeGlError(), GLenum(GL_NO_ERROR));
}

// Four different corner colours make any flip, swap of sides or wrong texture coordinate visible,
// since each corner can match only its own colour.
TEST_F(KitFbo, RectangleBufferDrawShowsAllFourCorners) {
    ofEnableArbTex();
    ofFbo fbo;
    fbo.allocate(64, 32);
    glDisable(GL_BLEND);
    fbo.begin();
    const ofColor corners[4] = {opaqueRed, opaqueGreen, ofColor(0, 0, 255, 255), ofColor(255, 255, 0, 255)};
    const float at[4][2] = {{0, 0}, {56, 0}, {0, 28}, {56, 28}};
    for (int i = 0; i < 4; ++i) {
        ofSetColor(corners[i]);
        fillRect(at[i][0], at[i][1], 8, 4);
    }
    fbo.end();
    ofFbo shown;
    shown.allocate(128, 64);
    shown.begin();
    ofSetColor(255);
    fbo.draw(0, 0, 128, 64);  // scaled by two
    shown.end();
    ofEnableAlphaBlending();
    ofPixels p;
    shown.readToPixels(p);
    // Doubling turns each 8 x 4 mark into 16 x 8, so the right-hand marks start at x = 112 and the
    // lower ones at y = 56. All four probes lie well inside their marks, away from filtered edges.
    const int probe[4][2] = {{3, 3}, {124, 3}, {3, 60}, {124, 60}};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(p.getColor(probe[i][0], probe[i][1]), corners[i])
            << "corner " << i << " is " << describe(p.getColor(probe[i][0], probe[i][1]));
    // In fixed-function GL an enabled rectangle target takes precedence over a 2D one, so leaving
    // it on would spoil later quads textured in 2D or not at all.
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_RECTANGLE)) << "draw leaves texturing disabled";
}

TEST_F(KitFbo, FreshBufferIsTransparentWithClearedDepth) {
    // Whatever clear values the game left behind.
    glClearColor(1, 1, 1, 1);
    // With this value a buffer cleared by the caller's settings would hold depth 0, and GL_LESS
    // would then reject everything drawn into it.
    glClearDepth(0);
    for (int samples : {0, 4}) {
        SCOPED_TRACE(samples);
        ofFbo fbo;
        fbo.allocate(16, 16, GL_RGBA, samples);
        ofPixels p;
        // Read before anything is drawn. For the multisampled buffer this looks at the resolved
        // texture, so that has to start clear as well as the samples.
        fbo.readToPixels(p);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) ASSERT_EQ(p.getColor(x, y), transparentBlack) << x << "," << y;

        fbo.begin();
        ofEnableDepthTest();
        ofSetColor(255, 0, 0);
        fillRect(0, 0, 16, 16);  // z = 0 passes GL_LESS only against a depth of 1
        ofDisableDepthTest();
        fbo.end();
        fbo.readToPixels(p);
        EXPECT_EQ(p.getColor(8, 8), opaqueRed);
    }
    GLfloat colour[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, colour);
    EXPECT_EQ(colour[0], 1.0f) << "the game's clear colour survives allocation";
    // Back to GL's usual clear values by hand, because TearDown does not touch them.
    glClearColor(0, 0, 0, 1);
    glClearDepth(1);

    // Reallocation discards the old picture.
    ofFbo fbo;
    fbo.allocate(8, 8);
    fbo.begin();
    ofSetColor(255);
    fillRect(0, 0, 8, 8);
    fbo.end();
    // The size is unchanged, so this also rules out a shortcut that keeps the existing buffer when
    // the same size is asked for again.
    fbo.allocate(8, 8);
    ofPixels p;
    fbo.readToPixels(p);
    EXPECT_EQ(p.getColor(4, 4), transparentBlack);
    EXPECT_EQ(takeGlError(), GLenum(GL_NO_ERROR));
}

// Tells the two blend functions apart by the alpha they leave. White at alpha 128 over a
// transparent pixel gives 128 when the source alpha has factor GL_ONE. With GL_SRC_ALPHA for alpha
// too, it gives 128 x 128 / 255, about 64.
TEST_F(KitFbo, SeparateBlendFunctionSurvivesBeginEndAndFrames) {
    ofFbo fbo, other;
    fbo.allocate(8, 8);
    other.allocate(8, 8);
    auto drawHalfWhite = [&] {
        fbo.begin();
        // Clears to transparent on each call, so the alpha read back comes from one layer and not
        // from earlier calls.
        ofBackground(0, 0);
        ofSetColor(255, 255, 255, 128);
        fillRect(0, 0, 8, 8);
        fbo.end();
        ofPixels p;
        fbo.readToPixels(p);
        return int(p.getColor(4, 4).a);
    };
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_NEAR(drawHalfWhite(), 128, 1);
    // Beginning and ending another buffer and running a whole frame are the moments when the kit
    // could put its own blend function back. The second reading must still be 128.
    other.begin();
    other.end();
    kit::harness::step(1);
    EXPECT_NEAR(drawHalfWhite(), 128, 1) << "nothing in the kit restored the blend function";
    // The ordinary function returns only when asked for, and the reading drops to 64.
    ofEnableAlphaBlending();
    EXPECT_NEAR(drawHalfWhite(), 64, 1);
}

// Ten layers at alpha 50 should reach about 226, and a hundred at alpha 1 about 83. An 8-bit
// buffer would round each of those faint layers up to a full step and end near 100, far outside
// the tolerance of 1.
TEST_F(KitFbo, FloatBufferAccumulatesLayersWithoutEightBitRounding) {
    struct LayerCase {
        int alpha, layers;
    };
    // Faint layers separate the formats: an 8-bit buffer gains a whole step per faint layer.
    const LayerCase cases[] = {{50, 10}, {1, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.layers) + " layers at " + std::to_string(c.alpha));
        ofFbo fbo;
        fbo.allocate(4, 4, GL_RGBA32F);
        ASSERT_TRUE(fbo.isAllocated());
        // Factor GL_ONE for the source alpha makes alpha grow by the same rule as the colour of
        // white layers, so one expected value serves both channels.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        fbo.begin();
        ofSetColor(255, 255, 255, float(c.alpha));
        for (int i = 0; i < c.layers; ++i) fillRect(0, 0, 4, 4);
        fbo.end();
        ofEnableAlphaBlending();
        ofPixels p;
        fbo.readToPixels(p);
        // Each layer leaves 1 - alpha / 255 of what was still missing, so after n layers the gap
        // to full white is that factor to the power n.
        const double expected = 255.0 * (1.0 - std::pow(1.0 - c.alpha / 255.0, c.layers));
        EXPECT_NEAR(p.getColor(1, 1).a, expected, 1.0);
        EXPECT_NEAR(p.getColor(1, 1).r, expected, 1.0);
    }
    EXPECT_EQ(takeGlError(), GLenum(GL_NO_ERROR));
}

// Draws a filled disc of 48 triangles in the current colour. Neighbouring triangles compute their
// shared rim point from the same expression, so they meet exactly and a half-transparent disc is
// not blended twice along the spokes.
void drawDisc(float cx, float cy, float r) {
    glBegin(GL_TRIANGLES);
    const int steps = 48;
    for (int i = 0; i < steps; ++i) {
        const float a0 = float(i) / steps * 6.2831853f, a1 = float(i + 1) / steps * 6.2831853f;
        glVertex2f(cx, cy);
        glVertex2f(cx + r * std::cos(a0), cy + r * std::sin(a0));
        glVertex2f(cx + r * std::cos(a1), cy + r * std::sin(a1));
    }
    glEnd();
}

// Asks for more samples than many drivers offer. The buffer must then settle for fewer and still
// work, so the granted count is held to both the driver's limit and the request.
TEST_F(KitFbo, MultisampledBufferIsResolvedAtEnd) {
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    for (int requested : {4, 16, 64}) {
        SCOPED_TRACE(requested);
        ofFbo fbo;
        fbo.allocate(40, 40, GL_RGBA, requested);
        ASSERT_TRUE(fbo.isAllocated());
        EXPECT_LE(fbo.getNumSamples(), maxSamples);
        EXPECT_LE(fbo.getNumSamples(), requested);
        fbo.begin();
        ofSetColor(255, 255, 255);
        drawDisc(20, 20, 12);
        fbo.end();
        EXPECT_EQ(takeGlError(), GLenum(GL_NO_ERROR));
        ofPixels p;
        fbo.readToPixels(p);
        EXPECT_EQ(p.getColor(20, 20), ofColor(255, 255, 255, 255)) << describe(p.getColor(20, 20));
        // Pixel (2, 2) is about 25 pixels from the centre of a disc of radius 12, so it must stay
        // empty.
        EXPECT_EQ(p.getColor(2, 2), transparentBlack);

        ofFbo shown;
        shown.allocate(40, 40);
        shown.begin();
        // Reading pixels and drawing are separate routes out of the buffer; this checks that the
        // second one also gets the resolved picture.
        fbo.draw(0, 0);
        shown.end();
        shown.readToPixels(p);
        EXPECT_EQ(p.getColor(20, 20), ofColor(255, 255, 255, 255)) << "drawn from the resolved texture";
        EXPECT_EQ(takeGlError(), GLenum(GL_NO_ERROR));
    }
}

// A slanted, partly covered scene whose edges fall between pixels: the layers a picture holds.
void drawSlantedLayers() {
    ofBackground(30, 30, 90, 255);
    ofSetColor(255, 0, 0);
    glBegin(GL_TRIANGLES);
    glVertex2f(10.3f, 5.6f);
    glVertex2f(150.2f, 20.7f);
    glVertex2f(40.6f, 90.1f);
    glEnd();
    // The disc straddles the triangle's long edge: at the disc's centre column, x = 100.4, that
    // edge is near y = 52, while the centre is at 60.3. The half-transparent white therefore
    // blends over both red and background.
    ofSetColor(255, 255, 255, 128);
    drawDisc(100.4f, 60.3f, 25.2f);
    ofSetColor(255, 255, 0);
    fillRect(0, 0, 6, 3);  // the top-left corner, to show the rows' order
}

// What is drawn after the picture: it covers part of the pixels on the layers' edges, so it
// meets the samples the picture left there.
void drawOverLayers() {
    ofSetColor(0, 255, 0, 200);
    glBegin(GL_TRIANGLES);
    glVertex2f(5.5f, 40.2f);
    glVertex2f(155.7f, 45.9f);
    glVertex2f(80.1f, 98.6f);
    glEnd();
}

// A picture copied onto the window gives what the layers drawn there would, sample for sample:
// the same rows, the same colours on every edge, whatever is drawn over it afterwards.
TEST_F(KitFbo, WindowPictureShowsItsLayersAsIfDrawnOnTheWindow) {
    ofEnableAlphaBlending();
    // The reference: the same two sets of layers drawn straight onto the window, with no picture
    // in between.
    runFrame([] {
        drawSlantedLayers();
        drawOverLayers();
    });
    const ofPixels direct = testsupport::grab();

    kit::WindowPicture picture;
    EXPECT_FALSE(picture.copiesOnto(testWindowWidth, testWindowHeight)) << "no picture yet";
    // fit() answers true when it has made the picture anew, which tells the caller that it needs
    // painting, and false when the existing one still fits.
    ASSERT_TRUE(picture.fit(testWindowWidth, testWindowHeight)) << "a first fit makes the picture";
    EXPECT_TRUE(picture.copies()) << "the harness's window takes a copy of its samples";
    EXPECT_TRUE(picture.copiesOnto(testWindowWidth, testWindowHeight)) << "from its first copy on";
    EXPECT_FALSE(picture.copiesOnto(testWindowWidth, testWindowHeight + 1)) << "onto a window of another size";
    EXPECT_FALSE(picture.fit(testWindowWidth, testWindowHeight)) << "the same size keeps it";
    picture.begin();
    drawSlantedLayers();
    picture.end();
    bool copied = false;
    runFrame([&] {
        // A different background from the picture's own, so a copy that did nothing would be seen
        // in the comparison below.
        ofBackground(0, 0, 0, 255);
        copied = picture.copyOntoWindow();
        drawOverLayers();
    });
    EXPECT_TRUE(copied);
    const ofPixels shown = testsupport::grab();
    ASSERT_EQ(shown.getWidth(), direct.getWidth());
    int differing = 0;
    for (int y = 0; y < testWindowHeight; ++y)
        for (int x = 0; x < testWindowWidth; ++x)
            if (shown.getColor(x, y) != direct.getColor(x, y)) ++differing;
    EXPECT_EQ(differing, 0);
    // The comparison alone would pass if both frames were blank or flipped alike. The yellow
    // corner pins row 0 to the top of the window.
    EXPECT_EQ(shown.getColor(1, 1), ofColor(255, 255, 0, 255)) << describe(shown.getColor(1, 1));

    // Of another size than the window, or with a buffer as the target, nothing is copied.
    EXPECT_TRUE(picture.fit(testWindowWidth / 2, testWindowHeight / 2));
    EXPECT_FALSE(picture.copiesOnto(testWindowWidth, testWindowHeight));
    ofFbo target;
    target.allocate(testWindowWidth, testWindowHeight);
    runFrame([&] {
        copied = picture.copyOntoWindow();
        // Fitted to the window's size again, so that the refusal which follows can come from the
        // begun buffer and not from a wrong size.
        EXPECT_TRUE(picture.fit(testWindowWidth, testWindowHeight));
        target.begin();
        EXPECT_FALSE(picture.copyOntoWindow()) << "a buffer is no window";
        target.end();
    });
    EXPECT_FALSE(copied) << "a picture of half the window's size";
    EXPECT_EQ(takeGlError(), GLenum(GL_NO_ERROR));
}

// endWithin resolves its rectangle of drawn coordinates and nothing else; a later full end
// brings the rest out.
TEST_F(KitFbo, EndWithinResolvesOnlyItsRectangle) {
    ofFbo fbo;
    fbo.allocate(64, 32, GL_RGBA, 4);
    // Without samples there would be nothing waiting to be resolved, and the partial end could not
    // be told from a full one.
    ASSERT_GT(fbo.getNumSamples(), 0);
    fbo.begin();
    ofSetColor(255, 0, 0);
    fillRect(0, 24, 8, 8);   // bottom left: inside the rectangle
    ofSetColor(0, 255, 0);
    fillRect(0, 0, 8, 8);    // top left: where a flipped rectangle would be
    fillRect(56, 24, 8, 8);  // bottom right: outside
    // Covers rows 20 to 31, which hold the red square in rows 24 to 31. Counted from the wrong end
    // it would cover rows 0 to 11 and bring out the green square at the top left instead.
    fbo.endWithin(0, 20, 16, 12);
    ofPixels p;
    fbo.readToPixels(p);
    EXPECT_EQ(p.getColor(4, 28), opaqueRed);
    EXPECT_EQ(p.getColor(4, 4), transparentBlack);
    EXPECT_EQ(p.getColor(60, 28), transparentBlack);

    struct Rect {
        const char* name;
        int x, y, w, h;
    };
    // Rectangles without a pixel inside the buffer. The green squares are still held in the
    // samples, so resolving too much by mistake would show at (4, 4).
    const Rect nothing[] = {{"empty", 10, 10, 0, 5}, {"negative", 10, 10, -5, 5}, {"outside", 70, 0, 10, 10}};
    for (const Rect& r : nothing) {
        SCOPED_TRACE(r.name);
        fbo.begin();
        fbo.endWithin(r.x, r.y, r.w, r.h);
        fbo.readToPixels(p);
        EXPECT_EQ(p.getColor(4, 4), transparentBlack);
    }
    fbo.begin();
    // Both green squares appear now, though they were drawn several begins ago: neither begin()
    // nor the partial ends discard the samples.
    fbo.endWithin(-100, -100, 1000000000, 1000000000);  // clipped to the buffer
    fbo.readToPixels(p);
    EXPECT_EQ(p.getColor(4, 4), opaqueGreen);
    EXPECT_EQ(p.getColor(60, 28), opaqueGreen);
    EXPECT_EQ(takeGlError(), GLenum(GL_NO_ERROR));
}

// A window picture painted for copying holds the window's rows: its endWithin takes a rectangle
// of the window's drawn coordinates and resolves those rows, not their mirror image.
TEST_F(KitFbo, WindowPictureEndWithinResolvesItsRectangleOfTheWindow) {
    kit::WindowPicture picture;
    ASSERT_TRUE(picture.fit(testWindowWidth, testWindowHeight));
    // The rest depends on the picture being one that can be copied, since that is the kind that
    // keeps its rows in the window's order.
    ASSERT_TRUE(picture.copies());
    constexpr int w = testWindowWidth, h = testWindowHeight;
    picture.begin();
    ofSetColor(255, 0, 0);
    fillRect(0, h - 8, 8, 8);  // bottom left: inside the rectangle
    ofSetColor(0, 255, 0);
    fillRect(0, 0, 8, 8);  // top left: where a flipped rectangle would be
    // Window rows h - 12 to h - 1, the red square's among them. Mirrored, they would be rows 0 to
    // 11 and would let the green square out.
    picture.endWithin(0, h - 12, 16, 12);
    // The texture's rows as GL keeps them, from the foot up, as the window's run.
    std::vector<unsigned char> texels(size_t(w) * h * 4);
    glBindTexture(GL_TEXTURE_2D, picture.getTextureReference().getTextureID());
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    const auto at = [&](int x, int y) {
        // Turns a drawn row, counted from the top, into GL's row counted from the foot: drawn row
        // h - 4 is GL's row 3. Each texel takes four bytes.
        const unsigned char* p = &texels[(size_t(h - 1 - y) * w + size_t(x)) * 4];
        return ofColor(p[0], p[1], p[2], p[3]);
    };
    EXPECT_EQ(at(4, h - 4), opaqueRed) << describe(at(4, h - 4));
    EXPECT_EQ(at(4, 4), transparentBlack) << describe(at(4, 4));
    EXPECT_EQ(takeGlError(), GLenum(GL_NO_ERROR));
}

TEST_F(KitFbo, SampleCapIsNoticedOncePerRequest) {
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    testing::internal::CaptureStderr();
    ofFbo a, b;
    a.allocate(8, 8, GL_RGBA, 64);
    b.allocate(8, 8, GL_RGBA, 64);
    const std::string log = testing::internal::GetCapturedStderr();
    // A driver that grants all 64 samples has nothing to report, so the notice is looked for only
    // when the limit is lower.
    if (maxSamples < 64) {
        const std::string notice = "[notice] ofFbo: allocate(): 64 samples requested, " +
                                   std::to_string(a.getNumSamples()) + " granted";
        // Two buffers made the same request, yet one line is expected: a repeated request must not
        // fill the log.
        EXPECT_EQ(countLines(log, notice), 1) << log;
    }
    EXPECT_EQ(a.getNumSamples(), b.getNumSamples());
}

// Covers both sides zero, one side zero, and a good buffer reallocated with a negative side, which
// must lose its old allocation.
TEST_F(KitFbo, ZeroSizeBuffersStayUnallocatedAndNeverReachTheWindow) {
    ofFbo zero, tall, shrunk;
    shrunk.allocate(8, 8);
    testing::internal::CaptureStderr();
    zero.allocate(0, 0);
    tall.allocate(0, 100);
    shrunk.allocate(8, -1);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(takeGlError(), GLenum(GL_NO_ERROR));
    for (ofFbo* f : {&zero, &tall, &shrunk}) {
        EXPECT_FALSE(f->isAllocated());
        EXPECT_EQ(f->getWidth(), 0.0f);
        EXPECT_EQ(f->getHeight(), 0.0f);
    }
    EXPECT_EQ(countLines(log, "[warning] ofFbo: allocate(): 0 x 100 leaves the buffer unallocated"), 1) << log;

    runFrame([&] {
        ofBackground(0, 0, 255);
        zero.begin();
        ofSetColor(255, 0, 0);
        // Would turn the whole window red if begin() on an unallocated buffer left the window as
        // the target. The blue found at (50, 50) and in the last corner shows that it did not.
        fillRect(0, 0, float(ofGetWidth()), float(ofGetHeight()));
        zero.end();
        // Its texture is empty: binding it must leave quads in the plain colour.
        ofSetColor(0, 255, 0);
        zero.getTextureReference().bind();
        fillRect(0, 0, 10, 10);
        zero.getTextureReference().unbind();
        zero.draw(20, 20);  // draws nothing
    });
    ofPixels window;
    ASSERT_TRUE(kit::harness::grabWindow(window));
    EXPECT_EQ(window.getColor(5, 5), ofColor(0, 255, 0, 255));
    EXPECT_EQ(window.getColor(50, 50), ofColor(0, 0, 255, 255)) << describe(window.getColor(50, 50));
    EXPECT_EQ(window.getColor(testWindowWidth - 1, testWindowHeight - 1), ofColor(0, 0, 255, 255));

    ofPixels p;
    // Given a size first, so the 0 x 0 found afterwards is the work of readToPixels and not just
    // how a new object starts.
    p.allocate(3, 3, 4);
    zero.readToPixels(p);
    EXPECT_EQ(p.getWidth(), 0);
    EXPECT_EQ(p.getHeight(), 0);
    EXPECT_EQ(takeGlError(), GLenum(GL_NO_ERROR));
}

TEST_F(KitFbo, BeginAndEndRestoreTheCallersTargetAndView) {
    ofFbo outer, inner;
    outer.allocate(32, 16);
    inner.allocate(8, 4);
    // A projection and an offset that differ from the defaults. Otherwise an end() that set up the
    // standard view, instead of restoring the caller's, would pass unnoticed.
    ofSetupScreenOrtho(-1, -1, -1, 1);
    ofTranslate(3, 0);  // the caller's view, as a scroll would set it
    const auto viewBefore = viewport();
    const GLint bindingBefore = drawBinding();
    const auto projectionBefore = matrix(GL_PROJECTION_MATRIX);
    const auto modelviewBefore = matrix(GL_MODELVIEW_MATRIX);

    outer.begin();
    const auto outerView = viewport();
    const GLint outerBinding = drawBinding();
    EXPECT_EQ(outerView, (std::array<GLint, 4>{0, 0, 32, 16}));
    EXPECT_EQ(ofGetWidth(), testWindowWidth) << "the window's size, even inside a buffer";
    EXPECT_EQ(ofGetHeight(), testWindowHeight);
    // Begun inside another buffer: its end() must return to the outer buffer, with that buffer's
    // viewport, and not to the window.
    inner.begin();
    EXPECT_EQ(viewport(), (std::array<GLint, 4>{0, 0, 8, 4}));
    inner.end();
    EXPECT_EQ(viewport(), outerView);
    EXPECT_EQ(drawBinding(), outerBinding);
    ofSetColor(255, 0, 0);
    fillRect(0, 0, 4, 4);  // still lands in the outer buffer
    outer.end();

    EXPECT_EQ(viewport(), viewBefore);
    EXPECT_EQ(drawBinding(), bindingBefore);
    EXPECT_EQ(matrix(GL_PROJECTION_MATRIX), projectionBefore);
    EXPECT_EQ(matrix(GL_MODELVIEW_MATRIX), modelviewBefore);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    // Code that runs after end() expects to change the modelview matrix. With another mode left
    // set, its next translation would alter the wrong one.
    EXPECT_EQ(mode, GL_MODELVIEW);

    ofPixels p;
    outer.readToPixels(p);
    EXPECT_EQ(p.getColor(1, 1), opaqueRed);
    inner.readToPixels(p);
    // The red square was drawn after inner.end(), so finding none here shows that the inner buffer
    // was no longer the target.
    EXPECT_EQ(p.getColor(1, 1), transparentBlack);
    EXPECT_EQ(takeGlError(), GLenum(GL_NO_ERROR));
}

TEST_F(KitFbo, MisuseIsLoggedAndLeavesStateAlone) {
    ofFbo fbo;
    fbo.allocate(16, 8);
    const auto viewBefore = viewport();

    testing::internal::CaptureStderr();
    // There is no saved state to go back to, so the call must report the mistake and leave the
    // viewport as it is.
    fbo.end();
    const std::string unmatched = testing::internal::GetCapturedStderr();
    EXPECT_EQ(countLines(unmatched, "[error] ofFbo: end(): no matching begin()"), 1) << unmatched;
    EXPECT_EQ(viewport(), viewBefore);

    fbo.begin();
    testing::internal::CaptureStderr();
    // Reallocating would replace the buffer that drawing currently goes to. The request is
    // refused, and the drawing that follows still lands in the old 16 x 8 one.
    fbo.allocate(32, 32);
    const std::string refused = testing::internal::GetCapturedStderr();
    EXPECT_NE(refused.find("[error] ofFbo: allocate(): "), std::string::npos) << refused;
    EXPECT_EQ(fbo.getWidth(), 16.0f) << "a begun buffer keeps its allocation";
    ofSetColor(0, 255, 0);
    fillRect(0, 0, 16, 8);
    fbo.end();
    ofPixels p;
    fbo.readToPixels(p);
    EXPECT_EQ(p.getColor(8, 4), opaqueGreen);
    EXPECT_EQ(viewport(), viewBefore);
    EXPECT_EQ(takeGlError(), GLenum(GL_NO_ERROR));
}

TEST_F(KitFbo, BufferLeftBegunAcrossAFrameCanBeReallocatedAfterwards) {
    ofFbo fbo;
    fbo.allocate(8, 8);
    runFrame([&] { fbo.begin(); });  // never ended: the loop unwinds it
    kit::harness::step(1);
    // The previous test shows that a begun buffer refuses this, so getting the new width proves
    // that the frame loop ended the buffer.
    fbo.allocate(12, 12);
    EXPECT_EQ(fbo.getWidth(), 12.0f);
    fbo.begin();
    EXPECT_EQ(viewport(), (std::array<GLint, 4>{0, 0, 12, 12}));
    fbo.end();
}

// One clamp for every buffer sized from the window: each side to the driver's limit, then the
// whole to the pixel bound with its shape kept. A buffer asked for beyond it gets the clamped size
// with a notice, and a window picture fitted to such a window is made once, not at every fit.
TEST_F(KitFbo, OversizeRequestsAreClampedToTheDriverLimitAndThePixelBound) {
    GLint textureLimit = 0, rectangleLimit = 0, renderbufferLimit = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &textureLimit);
    glGetIntegerv(GL_MAX_RECTANGLE_TEXTURE_SIZE, &rectangleLimit);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbufferLimit);
    // The smallest of the three limits, so that one size suits a 2D texture, a rectangle texture
    // and a renderbuffer alike.
    const int limit = std::min({textureLimit, rectangleLimit, renderbufferLimit});
    // The side of the largest square within the pixel bound, which is what an oversized square
    // request should come down to.
    const int bound = int(std::lround(std::sqrt(double(kit::largestBufferPixels))));
    ASSERT_GE(limit, bound) << "the cases below assume a driver that takes a side of the bound";

    struct Case { const char* what; int w, h, width, height; };
    // The second case shows that the clamp to the driver's limit works on each side alone: the
    // width is cut and the height stays 2. Only the pixel bound scales both sides together.
    const Case cases[] = {
        {"within both", 640, 360, 640, 360},
        {"a side past the driver's", limit + 100, 2, limit, 2},
        {"a side below 0", -5, 10, 0, 10},
        {"an absurd report", 1000000000, 1000000000, bound, bound},
        {"both sides past the bound", 20000, 20000, bound, bound},
    };
    for (const Case& c : cases) {
        const kit::BufferSize size = kit::clampedBufferSize(c.w, c.h);
        EXPECT_EQ(size.width, c.width) << c.what;
        EXPECT_EQ(size.height, c.height) << c.what;
    }
    // A long window over the bound keeps its shape to a pixel.
    const kit::BufferSize wide = kit::clampedBufferSize(limit, limit / 2);
    EXPECT_LE(1LL * wide.width * wide.height, kit::largestBufferPixels);
    // One more pixel on each side would break the bound, so the clamp gives away no more than
    // rounding requires.
    EXPECT_GT(1LL * (wide.width + 1) * (wide.height + 1), kit::largestBufferPixels);
    EXPECT_NEAR(double(wide.width) / wide.height, 2.0, 1e-3);

    ofEnableArbTex();
    ofFbo fbo;
    testing::internal::CaptureStderr();
    // Two rows are enough to pass the limit in width while keeping the allocation small.
    fbo.allocate(limit + 100, 2);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("[notice] ofFbo: "), std::string::npos) << log;
    ASSERT_TRUE(fbo.isAllocated());
    EXPECT_EQ(fbo.getWidth(), float(limit));
    EXPECT_EQ(fbo.getHeight(), 2.0f);
    // The comparison is with the clamped request, not the raw one. Otherwise a caller with an
    // oversized window would find a mismatch, and reallocate, every time it asked.
    EXPECT_TRUE(kit::sizedFor(fbo, limit + 100, 2)) << "what the check before reallocating asks";
    EXPECT_FALSE(kit::sizedFor(fbo, limit, 3));

    kit::WindowPicture picture;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(picture.fit(20000, 8));
    EXPECT_EQ(picture.getTextureReference().getWidth(), float(limit));
    // The size asked for differs from the size held, so a plain comparison would rebuild the
    // picture, and lose its painting, at each of these fits.
    for (int frame = 0; frame < 3; ++frame) EXPECT_FALSE(picture.fit(20000, 8)) << "made again at fit " << frame;
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(takeGlError(), GLenum(GL_NO_ERROR));
}

TEST_F(KitFbo, MovedBufferKeepsItsPicture) {
    ofFbo source;
    source.allocate(8, 8);
    source.begin();
    ofSetColor(255, 0, 0);
    fillRect(0, 0, 8, 8);
    source.end();
    ofFbo target(std::move(source));
    EXPECT_FALSE(source.isAllocated());
    ofPixels p;
    target.readToPixels(p);
    EXPECT_EQ(p.getColor(3, 3), opaqueRed);
    ofFbo assigned;
    assigned.allocate(4, 4);
    // The receiving buffer already has a 4 x 4 allocation of its own, so this also checks that the
    // moved picture replaces it.
    assigned = std::move(target);
    assigned.readToPixels(p);
    EXPECT_EQ(p.getColor(3, 3), opaqueRed);
    EXPECT_EQ(takeGlError(), GLenum(GL_NO_ERROR));
}

// Made before main, so destroyed after the kit has shut down and the context is gone.
ofFbo gExitFbo;
ofImage gExitImage;
ofShader gExitShader;

// Body of the child process in the exit test. It fills wrappers held in statics made before and
// after the kit started, then leaves in the middle of a frame, through the kit or by plain
// std::exit.
void holdGlNamesInStaticsAndExit(bool throughKit) {
    startKit();
    std::filesystem::create_directories(dataFile("shaders"));
    std::ofstream(dataFile("shaders/exit.vert")) << "#version 120\nvoid main() { gl_Position = ftransform(); }\n";
    std::ofstream(dataFile("shaders/exit.frag")) << "#version 120\nvoid main() { gl_FragColor = vec4(1.0); }\n";
    // A code other than 0, so a shader that fails to load fails the test and does not pass as a
    // clean exit.
    if (!gExitShader.load("shaders/exit.vert", "shaders/exit.frag")) std::exit(3);
    gExitFbo.allocate(16, 16, GL_RGBA, 4);
    gExitImage.allocate(4, 4, OF_IMAGE_COLOR_ALPHA);
    // Made during the run, so destroyed while the kit still lives (or part-way through exit).
    static ofFbo localFbo;
    static ofImage localImage;
    static ofShader localShader;
    localFbo.allocate(8, 8);
    localImage.allocate(2, 2, OF_IMAGE_COLOR_ALPHA);
    localShader.load("shaders/exit.vert", "shaders/exit.frag");
    runFrame([&] {
        gExitFbo.begin();
        gExitShader.begin();
        gExitImage.draw(0, 0);
        localImage.draw(4, 4);
        // Has to happen here, since nothing after the exit below will run. The shader files have
        // already been read by then.
        removeDataDir();
        // Leaves the buffer begun and the program bound, as an Exit button inside draw may.
        if (throughKit) kit::exitProgram(0);
        std::exit(0);
    });
}

TEST(KitGfxExit, WrappersInStaticsSurviveEitherExitPath) {
    // In this style the child runs the test program afresh instead of continuing from a fork, so
    // it does not inherit a GL context already started by other tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A crash in a destructor during exit would change how the process ends, and an error logged
    // there would be caught by the check on the output.
    EXPECT_EXIT(holdGlNamesInStaticsAndExit(true), ::testing::ExitedWithCode(0),
                ::testing::Not(::testing::HasSubstr("[error]")));
    EXPECT_EXIT(holdGlNamesInStaticsAndExit(false), ::testing::ExitedWithCode(0),
                ::testing::Not(::testing::HasSubstr("[error]")));
}

}  // namespace
