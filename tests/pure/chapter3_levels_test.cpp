// Chapter 3's level rules without a window: which body a release picks and whether it is right,
// the mechanisms' motion laws, and the beads' speeds. Bodies are built as set-up builds them,
// then posed by hand or moved by the level's own frame with the drawing recorded, not drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "chapters/Chapter3Levels.h"
#include "core/Angles.h"
#include "core/DrawHelper.h"

namespace {

constexpr float W = 1280, H = 720;

struct PickCase {
    const char* name;
    int level;
    std::function<void()> pose;      // after the bodies are built
    std::function<ofVec2f()> mouse;  // where the release lands
    std::function<Object*()> picked; // nullptr: no body
    bool right;
    std::function<void(const Chapter3Pick&, const Chapter3Choice&)> check = nullptr;
};
void PrintTo(const PickCase& c, std::ostream* os) { *os << c.name; }

ofVec2f centreOf(const Object& o) { return {o.x, o.y}; }
ofVec2f offsetFrom(const Object& o, float dx, float dy) { return {o.x + dx * H, o.y + dy * H}; }
ofVec2f onRod(const Cube& rod, float distanceH) {
    const ofVec2f v = rod.vertices[5];
    return centreOf(rod) + v / v.length() * (distanceH * H);
}

class Chapter3PickRule : public ::testing::TestWithParam<PickCase> {};

TEST_P(Chapter3PickRule, PicksAndJudges) {
    const PickCase& c = GetParam();
    const Chapter3Level& level = chapter3Level(c.level);
    buildChapter3Bodies(c.level, W, H);
    if (c.pose) c.pose();
    const ofVec2f mouse = c.mouse();
    Chapter3Candidate found;
    const bool hit = chapter3FindPick(level, mouse.x, mouse.y, found);
    Object* expected = c.picked();
    ASSERT_EQ(hit ? found.body : nullptr, expected);
    if (!hit) return;
    Chapter3Pick pick{found, mouse, chapter3PenPoint(level, found, mouse), W, H};
    Chapter3Choice choice;
    choice.pickedDisc = -1;
    choice.pickedSide = -1;
    EXPECT_EQ(level.isRight(pick, choice), c.right);
    if (c.check) c.check(pick, choice);
}

Object* none() { return nullptr; }
template <class T, int N>
std::function<Object*()> body(T (&all)[N], int i) {
    return [&all, i] { return static_cast<Object*>(&all[i]); };
}

// Level 3's square bead near its lower-left corner, the corner itself at (W/2 - 0.065 H, 0.64 H).
void beadAt(int a, float x, float y) { chapter3Beads[a].moveTo(x, y); }

// Level 7: the lower satellite's centre at hub + 0.32 H at an angle, the planet on the line too.
void satelliteFarOut(float degrees) {
    Sphere* w = chapter3Wheels;
    const float r = float(degrees * M_PI / 180);
    w[1].moveTo(w[0].x + 0.22f * H * std::cos(r), w[0].y + 0.22f * H * std::sin(r));
    w[2].moveTo(w[0].x + 0.32f * H * std::cos(r), w[0].y + 0.32f * H * std::sin(r));
}

// Level 5: the arm pointing straight down, the bar from its end pointing left.
void armDownBarLeft() {
    chapter3Rods[0].rotate(90 - chapter3Rods[0].angle);
    chapter3Rods[1].rotate(180 - chapter3Rods[1].angle);
}

// Level 6: the arm pointing down, the bar's second half towards its place beside the arm's end.
void barTowardsItsPlace() {
    chapter3Rods[0].rotate(90);
    const float towards = float(std::atan2(0.02, 0.1) * 180 / M_PI);
    chapter3Rods[1].rotate(towards + 180 - chapter3Rods[1].angle);
    chapter3Rods[2].rotate(towards - chapter3Rods[2].angle);
}

// Pen points of levels 5 and 6 snap back to the twentieth of the bar at or before them.
void expectOnTwentieth(const Chapter3Pick& pick, const Cube& bar) {
    const ofVec2f v = bar.vertices[5];
    const float along = (pick.pen - centreOf(bar)).dot(v) / v.dot(v);
    EXPECT_NEAR(along * 20, std::round(along * 20), 1e-3f);
    EXPECT_NEAR((pick.pen - centreOf(bar)).length(), std::fabs(along) * v.length(), 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, Chapter3PickRule,
    ::testing::Values(
        // Level 1: the connecting rod's far end, wherever the rod lies; never the crank.
        PickCase{"ConnectingRodEnd", 1, nullptr, [] { return onRod(chapter3Crank[1], 0.39f); },
                 body(chapter3Crank, 1), true},
        PickCase{"ConnectingRodEndTurned", 1,
                 [] {
                     chapter3Crank[1].moveTo(W / 2 + 0.1f * H, H / 2 - 0.17f * H);
                     chapter3Crank[1].rotate(25);
                 },
                 [] { return onRod(chapter3Crank[1], 0.385f); }, body(chapter3Crank, 1), true},
        PickCase{"ConnectingRodMiddle", 1, nullptr, [] { return onRod(chapter3Crank[1], 0.3f); },
                 body(chapter3Crank, 1), false},
        PickCase{"CrankEnd", 1, [] { chapter3Crank[1].moveTo(W / 2 + 0.2f * H, H / 2); },
                 [] { return onRod(chapter3Crank[0], 0.195f); }, body(chapter3Crank, 0), false},
        // Level 2: the two rays on the horizontal, and the pen at the mouse.
        PickCase{"DotZero", 2, nullptr, [] { return offsetFrom(chapter3Dots[0], 0.005f, 0); },
                 body(chapter3Dots, 0), true,
                 [](const Chapter3Pick& p, const Chapter3Choice& c) {
                     EXPECT_EQ(c.pickedDisc, 0);
                     EXPECT_EQ(p.pen.x, p.mouse.x);
                 }},
        PickCase{"DotTen", 2, nullptr, [] { return centreOf(chapter3Dots[10]); }, body(chapter3Dots, 10), true,
                 [](const Chapter3Pick&, const Chapter3Choice& c) { EXPECT_EQ(c.pickedDisc, 10); }},
        PickCase{"DotOne", 2, nullptr, [] { return centreOf(chapter3Dots[1]); }, body(chapter3Dots, 1), false},
        PickCase{"DotOneOverDotZero", 2, [] { chapter3Dots[1].moveTo(chapter3Dots[0].x + 0.01f * H, H / 2); },
                 [] { return offsetFrom(chapter3Dots[0], 0.008f, 0); }, body(chapter3Dots, 0), true},
        // Level 3: the square's bead near its lower-left corner; the pen at the bead's centre.
        PickCase{"SquareBeadAtCorner", 3, [] { beadAt(4, W / 2 - 0.065f * H, 0.64f * H); },
                 [] { return offsetFrom(chapter3Beads[4], 0.005f, 0); }, body(chapter3Beads, 4), true,
                 [](const Chapter3Pick& p, const Chapter3Choice&) {
                     EXPECT_EQ(p.pen.x, chapter3Beads[4].x);
                     EXPECT_EQ(p.pen.y, chapter3Beads[4].y);
                 }},
        PickCase{"SquareBeadMidEdge", 3, [] { beadAt(4, W / 2, 0.64f * H); },
                 [] { return centreOf(chapter3Beads[4]); }, body(chapter3Beads, 4), false},
        PickCase{"TriangleBeadAtTheSquaresCorner", 3,
                 [] {
                     beadAt(4, W / 2 - 0.065f * H, 0.64f * H);
                     beadAt(3, W / 2 - 0.06f * H, 0.64f * H);
                 },
                 [] { return offsetFrom(chapter3Beads[4], 0.002f, 0); }, body(chapter3Beads, 3), false},
        // Level 4: the middles of the lower-left and upper-right sides, nothing else.
        PickCase{"LowerLeftMiddle", 4, [] { beadAt(27, W / 2 - 0.1f * H, 0.6f * H); },
                 [] { return centreOf(chapter3Beads[27]); }, body(chapter3Beads, 27), true,
                 [](const Chapter3Pick&, const Chapter3Choice& c) { EXPECT_EQ(c.pickedSide, 1); }},
        PickCase{"UpperRightMiddle", 4, [] { beadAt(67, W / 2 + 0.1f * H, 0.4f * H); },
                 [] { return centreOf(chapter3Beads[67]); }, body(chapter3Beads, 67), true,
                 [](const Chapter3Pick&, const Chapter3Choice& c) { EXPECT_EQ(c.pickedSide, 0); }},
        PickCase{"LowerLeftEnd", 4, [] { beadAt(20, W / 2 - 0.1f * H, 0.6f * H); },
                 [] { return centreOf(chapter3Beads[20]); }, body(chapter3Beads, 20), false},
        PickCase{"NothingThere", 4, nullptr, [] { return ofVec2f(W / 2, H / 2); }, none, false},
        // Level 5: 0.034 H out along the bar beside the circle's lowest point; not 0.05 H; never the arm.
        PickCase{"BarNearTheLowestPoint", 5,
                 [] { armDownBarLeft(); },
                 [] { return onRod(chapter3Rods[1], 0.036f); }, body(chapter3Rods, 1), true,
                 [](const Chapter3Pick& p, const Chapter3Choice&) { expectOnTwentieth(p, chapter3Rods[1]); }},
        PickCase{"BarTooFarOut", 5,
                 [] { armDownBarLeft(); },
                 [] { return onRod(chapter3Rods[1], 0.05f); }, body(chapter3Rods, 1), false},
        PickCase{"ArmNearTheLowestPoint", 5, [] { chapter3Rods[0].rotate(43); },
                 [] { return onRod(chapter3Rods[0], 0.2f); }, body(chapter3Rods, 0), false},
        // Level 6: the bar's outer fifth at its place, the pen snapped; its inner part is wrong.
        PickCase{"BarOuterFifthAtItsPlace", 6,
                 [] { barTowardsItsPlace(); },
                 [] { return onRod(chapter3Rods[2], 0.09f); }, body(chapter3Rods, 2), true,
                 [](const Chapter3Pick& p, const Chapter3Choice&) { expectOnTwentieth(p, chapter3Rods[2]); }},
        PickCase{"BarInnerPart", 6,
                 [] { barTowardsItsPlace(); },
                 [] { return onRod(chapter3Rods[2], 0.078f); }, body(chapter3Rods, 2), false},
        // Level 7: the lower satellite farthest out at 30 degrees; at 150 it is aligned but wrong.
        PickCase{"SatelliteFarthestOut", 7, [] { satelliteFarOut(30); },
                 [] { return centreOf(chapter3Wheels[2]); }, body(chapter3Wheels, 2), true},
        PickCase{"SatelliteAlignedOnTheLeft", 7, [] { satelliteFarOut(150); },
                 [] { return centreOf(chapter3Wheels[2]); }, body(chapter3Wheels, 2), false},
        PickCase{"OtherSatelliteFarthestOut", 7,
                 [] {
                     const float r = float(30 * M_PI / 180);
                     chapter3Wheels[3].moveTo(W / 2 + 0.32f * H * std::cos(r), 0.55f * H + 0.32f * H * std::sin(r));
                 },
                 [] { return centreOf(chapter3Wheels[3]); }, body(chapter3Wheels, 3), false}),
    [](const ::testing::TestParamInfo<PickCase>& info) { return std::string(info.param.name); });

// ---- motion laws, with each level's own frame and nothing drawn --------------------------

class Chapter3Motion : public ::testing::Test {
protected:
    DrawRecording recording;
    Pen1 pen;
    Sphere probes[chapter3ProbeCount];
    void SetUp() override { setDrawRecording(&recording); }
    void TearDown() override { setDrawRecording(nullptr); }

    Chapter3Frame frame(float runningClock, float levelClock, float dt = 1.0f / 60) {
        Chapter3Frame f;
        f.W = W;
        f.H = H;
        f.dt = dt;
        f.runningClock = runningClock;
        f.levelClock = levelClock;
        f.pen = &pen;
        f.probes = probes;
        return f;
    }
};

TEST_F(Chapter3Motion, ConnectingRodsFarEndSlidesOnTheCentreLine) {
    buildChapter3Bodies(1, W, H);
    const Chapter3Level& level = chapter3Level(1);
    for (int i = 0; i < 600; i += 7) {
        level.move(frame(0, 0, 7.0f / 60));
        const Cube& rod = chapter3Crank[1];
        const ofVec2f end = centreOf(rod) + rod.vertices[5];
        SCOPED_TRACE("frame " + std::to_string(i));
        EXPECT_NEAR(end.y, H / 2, 0.05f);
        EXPECT_GT(end.x, W / 2 + 0.18f * H);
        EXPECT_NEAR(centreOf(rod).distance(centreOf(chapter3Crank[0])), 0.2f * H, 0.05f);
    }
}

TEST_F(Chapter3Motion, SquaresSideMiddlesMoveOnTheirDiagonals) {
    buildChapter3Bodies(4, W, H);
    const Chapter3Level& level = chapter3Level(4);
    for (float sigma = 0; sigma < 8; sigma += 0.37f) {
        level.move(frame(0, sigma));
        SCOPED_TRACE("sigma " + std::to_string(sigma));
        // Each on its line x - y = constant, 0.2 H either side of the centre's.
        const Sphere& lowerLeft = chapter3Beads[27];
        const Sphere& upperRight = chapter3Beads[67];
        EXPECT_NEAR((lowerLeft.x - W / 2) - (lowerLeft.y - H / 2), -0.2f * H, 0.5f);
        EXPECT_NEAR((upperRight.x - W / 2) - (upperRight.y - H / 2), 0.2f * H, 0.5f);
    }
}

// The bead's parameter grows by (n/2 + 1) a/15 x 1.3 per second of the running clock with n/2
// taken in float; an integer n/2 or an integer quotient would slow the square's bead (2.2533)
// to 2.08 or 1.3 and move the level's answer.
TEST(Chapter3Beads, ParameterRatesTakeHalfOfNInFloat) {
    struct Case {
        int a;
        float rate;
    };
    const Case cases[] = {{3, 1.82f}, {4, 2.25333f}, {8, 3.12f}, {14, 1.82f}, {15, 1.3f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("a " + std::to_string(c.a));
        EXPECT_NEAR(chapter3BeadParameter(c.a, 1), c.rate, 1e-4f);
        EXPECT_NEAR(chapter3BeadParameter(c.a, 10), 10 * c.rate, 1e-3f);
    }
}

// ---- the chapter's own hint tracer --------------------------------------------------------

// Dashes are drawn as 4-vertex quads; the first starts at the curve's first point.
TEST_F(Chapter3Motion, ArmHintStartsAfterAFixedLeadIn) {
    const float x = 100, y = 50, reach = 72;
    traceChapter3ArmHint(8, x, y, ofColor(0, 0, 0, 100), 2, 0, 3, 30, reach, 20, 5, 4, H);
    ASSERT_FALSE(recording.batches.empty());
    // The first point lies after a lead-in of 30 one-degree steps and one step of 8.
    const float k = reach / 29;
    ofVec2f a1 = Turn(30 + 38).apply({k * 20, 0});
    ofVec2f a23 = Turn(30 - 2 * 38).apply({k * 9, 0});
    const ofVec2f first(x + a1.x + a23.x, y + a1.y + a23.y);
    const auto& v = recording.batches.front().vertices;
    ASSERT_EQ(v.size(), 4u);
    EXPECT_NEAR((v[0].x + v[1].x) / 2, first.x, 0.05f);
    EXPECT_NEAR((v[0].y + v[1].y) / 2, first.y, 0.05f);
}

}  // namespace
