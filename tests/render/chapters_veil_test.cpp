// The success veil over the whole window must look as the panel drawn straight onto it, at any
// alpha and window size, and show a newly loaded panel at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "chapters/Veil.h"
#include "core/DrawHelper.h"
#include "core/ImageBank.h"
#include "core_gl_support.h"

namespace {

class VeilPicture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        coregl::start();
        writePanel(0);
    }

    // A panel larger than the window, with sharp detail that any misplaced texel would show.
    static void writePanel(int shift) {
        coregl::writeImage("bg.png", 480, 270, [shift](int x, int y) {
            return ofColor((x * 7 + shift) % 256, (y * 5) % 256, (x + y) % 2 ? 230 : 20);
        });
        getImageBank().load();
    }

    // Something for a part-clear veil to blend with.
    static void drawUnder(float W, float H) {
        ofBackground(30, 60, 90);
        ofSetColor(250, 200, 40);
        DrawHelper::drawQuad(W / 3, H / 2, W / 4, H / 3, 1, 1);
        ofSetColor(255);
    }

    static ofPixels frame(bool veil, float alpha) {
        coregl::runFrame([&] {
            const float W = float(ofGetWidth()), H = float(ofGetHeight());
            drawUnder(W, H);
            if (veil) {
                drawVeil(W, H, alpha);
            } else {
                ofSetColor(255, 255, 255, alpha);
                getImageBank().bg.bind();
                DrawHelper::drawQuad(W / 2, H / 2, W, H, 1, 1);
                getImageBank().bg.unbind();
            }
        });
        return coregl::grab();
    }
};

TEST_F(VeilPicture, LooksAsThePanelDrawnStraightOntoTheWindow) {
    struct Case {
        const char* name;
        int width, height;  // 0: keep the window as it is
        bool newPanel;
        float alpha;
    };
    const Case cases[] = {
        {"opaque", 0, 0, false, 255},
        {"coming in", 0, 0, false, 120},
        {"after a resize", 283, 207, false, 255},
        {"coming in after a resize", 0, 0, false, 40},
        {"a new panel", 0, 0, true, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.width > 0) coregl::resizeWindow(c.width, c.height);
        if (c.newPanel) writePanel(90);
        const ofPixels veiled = frame(true, c.alpha), direct = frame(false, c.alpha);
        ASSERT_EQ(veiled.getWidth(), direct.getWidth());
        EXPECT_LE(coregl::largestDifference(veiled, direct), 2);
    }
    EXPECT_EQ(kit::harness::glErrorCount(), 0);
}

// A veil of nothing leaves the window as it was.
TEST_F(VeilPicture, AClearVeilDrawsNothing) {
    EXPECT_EQ(coregl::largestDifference(frame(true, 0), frame(false, 0)), 0);
    EXPECT_FALSE(veilHides(254.4f));
    EXPECT_TRUE(veilHides(300));
}

}  // namespace
