// The tool panel's geometry and buttons, the tools menu's locks and hover, and sliders that a
// new layout puts back where their values say.
#include <gtest/gtest.h>

#include <cmath>

#include "core/DrawHelper.h"
#include "core/InputState.h"
#include "core/Progress.h"
#include "render/studio_support.h"
#include "studio/ToolControls.h"
#include "studio/ToolPanel.h"
#include "studio/ToolsMenu.h"

namespace {

using studiotest::resizeWindow;
using studiotest::startStudioKit;

// Writes straight into the shared input state, so the position and button last until the next
// call, across tests too. The integer position is truncated: x = 319.5 gives 319.
void mouseAt(float x, float y, bool left) {
    InputState& in = getInputState();
    in.mouseX = x;
    in.mouseY = y;
    in.mouseXInt = int(x);
    in.mouseYInt = int(y);
    in.leftDown = left;
}

// At 640 x 360 the standard panel has a margin of 7.2, a width of 192 and a header of 108, which
// puts canvasCentre.x at (192 + 14.4 + 632.8) / 2 = 419.6 and panelCentre at (103.2, 219.6).
TEST(StudioPanel, LayoutsSetTheMetricsAndBothCentresForTheWindow) {
    struct Size { int w, h; };
    struct Kind { int value; float header, width; };
    // Values other than 2 and 3 give the standard panel.
    const Kind kinds[] = {{0, 0.3f, 0.3f}, {1, 0.3f, 0.3f}, {2, 0.5f, 0.3f}, {3, 0.5f, 0.4f}, {4, 0.3f, 0.3f}};
    startStudioKit(640, 360);
    for (Size size : {Size{640, 360}, Size{1000, 500}}) {
        resizeWindow(size.w, size.h);
        ToolPanel& panel = getToolPanel();
        panel.setup();
        // The layouts follow one another with no setup() between, so each has to overwrite what
        // the last one left: value 4 must bring the width back from 0.4 to 0.3.
        for (const Kind& k : kinds) {
            panel.layout(PanelLayout(k.value));
            // The margin comes from the window's height but the panel's width from its width; the
            // second window, 2:1 instead of 16:9, tells the two apart.
            const float W = float(size.w), H = float(size.h), m = 0.02f * H, pw = k.width * W;
            SCOPED_TRACE(std::to_string(size.w) + " x " + std::to_string(size.h) + ", layout " + std::to_string(k.value));
            EXPECT_FLOAT_EQ(panel.margin, m);
            EXPECT_FLOAT_EQ(panel.headerHeight, k.header * H);
            EXPECT_FLOAT_EQ(panel.footerHeight, 0.08f * H);
            EXPECT_FLOAT_EQ(panel.panelWidth, pw);
            // The canvas runs from pw + 2m to W - m; the middle box between header and footer.
            EXPECT_NEAR(panel.canvasCentre.x, (pw + 2 * m + W - m) / 2, 1e-3);
            EXPECT_FLOAT_EQ(panel.canvasCentre.y, H / 2);
            EXPECT_NEAR(panel.panelCentre.x, pw / 2 + m, 1e-3);
            EXPECT_NEAR(panel.panelCentre.y, (k.header * H + 2 * m + H - (0.08f * H + 2 * m)) / 2, 1e-3);
        }
    }
}

TEST(StudioPanel, ARoundButtonIsHoveredStrictlyInsideItsHalfWidth) {
    startStudioKit(640, 360);
    ToolPanel& panel = getToolPanel();
    panel.setup();
    struct Case { float dx; bool left; bool pressed; };
    // The size 40 is a full width, so the limit is 20: an offset of 20 misses and 19 hits. The
    // third case hovers with the button up, which does not count as held.
    const Case cases[] = {{20, true, false}, {19, true, true}, {19, false, false}, {-19, true, true}};
    for (const Case& c : cases) {
        mouseAt(200 + c.dx, 100, c.left);
        EXPECT_EQ(ToolPanel::isButtonHeld(200, 100, 40), c.pressed) << c.dx << " " << c.left;
    }
}

TEST(StudioPanel, FooterButtonsRaiseTheirRequestsWhileHeld) {
    startStudioKit(640, 360);
    ToolPanel& panel = getToolPanel();
    panel.setup();
    panel.layout(PanelLayout::Standard);
    // Worked out here instead of asked of the panel, so a moved button fails the test. The row
    // lies at y = 338.4, with the buttons at x = 60, 88.8, 117.6 and 146.4.
    const float m = 0.02f * 360, pw = 0.3f * 640, y = 360 - (0.04f * 360 + m);
    // In the order of the buttons from left to right: entry k is the request that button k must
    // raise.
    bool ToolPanel::*requests[] = {&ToolPanel::exitRequested, &ToolPanel::saveRequested,
                                   &ToolPanel::resetRequested, &ToolPanel::previewRequested};
    for (int k = 0; k < 4; ++k) {
        // A request surviving from the button before would break the j == k check, so the panel is
        // set up again and the exit request cleared by hand.
        panel.setup();
        panel.exitRequested = false;
        mouseAt(m + pw * (0.275f + 0.15f * float(k)), y, true);
        panel.serveButtons();
        for (int j = 0; j < 4; ++j) EXPECT_EQ(panel.*requests[j], j == k) << "button " << k << ", request " << j;
    }
    mouseAt(0, 0, false);
}

// The panel's column is drawn only round the pixels its boxes cover whole: in every layout and
// at window sizes whose boxes' edges fall inside pixels, the panel looks as it does painted
// over a whole column.
TEST(StudioPanel, TheColumnLeftOutUnderTheBoxesChangesNoPixel) {
    startStudioKit(640, 360);
    ToolPanel& panel = getToolPanel();
    // The pointer stays in the corner for both pictures, so that hovering cannot be what makes
    // them differ.
    mouseAt(0, 0, false);
    const auto painted = [&](bool wholeColumnFirst) {
        testsupport::runFrame([&] {
            ofBackground(223, 232, 233);
            if (wholeColumnFirst) {
                ofSetColor(235);
                // Centred at half its own width, the quad runs from x = 0 to panelWidth + 2
                // margins, over the full height of the window.
                DrawHelper::drawRotatedQuad(panel.panelWidth / 2 + panel.margin, float(ofGetHeight()) / 2,
                                            panel.panelWidth + 2 * panel.margin, float(ofGetHeight()), 1, 1, 0);
            }
            panel.paint();
        });
        return testsupport::grab();
    };
    for (int w : {640, 357}) {
        // The added 1 gives heights of 361 and 201, whose margins of 7.22 and 4.02 put the box
        // edges inside pixels.
        resizeWindow(w, w * 9 / 16 + 1);
        panel.setup();
        for (PanelLayout kind : {PanelLayout::Standard, PanelLayout::TallHeader, PanelLayout::Wide}) {
            panel.layout(kind);
            SCOPED_TRACE(std::to_string(w) + " wide, layout " + std::to_string(int(kind)));
            // No tolerance here: a box edge blended over the background instead of the column
            // would show as a small difference.
            EXPECT_EQ(testsupport::largestDifference(painted(false), painted(true)), 0);
        }
    }
    resizeWindow(640, 360);
}

TEST(StudioToolsMenu, ToolsOpenWithTheProgressAndChooseOnlyWhenOpen) {
    startStudioKit(640, 360);
    toolsMenu.setup();
    toolsMenu.fadeDelay = 0;  // past the intro
    toolsMenu.fadeAlpha = 255;
    struct Case { int stage; const char* open; };
    // Character tool - 1 stands for that tool and '-' means locked: stage 3 opens tools 1 and 2,
    // stage 5 all but tool 6. The strings need one character per tool, up to studioToolCount.
    const Case cases[] = {{2, "------"}, {3, "12----"}, {4, "123---"}, {5, "12345-"}, {6, "123456"}, {7, "123456"}};
    for (const Case& c : cases) {
        getProgress().stage = c.stage;
        for (int tool = 1; tool <= studioToolCount; ++tool) {
            ofVec2f centre = toolsMenu.buttonCentre(tool);
            // The button stays down from one tool to the next, so a choice must need only a held
            // button over an open tool, not a fresh press.
            mouseAt(centre.x, centre.y, true);
            // Cleared before each frame, or a locked tool would seem to have chosen the one before
            // it.
            toolsMenu.chosenTool = -1;
            testsupport::runFrame([] {
                toolsMenu.update();
                toolsMenu.draw();
            });
            bool open = c.open[tool - 1] != '-';
            EXPECT_EQ(toolsMenu.chosenTool, open ? tool : -1) << "stage " << c.stage << ", tool " << tool;
        }
    }
}

TEST(StudioToolsMenu, ButtonsSitInTwoRowsOfThreeAndAreHoveredUpToHalfTheirSize) {
    startStudioKit(640, 360);
    toolsMenu.setup();
    toolsMenu.fadeDelay = 0;
    toolsMenu.fadeAlpha = 255;
    // Stage 6 opens all six tools, so a miss below can only come from the pointer's place.
    getProgress().stage = 6;
    // With H = 360 the upper row lies at y = 156.06 and the lower one 47.88 further down; tool 1
    // is 54 left of the middle column.
    const float H = 360, row1 = H / 2 - 0.0665f * H;
    ofVec2f five = toolsMenu.buttonCentre(5);
    EXPECT_NEAR(five.x, 320, 1e-3);
    EXPECT_NEAR(five.y, row1 + 0.133f * H, 1e-3);
    EXPECT_NEAR(toolsMenu.buttonCentre(1).x, 320 - 0.15f * H, 1e-3);
    EXPECT_NEAR(toolsMenu.buttonCentre(3).y, row1, 1e-3);

    const float half = 0.1f * H / 2;  // exactly at half the size still counts
    struct Case { float dx; int chosen; };
    // Half the size is 18: an offset of 18 chooses tool 5 and 19 chooses nothing, unlike the
    // panel's round buttons, which leave out their edge.
    for (Case c : {Case{half, 5}, Case{half + 1, -1}}) {
        toolsMenu.chosenTool = -1;
        mouseAt(five.x + c.dx, five.y, true);
        testsupport::runFrame([] {
            toolsMenu.update();
            toolsMenu.draw();
        });
        EXPECT_EQ(toolsMenu.chosenTool, c.chosen) << c.dx;
    }
    mouseAt(0, 0, false);
}

// A layout that puts the handles where the values say keeps a slider design across a resize.
TEST(StudioControls, SlidersLaidOutAgainKeepTheirValues) {
    startStudioKit(640, 360);
    MultiHandleSlider slider;
    const float values[] = {0.25f, 0.6f, 0.95f};
    for (int i = 0; i < 3; ++i) slider.value[i] = values[i];
    // With the button up, update() has no drag to follow, so a changed value could only come from
    // the new layout.
    getInputState().leftDown = false;
    for (int w : {640, 900, 500}) {
        resizeWindow(w, w * 9 / 16);
        slider.setup(0.15f * float(w), int(0.2f * float(ofGetHeight())), 0.1f * float(w));
        // Must come after setup(), which gives the track its new ends, and before update(), which
        // takes the values from the handles: handles left at their old places would be read as
        // other values.
        placeHandles(slider, 3);
        slider.update(3, 0);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(slider.value[i], values[i], 1e-5) << w << " " << i;
            // The handle's share of the track equals its value: 0.25 sits a quarter of the way
            // from trackLeft to trackRight at every window size.
            EXPECT_NEAR(slider.handles[i].x, slider.trackLeft + values[i] * (slider.trackRight - slider.trackLeft), 1e-3);
        }
    }
}

}  // namespace
