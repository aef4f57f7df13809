// The reveal programs Q and Q2 around a known pattern image and mask, read back from the
// window: what shows before, during and after a reveal, whatever the vertex alpha, and that
// drawing after a reveal is untouched by it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "chapters/RevealShader.h"
#include "core/DrawHelper.h"
#include "core/PatternRenderer.h"
#include "render/core_gl_support.h"

using namespace coregl;

namespace {

// The image is 4 x 4 cells of 4 x 4 texels each, so that linear filtering at a cell's middle
// reads the cell's own colour. Row 0 is the top.
constexpr int cells = 4, texelsPerCell = 4, imageSide = cells * texelsPerCell;
constexpr float radius = 40;  // the quad is 2 x 40 pixels square, 20 pixels a cell
// Each frame draws the pattern twice, over the window's black left half and its white right half.
constexpr float overBlackX = 80, overWhiteX = 240, centreY = 90;
constexpr float centreX = overBlackX;

const ofColor clear(255, 255, 255, 0);  // transparent, but white: a program must not show it
const ofColor cellColours[cells][cells] = {
    {ofColor(120, 40, 160), clear, clear, clear},
    {clear, ofColor(200, 30, 30), ofColor(30, 180, 60), clear},
    {clear, ofColor(40, 60, 200), ofColor(230, 180, 20), clear},
    {clear, clear, clear, ofColor(20, 150, 150)},
};
// The mask covers the left half: the two columns of cells x = 0 and 1.
constexpr int maskedColumns = 2;

bool opaqueCell(int cx, int cy) { return cellColours[cy][cx].a == 255; }

// The window pixel at the middle of a cell.
int cellPixelX(int cx, float x = centreX) { return int(x - radius + (cx + 0.5f) * 2 * radius / cells); }
int cellPixelY(int cy) { return int(centreY - radius + (cy + 0.5f) * 2 * radius / cells); }

void copyShader(const std::string& name) {
    std::filesystem::create_directories(dataDir() + "/shaders");
    std::filesystem::copy_file(std::string(LOCUS_SOURCE_DIR) + "/data/shaders/" + name,
                               dataDir() + "/shaders/" + name, std::filesystem::copy_options::overwrite_existing);
}

// Writes every uniform it can into the colour: timeValX, t3 and the mask's alpha.
const char* probeFragment = R"(#version 120
uniform sampler2D imageMask;
uniform float timeValX;
uniform float t3;
void main() {
    gl_FragColor = vec4(timeValX / 255.0, t3, texture2D(imageMask, gl_TexCoord[0].st).a, 1.0);
}
)";

const RevealProgram probeProgram = {"shaders/Q.vert", "shaders/probe.frag", false};

class RevealShaderDraw : public ::testing::Test {
protected:
    void SetUp() override {
        start();
        ofEnableAlphaBlending();
        for (const char* name : {"Q.vert", "Q.frag", "Q2.vert", "Q2.frag"}) copyShader(name);
        std::ofstream(dataDir() + "/shaders/probe.frag") << probeFragment;

        ofDisableArbTex();  // 0..1 coordinates on both pictures, as a pattern build leaves them
        ofPixels pixels;
        pixels.allocate(imageSide, imageSide, 4);
        for (int y = 0; y < imageSide; ++y)
            for (int x = 0; x < imageSide; ++x)
                pixels.setColor(x, y, cellColours[y / texelsPerCell][x / texelsPerCell]);
        renderer.image.setFromPixels(pixels);
        renderer.radius = radius;
        renderer.maskFbo.allocate(int(2 * radius), int(2 * radius), GL_RGBA, 0);
        runFrame([&] {
            renderer.maskFbo.begin();
            ofBackground(0, 0, 0, 0);
            ofSetColor(255, 255, 255, 255);
            DrawHelper::drawQuad(radius / 2, radius, radius, 2 * radius, 1, 1);
            renderer.maskFbo.end();
        });
        ofEnableArbTex();
    }

