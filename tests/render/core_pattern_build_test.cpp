// Whole pattern builds on a real GL context: mask and image line up, read-back row 0 is the
// top line, every builder runs at the default window and at 4K, and the texture switch survives.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/PatternRenderer.h"
#include "core/PatternRecipe.h"
#include "kit/buffer_limit.h"
#include "render/core_pattern_support.h"

using corerender::takeGlError;
using corerender::startWindow;

namespace {

// The window the game opens on a 1920 x 1080 desktop.
constexpr int defaultWindowWidth = 1343, defaultWindowHeight = 756;

bool isLineGap(ofColor c) { return c == ofColor(0, 0, 0, 0); }

struct Builder {
    int number;
    std::function<void(PatternRenderer&, float unit)> build;
};

// Each builder with arguments like its level's, arms scaled by `unit` pixels.
std::vector<Builder> allBuilders() {
    auto v = [](float x, float y) { return ofVec2f(x, y); };
    return {
        {1, [](PatternRenderer& r, float u) { r.buildPattern1(0, 4, 3 * u, 2 * u, 0); }},
        {2, [=](PatternRenderer& r, float u) { r.buildPattern2(0, 4.2f, v(3 * u, 0), v(u, u), v(0, 0), 0); }},
        {3, [=](PatternRenderer& r, float u) { r.buildPattern3(0, 3.2f, v(2 * u, u), v(-u, u), v(0, 0), 0); }},
        {4, [=](PatternRenderer& r, float u) { r.buildPattern4(0, -4.2f, v(3 * u, 0), v(0, 2 * u), v(0, 0), 0); }},
        {5, [=](PatternRenderer& r, float u) { r.buildPattern5(-12, -4, v(3 * u, 0), v(2 * u, 0), v(u, 0), 45); }},
        {6, [=](PatternRenderer& r, float u) { r.buildPattern6(20, 4, v(3 * u, 0), v(0, u), v(u, u), 0); }},
        {7, [=](PatternRenderer& r, float u) { r.buildPattern7(0, -6, v(3 * u, 0), v(u, u), v(0, 0), 0); }},
        {8, [](PatternRenderer& r, float u) { r.buildPattern8(6, 2, 3 * u, 2 * u, u); }},
        {9, [](PatternRenderer& r, float u) { r.buildPattern9(16, -4, 3 * u, 2 * u, u); }},
        {10, [](PatternRenderer& r, float u) { r.buildPattern10(0, 3, 3 * u, u, 0); }},
        {11, [](PatternRenderer& r, float u) { r.buildPattern11(16, 4, 3 * u, 2 * u, u); }},
        {12, [](PatternRenderer& r, float u) { r.buildPattern12(20, -4, 7.5f * u / 3, 8 * u / 3, u / 3); }},
        {13, [](PatternRenderer& r, float u) { r.buildPattern13(-32, 8, 3 * u, 2 * u, u); }},
        {14, [](PatternRenderer& r, float u) { r.buildPattern14(12, 4, 3 * u, 2 * u, u); }},
        {15, [](PatternRenderer& r, float u) { r.buildPattern15(3, -5, 3 * u, 2 * u, u); }},
        {16, [](PatternRenderer& r, float u) { r.buildPattern16(3, -5, 3 * u, 2 * u, u); }},
    };
}

// What every finished image must satisfy, whatever the curve.
void expectFinishedImage(int builder, int n) {
    SCOPED_TRACE("builder " + std::to_string(builder));
    ASSERT_EQ(patternPixels.getWidth(), n);
    ASSERT_EQ(patternPixels.getHeight(), n);
    int opaqueLine = 0, border = 0;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            ofColor c = patternPixels.getColor(x, y);
            opaqueLine += c == ofColor(0, 0, 0, 255);
            if (x == 0 || y == 0 || x == n - 1 || y == n - 1) border += c != ofColor(0, 0, 0, 0);
        }
    }
    EXPECT_EQ(opaqueLine, 0) << "the line must be made transparent";
    EXPECT_EQ(border, 0) << "the border must be transparent";
    EXPECT_EQ(patternPixels.getColor(1, 1).a, 0) << "the outside must be transparent";
}

void runEveryBuilder(int width, int height) {
    startWindow(width, height);
    PatternRenderer& renderer = getPatternRenderer();
    renderer.setup();
    ASSERT_EQ(renderer.size, patternSizeForHeight(float(height)));
    const float unit = 0.04f * float(height);  // arm sums of about 0.24 H, as the levels measure
    for (const Builder& b : allBuilders()) {
        renderer.radius = 6 * unit / 0.9f;
        b.build(renderer, unit);
        expectFinishedImage(b.number, renderer.size);
        EXPECT_EQ(renderer.maskFbo.getWidth(), float(int(2 * renderer.radius)));
        EXPECT_EQ(renderer.image.getWidth(), float(renderer.size));
        EXPECT_EQ(renderer.timer, 0);
        EXPECT_EQ(takeGlError(), GLenum(GL_NO_ERROR)) << "builder " << b.number;
    }
}

