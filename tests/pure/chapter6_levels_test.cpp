// Chapter 6's rules without a window: the multiples the slider sets, which release is the answer,
// when a countdown is cancelled, and the credits' ornament: its path and how much of it shows.
#include <gtest/gtest.h>

#include <string>

#include "chapters/Chapter6Levels.h"
#include "chapters/Credits.h"

namespace {

TEST(Chapter6Levels, SliderValuesSetTheMultiples) {
    struct Case {
        int level;
        float value1, value2;
        float kB, kC;
    };
    const Case cases[] = {
        {1, 0.8f, 0, -3, 20},     // the answer: the hint's turn2 is -kB = 3
        {1, 0.5f, 0, 0, 20},      // the middle stops bar 1's relative turn
        {2, 0.9f, 0, -4, 16},
        {3, 0.1f, 0, 4, 20},
        {4, 0.7f, 0, -2, -4},
        {5, 0.9f, 0, -8, -32},    // both multiples from the one handle
        {5, 0.25f, 0, 5, 20},
        {6, 0.5f, 0.5f, 0, 0},    // the rigid chain
        {6, 0.8f, 0.4f, -6, -12}, // where the set-up puts the handles
        {7, 1, 1, -10, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " at " + std::to_string(c.value1) + ", " +
                     std::to_string(c.value2));
        const ChainRates k = chainRates(chapter6Level(c.level), c.value1, c.value2);
        EXPECT_NEAR(k.kB, c.kB, 1e-4f);
        EXPECT_NEAR(k.kC, c.kC, 1e-4f);
    }
}

// The hint's rates are the answer's: turn3 = kC and turn2 = -kB at the answer value.
TEST(Chapter6Levels, HintsShowTheAnswersRates) {
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const Chapter6Level& l = chapter6Level(level);
        const ChainRates k = chainRates(l, l.answerValue, 0);
        EXPECT_NEAR(l.hint.turn2, -k.kB, 1e-4f);
        if (l.turnsBar2) {
            EXPECT_NEAR(l.hint.turn3, k.kC, 1e-4f);
        }
    }
}

TEST(Chapter6Levels, ReleaseIsTheAnswerOnTheRightBarAndValue) {
    struct Case {
        int level, bar;
        float value1;
        bool answer, cancelled;
    };
    const Case cases[] = {
        {1, 1, 0.8f, true, false},
        {1, 0, 0.8f, false, false},     // the root bar never traces the curve
        {1, 1, 0.7f, false, true},
        {1, 1, 0.805f, true, false},    // within the window
        {2, 2, 0.9f, true, false},
        {2, 1, 0.9f, false, false},
        {3, 2, 0.1f, true, false},
        {3, 2, 0.107f, true, true},     // picked, but level 3 keeps a narrower window while counting
        {4, 2, 0.7f, true, false},
        {4, 2, 0.6f, false, true},
        {5, 2, 0.9f, true, false},
        {5, 2, 0.85f, false, true},     // one step of 0.05 away
        {6, 2, 0.15f, true, false},     // free: any setting
        {6, 1, 0.5f, false, false},
        {7, 2, 0.0f, true, false},
        {7, 0, 0.5f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " bar " + std::to_string(c.bar) + " at " +
                     std::to_string(c.value1));
        const Chapter6Level& l = chapter6Level(c.level);
        EXPECT_EQ(chapter6PickIsAnswer(l, c.bar, c.value1), c.answer);
        EXPECT_EQ(chapter6CountdownCancelled(l, c.value1), c.cancelled);
    }
}

// Level 1 has two bars, tried from the outer one in; the others three.
TEST(Chapter6Levels, BarsAreTriedFromTheOuterEnd) {
    int order[chapter6BarCount];
    ASSERT_EQ(chapter6PickOrder(chapter6Level(1), order), 2);
    EXPECT_EQ(order[0], 1);
    EXPECT_EQ(order[1], 0);
    for (int level = 2; level <= chapter6LevelCount; ++level) {
        ASSERT_EQ(chapter6PickOrder(chapter6Level(level), order), 3) << "level " << level;
        EXPECT_EQ(order[0], 2);
        EXPECT_EQ(order[2], 0);
    }
}