    // One frame: black on the left, white on the right, and over each the pattern through the
    // program at the given progress, drawn in white with the given vertex alpha.
    ofPixels reveal(RevealShader& program, float progress, int vertexAlpha) {
        runFrame([&] {
            ofBackground(0, 0, 0, 255);
            ofSetColor(255);
            DrawHelper::drawQuad(3 * testWindowWidth / 4.0f, testWindowHeight / 2.0f, testWindowWidth / 2.0f,
                                 float(testWindowHeight), 1, 1);
            for (float x : {overBlackX, overWhiteX}) {
                ofSetColor(255, 255, 255, vertexAlpha);
                program.drawPattern(renderer, progress, x, centreY);
            }
        });
        return grab();
    }

    PatternRenderer renderer;
};

struct ProgramCase {
    const char* name;
    const RevealProgram* program;
    bool keepsColours;  // Q shows the built colours exactly; Q2 moves them about
};

const ProgramCase programs[] = {{"Q", &revealQ, true}, {"Q2", &revealQ2, false}};

TEST_F(RevealShaderDraw, NothingBeforeTheRevealAndEveryOpaqueTexelAfterItWithVertexAlphaZero) {
    for (const ProgramCase& c : programs) {
        SCOPED_TRACE(c.name);
        RevealShader program(*c.program);
        program.loadOnce();
        ASSERT_TRUE(program.shader.isLoaded());
        renderer.shownTimer = 100;  // long after the build: the lines have cooled

        // Even at full vertex alpha nothing shows at timeValX 0.
        const ofPixels before = reveal(program, 0, 255);
        const ofPixels after = reveal(program, 1, 0);
        for (int cy = 0; cy < cells; ++cy)
            for (int cx = 0; cx < cells; ++cx) {
                SCOPED_TRACE("cell " + std::to_string(cx) + "," + std::to_string(cy));
                const int y = cellPixelY(cy);
                for (float x : {overBlackX, overWhiteX}) {
                    const ofColor plain(x == overBlackX ? 0 : 255);
                    const ofColor got = before.getColor(cellPixelX(cx, x), y);
                    EXPECT_TRUE(near(got, plain, 0)) << "before " << describe(got);
                }
                const ofColor overBlack = after.getColor(cellPixelX(cx, overBlackX), y);
                const ofColor overWhite = after.getColor(cellPixelX(cx, overWhiteX), y);
                if (opaqueCell(cx, cy)) {
                    // Fully opaque: the same over black as over white.
                    EXPECT_TRUE(near(overBlack, overWhite, 1)) << describe(overBlack) << " " << describe(overWhite);
                    const int tolerance = c.keepsColours ? 2 : 60;
                    EXPECT_TRUE(near(overBlack, cellColours[cy][cx], tolerance)) << describe(overBlack);
                } else if (cx >= maskedColumns) {
                    // Away from the curve's lines a transparent texel shows what lies under it.
                    EXPECT_TRUE(near(overBlack, ofColor(0), 0)) << describe(overBlack);
                    EXPECT_TRUE(near(overWhite, ofColor(255), 0)) << describe(overWhite);
                }
            }
    }
}