TEST(PatternBuild, EveryBuilderRunsAtTheDefaultWindow) { runEveryBuilder(defaultWindowWidth, defaultWindowHeight); }

TEST(PatternBuild, EveryBuilderRunsAt4K) { runEveryBuilder(3840, 2160); }

TEST(PatternBuild, SetupSizesTheImageAndPreviewFromTheWindow) {
    startWindow(defaultWindowWidth, defaultWindowHeight);
    PatternRenderer& renderer = getPatternRenderer();
    renderer.setup();
    EXPECT_EQ(renderer.size, 205);
    EXPECT_EQ(renderer.windowHeight, 756.0f);
    EXPECT_EQ(renderer.imageFbo.getWidth(), 205.0f);
    EXPECT_EQ(renderer.imageFbo.getNumSamples(), 0);
    EXPECT_EQ(renderer.previewFbo.getWidth(), float(int(0.7f * 756)));
}

// A window taller than the driver's buffers allow: the image is clamped with its buffer, the
// preview buffer too, and a build fills the clamped image.
TEST(PatternBuild, TheImageIsClampedLikeItsFrameBuffer) {
    startWindow(defaultWindowWidth, defaultWindowHeight);
    constexpr int limit = 150;  // below the 205 this window asks for
    kit::detail::setBufferSideLimitForTest(limit);
    PatternRenderer& renderer = getPatternRenderer();
    renderer.setup();
    EXPECT_EQ(renderer.size, limit);
    EXPECT_EQ(renderer.imageFbo.getWidth(), float(limit));
    EXPECT_EQ(renderer.image.getWidth(), float(limit));
    EXPECT_EQ(renderer.previewFbo.getWidth(), float(limit));
    renderer.radius = 150;
    renderer.buildPattern8(6, 2, 60, 40, 20);
    expectFinishedImage(8, limit);
    kit::detail::setBufferSideLimitForTest(0);
    EXPECT_EQ(takeGlError(), GLenum(GL_NO_ERROR));
}

// The curve's first point, where all three arms start, in a square of side `side` whose curve
// has radius `reach`.
ofVec2f firstPoint(const ofVec2f arms[3], float startAngle, float side, float reach) {
    ofVec2f sum = arms[0] + arms[1] + arms[2];
    float k = reach / (arms[0].length() + arms[1].length() + arms[2].length());
    double a = startAngle * M_PI / 180;
    ofVec2f turned(float(sum.x * std::cos(a) - sum.y * std::sin(a)), float(sum.x * std::sin(a) + sum.y * std::cos(a)));
    return ofVec2f(side / 2, side / 2) + turned * k;
}

TEST(PatternBuild, AsymmetricCurveLinesUpInMaskAndImageWithRowZeroOnTop) {
    startWindow(defaultWindowWidth, defaultWindowHeight);
    PatternRenderer& renderer = getPatternRenderer();
    renderer.setup();
    const int n = renderer.size;
    // Arms that do not start collinear, turned by 30 degrees: no mirror symmetry about either axis.
    const ofVec2f arms[3] = {{120, 0}, {0, 60}, {20, 20}};
    const float startAngle = 30;
    renderer.radius = 200;
    renderer.buildPattern5(-12, -4, arms[0], arms[1], arms[2], startAngle);

    ofPixels mask;
    renderer.maskFbo.readToPixels(mask);
    ASSERT_EQ(mask.getWidth(), 400);

    // The start of the curve lies below the centre (y down, positive angles clockwise): the
    // line must be there in both pictures, and not at the mirrored place.
    ofVec2f inImage = firstPoint(arms, startAngle, float(n), 0.45f * float(n));
    ofVec2f inMask = firstPoint(arms, startAngle, 400, 0.9f * 200);
    ASSERT_GT(inImage.y, n / 2 + 40);
    auto imageLineNear = [&](ofVec2f p) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (isLineGap(patternPixels.getColor(int(p.x) + dx, int(p.y) + dy))) return true;
        return false;
    };
    EXPECT_TRUE(imageLineNear(inImage));
    EXPECT_GT(mask.getColor(int(inMask.x), int(inMask.y)).a, 200);
    EXPECT_FALSE(imageLineNear({inImage.x, float(n) - inImage.y}));

    // Every line pixel of the image, drawn as a 2S square, falls on the mask's thick curve.
    int lines = 0, onMask = 0, onMirroredMask = 0;
    const float toMask = 400.0f / float(n);
    for (int y = 1; y < n - 1; ++y) {
        for (int x = 1; x < n - 1; ++x) {
            if (!isLineGap(patternPixels.getColor(x, y))) continue;
            ++lines;
            int mx = int((x + 0.5f) * toMask), my = int((y + 0.5f) * toMask);
            onMask += mask.getColor(mx, my).a > 0;
            onMirroredMask += mask.getColor(mx, 399 - my).a > 0;
        }
    }
    ASSERT_GT(lines, 500);
    EXPECT_GE(onMask, lines * 99 / 100);
    EXPECT_LT(onMirroredMask, lines * 9 / 10) << "the check must see a flip";

    // The vector mask is cleared to transparent white; the image keeps the centre region's
    // transparent blue and the outside's transparent red.
    EXPECT_EQ(mask.getColor(1, 1), ofColor(255, 255, 255, 0));
    EXPECT_EQ(patternPixels.getColor(1, 1), ofColor(255, 0, 0, 0));
}

