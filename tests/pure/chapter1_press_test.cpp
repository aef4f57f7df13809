// The press rules of the eight levels: which body a press picks, and whether it is the answer.
// Bodies are built as the levels build them and then posed by hand.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "chapters/Chapter1Levels.h"

namespace {

constexpr float W = 1344, H = 756;

struct PressCase {
    const char* name;
    int level;
    std::function<void()> pose;        // after the level's bodies are built
    std::function<ofVec2f()> press;    // where the press lands
    std::function<Object*()> picked;   // nullptr: no body
    bool correct;
};
void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

ofVec2f at(const Object& o, float dx, float dy) { return {o.x + dx * H, o.y + dy * H}; }
void putAt(Object& o, float x, float y) { o.moveTo(x, y); }

class Chapter1PressRule : public ::testing::TestWithParam<PressCase> {};

TEST_P(Chapter1PressRule, PicksAndJudges) {
    const PressCase& c = GetParam();
    const Chapter1Level& level = chapter1Level(c.level);
    level.build(W, H);
    if (c.pose) c.pose();
    const ofVec2f p = c.press();
    const Chapter1Press press = chapter1PressAt(level, p.x, p.y, H);
    EXPECT_EQ(press.body, c.picked());
    EXPECT_EQ(press.correct, c.correct);
    if (!press.body) {
        EXPECT_FALSE(press.correct);
    }
}

Object* none() { return nullptr; }

INSTANTIATE_TEST_SUITE_P(
    Levels, Chapter1PressRule,
    ::testing::Values(
        // Level 1: the top of the ball within 0.035 H; the top itself lies on the rim, outside.
        PressCase{"BallNearTop", 1, nullptr, [] { return at(chapter1Ball, 0.01f, -0.06f); },
                  [] { return (Object*)&chapter1Ball; }, true},
        PressCase{"BallCentre", 1, nullptr, [] { return at(chapter1Ball, 0, 0); },
                  [] { return (Object*)&chapter1Ball; }, false},
        PressCase{"BallRimTop", 1, nullptr, [] { return at(chapter1Ball, 0, -0.07f); }, none, false},
        PressCase{"AboveBall", 1, nullptr, [] { return at(chapter1Ball, 0, -0.08f); }, none, false},
        // Level 2: the corner in screen axes, x - 0.1 H, y + 0.1 H, within 0.045 H.
        PressCase{"SquareCorner", 2, [] { putAt(chapter1TrackSquare, 600, 400); },
                  [] { return at(chapter1TrackSquare, -0.08f, 0.08f); },
                  [] { return (Object*)&chapter1TrackSquare; }, true},
        PressCase{"SquareOppositeCorner", 2, [] { putAt(chapter1TrackSquare, 600, 400); },
                  [] { return at(chapter1TrackSquare, 0.08f, -0.08f); },
                  [] { return (Object*)&chapter1TrackSquare; }, false},
        // The target does not turn with the body: a square turned a quarter keeps it.
        PressCase{"TurnedSquareCorner", 2,
                  [] {
                      putAt(chapter1TrackSquare, 600, 400);
                      chapter1TrackSquare.rotate(90);
                  },
                  [] { return at(chapter1TrackSquare, -0.08f, 0.08f); },
                  [] { return (Object*)&chapter1TrackSquare; }, true},
        // Level 3: only the disc's centre counts; over a bar and the disc the pen takes the disc.
        PressCase{"DiscCentre", 3, [] { putAt(chapter1TrackDisc, 300, 400); },
                  [] { return at(chapter1TrackDisc, 0.01f, 0); }, [] { return (Object*)&chapter1TrackDisc; },
                  true},
        PressCase{"DiscRim", 3, [] { putAt(chapter1TrackDisc, 300, 400); },
                  [] { return at(chapter1TrackDisc, 0.05f, 0); }, [] { return (Object*)&chapter1TrackDisc; },
                  false},
        PressCase{"BarOverDiscCentre", 3,
                  [] {
                      putAt(chapter1TrackDisc, 300, 400);
                      putAt(chapter1TrackBars[2], 300, 400);
                  },
                  [] { return at(chapter1TrackDisc, 0, 0.005f); }, [] { return (Object*)&chapter1TrackDisc; },
                  true},
        PressCase{"BarOnly", 3,
                  [] {
                      putAt(chapter1TrackDisc, 300, 400);
                      putAt(chapter1TrackBars[5], 700, 400);
                      putAt(chapter1TrackBars[6], 700, 400);
                  },
                  [] { return at(chapter1TrackBars[6], 0, 0.05f); },
                  [] { return (Object*)&chapter1TrackBars[5]; }, false},
        // Level 4: anywhere on rod 0; rod 1 never; where they cross, rod 0 is tested first.
        PressCase{"RodZeroEnd", 4, nullptr, [] { return at(chapter1Rods[0], -0.045f, 0); },
                  [] { return (Object*)&chapter1Rods[0]; }, true},
        PressCase{"RodOne", 4, nullptr, [] { return at(chapter1Rods[1], 0.04f, 0); },
                  [] { return (Object*)&chapter1Rods[1]; }, false},
        PressCase{"RodsCross", 4, [] { putAt(chapter1Rods[1], chapter1Rods[0].x, chapter1Rods[0].y); },
                  [] { return at(chapter1Rods[0], 0, 0); }, [] { return (Object*)&chapter1Rods[0]; }, true},
        // Level 5: the wheel's point farthest from the carrier at rest.
        PressCase{"WheelLeftEdge", 5, nullptr, [] { return at(chapter1Wheel, -0.09f, 0); },
                  [] { return (Object*)&chapter1Wheel; }, true},
        PressCase{"WheelRightEdge", 5, nullptr, [] { return at(chapter1Wheel, 0.09f, 0); },
                  [] { return (Object*)&chapter1Wheel; }, false},
        // Level 6: square 1's corner, and only when square 1 is the first square hit.
        PressCase{"ClimberCorner", 6, [] { putAt(chapter1Squares[1], 300, 500); },
                  [] { return at(chapter1Squares[1], -0.055f, 0.055f); },
                  [] { return (Object*)&chapter1Squares[1]; }, true},
        PressCase{"LidOverClimberCorner", 6,
                  [] {
                      putAt(chapter1Squares[1], 300, 500);
                      putAt(chapter1Squares[0], 300 - 0.05f * H, 500 + 0.05f * H);
                  },
                  [] { return at(chapter1Squares[1], -0.055f, 0.055f); },
                  [] { return (Object*)&chapter1Squares[0]; }, false},
        PressCase{"OtherSquareCorner", 6, [] { putAt(chapter1Squares[3], 300, 500); },
                  [] { return at(chapter1Squares[3], -0.055f, 0.055f); },
                  [] { return (Object*)&chapter1Squares[3]; }, false},
        // Level 7: disc 1's top, first hit only.
        PressCase{"RollerTop", 7, [] { putAt(chapter1Discs[1], 300, 500); },
                  [] { return at(chapter1Discs[1], 0, -0.05f); }, [] { return (Object*)&chapter1Discs[1]; }, true},
        PressCase{"RollerBottom", 7, [] { putAt(chapter1Discs[1], 300, 500); },
                  [] { return at(chapter1Discs[1], 0, 0.05f); }, [] { return (Object*)&chapter1Discs[1]; }, false},
        PressCase{"DiscZeroOverRollerTop", 7,
                  [] {
                      putAt(chapter1Discs[1], 300, 500);
                      putAt(chapter1Discs[0], 300, 500 - 0.06f * H);
                  },
                  [] { return at(chapter1Discs[1], 0, -0.05f); }, [] { return (Object*)&chapter1Discs[0]; },
                  false},
        // Level 8: within 0.0125 H of the point 0.025 H right of the left wheel's centre.
        PressCase{"LeftWheelNearTarget", 8, nullptr, [] { return at(chapter1LeftWheel, 0.025f + 0.012f, 0); },
                  [] { return (Object*)&chapter1LeftWheel; }, true},
        PressCase{"LeftWheelJustOutside", 8, nullptr, [] { return at(chapter1LeftWheel, 0.025f + 0.013f, 0); },
                  [] { return (Object*)&chapter1LeftWheel; }, false},
        PressCase{"RightWheelSamePoint", 8, nullptr, [] { return at(chapter1RightWheel, 0.025f, 0); },
                  [] { return (Object*)&chapter1RightWheel; }, false},
        PressCase{"WheelsOverlap", 8,
                  [] { putAt(chapter1RightWheel, chapter1LeftWheel.x + 0.05f * H, chapter1LeftWheel.y); },
                  [] { return at(chapter1LeftWheel, 0.025f, 0); }, [] { return (Object*)&chapter1LeftWheel; },
                  true}),
    [](const ::testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

// The start poses the levels are built in, and the links that carry the wheels.
TEST(Chapter1Bodies, CarriersCarryTheirWheels) {
    chapter1Level(5).build(W, H);
    chapter1Level(8).build(W, H);
    EXPECT_EQ(chapter1Carrier.childCount, 1);
    EXPECT_EQ(chapter1Carrier.children[0], &chapter1Wheel);
    EXPECT_FLOAT_EQ(chapter1Wheel.x, W / 2 - 0.15f * H);
    chapter1LeftCarrier.rotate(180);
    EXPECT_NEAR(chapter1LeftWheel.x, W / 2 - 0.05f * H, 1e-2);
    EXPECT_EQ(chapter1RightCarrier.children[0], &chapter1RightWheel);
}

TEST(Chapter1Bodies, RebuildDropsAttachedBodies) {
    chapter1Level(1).build(W, H);
    Object pen;
    chapter1Ball.addChild(&pen);
    chapter1Level(1).build(W, H);
    EXPECT_EQ(chapter1Ball.childCount, 0);
    EXPECT_FLOAT_EQ(chapter1Ball.x, W / 2 - 0.07f * 3.14159265f * H);
    EXPECT_FLOAT_EQ(chapter1Ball.y, 0.67f * H);
}

}  // namespace
