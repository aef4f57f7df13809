// The body model: rigid carrying of attached bodies, the angle range, the child list and hit tests.
#include <gtest/gtest.h>

#include <string>
#include "core/Body.h"

namespace {

// A body at (100, 100) carrying a child at (150, 100) that carries a grandchild at (200, 100);
// the child has one vertex so its shape's turn can be checked too.
struct Chain {
    // The bodies link to each other by address and assignment copies those links as they are, so a
    // copied Chain would still point at the first one's bodies. Each test builds its own in place.
    Object root, child, grandchild;
    Chain() {
        root.x = root.y = 100;
        child.x = 150;
        child.y = 100;
        child.vertices[0] = {10, 0};
        child.vertexCount = 1;
        grandchild.x = 200;
        grandchild.y = 100;
        // With every scale at 1, setScale(2) is a plain doubling of the root-to-child offset.
        root.scale = child.scale = grandchild.scale = 1;
        root.addChild(&child);
        child.addChild(&grandchild);
    }
};

// Expected state after one operation on the root. Positions are in world coordinates, but the
// child's vertex is relative to the child, so a translation leaves it at (10, 0) and only a turn
// changes it.
struct PoseCase {
    std::string name;
    // A plain function pointer, so the lambdas in the table can't capture anything.
    void (*apply)(Object& root);
    float rootX, rootY, childX, childY, grandX, grandY;
    float childVertexX, childVertexY;
    // The chain starts at angle 0, so this is also the final stored angle: a turn of -90 reads
    // 270.
    float angleGain;
};

class BodyPoseTest : public ::testing::TestWithParam<PoseCase> {};

TEST_P(BodyPoseTest, CarriesTheWholeSubtreeRigidly) {
    const PoseCase& c = GetParam();
    Chain chain;
    c.apply(chain.root);
    const float tol = 1e-3f;
    EXPECT_NEAR(chain.root.x, c.rootX, tol);
    EXPECT_NEAR(chain.root.y, c.rootY, tol);
    EXPECT_NEAR(chain.child.x, c.childX, tol);
    EXPECT_NEAR(chain.child.y, c.childY, tol);
    EXPECT_NEAR(chain.grandchild.x, c.grandX, tol);
    EXPECT_NEAR(chain.grandchild.y, c.grandY, tol);
    EXPECT_NEAR(chain.child.vertices[0].x, c.childVertexX, tol);
    EXPECT_NEAR(chain.child.vertices[0].y, c.childVertexY, tol);
    EXPECT_NEAR(chain.child.angle, c.angleGain, tol);
    EXPECT_NEAR(chain.grandchild.angle, c.angleGain, tol);
}

// Offsets from the root are 50 and 100. At 45 degrees the child lands 50 * 0.7071 = 35.355 along
// both axes from (100, 100), the grandchild 70.711. For setScale2 the child's offset doubles to
// 100, which moves it by 50, and the grandchild shifts by the same 50 to 250. The names become
// test name suffixes, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Poses, BodyPoseTest,
    ::testing::Values(
        PoseCase{"translate", [](Object& o) { o.translate(5, -3); }, 105, 97, 155, 97, 205, 97, 10, 0, 0},
        PoseCase{"moveTo", [](Object& o) { o.moveTo(0, 0); }, 0, 0, 50, 0, 100, 0, 10, 0, 0},
        // y down: a positive turn is clockwise on screen, so +x swings to +y.
        PoseCase{"rotatePlus90", [](Object& o) { o.rotate(90); }, 100, 100, 100, 150, 100, 200, 0, 10, 90},
        PoseCase{"rotateMinus90", [](Object& o) { o.rotate(-90); }, 100, 100, 100, 50, 100, 0, 0, -10, 270},
        PoseCase{"rotate45", [](Object& o) { o.rotate(45); }, 100, 100, 135.35534f, 135.35534f, 170.71068f,
                 170.71068f, 7.0710678f, 7.0710678f, 45},
        PoseCase{"moveThenRotate", [](Object& o) { o.moveTo(0, 0); o.rotate(180); }, 0, 0, -50, 0, -100, 0, -10, 0,
                 180},
        // Only the direct children spread; the grandchild follows its parent unscaled.
        PoseCase{"setScale2", [](Object& o) { o.setScale(2); }, 100, 100, 200, 100, 250, 100, 10, 0, 0}),
    [](const ::testing::TestParamInfo<PoseCase>& info) { return info.param.name; });

