// The play screens' slider: where its handles lie, how a drag moves them, and the chapters that
// set it before their pick.
#include <algorithm>
#include <cmath>

#include "playthrough.h"

namespace playthrough {

namespace {

// The set-up: the track at 0.225 H (plus the level's offset) from W/2 - 0.195 H to W/2 + 0.19 H,
// the handles 0.028 H below it at W/2 and W/2 + 0.1 H, a press grabbing within 0.028 H across and
// 0.056 H up or down of a handle's centre.
constexpr double trackY = 0.225;
constexpr double trackLeftH = 0.195, trackRightH = 0.19;
constexpr double grabHalfWidthH = 0.028, grabHalfHeightH = 0.056;
constexpr double secondHandleH = 0.1;
// Without snapping a handle closes 5 times its distance to the pointer a second, at most 500
// pixels a second; this many frames bring it within a thousandth of a pixel at 20 frames a second.
constexpr int settleFrames = 40;
// A snapping handle jumps to the pointer at once.
constexpr int snapFrames = 2;

}  // namespace

Slider Slider::laidOut(const Settings& s, double yOffset) {
    const double W = s.width, H = s.height;
    Slider slider;
    slider.grabHalfWidth = grabHalfWidthH * H, slider.grabHalfHeight = grabHalfHeightH * H;
    slider.handleY = trackY * H + yOffset + slider.grabHalfHeight / 2;
    slider.handleX[0] = double(s.width / 2), slider.handleX[1] = W / 2 + secondHandleH * H;
    slider.trackLeft = W / 2 - trackLeftH * H, slider.trackRight = W / 2 + trackRightH * H;
    return slider;
}

std::vector<Body> Slider::grabBoxes() const {
    std::vector<Body> boxes;
    for (int i = 0; i < handles; ++i) {
        Body box;
        box.disc = false;
        box.x = handleX[i], box.y = handleY;
        box.w = 2 * grabHalfWidth, box.h = 2 * grabHalfHeight;
        boxes.push_back(box);
    }
    return boxes;
}

SliderDrag planDrag(const Settings&, const Slider& slider, int handle, double value) {
    SliderDrag d;
    d.handle = handle;
    const double x = slider.handleX[handle - 1];
    d.grip = {std::round(x), std::round(slider.handleY)};
    if (slider.steps > 0) {
        // The pointer on the step: the handle lands on it and snaps to it exactly.
        d.toX = std::round(slider.xAt(value));
        d.heldFrames = snapFrames;
        d.settled = value;
    } else if (handle == 1) {
        // The first handle keeps the offset at which it was gripped.
        const double offset = d.grip.x - x;
        d.toX = std::round(slider.xAt(value) + offset);
        d.heldFrames = settleFrames;
        d.settled = slider.valueAt(d.toX - offset);
    } else {
        // The second handle jumps to the pointer.
        d.toX = std::round(slider.xAt(value));
        d.heldFrames = snapFrames;
        d.settled = slider.valueAt(d.toX);
    }
    return d;
}

void writeDrag(Script& script, const SliderDrag& drag) {
    script.move(drag.grip);
    script.hold("left");
    script.waitFrames(1);
    const Point to{drag.toX, drag.grip.y};
    script.move(to);
    script.waitFrames(drag.heldFrames);
    script.letGo("left");
    script.waitFrames(1);
}

Mechanism clearOfSlider(Mechanism m, const Slider& slider) {
    std::vector<Body> bodies = slider.grabBoxes();
    const int skipped = int(bodies.size());
    bodies.insert(bodies.end(), m.candidates.begin(), m.candidates.end());
    m.candidates = bodies;
    auto right = m.right;
    m.right = [right, skipped](int picked, Point p, double slack) { return picked >= skipped && right(picked - skipped, p, slack); };
    return m;
}

LevelPlayer sliderChapterPlayer(const Settings& s, const MovingChapter& rules, LevelDrags drags) {
    return [s, rules, drags](Script& script, int level, int entry, std::string& why) {
        // The drags once the shell takes presses; the pick after the last has ended.
        script.frame = std::max(script.frame, entry + script.framesFor(rules.earliestSeconds + playMargin));
        for (const SliderDrag& drag : drags(s, level)) writeDrag(script, drag);
        // The play screen picks in its update, before it moves the mechanism, and first updates
        // in the frame after its first draw: the pick's moment counts from there.
        const int firstUpdate = entry + 1;
        MovingChapter afterDrags = rules;
        afterDrags.earliestSeconds = (script.frame - firstUpdate) * s.dt;
        return movingChapterPlayer(s, afterDrags)(script, level, firstUpdate, why);
    };
}

}  // namespace playthrough