TEST(PatternBuild, LeavesTheRectangleTextureSwitchAsItFoundIt) {
    startWindow(defaultWindowWidth, defaultWindowHeight);
    PatternRenderer& renderer = getPatternRenderer();
    renderer.setup();
    renderer.radius = 150;
    for (bool rectangles : {true, false}) {
        if (rectangles) ofEnableArbTex();
        else ofDisableArbTex();
        renderer.buildPattern8(6, 2, 60, 40, 20);
        EXPECT_EQ(kit::usingArbTex(), rectangles);
        // The shader reads the mask and draws the image with normalised coordinates.
        EXPECT_EQ(renderer.maskFbo.getTextureReference().getTarget(), GLenum(GL_TEXTURE_2D));
        EXPECT_EQ(renderer.image.getTextureReference().getTarget(), GLenum(GL_TEXTURE_2D));
    }
    ofEnableArbTex();
}

// A replayed reveal reuses the mask's buffer: nothing of the curve built before may remain.
TEST(PatternBuild, ARebuiltMaskHoldsOnlyTheNewCurve) {
    startWindow(defaultWindowWidth, defaultWindowHeight);
    PatternRenderer& renderer = getPatternRenderer();
    renderer.setup();
    renderer.radius = 150;
    ofPixels fresh, rebuilt;
    renderer.buildPattern11(16, 4, 60, 40, 20);
    renderer.maskFbo.readToPixels(fresh);
    renderer.buildPattern8(6, 2, 60, 40, 20);
    renderer.buildPattern11(16, 4, 60, 40, 20);
    renderer.maskFbo.readToPixels(rebuilt);
    ASSERT_EQ(rebuilt.getWidth(), fresh.getWidth());
    int differing = 0;
    for (int y = 0; y < fresh.getHeight(); ++y)
        for (int x = 0; x < fresh.getWidth(); ++x) differing += fresh.getColor(x, y) != rebuilt.getColor(x, y);
    EXPECT_EQ(differing, 0);
}

TEST(PatternBuild, OnlyTheOutsideIsColouredByBuilder11) {
    startWindow(defaultWindowWidth, defaultWindowHeight);
    PatternRenderer& renderer = getPatternRenderer();
    renderer.setup();
    renderer.radius = 200;
    renderer.buildPattern11(16, 4, 90, 60, 30);
    std::set<unsigned> colours;
    for (int y = 0; y < renderer.size; ++y)
        for (int x = 0; x < renderer.size; ++x) {
            ofColor c = patternPixels.getColor(x, y);
            colours.insert(unsigned(c.r) << 24 | unsigned(c.g) << 16 | unsigned(c.b) << 8 | c.a);
        }
    const std::set<unsigned> expected = {0x32A0B4FFu, 0xFF000000u, 0x00000000u};
    EXPECT_EQ(colours, expected);
}

TEST(PatternBuild, ARendererNeverSetUpBuildsNothing) {
    startWindow(defaultWindowWidth, defaultWindowHeight);
    PatternRenderer unsized;
    unsized.radius = 100;
    unsized.buildPattern8(6, 2, 60, 40, 20);
    EXPECT_FALSE(unsized.maskFbo.isAllocated());
    EXPECT_FALSE(unsized.image.isAllocated());
    EXPECT_EQ(takeGlError(), GLenum(GL_NO_ERROR));
}

TEST(PatternBuild, DrawPreviewUsesOnlyTheAlphaOfItsColour) {
    startWindow(defaultWindowWidth, defaultWindowHeight);
    PatternRenderer& renderer = getPatternRenderer();
    renderer.setup();
    renderer.drawPreview(600, 400, ofColor(10, 20, 30, 77));
    EXPECT_EQ(kit::currentColor(), ofColor(255, 255, 255, 77));
}

}  // namespace