// A plain fade shows every texel at the same strength; the reveal spreads from the middle and
// brings the colour in behind a paler first showing.
TEST_F(RevealShaderDraw, TheRevealSpreadsFromTheMiddleAndColoursComeInBehindIt) {
    RevealShader program(revealQ);
    program.loadOnce();
    renderer.shownTimer = 100;
    const ofColor inner = cellColours[1][1], corner = cellColours[0][0];
    bool innerShownBeforeCorner = false, paleBeforeColoured = false;
    float innerColouredAt = 2, cornerColouredAt = 2;
    for (int step = 1; step <= 20; ++step) {
        const float p = step / 20.0f;
        const ofPixels window = reveal(program, p, 0);
        const ofColor atInner = window.getColor(cellPixelX(1), cellPixelY(1));
        const ofColor atCorner = window.getColor(cellPixelX(0), cellPixelY(0));
        const bool innerShown = !near(atInner, ofColor(0, 0, 0), 4);
        const bool cornerShown = !near(atCorner, ofColor(0, 0, 0), 4);
        if (innerShown && !cornerShown) innerShownBeforeCorner = true;
        // Paler than its colour: more green and blue in a red region than the region has.
        if (innerShown && atInner.g > inner.g + 40 && atInner.b > inner.b + 40) paleBeforeColoured = true;
        if (innerColouredAt > 1 && near(atInner, inner, 2)) innerColouredAt = p;
        if (cornerColouredAt > 1 && near(atCorner, corner, 2)) cornerColouredAt = p;
    }
    EXPECT_TRUE(innerShownBeforeCorner);
    EXPECT_TRUE(paleBeforeColoured);
    EXPECT_LT(innerColouredAt, cornerColouredAt);
    EXPECT_LE(cornerColouredAt, 1.0f);
}

// The helper's wiring, seen through a program that shows its inputs.
TEST_F(RevealShaderDraw, UniformsAndTheMaskReachTheProgramOverTheImageQuad) {
    RevealShader probe(probeProgram);
    probe.loadOnce();
    ASSERT_TRUE(probe.shader.isLoaded());
    renderer.timer = 0.6f;
    advanceRevealClock(renderer);
    const float advanced = renderer.timer;
    const ofPixels window = reveal(probe, 0.4f, 255);
    for (int cx = 0; cx < cells; ++cx) {
        SCOPED_TRACE("column " + std::to_string(cx));
        const ofColor got = window.getColor(cellPixelX(cx), cellPixelY(2));
        EXPECT_NEAR(got.r, 0.4 * 255, 1.5);  // timeValX = 255 p
        EXPECT_NEAR(got.g, 0.3 * 255, 1.5);  // t3 = half the clock before the frame's step advanced it
        EXPECT_EQ(got.b, cx < maskedColumns ? 255 : 0);  // the mask on the same square
    }
    EXPECT_GT(advanced, 0.6f) << "the frame's step advances the reveal clock";
    EXPECT_EQ(renderer.timer, advanced) << "the draws leave it alone";
    // Outside the quad nothing was drawn.
    EXPECT_EQ(window.getColor(int(centreX - radius) - 3, int(centreY)), ofColor(0, 0, 0, 255));
}

TEST_F(RevealShaderDraw, FixedFunctionDrawingAfterARevealIsUntouched) {
    for (const ProgramCase& c : programs) {
        SCOPED_TRACE(c.name);
        RevealShader program(*c.program);
        program.loadOnce();
        GLint activeUnit = -1, onUnit2 = -1, bound = -1;
        runFrame([&] {
            ofBackground(0, 0, 0, 255);
            ofSetColor(255, 255, 255, 0);
            program.drawPattern(renderer, 0.5f, centreX, centreY);
            glGetIntegerv(GL_ACTIVE_TEXTURE, &activeUnit);
            glGetIntegerv(GL_CURRENT_PROGRAM, &bound);
            glActiveTexture(GL_TEXTURE2);
            glGetIntegerv(GL_TEXTURE_BINDING_2D, &onUnit2);
            glActiveTexture(GL_TEXTURE0);
            // A white quad over the pattern's masked half and beyond it.
            ofSetColor(255, 255, 255, 255);
            DrawHelper::drawQuad(centreX - radius, centreY, radius, radius, 1, 1);
        });
        EXPECT_EQ(activeUnit, GLint(GL_TEXTURE0));
        EXPECT_EQ(bound, 0);
        EXPECT_EQ(onUnit2, 0);
        const ofPixels window = grab();
        for (int dx : {-18, -5, 5, 18})
            EXPECT_EQ(window.getColor(int(centreX - radius) + dx, int(centreY)), ofColor(255, 255, 255, 255)) << dx;
        EXPECT_EQ(testsupport::takeGlError(), GLenum(GL_NO_ERROR));
    }
}

}  // namespace