// ---- the credits' ornament -------------------------------------------------------------------

TEST(Chapter6Credits, OrnamentPathRunsThroughItsPieces) {
    const OrnamentPath path = creditsOrnamentPath();
    ASSERT_EQ(path.size(), 311u);
    struct Point {
        size_t index;
        float x, y;
    };
    const Point points[] = {
        {0, 0, 0},
        {5, 0.55f, 0.05f},
        {6, 0.55f, 0.2f},        // the first notch
        {13, 0.55f, 0.5f},       // ... ends three sizes down, where it began across
        {14, 0.55f, 0.6f},       // the half arc from its top
        {32, 0.65f, 0.7f},       // bulging by r to the right half way
        {50, 0.55f, 0.8f},       // to its foot, 2 r down
        {59, 0.55f, 1.2f},       // the loop with its small epicycle
        {131, 0.55f, 1.44f},     // ... down r1 + r2 + r1 + r2 and back on the line
        {169, 0.55f, 1.7f},      // the first step
        {172, 0.35f, 1.8f},
        {309, 0.017431f, 4.299239f},  // the last quarter arc, 5 degrees before its end
        {310, 0.0f, 4.3f},
    };
    for (const Point& p : points) {
        EXPECT_NEAR(path[p.index].x, p.x, 2e-4f) << "point " << p.index;
        EXPECT_NEAR(path[p.index].y, p.y, 2e-4f) << "point " << p.index;
    }
}

TEST(Chapter6Credits, OrnamentGrowsAtMostAQuarterSecondAFrame) {
    constexpr float H = 400;
    EXPECT_NEAR(CreditsScreen::growth(H, 1.0f / 60), 0.146f * H / 60, 1e-4f);
    EXPECT_NEAR(CreditsScreen::growth(H, 2), 0.0365f * H, 1e-4f);
}

// The drawn length covers whole segments and a part of the last; a segment scrolled above the
// window is skipped but still counts, so the visible front keeps its place on the path.
TEST(Chapter6Credits, DrawnLengthAndScrollDecideTheSegments) {
    constexpr float H = 100;
    const OrnamentPath path = {{0, 0}, {0.5f, 0}, {0.5f, 0.25f}, {0.3f, 0.25f}};  // 50, 25 and 20 px
    EXPECT_TRUE(ornamentSegments(path, H, 0.1f, 0, 0).empty());

    std::vector<OrnamentSegment> s = ornamentSegments(path, H, 60, 0, 0);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_NEAR(s[1].b.y, 10, 1e-3f) << "the second segment drawn 10 of its 25 pixels";
    EXPECT_TRUE(s[0].shown && s[1].shown);

    s = ornamentSegments(path, H, 200, 0, 0);
    ASSERT_EQ(s.size(), 3u);
    EXPECT_NEAR(s[2].b.x, 30, 1e-3f) << "a length past the end draws the whole path";

    // Scrolled up by 15 px with the origin at the top: the first segment (y = 0) lies above
    // -0.1 H, the others reach below it.
    s = ornamentSegments(path, H, 60, 0, -15);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_FALSE(s[0].shown);
    EXPECT_TRUE(s[1].shown);
    EXPECT_NEAR(s[1].b.y, 10, 1e-3f);

    // Pushed down by 105 px: the first segment lies above 1.1 H, the second reaches below it
    // from 105 to 115; by 115 px both lie wholly below it, and still count against the length.
    s = ornamentSegments(path, H, 60, 0, 105);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_TRUE(s[0].shown && s[1].shown);
    s = ornamentSegments(path, H, 60, 0, 115);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_FALSE(s[0].shown || s[1].shown);
    EXPECT_NEAR(s[1].b.y, 10, 1e-3f);
}

}  // namespace
