// The play backdrop of chapters 1 and 2 shown from its painted picture: the window must look as
// if its four layers were drawn straight onto it, at any size and for either kind, even where a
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
        getImageBank().load();
    }

    // A floor-like bar whose ends lie on the panel's edges, as chapter 1's floors are laid.
    static void drawFloor(float W, float H) {
        constexpr float panelMargin = 0.075f;
        ofSetColor(250, 200, 40);
        DrawHelper::drawQuad(W / 2, 0.85f * H, W - 2 * panelMargin * H, 0.1f * H, 1, 1);
        ofSetColor(255);
    }

    static ofPixels frame(bool fromPicture, int kind) {
        coregl::runFrame([&] {
            const float W = float(ofGetWidth()), H = float(ofGetHeight());
            ofBackground(0, 255);
            if (fromPicture)
                getPlayBackdrop().draw(kind);
            else
                PlayBackdrop::drawLayers(kind, W, H);
            drawFloor(W, H);
        });
        return coregl::grab();
    }
};

TEST_F(PlayBackdropPicture, LooksAsItsLayersDrawnStraightOntoTheWindow) {
    struct Case {
        const char* name;
        int width, height;  // 0: keep the window as it is
        int kind;
    };
    const Case cases[] = {
        {"start-up window", 0, 0, PlayBackdrop::kindPlain},
        {"dim panel", 0, 0, PlayBackdrop::kindDim},
        {"plain again", 0, 0, PlayBackdrop::kindPlain},
        {"after a resize", 283, 207, PlayBackdrop::kindPlain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.width > 0) {
            kit::harness::inject(kit::Event::size(c.width, c.height));
            coregl::runFrame([] {});
            ASSERT_EQ(ofGetWidth(), c.width);
        }
        const ofPixels expected = frame(false, c.kind);
        const ofPixels shown = frame(true, c.kind);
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
        EXPECT_EQ(kit::currentColor(), ofColor(255, 255, 255)) << "the backdrop leaves white set";
    }
    EXPECT_EQ(kit::harness::glErrorCount(), 0);
}

}  // namespace
