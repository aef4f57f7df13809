// The play backdrop of chapters 1 and 2 and the frame of chapters 3 to 6, each shown from its
// painted picture with the shell's inner shadow in it: the window must look as if the layers and
// the shadow were drawn straight onto it, at any size, for either kind or variant, even where a
// body ends exactly on the panel's edge (the floors do).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "chapters/PlayFrame.h"
#include "core/DrawHelper.h"
#include "core/ImageBank.h"
#include "core_gl_support.h"

namespace {

class PlayBackdropPicture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        coregl::start();
        // Sharp checks in the tiling, a ramp in the panel, a vignette of uneven alpha.
        coregl::writeImage("tile0.png", 4, 4,
                           [](int x, int y) { return (x + y) % 2 ? ofColor(200, 40, 40) : ofColor(30, 160, 60); });
        coregl::writeImage("bg.png", 16, 9, [](int x, int y) { return ofColor(x * 15, 255 - y * 20, 128); });
        coregl::writeImage("innerShadow.png", 16, 9, [](int x, int y) {
            const int edge = std::min(std::min(x, 15 - x), std::min(y, 8 - y));
            return ofColor(0, 0, 0, std::max(0, 255 - edge * 70));
        });
        // The frame's tiles part clear, its lattice mostly so.
        coregl::writeImage("taz3.png", 8, 8, [](int x, int y) { return ofColor(x * 30, 90, y * 30, 120 + x * 10); });
        coregl::writeImage("taz1.png", 4, 4, [](int x, int y) { return ofColor(220, x * 60, y * 60, 255); });
        coregl::writeImage("taz2.png", 4, 4, [](int x, int y) { return ofColor(x * 60, 220, y * 60, 180); });
        coregl::writeImage("bg2.png", 4, 4,
                           [](int x, int y) { return (x + y) % 2 ? ofColor(250, 250, 250, 90) : ofColor(0, 0); });
        getImageBank().load();
    }

    // A floor-like bar whose ends lie on the panel's edges, as chapter 1's floors are laid.
    static void drawFloor(float W, float H) {
        constexpr float panelMargin = 0.075f;
        ofSetColor(250, 200, 40);
        DrawHelper::drawQuad(W / 2, 0.85f * H, W - 2 * panelMargin * H, 0.1f * H, 1, 1);
        ofSetColor(255);
    }

    // The vignette as the shell lays it over a screen.
    static void drawShadow(int alpha, float W, float H) {
        ofSetColor(0, 0, 0, float(alpha));
        getImageBank().innerShadow.bind();
        DrawHelper::drawQuad(W / 2, H / 2, W, H, 1, 1);
        getImageBank().innerShadow.unbind();
        ofSetColor(255);
    }

    static ofPixels frame(bool fromPicture, int kind, int shadowAlpha) {
        coregl::runFrame([&] {
            const float W = float(ofGetWidth()), H = float(ofGetHeight());
            ofBackground(0, 255);
            if (fromPicture) {
                getPlayBackdrop().draw(kind, shadowAlpha);
            } else {
                PlayBackdrop::drawLayers(kind, 0, W, H);
                drawShadow(shadowAlpha, W, H);
            }
            drawFloor(W, H);
        });
        return coregl::grab();
    }

    static ofPixels framed(bool fromPicture, int shadowAlpha) {
        coregl::runFrame([&] {
            const float W = float(ofGetWidth()), H = float(ofGetHeight());
            ofBackground(0, 255);
            if (fromPicture) {
                getPlayFrame().draw(shadowAlpha);
            } else {
                getPlayFrame().drawLayers(0, W, H);
                drawShadow(shadowAlpha, W, H);
            }
        });
        return coregl::grab();
    }

    static void expectAlike(const ofPixels& shown, const ofPixels& expected) {
        ASSERT_EQ(shown.getWidth(), expected.getWidth());
        int worst = 0, worstX = 0, worstY = 0;
        for (int y = 0; y < shown.getHeight(); ++y)
            for (int x = 0; x < shown.getWidth(); ++x) {
                const ofColor a = shown.getColor(x, y), b = expected.getColor(x, y);
                const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
                if (d > worst) {
                    worst = d;
                    worstX = x;
                    worstY = y;
                }
            }
        EXPECT_LE(worst, 2) << "at " << worstX << ", " << worstY << ": " << coregl::describe(shown.getColor(worstX, worstY))
                            << " instead of " << coregl::describe(expected.getColor(worstX, worstY));
        EXPECT_EQ(kit::currentColor(), ofColor(255, 255, 255)) << "the picture leaves white set";
    }
};

