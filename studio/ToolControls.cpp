/*
 * Turns mouse movement into view angles, and slider values into handle positions. The drag works
 * by comparing the current input with what the previous update stored.
 */
#include "studio/ToolControls.h"

#include "core/InputState.h"
#include "studio/ToolPanel.h"

void ViewDrag::update(float& spin, float& tilt) {
    const InputState& in = getInputState();
    const float panelEdge = getToolPanel().panelWidth;
    // Decided only as the button goes down: a press that starts on the panel and slides off it
    // turns nothing, while an armed drag that crosses the panel resumes on leaving it.
    if (in.leftDown && !prevLeftDown && !(rightButtonBlocksArming && in.rightDown)) armed = in.mouseX > panelEdge;
    if (in.leftDown && in.mouseX > panelEdge && armed) {
        spin -= in.mouseX - prevX;
        tilt += in.mouseY - prevY;
    }
    // Stored even when nothing turns, so a drag's first step counts only the movement since the
    // last update.
    prevLeftDown = in.leftDown;
    prevX = in.mouseX;
    prevY = in.mouseY;
}

bool ViewDrag::turning() const {
    const InputState& in = getInputState();
    return armed && in.leftDown && in.mouseX > getToolPanel().panelWidth;
}

void ViewDrag::reset() {
    armed = false;
    prevLeftDown = false;
}

void placeHandles(MultiHandleSlider& slider, int count) {
    if (count > MultiHandleSlider::maxHandles) count = MultiHandleSlider::maxHandles;
    for (int i = 0; i < count; ++i) {
        const float t = slider.value[i];
        // A value of 0.25 on a track from 100 to 300 gives 75 + 75 = 150.
        slider.handles[i].x = (1 - t) * slider.trackLeft + t * slider.trackRight;
    }
}