// The grandchild's offset from the child, (50, 0), turns to (0, 50), which puts it at (150, 150).
TEST(BodyPose, TurningTheChildAloneLeavesItsParentAndTurnsTheGrandchildAboutIt) {
    Chain chain;
    chain.child.rotate(90);
    EXPECT_FLOAT_EQ(chain.root.x, 100);
    EXPECT_NEAR(chain.grandchild.x, 150, 1e-3);
    EXPECT_NEAR(chain.grandchild.y, 150, 1e-3);
    EXPECT_FLOAT_EQ(chain.root.angle, 0);
}

TEST(BodyPose, SetScaleSetsTheChildrensScaleButNotTheGrandchildrens) {
    Chain chain;
    chain.root.setScale(2);
    EXPECT_FLOAT_EQ(chain.child.scale, 2);
    EXPECT_FLOAT_EQ(chain.grandchild.scale, 1);
}

// One turn of 360 is added or taken off at most: 1000 ends at 640, not 280. Exactly 360 is left
// alone, so a stored angle can be 360 or more.
TEST(BodyPose, AngleIsCorrectedOnceAtMost) {
    struct Case {
        float start, turn, expected;
    };
    const Case cases[] = {{350, 20, 10}, {10, -20, 350}, {0, 720, 360}, {0, 1000, 640}, {0, 360, 360}, {0, 0, 0}};
    for (const Case& c : cases) {
        Object body;
        body.angle = c.start;
        body.rotate(c.turn);
        EXPECT_FLOAT_EQ(body.angle, c.expected) << c.start << " + " << c.turn;
    }
}

TEST(BodyPose, ResetPoseRestoresPositionAndAngleOnly) {
    Sphere ball(10, 20, 5, ofColor(255));
    ball.translate(30, 40);
    ball.rotate(30);
    // Written directly rather than through setScale. The reset leaves it at 3, so a caller that
    // wants the old scale back must set it itself.
    ball.scale = 3;
    ball.resetPose();
    EXPECT_FLOAT_EQ(ball.x, 10);
    EXPECT_FLOAT_EQ(ball.y, 20);
    EXPECT_FLOAT_EQ(ball.angle, 0);
    EXPECT_FLOAT_EQ(ball.scale, 3);
}

// ---------------------------------------------------------------------------------------------

struct ListCase {
    // The expected entries are indices into the bodies array. Unused ones are zero, which would
    // read as P, so only the first expectedCount are compared.
    const char* name;
    int removed;  // 0..2 = P, Q, R; 3 = a body not in the list
    int expected[3];
    int expectedCount;
};

TEST(BodyChildren, RemoveChildKeepsTheOrderOfTheRest) {
    const ListCase cases[] = {
        {"middle", 1, {0, 2}, 2}, {"first", 0, {1, 2}, 2}, {"last", 2, {0, 1}, 2}, {"absent", 3, {0, 1, 2}, 3}};
    for (const ListCase& c : cases) {
        Object parent, bodies[4];
        for (int i = 0; i < 3; ++i) parent.addChild(&bodies[i]);
        parent.removeChild(&bodies[c.removed]);
        // Stops here on a wrong count, before the loop reads entries beyond the list's end.
        ASSERT_EQ(parent.childCount, c.expectedCount) << c.name;
        for (int i = 0; i < c.expectedCount; ++i) EXPECT_EQ(parent.children[i], &bodies[c.expected[i]]) << c.name;
    }
}