TEST_F(PlayBackdropPicture, LooksAsItsLayersDrawnStraightOntoTheWindow) {
    struct Case {
        const char* name;
        int width, height;  // 0: keep the window as it is
        int kind;
        int shadowAlpha;
    };
    const Case cases[] = {
        {"start-up window", 0, 0, PlayBackdrop::kindPlain, 0},
        {"with the shadow", 0, 0, PlayBackdrop::kindPlain, 150},
        {"dim panel", 0, 0, PlayBackdrop::kindDim, 150},
        {"plain again", 0, 0, PlayBackdrop::kindPlain, 0},
        {"after a resize", 283, 207, PlayBackdrop::kindPlain, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.width > 0) coregl::resizeWindow(c.width, c.height);
        expectAlike(frame(true, c.kind, c.shadowAlpha), frame(false, c.kind, c.shadowAlpha));
    }
    EXPECT_EQ(kit::harness::glErrorCount(), 0);
}

// The frame's buffer keeps its start-up size and is stretched over a resized window; a new
// render (the next level's variant) and a new shadow show at once.
TEST_F(PlayBackdropPicture, FrameLooksAsItsBufferAndShadowDrawnStraightOntoTheWindow) {
    PlayFrame& frame = getPlayFrame();
    frame.setup();
    struct Case {
        const char* name;
        int width, height;  // 0: keep the window as it is
        int variant;        // -1: no new render
        int shadowAlpha;
    };
    const Case cases[] = {
        {"cool, shadowed", 0, 0, PlayFrame::variantCool, 150},
        {"warm after the cool one", 0, 0, PlayFrame::variantWarm, 150},
        {"no shadow", 0, 0, -1, 0},
        {"stretched after a resize", 301, 173, -1, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.width > 0) coregl::resizeWindow(c.width, c.height);
        if (c.variant >= 0) frame.render(c.variant);
        expectAlike(framed(true, c.shadowAlpha), framed(false, c.shadowAlpha));
    }
    EXPECT_EQ(kit::harness::glErrorCount(), 0);
}

// Each picture against the game's own direct path (its drawnDirectly switch) at the same moment:
// at rest, shown from the picture it holds, and wherever it must be painted again (a new kind or
// shadow, a new render of the frame's buffer, a resize). The picture is painted as the window
// is drawn and copied onto it sample for sample, so the two must match exactly.
TEST_F(PlayBackdropPicture, ShowsWhatItsDirectPathDraws) {
    PlayFrame& frame = getPlayFrame();
    frame.setup();
    PlayBackdrop& backdrop = getPlayBackdrop();
    struct Case {
        const char* name;
        int width, height;  // 0: keep the window as it is
        bool framed;        // the frame of chapters 3 to 6, else the backdrop
        int kindOrVariant;  // the backdrop's kind; the frame's variant to render, -1 for none
        int shadowAlpha;
        bool paintedAgain;
    };
    const Case cases[] = {
        {"backdrop, first shown", 256, 144, false, PlayBackdrop::kindPlain, 150, true},
        {"backdrop at rest", 0, 0, false, PlayBackdrop::kindPlain, 150, false},
        {"dim panel", 0, 0, false, PlayBackdrop::kindDim, 150, true},
        {"dim panel, no shadow", 0, 0, false, PlayBackdrop::kindDim, 0, true},
        {"backdrop after a resize", 283, 207, false, PlayBackdrop::kindDim, 0, true},
        {"frame, a cool render", 0, 0, true, PlayFrame::variantCool, 150, true},
        {"frame at rest", 0, 0, true, -1, 150, false},
        {"a warm render", 0, 0, true, PlayFrame::variantWarm, 150, true},
        {"frame, no shadow", 0, 0, true, -1, 0, true},
        {"frame after a resize", 256, 144, true, -1, 0, true},
        {"frame at rest after the resize", 0, 0, true, -1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.width > 0) coregl::resizeWindow(c.width, c.height);
        if (c.framed && c.kindOrVariant >= 0) frame.render(c.kindOrVariant);
        bool& drawnDirectly = c.framed ? frame.picture.drawnDirectly : backdrop.picture.drawnDirectly;
        const auto painting = [&] { return c.framed ? frame.picture.painting() : backdrop.picture.painting(); };
        const auto shown = [&] {
            coregl::runFrame([&] {
                const float W = float(ofGetWidth()), H = float(ofGetHeight());
                ofBackground(0, 255);
                if (c.framed) {
                    frame.draw(c.shadowAlpha);
                } else {
                    backdrop.draw(c.kindOrVariant, c.shadowAlpha);
                    drawFloor(W, H);
                }
            });
            return coregl::grab();
        };
        const unsigned before = painting();
        const ofPixels fromPicture = shown();
        const unsigned held = painting();
        EXPECT_EQ(held != before, c.paintedAgain);
        drawnDirectly = true;
        const ofPixels direct = shown();
        drawnDirectly = false;
        EXPECT_EQ(painting(), held) << "drawn directly, the picture is left alone";
        ASSERT_EQ(fromPicture.getWidth(), direct.getWidth());
        EXPECT_EQ(coregl::largestDifference(fromPicture, direct), 0);
    }
    EXPECT_EQ(kit::harness::glErrorCount(), 0);
}

}  // namespace
