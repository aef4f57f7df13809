// Renderer state and projections, read back from the harness's stand-in window and buffers.
#include <cmath>

#include "kit_shell_support.h"

using kitshell::app;
using kitshell::grab;
using kitshell::kH;
using kitshell::kW;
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
    ASSERT_EQ(p.getWidth(), kW);
    ASSERT_EQ(p.getHeight(), kH);
    // Exact edges: the perspective default must map z = 0 to whole pixels.
    EXPECT_TRUE(isColor(p, 0, 0, 255, 0, 0));
    EXPECT_TRUE(isColor(p, 19, 9, 255, 0, 0));
    EXPECT_TRUE(isColor(p, 20, 0, 0, 0, 0));
    EXPECT_TRUE(isColor(p, 0, 10, 0, 0, 0));
    EXPECT_TRUE(isColor(p, 0, kH - 1, 0, 0, 0));
    EXPECT_EQ(kit::harness::glErrorCount(), 0);
}

TEST(KitRender, OrthoScreenPutsDrawnTopOnTheWindowTop) {
    kitshell::start();
    kitshell::frameDrawing([] {
        ofSetupScreenOrtho(kW, kH, -1000, 1000);
        drawTopLeftMarker();
    });
    const ofPixels p = grab();
    EXPECT_TRUE(isColor(p, 1, 1, 255, 0, 0));
    EXPECT_TRUE(isColor(p, 1, kH - 2, 0, 0, 0));
}