// The second add returns the existing index, 0. A duplicate entry would carry the child twice, to
// 20 instead of 15.
TEST(BodyChildren, AddingAChildTwiceKeepsOneEntrySoItIsNotCarriedTwice) {
    Object parent, child;
    child.x = 10;
    EXPECT_EQ(parent.addChild(&child), 0);
    EXPECT_EQ(parent.addChild(&child), 0);
    EXPECT_EQ(parent.childCount, 1);
    EXPECT_EQ(child.parent, &parent);
    parent.translate(5, 0);
    EXPECT_FLOAT_EQ(child.x, 15);
}

// A refused body gets -1 and its parent link stays null, so it never names a parent that doesn't
// list it.
TEST(BodyChildren, AFullListTakesNoMoreChildren) {
    Object parent;
    Object bodies[Object::maxChildren + 1];
    for (int i = 0; i < Object::maxChildren; ++i) EXPECT_EQ(parent.addChild(&bodies[i]), i);
    EXPECT_EQ(parent.addChild(&bodies[Object::maxChildren]), -1);
    EXPECT_EQ(parent.childCount, Object::maxChildren);
    EXPECT_EQ(bodies[Object::maxChildren].parent, nullptr);
    EXPECT_EQ(parent.parent, nullptr);
}

// Both bodies now list the same child, while the child still names the first as its parent.
TEST(BodyChildren, AssignmentCopiesLinksShallowly) {
    Object parent, child;
    parent.addChild(&child);
    Object copy;
    copy = parent;
    EXPECT_EQ(copy.childCount, 1);
    EXPECT_EQ(copy.children[0], &child);
    EXPECT_EQ(child.parent, &parent);
}

// ---------------------------------------------------------------------------------------------

TEST(BodyHitTest, CubeEdgesCountAsInsideAndTheDiscRimDoesNot) {
    Cube box = Cube::rectangle(0, 0, ofColor(255), 20, 10);
    Sphere disc(0, 0, 10, ofColor(255));
    struct Case {
        float x, y;
        bool inBox, inDisc;
    };
    // The box reaches 10 across and 5 down from its centre, edges included; the disc needs a
    // distance below 10. The corner (-10, -5) is 11.18 from the centre, so only the box has it.
    const Case cases[] = {
        {0, 0, true, true},    {10, 0, true, false},  {10, 5, true, false},  {10.01f, 0, false, false},
        {0, 5.01f, false, true}, {-10, -5, true, false}, {9.99f, 0, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(box.contains(c.x, c.y), c.inBox) << c.x << ", " << c.y;
        EXPECT_EQ(disc.contains(c.x, c.y), c.inDisc) << c.x << ", " << c.y;
    }
}

// Radius 10 at scale 2 reaches 20, and the rim itself still counts as outside.
TEST(BodyHitTest, DiscHitAreaGrowsWithScale) {
    Sphere disc(0, 0, 10, ofColor(255));
    disc.setScale(2);
    EXPECT_TRUE(disc.contains(19, 0));
    EXPECT_FALSE(disc.contains(20, 0));
}

// A rod's position is the middle of one end, not its centre. Vertices 2 and 3 are the far end, so
// they swing from x = 100 to y = 100, 10 either side of the axis.
TEST(BodyShape, RodTurnedByNinetyPointsDownAndHitTestsThere) {
    Cube rod = Cube::rod(0, 0, ofColor(255), 100, 20);
    rod.rotate(90);
    EXPECT_NEAR(rod.vertices[2].x, 10, 1e-4);
    EXPECT_NEAR(rod.vertices[2].y, 100, 1e-4);
    EXPECT_NEAR(rod.vertices[3].x, -10, 1e-4);
    EXPECT_NEAR(rod.vertices[3].y, 100, 1e-4);
    EXPECT_TRUE(rod.contains(0, 90));
    EXPECT_FALSE(rod.contains(90, 0));
}

}  // namespace
