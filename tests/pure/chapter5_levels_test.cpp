// Chapter 5's level rules without a window: the mechanisms posed at a slider setting and a
// moment of their motion, a release at a point, and what the pick, the success test and the
// cancel window make of it; the slider's laws on the mechanism.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "chapters/Chapter5Levels.h"
#include "core/Angles.h"
#include "core/Sliders.h"

namespace {

constexpr float W = 640, H = 360;
constexpr float frameTime = 0.05f;

ofVec2f centre(const Object& o) { return {o.x, o.y}; }
// A point on a bar's centre line, `reachH` H from its pivot.
ofVec2f onBar(const Cube& bar, float reachH) { return centre(bar) + bar.vertices[5].getNormalized() * (reachH * H); }

TwoHandleSlider sliderAt(float value1, float value2 = 0) {
    TwoHandleSlider s;
    s.value1 = value1;
    s.value2 = value2;
    return s;
}

// Builds the level and runs its motion for `seconds`, frame by frame as the screen does.
void pose(const Chapter5Level& level, const TwoHandleSlider& slider, float seconds) {
    buildChapter5Bodies(level.number, W, H);
    level.move(level.rates, slider, W, H, 0);
    for (int frame = 0; frame < int(std::lround(seconds / frameTime)); ++frame)
        level.move(level.rates, slider, W, H, frameTime);
}

struct ReleaseCase {
    const char* name;
    int level;
    float value1, value2;
    float seconds;
    std::function<ofVec2f()> point;
    std::function<Object*()> picked;  // nullptr: the release finds no body
    bool succeeds;
};

Object* none() { return nullptr; }

const ReleaseCase releaseCases[] = {
    // Both bars point up 2.25 s in: the pen 0.0792 H out on bar 1 is then above bar 0's pivot.
    {"bar 1 at 0.0792 H, above the root", 1, 0.3f, 0, 2.25f, [] { return onBar(chapter5Bars[1], 0.0792f); },
     [] { return &chapter5Bars[1]; }, true},
    {"bar 1 at 0.0792 H, below the root", 1, 0.3f, 0, 6.75f, [] { return onBar(chapter5Bars[1], 0.0792f); },
     [] { return &chapter5Bars[1]; }, false},
    {"bar 1 at 0.06 H, above the root", 1, 0.3f, 0, 2.25f, [] { return onBar(chapter5Bars[1], 0.06f); },
     [] { return &chapter5Bars[1]; }, false},
    {"bar 0 at the same moment", 1, 0.3f, 0, 2.25f, [] { return onBar(chapter5Bars[0], 0.06f); },
     [] { return &chapter5Bars[0]; }, false},
    // Bar 2 is never drawn on level 1, but it is carried with bar 1 and tested first.
    {"the unseen bar 2", 1, 0.03f, 0, 0, [] { return onBar(chapter5Bars[2], 0.005f); },
     [] { return &chapter5Bars[2]; }, false},

    // 9 s in, the small disc is out to the right again.
    {"the small disc out to the right", 2, 0.3f, 0, 9, [] { return centre(chapter5SmallDisc); },
     [] { return &chapter5SmallDisc; }, true},
    {"the small disc with the slider outside its window", 2, 0.42f, 0, 9, [] { return centre(chapter5SmallDisc); },
     [] { return &chapter5SmallDisc; }, false},
    {"the small disc on the left", 2, 0.3f, 0, 4.5f, [] { return centre(chapter5SmallDisc); },
     [] { return &chapter5SmallDisc; }, false},
    {"the middle disc", 2, 0.3f, 0, 9, [] { return centre(chapter5MiddleDisc); },
     [] { return &chapter5MiddleDisc; }, false},

    // Bar 0 is 0.2166 H long at the first handle's start; the second handle makes bar 1 longer.
    {"bar 1 as far out as bar 0 is long", 3, 0.766f, 0.9f, 1.3f, [] { return onBar(chapter5Bars[1], 0.2166f); },
     [] { return &chapter5Bars[1]; }, true},
    {"bar 1 half as far", 3, 0.766f, 0.9f, 1.3f, [] { return onBar(chapter5Bars[1], 0.11f); },
     [] { return &chapter5Bars[1]; }, false},
    {"bar 0 cannot be picked", 3, 0.766f, 0.9f, 1.3f, [] { return onBar(chapter5Bars[0], 0.1f); }, none, false},

    // 1.3 s in, bar 2's pivot passes the target on the bars' row.
    {"bar 2 at 0.03 H near the target", 4, 0.6f, 0, 1.3f, [] { return onBar(chapter5Bars[2], 0.03f); },
     [] { return &chapter5Bars[2]; }, true},
    {"bar 2 at 0.03 H away from the target", 4, 0.6f, 0, 3, [] { return onBar(chapter5Bars[2], 0.03f); },
     [] { return &chapter5Bars[2]; }, false},
    {"bar 2 at 0.07 H near the target", 4, 0.6f, 0, 1.3f, [] { return onBar(chapter5Bars[2], 0.07f); },
     [] { return &chapter5Bars[2]; }, false},

    // 18 s in, the chain is straight to the right again.
    {"bar 2 with the chain straight", 5, 0.24f, 0, 18, [] { return onBar(chapter5Bars[2], 0.0175f); },
     [] { return &chapter5Bars[2]; }, true},
    {"bar 2 with the slider outside its window", 5, 0.34f, 0, 18, [] { return onBar(chapter5Bars[2], 0.0175f); },
     [] { return &chapter5Bars[2]; }, false},
    {"bar 1 with the chain straight", 5, 0.24f, 0, 18, [] { return onBar(chapter5Bars[1], 0.07f); },
     [] { return &chapter5Bars[1]; }, false},
    {"bar 2 with the chain folded", 5, 0.24f, 0, 9, [] { return onBar(chapter5Bars[2], 0.0175f); },
     [] { return &chapter5Bars[2]; }, false},

    {"the pen's disc with the ring half open", 6, 0.5f, 0, 3,
     [] { return centre(chapter5RingDiscs[chapter5RingPenDisc]); },
     [] { return &chapter5RingDiscs[chapter5RingPenDisc]; }, true},
    {"the pen's disc with the ring three quarters open", 6, 0.75f, 0, 3,
     [] { return centre(chapter5RingDiscs[chapter5RingPenDisc]); },
     [] { return &chapter5RingDiscs[chapter5RingPenDisc]; }, false},
    {"another disc of the ring", 6, 0.5f, 0, 3, [] { return centre(chapter5RingDiscs[5]); },
     [] { return &chapter5RingDiscs[5]; }, false},
    {"the ring's centre", 6, 0.5f, 0, 3, [] { return centre(chapter5RingDiscs[chapter5RingCentre]); },
     [] { return &chapter5RingDiscs[chapter5RingCentre]; }, false},
};

TEST(Chapter5Levels, ReleasesPickTheFirstBodyHitAndTestTheAnswer) {
    for (const ReleaseCase& c : releaseCases) {
        SCOPED_TRACE(std::string("level ") + std::to_string(c.level) + ": " + c.name);
        const Chapter5Level& level = chapter5Level(c.level);
        const TwoHandleSlider slider = sliderAt(c.value1, c.value2);
        pose(level, slider, c.seconds);
        const ofVec2f p = c.point();
        const Chapter5Pick pick = level.pickAt(p);
        ASSERT_EQ(pick.body, c.picked());
        if (pick.body) {
            EXPECT_EQ(level.succeeds(pick, slider, W, H), c.succeeds);
        }
    }
}

// The pen goes onto a bar's centre line at the release's distance from the pivot, to the
// release itself on the discs, and to a ring disc's centre; bar picks and the small disc give
// the level's ink back, level 3's bar and the ring do not.
TEST(Chapter5Levels, PenPlacementAndInk) {
    const Chapter5Level& bars = chapter5Level(4);
    pose(bars, sliderAt(0.6f), 0.4f);
    const Cube& bar1 = chapter5Bars[1];
    const ofVec2f axis = bar1.vertices[5].getNormalized(), side(-axis.y, axis.x);
    const ofVec2f off = onBar(bar1, 0.05f) + side * (0.008f * H);
    const Chapter5Pick onBar1 = bars.pickAt(off);
    ASSERT_EQ(onBar1.body, &bar1);
    EXPECT_NEAR((onBar1.penPoint - (centre(bar1) + axis * (off - centre(bar1)).length())).length(), 0, 1e-3);
    EXPECT_TRUE(onBar1.restoresInk);

    pose(chapter5Level(3), sliderAt(0.766f, 0.9f), 0.4f);
    EXPECT_FALSE(chapter5Level(3).pickAt(onBar(chapter5Bars[1], 0.1f)).restoresInk);

    const Chapter5Level& discs = chapter5Level(2);
    pose(discs, sliderAt(0.3f), 0.4f);
    const ofVec2f nearSmall = centre(chapter5SmallDisc) + ofVec2f(0.005f * H, 0);
    const Chapter5Pick small = discs.pickAt(nearSmall);
    EXPECT_EQ(small.body, &chapter5SmallDisc);
    EXPECT_EQ((small.penPoint - nearSmall).length(), 0);
    EXPECT_TRUE(small.restoresInk);
    EXPECT_FALSE(discs.pickAt(centre(chapter5LargeDisc)).restoresInk);

    const Chapter5Level& ring = chapter5Level(6);
    pose(ring, sliderAt(0.5f), 0.4f);
    const Sphere& disc = chapter5RingDiscs[4];
    const Chapter5Pick onRing = ring.pickAt(centre(disc) + ofVec2f(0.004f * H, 0));
    EXPECT_EQ(onRing.body, &disc);
    EXPECT_EQ((onRing.penPoint - centre(disc)).length(), 0);
    EXPECT_FALSE(onRing.restoresInk);
}

// A bar's length: what it carries keeps its place along it, so a pen 0.0792 H out on a bar of
// 0.1 H is 0.0396 H out once the bar is 0.05 H long.
TEST(Chapter5Levels, SettingABarsLengthCarriesWhatItHoldsAlong) {
    const Chapter5Level& level = chapter5Level(1);
    pose(level, sliderAt(0.3f), 1);
    Object pen;
    const ofVec2f at = onBar(chapter5Bars[1], 0.0792f);
    pen.x = at.x, pen.y = at.y;
    chapter5Bars[1].addChild(&pen);
    const ofVec2f barEnd = centre(chapter5Bars[2]) - centre(chapter5Bars[1]);
    level.move(level.rates, sliderAt(0.1f), W, H, 0);
    EXPECT_NEAR(chapter5Bars[1].vertices[5].length(), 0.05f * H, 1e-3);
    EXPECT_NEAR((centre(pen) - centre(chapter5Bars[1])).length(), 0.0396f * H, 1e-3);
    EXPECT_NEAR(((centre(chapter5Bars[2]) - centre(chapter5Bars[1])) - barEnd * 0.5f).length(), 0, 1e-2);
}

// Until the overlay a running countdown is called off once the answer leaves its window.
TEST(Chapter5Levels, CancelWindows) {
    struct Case {
        const char* name;
        int level;
        float value1, value2;
        std::function<ofVec2f()> pen;
        float movedValue1;  // the slider then moved to this
        bool left;
    };
    const Case cases[] = {
        {"level 1: the pen keeps its reach", 1, 0.3f, 0, [] { return onBar(chapter5Bars[1], 0.0792f); }, 0.3f, false},
        {"level 1: a shorter bar 1 takes the pen in", 1, 0.3f, 0, [] { return onBar(chapter5Bars[1], 0.0792f); },
         0.2f, true},
        {"level 2: within 0.1 of 0.3", 2, 0.3f, 0, [] { return centre(chapter5SmallDisc); }, 0.38f, false},
        {"level 2: beyond", 2, 0.3f, 0, [] { return centre(chapter5SmallDisc); }, 0.41f, true},
        {"level 3: bar 0 as long as before", 3, 0.766f, 0.9f, [] { return onBar(chapter5Bars[1], 0.2166f); }, 0.766f,
         false},
        {"level 3: bar 0 shorter", 3, 0.766f, 0.9f, [] { return onBar(chapter5Bars[1], 0.2166f); }, 0.6f, true},
        {"level 4: never", 4, 0.6f, 0, [] { return onBar(chapter5Bars[2], 0.03f); }, 0.05f, false},
        {"level 5: within 0.08 of 0.24", 5, 0.24f, 0, [] { return onBar(chapter5Bars[2], 0.0175f); }, 0.31f, false},
        {"level 5: beyond", 5, 0.24f, 0, [] { return onBar(chapter5Bars[2], 0.0175f); }, 0.33f, true},
        {"level 6: a little looser than the answer", 6, 0.5f, 0,
         [] { return centre(chapter5RingDiscs[chapter5RingPenDisc]); }, 0.506f, false},
        {"level 6: beyond", 6, 0.5f, 0, [] { return centre(chapter5RingDiscs[chapter5RingPenDisc]); }, 0.508f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Chapter5Level& level = chapter5Level(c.level);
        pose(level, sliderAt(c.value1, c.value2), 1);
        const ofVec2f at = c.pen();
        const Chapter5Pick pick = level.pickAt(at);
        ASSERT_NE(pick.body, nullptr);
        Object pen;
        pen.x = pick.penPoint.x, pen.y = pick.penPoint.y;
        pick.body->addChild(&pen);
        const TwoHandleSlider moved = sliderAt(c.movedValue1, c.value2);
        level.move(level.rates, moved, W, H, 0);
        EXPECT_EQ(level.leftWindow(centre(pen), moved, H), c.left);
        pick.body->removeChild(&pen);
    }
}

// Dragged to the left end, level 2's middle disc stays off the large disc's centre, so it comes
// back along the direction it had.
TEST(Chapter5Levels, TheMiddleDiscKeepsItsDirectionAtTheSlidersEnd) {
    const Chapter5Level& level = chapter5Level(2);
    pose(level, sliderAt(0.3f), 1);
    const ofVec2f before = (centre(chapter5MiddleDisc) - centre(chapter5LargeDisc)).getNormalized();
    level.move(level.rates, sliderAt(0), W, H, 0);
    EXPECT_GT((centre(chapter5MiddleDisc) - centre(chapter5LargeDisc)).length(), 0);
    level.move(level.rates, sliderAt(0.3f), W, H, 0);
    const ofVec2f after = centre(chapter5MiddleDisc) - centre(chapter5LargeDisc);
    EXPECT_NEAR(after.length(), 0.25f * 0.3f * H, 1e-3);
    EXPECT_NEAR((after.getNormalized() - before).length(), 0, 1e-3);
}

}  // namespace
