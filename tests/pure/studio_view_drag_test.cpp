// The drag that turns the studio's 3D views: armed by a press right of the panel, a degree per
// pixel while held there.
#include <gtest/gtest.h>

#include <vector>

#include "core/InputState.h"
#include "studio/ToolControls.h"
#include "studio/ToolPanel.h"

namespace {

struct Step {
    float x, y;
    bool left, right;
};

struct DragCase {
    const char* name;
    bool rightBlocks;
    std::vector<Step> steps;
    float spin, tilt;  // after the steps, from 0
};

// The panel is 200 pixels wide.
const DragCase dragCases[] = {
    {"a press on the canvas turns the view", true, {{300, 100, true, false}, {310, 95, true, false}, {330, 90, true, false}}, -30, -10},
    {"a press over the panel does not", true, {{150, 100, true, false}, {300, 100, true, false}, {320, 110, true, false}}, 0, 0},
    {"moving over the panel pauses the turn", true, {{300, 100, true, false}, {190, 100, true, false}, {300, 120, true, false}}, -110, 20},
    {"moves without the button do nothing", true, {{300, 100, false, false}, {350, 150, false, false}}, 0, 0},
    {"the right button held at the press keeps the old arming", true, {{300, 100, true, true}, {320, 100, true, true}}, 0, 0},
    {"unless the tool ignores the right button", false, {{300, 100, true, true}, {320, 100, true, true}}, -20, 0},
};

TEST(StudioViewDrag, TurnsTheViewByTheMouseMovementWhileArmed) {
    getToolPanel().panelWidth = 200;
    for (const DragCase& c : dragCases) {
        ViewDrag drag;
        drag.rightButtonBlocksArming = c.rightBlocks;
        float spin = 0, tilt = 0;
        InputState& in = getInputState();
        // The pointer rests at the first place for a frame before anything happens.
        std::vector<Step> steps = c.steps;
        steps.insert(steps.begin(), Step{steps[0].x, steps[0].y, false, false});
        for (const Step& s : steps) {
            in.mouseX = s.x;
            in.mouseY = s.y;
            in.leftDown = s.left;
            in.rightDown = s.right;
            drag.update(spin, tilt);
        }
        EXPECT_FLOAT_EQ(spin, c.spin) << c.name;
        EXPECT_FLOAT_EQ(tilt, c.tilt) << c.name;
    }
    getInputState().clearKeysAndButtons();
}

}  // namespace
