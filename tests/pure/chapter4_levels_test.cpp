// Chapter 4's level rules without a window: the mechanisms posed at a moment of their motion,
// a release at a point, and what the pick and the success test make of it; the level-4 hint's
// own tracer.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "chapters/Chapter4Levels.h"
#include "core/Angles.h"
#include "core/DrawHelper.h"

namespace {

constexpr float W = 640, H = 360;
constexpr float frameTime = 1.0f / 60;

// Builds the level and runs its motion for `seconds`, frame by frame as the screen does.
void pose(const Chapter4Level& level, float seconds) {
    level.build(W, H);
    const std::vector<Object*> bodies = level.bodies();
    for (int frame = 0; frame < int(std::lround(seconds / frameTime)); ++frame)
        for (size_t i = 0; i < bodies.size(); ++i) bodies[i]->rotate(level.rates[i] * frameTime);
}

ofVec2f centre(const Object& o) { return {o.x, o.y}; }
// A point along a bar's axis, `along` of the way from its pivot to its end.
ofVec2f onAxis(const Cube& bar, float along) { return centre(bar) + bar.vertices[5] * along; }
ofVec2f polar(ofVec2f from, float radiusH, float degrees) {
    const Turn t(degrees);
    return from + ofVec2f(t.c, t.s) * (radiusH * H);
}

struct ReleaseCase {
    const char* name;
    int level;
    float seconds;
    std::function<ofVec2f()> point;
    Object* picked;  // nullptr: the release finds no body
    bool succeeds;
};

const ReleaseCase releaseCases[] = {
    {"bar 1 at 0.047 H as it swings through the far left", 1, 4,
     [] { return onAxis(chapter4Bars[1], 0.47f); }, &chapter4Bars[1], true},
    {"bar 0 never", 1, 4, [] { return onAxis(chapter4Bars[0], 0.9f); }, &chapter4Bars[0], false},
    {"bar 1 at 0.047 H away from the far left", 1, 2, [] { return onAxis(chapter4Bars[1], 0.47f); },
     &chapter4Bars[1], false},
    {"bar 1 at the far left but 0.07 H from its pivot", 1, 4, [] { return onAxis(chapter4Bars[1], 0.7f); },
     &chapter4Bars[1], false},

    // Disc 1 never covers the rim point itself; 0.14 H out lies inside the tolerance.
    {"disc 1 over disc 0's upper-left rim", 2, 3.75f,
     [] { return polar(centre(chapter4Discs[0]), 0.14f, -135); }, &chapter4Discs[1], true},
    {"disc 0 alone is not pickable", 2, 3.75f, [] { return polar(centre(chapter4Discs[0]), 0.05f, 45); },
     nullptr, false},
    {"disc 1 elsewhere", 2, 0, [] { return centre(chapter4Discs[1]); }, &chapter4Discs[1], false},

    {"disc 1 half its radius from its centre at the target", 3, 157.0f / 60,
     [] { return polar({W / 2, 0.57f * H}, 0.25f, 157); }, &chapter4Discs[1], true},
    {"at the target but too near disc 1's centre", 3, 157.0f / 60,
     [] { return polar({W / 2, 0.57f * H}, 0.22f, 157); }, &chapter4Discs[1], false},

    // Disc 2's own rim reaches disc 0's leftmost point; a point just inside it is the answer.
    {"disc 2 at disc 0's leftmost rim", 4, 9, [] { return ofVec2f(W / 2 - 0.185f * H, H / 2); },
     &chapter4Discs[2], true},
    {"disc 0 at its leftmost rim", 4, 0, [] { return ofVec2f(W / 2 - 0.19f * H, H / 2); }, &chapter4Discs[0],
     false},
    {"disc 1 at disc 0's leftmost rim", 4, 9, [] { return ofVec2f(W / 2 - 0.186f * H, H / 2 + 0.0242f * H); },
     &chapter4Discs[1], false},

    {"rod 2 at 0.03 H when the chain is straight again", 5, 18, [] { return onAxis(chapter4Rods[2], 0.5f); },
     &chapter4Rods[2], true},
    {"rod 2 at 0.045 H", 5, 18, [] { return onAxis(chapter4Rods[2], 0.75f); }, &chapter4Rods[2], false},
    {"rod 1 when the chain is straight again", 5, 18, [] { return onAxis(chapter4Rods[1], 0.9f); },
     &chapter4Rods[1], false},

    {"rod 2's outer part near the lower answer, rod 0's tip to the right", 6, 1.3f,
     [] { return onAxis(chapter4Rods[2], 0.95f); }, &chapter4Rods[2], true},
    {"rod 2's inner part at the same moment", 6, 1.3f, [] { return onAxis(chapter4Rods[2], 0.5f); },
     &chapter4Rods[2], false},
    {"near the lower answer with rod 0's tip on its side", 6, 7.3f, [] { return onAxis(chapter4Rods[2], 0.79f); },
     &chapter4Rods[2], false},

    {"disc 2 beyond disc 0's left rim as the riders pass the horizontal", 7, 3,
     [] { return ofVec2f(W / 2 - 0.29f * H, 0.57f * H); }, &chapter4Discs[2], true},
    {"disc 1's area belongs to disc 2, tested first", 7, 3, [] { return centre(chapter4Discs[1]); },
     &chapter4Discs[2], false},
    {"the target while the riders are too far from the horizontal", 7, 3.4f,
     [] { return ofVec2f(W / 2 - 0.29f * H, 0.57f * H); }, &chapter4Discs[2], false},
};

TEST(Chapter4Levels, ReleasesPickTheFirstBodyHitAndTestTheAnswer) {
    for (const ReleaseCase& c : releaseCases) {
        SCOPED_TRACE(std::string("level ") + std::to_string(c.level) + ": " + c.name);
        const Chapter4Level& level = chapter4Level(c.level);
        pose(level, c.seconds);
        const ofVec2f p = c.point();
        const Chapter4Pick pick = chapter4PickAt(level, p.x, p.y);
        EXPECT_EQ(pick.body, c.picked);
        if (pick.body) {
            EXPECT_EQ(level.succeeds(pick, W, H), c.succeeds);
        }
    }
}

// The pen goes onto a bar's centre line at the release's distance from the pivot, or to the
// release itself on a disc.
TEST(Chapter4Levels, PenPlacementOnBarsAndDiscs) {
    const Chapter4Level& rods = chapter4Level(5);
    pose(rods, 0.4f);
    const Cube& rod1 = chapter4Rods[1];
    const ofVec2f axis = rod1.vertices[5] / rod1.vertices[5].length();
    const ofVec2f side(-axis.y, axis.x);
    const ofVec2f release = onAxis(rod1, 0.5f) + side * (0.006f * H);
    const Chapter4Pick onRod = chapter4PickAt(rods, release.x, release.y);
    ASSERT_EQ(onRod.body, &rod1);
    const float reach = (release - centre(rod1)).length();
    EXPECT_NEAR((onRod.penPoint - (centre(rod1) + axis * reach)).length(), 0, 1e-3);

    const Chapter4Level& discs = chapter4Level(7);
    pose(discs, 0.4f);
    const ofVec2f onDisc = centre(chapter4Discs[2]) + ofVec2f(0.05f * H, 0.01f * H);
    const Chapter4Pick atMouse = chapter4PickAt(discs, onDisc.x, onDisc.y);
    EXPECT_EQ(atMouse.body, &chapter4Discs[2]);
    EXPECT_EQ((atMouse.penPoint - onDisc).length(), 0);
}

// Unlike the shared smoothed tracer, the level-4 hint sweeps from the start pose: with a trim
// of 90 it draws 45 strokes, the first next to the point where all arms start out together.
TEST(Chapter4Levels, HintTracerStartsFromTheStartPose) {
    DrawRecording fromStart, shared;
    const float cx = 100, cy = 50, radius = 30;
    setDrawRecording(&fromStart);
    traceArmsSmoothedFromStart(2, cx, cy, ofColor(0), 1, 20, 4, 180, radius, 90, 15, 2.5f, 2.5f);
    setDrawRecording(&shared);
    DrawHelper::traceArmsSmoothed(2, cx, cy, ofColor(0), 1, 20, 4, 180, radius, 90, 15, 2.5f, 2.5f);
    setDrawRecording(nullptr);

    ASSERT_EQ(fromStart.batches.size(), 45u);
    ASSERT_EQ(shared.batches.size(), 45u);
    // drawSegment(P, Q): Q, next to the previous point, lies between the last two vertices.
    auto firstStrokeTail = [](const DrawRecording& r) {
        const auto& v = r.batches.front().vertices;
        return ofVec2f((v[2].x + v[3].x) / 2, (v[2].y + v[3].y) / 2);
    };
    const ofVec2f start(cx - radius, cy);  // all arms point along 180 degrees
    EXPECT_LT((firstStrokeTail(fromStart) - start).length(), 1.0f);
    EXPECT_GT((firstStrokeTail(shared) - start).length(), 5.0f);
}

}  // namespace
