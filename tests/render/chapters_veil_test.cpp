// The success veil over the whole window must look as the panel drawn straight onto it, at any
// alpha and window size, and show a newly loaded panel at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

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
        std::filesystem::create_directories(coregl::dataDir() + "/shaders");
        for (const char* name : {"VeilMix.vert", "VeilMix.frag"})
            std::filesystem::copy_file(std::string(LOCUS_SOURCE_DIR) + "/data/shaders/" + name,
                                       coregl::dataDir() + "/shaders/" + name,
                                       std::filesystem::copy_options::overwrite_existing);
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

    // A picture of the window under the veil, with a slanted edge, whose samples differ within
    // a pixel.
    static void paintUnder(kit::WindowPicture& under) {
        const float W = float(ofGetWidth()), H = float(ofGetHeight());
        under.fit(ofGetWidth(), ofGetHeight());
        under.begin();
        drawUnder(W, H);
        ofSetColor(20, 240, 120);
        DrawHelper::drawRotatedQuad(W / 2, H / 2, W / 3, H / 5, 1, 1, 17);
        under.end();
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

// Coming in over a picture of what lies under it, the veil is mixed with that picture in one
// pass: it must look as the picture shown and the veil blended over it, at every alpha, and
// leave what is drawn after it to blend as usual.
TEST_F(VeilPicture, MixedOverAPictureLooksAsBlendedOverIt) {
    kit::WindowPicture under;
    // Clear of the edges under the veil: a pixel where a later edge crosses one of them holds
    // one colour in all its samples after the mix, not the edge's, and may differ by a few units.
    const auto after = [] {
        ofSetColor(200, 40, 40, 128);
        DrawHelper::drawRotatedQuad(float(ofGetWidth()) * 0.85f, float(ofGetHeight()) * 0.15f, 40, 30, 1, 1, -25);
    };
    struct Case {
        const char* name;
        int width, height;  // 0: keep the window as it is
        float alpha;
    };
    const Case cases[] = {
        {"clear", 0, 0, 0},   {"faint", 0, 0, 3},    {"halfway", 0, 0, 128},
        {"nearly opaque", 0, 0, 254}, {"opaque", 0, 0, 255}, {"halfway after a resize", 301, 173, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.width > 0) coregl::resizeWindow(c.width, c.height);
        coregl::runFrame([&] { paintUnder(under); });
        coregl::runFrame([&] {
            const float W = float(ofGetWidth()), H = float(ofGetHeight());
            drawVeilOver(under, W, H, c.alpha);
            after();
        });
        const ofPixels mixed = coregl::grab();
        coregl::runFrame([&] {
            const float W = float(ofGetWidth()), H = float(ofGetHeight());
            showWindowPicture(under);
            drawVeil(W, H, c.alpha);
            after();
        });
        const ofPixels blended = coregl::grab();
        ASSERT_EQ(mixed.getWidth(), blended.getWidth());
        EXPECT_LE(coregl::largestDifference(mixed, blended), 2);
    }
    EXPECT_EQ(kit::harness::glErrorCount(), 0);
}

// The veil against its own direct path (the panel picture's drawnDirectly switch) at the same
// moment, alone over the window and mixed over a picture of what lies under it: at rest, shown
// from the picture it holds, and where the picture must be painted again (a resize, a new panel).
TEST_F(VeilPicture, ShowsWhatItsDirectPathDraws) {
    StillPicture<unsigned>& picture = veilPanelPicture();
    kit::WindowPicture under;
    struct Case {
        const char* name;
        int width, height;  // 0: keep the window as it is
        bool newPanel;
        float alpha;
        bool mixedOver;  // drawn over a picture of what lies under it
        bool paintedAgain;
        // The mix rounds the panel over the picture under it once, in floats; the direct path
        // copies that picture onto the window and blends the panel over it in the window's 8 bits.
        int tolerance;
    };
    const Case cases[] = {
        {"opaque, first shown", 256, 144, false, 255, false, true, 0},
        {"opaque at rest", 0, 0, false, 255, false, false, 0},
        {"coming in", 0, 0, false, 120, false, false, 0},
        {"mixed over what lies under it", 0, 0, false, 120, true, false, 1},
        {"mixed after a resize", 283, 207, false, 90, true, true, 1},
        {"a new panel", 0, 0, true, 255, false, true, 0},
        {"coming in over the new panel's picture", 0, 0, false, 200, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.width > 0) coregl::resizeWindow(c.width, c.height);
        if (c.newPanel) writePanel(c.width + 40);
        const auto shown = [&] {
            if (c.mixedOver) coregl::runFrame([&] { paintUnder(under); });
            coregl::runFrame([&] {
                const float W = float(ofGetWidth()), H = float(ofGetHeight());
                if (c.mixedOver) {
                    drawVeilOver(under, W, H, c.alpha);
                } else {
                    drawUnder(W, H);
                    drawVeil(W, H, c.alpha);
                }
            });
            return coregl::grab();
        };
        const unsigned before = picture.painting();
        const ofPixels fromPicture = shown();
        const unsigned held = picture.painting();
        EXPECT_EQ(held != before, c.paintedAgain);
        picture.drawnDirectly = true;
        const ofPixels direct = shown();
        picture.drawnDirectly = false;
        EXPECT_EQ(picture.painting(), held) << "drawn directly, the picture is left alone";
        ASSERT_EQ(fromPicture.getWidth(), direct.getWidth());
        EXPECT_LE(coregl::largestDifference(fromPicture, direct), c.tolerance);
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
