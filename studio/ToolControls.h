#pragma once
// Controls several tools share: the drag that turns a 3D view, and sliders laid out from the
// values they hold.
#include "core/Sliders.h"

// Turning a 3D view with the left button. A press right of the panel (x > the panel's width)
// arms the drag, a press over the panel disarms it; while the button is held right of the
// panel, the view's spin falls and its tilt rises by the mouse's movement, a degree per pixel,
// unbounded. One update per frame, which ends by remembering the button and the mouse.
class ViewDrag {
public:
    bool armed = false;
    bool prevLeftDown = false;
    float prevX = 0, prevY = 0;
    bool rightButtonBlocksArming = true;  // the arc tool's rule; the grid and polyline tools ignore it

    void update(float& spin, float& tilt);
    void reset();  // disarmed, the button counted as up
    // Whether the input as it stands turns the view: armed, the button held right of the panel.
    bool turning() const;
};

// Puts the first `count` handles where the slider's values say, on its track as laid out now.
// A layout that calls this after MultiHandleSlider::setup keeps the values (the design) across
// resizes instead of putting the handles back at their starting places.
void placeHandles(MultiHandleSlider& slider, int count);
