// The three rotating-arm tools without a window: the curves they export (counts, shapes, no
// broken numbers), the arm chain's settings and the repeat tool's eased copy count.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "studio/ArmChainTool.h"
#include "studio/ExportFormats.h"
#include "studio/RepeatTool.h"
#include "studio/ThreeArmTool.h"
#include "studio/ToolControls.h"

namespace {

// Exercises the three arm tools through the text they export: a tool is sized and reset, its
// sliders or fields are set, and its model and drawing are written to strings that helpers then
// count or measure. The tools are shared globals that keep whatever the last test set, so a test
// of a tool starts with sizeFor, which gives it the window size and its starting design. One test
// needs no tool state and drives the copy count's easing function directly, frame by frame.
constexpr int W = 640, H = 360;

// Vertices, faces and highestIndex come from the OBJ text, the other counts from the SVG text. OBJ
// numbers its vertices from 1, so a highestIndex of 0 means that no face was read.
struct Counts {
    int vertices = 0, faces = 0, lines = 0, uses = 0, groups = 0;
    int highestIndex = 0;
    bool broken = false;  // a "nan" or an "inf" anywhere
};

// OBJ records are told apart by how their line starts. SVG elements are searched for anywhere in
// the text instead, because the first element follows the opening svg tag on the same line and a
// test of line starts would miss it.
Counts count(const std::string& obj, const std::string& svg) {
    Counts c;
    std::istringstream in(obj);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("v ", 0) == 0) ++c.vertices;
        if (line.rfind("f ", 0) == 0) {
            ++c.faces;
            std::istringstream f(line.substr(2));
            // Reads plain indices such as "f 2 1 4"; extraction stops at the first character that
            // is not part of an integer.
            for (int i; f >> i;) c.highestIndex = std::max(c.highestIndex, i);
        }
    }
    for (size_t at = svg.find("<line"); at != std::string::npos; at = svg.find("<line", at + 1)) ++c.lines;
    for (size_t at = svg.find("<use"); at != std::string::npos; at = svg.find("<use", at + 1)) ++c.uses;
    for (size_t at = svg.find("<g id"); at != std::string::npos; at = svg.find("<g id", at + 1)) ++c.groups;
    // A float that is not finite prints as "nan" or "inf", with or without a sign, so a plain
    // search finds it. The search covers whole documents, so a word containing either sequence
    // would set the flag too.
    for (const std::string* text : {&obj, &svg})
        c.broken |= text->find("nan") != std::string::npos || text->find("inf") != std::string::npos;
    return c;
}

// EXPECT is used because ASSERT returns without a value and so compiles only in void functions.
// After a refused export the counts are still returned, next to the recorded failure.
Counts exportOf(Tool& tool) {
    ObjModel model;
    SvgDrawing drawing;
    EXPECT_TRUE(tool.writeModel(model));
    EXPECT_TRUE(tool.writeDrawing(drawing));
    return count(model.text(), drawing.text());
}

// The end points of every line element of a drawing.
std::vector<ofVec2f> linePoints(const std::string& svg) {
    std::vector<ofVec2f> points;
    float x1, y1, x2, y2;
    // The pattern has to follow the line element's attribute order and quoting; an element that
    // does not match adds no points. Searching on from at + 1 keeps the loop from finding the same
    // element again.
    for (size_t at = svg.find("<line"); at != std::string::npos; at = svg.find("<line", at + 1))
        if (std::sscanf(svg.c_str() + at, "<line x1=\" %f\" y1=\"%f\" x2=\"%f\" y2=\"%f\"", &x1, &y1, &x2, &y2) == 4) {
            points.push_back({x1, y1});
            points.push_back({x2, y2});
        }
    return points;
}

// The nearest and farthest an exported curve gets from the drawing's middle.
std::pair<float, float> reach(Tool& tool) {
    SvgDrawing drawing;
    tool.writeDrawing(drawing);
    float nearest = 1e9f, farthest = 0;
    for (ofVec2f p : linePoints(drawing.text())) {
        const float r = (p - ofVec2f(500, 500)).length();
        nearest = std::min(nearest, r);
        farthest = std::max(farthest, r);
    }
    return {nearest, farthest};
}

// The size is set before the reset, so that anything the reset derives from the window sees W x H.
template <class T>
void sizeFor(T& tool) {
    tool.windowWidth = W;
    tool.windowHeight = H;
    tool.resetDesign();
}

TEST(StudioThreeArm, ExportsTheCurveAsLinesAndARibbonOfTheShapeTheArmsTrace) {
    sizeFor(threeArmTool);
    const Counts c = exportOf(threeArmTool);
    // The ribbon is a single strip: 1802 vertices are 901 pairs, joined by 900 quads of two
    // triangles, which gives 1800 faces. The drawing samples the curve more finely, with 3600
    // lines.
    EXPECT_EQ(c.lines, 3600);
    EXPECT_EQ(c.vertices, 1802);
    EXPECT_EQ(c.faces, 1800);
    EXPECT_EQ(c.highestIndex, 1802) << "no face refers past the last vertex";
    EXPECT_FALSE(c.broken);

    // A negative nearest means that the inner distance is not checked. With H = 360, the reach of
    // 0.26 H is 93.6 and arm 1's 0.15 H is 54.
    struct Case { float len2, len3, s0, s1, nearest, farthest; };
    const float h = float(H);
    const Case cases[] = {
        // The defaults: rates 1, 3, -5 with arms 0.15 H, 0.08 H, 0.03 H; starts (and reaches) 0.26 H out.
        {0.4f, 0.3f, 0.4f, 0.7f, -1, 0.26f * h},
        // Speed at the middle: the arms turn together, a circle of all three lengths.
        {0.4f, 0.3f, 0.5f, 0.7f, 0.26f * h, 0.26f * h},
        // No arms 2 and 3: a circle of arm 1's length.
        {0, 0, 0.4f, 0.7f, 0.15f * h, 0.15f * h},
    };
    // There is no reset between cases, so each one sets all four slider values.
    for (const Case& k : cases) {
        threeArmTool.lengthSlider.value[0] = k.len2;
        threeArmTool.lengthSlider.value[1] = k.len3;
        threeArmTool.speedSlider.value[0] = k.s0;
        threeArmTool.speedSlider.value[1] = k.s1;
        const auto r = reach(threeArmTool);
        SCOPED_TRACE(testing::Message() << "len " << k.len2 << " " << k.len3 << ", speed " << k.s0 << " " << k.s1);
        if (k.nearest >= 0) {
            EXPECT_NEAR(r.first, k.nearest, 0.05f);
        }
        EXPECT_NEAR(r.second, k.farthest, 0.05f);
    }
}

TEST(StudioArmChain, BuildsTheDefaultChainAndExportsItsTenfoldTrace) {
    sizeFor(armChainTool);
    EXPECT_EQ(ArmChainTool::armCountOf(armChainTool.countSlider.value[0]), 2) << "a fresh tool shows two arms";
    // At scale 100 the two lengths are about 68.97 and 31.03: their ratio is 0.45 and their sum
    // 100.
    const ArmChainShape chain = armChainTool.shape(100, 0, 0);
    EXPECT_NEAR(chain.screenRate(0), 2, 1e-4);
    EXPECT_NEAR(chain.screenRate(1), -14, 1e-4);
    EXPECT_NEAR(chain.arms[0].x + chain.arms[1].x, 100, 1e-3) << "the lengths add up to the scale";
    EXPECT_NEAR(chain.arms[1].x / chain.arms[0].x, 0.45f, 1e-5);

    const Counts c = exportOf(armChainTool);
    // One strip again: 71992 vertices are 35996 pairs, and a strip has two faces fewer than
    // vertices, hence 71990.
    EXPECT_EQ(c.lines, 35996);
    EXPECT_EQ(c.vertices, 71992);
    EXPECT_EQ(c.faces, 71990);
    EXPECT_EQ(c.highestIndex, 71992);
    EXPECT_FALSE(c.broken);

    // One arm: a circle of the whole scale, 0.3 H.
    armChainTool.countSlider.value[0] = 0;
    const auto r = reach(armChainTool);
    EXPECT_NEAR(r.first, 0.3f * H, 0.05f);
    EXPECT_NEAR(r.second, 0.3f * H, 0.05f);

    // A speed at the middle stops that arm and every later one against the arm before.
    armChainTool.countSlider.value[0] = 1;
    armChainTool.speedBank.value[2] = 0.5f;
    const ArmChainShape stopped = armChainTool.shape(100, 0, 0);
    EXPECT_EQ(stopped.count, 6);
    for (int i = 2; i < 6; ++i) EXPECT_FLOAT_EQ(stopped.rates[i], 0) << "arm " << i;
}

TEST(StudioArmChain, RandomisingThrowsFourToSixArmsThatNeverStopTheFirstTwo) {
    sizeFor(armChainTool);
    // No window lays out the sliders here, so the tracks are given by hand, 300 units long, and
    // the handles placed on them before the first throw.
    for (MultiHandleSlider* s : {&armChainTool.countSlider, &armChainTool.speedBank, &armChainTool.lengthBank}) {
        s->trackLeft = 100;
        s->trackRight = 400;
        placeHandles(*s, ArmChainTool::bankHandles);
    }
    // A fixed seed makes draws from std::rand repeat from run to run with the same C library.
    std::srand(7);
    for (int throwNo = 0; throwNo < 300; ++throwNo) {
        armChainTool.randomise();
        const int arms = ArmChainTool::armCountOf(armChainTool.countSlider.value[0]);
        ASSERT_GE(arms, 4);
        ASSERT_LE(arms, 6);
        // Handles 1 and 2 belong to the second and third arms. A value of 0.5 stops an arm and all
        // later ones against the arm before, so a throw landing there would freeze the rest of the
        // chain.
        for (int k = 1; k <= 2; ++k) ASSERT_GT(std::abs(armChainTool.speedBank.value[k] - 0.5f), 0.01f) << "throw " << throwNo;
        ASSERT_NEAR(armChainTool.speedBank.value[5], 0.5f, 1e-5) << "the sixth arm stands still";
        ASSERT_NEAR(armChainTool.lengthBank.value[5], 0, 1e-5) << "and has no length";
        ASSERT_FLOAT_EQ(armChainTool.speedBank.value[0], 0.6f) << "the first arm stays";
        ASSERT_FLOAT_EQ(armChainTool.lengthBank.value[0], 1);
    }
}

TEST(StudioRepeat, TheCopyCountEasesWithinItsRangeAndSettlesOnItsTarget) {
    struct Case { const char* what; float start; int target; double dt; int frames; float settled; };
    // Counts below 0 fail inside the loop, so -1 cannot be mistaken for a real settled count.
    const float unsettled = -1;
    const Case cases[] = {
        {"down from 100 at 60 frames a second", 100, 20, 1 / 60.0, 300, 20},
        {"up from the first count", 1, 20, 1 / 60.0, 300, 20},
        {"down to none", 20, 0, 1 / 30.0, 300, 0},
        {"a slow frame overshoots, normal frames bring it back", 100, 20, 0.15, 1, unsettled},
        {"frames too slow to converge", 100, 20, 0.3, 40, unsettled},
        {"a frame of minutes", 50, 20, 1e6, 3, unsettled},
        {"from below zero", -5, 20, 1 / 60.0, 300, 20},
        {"from nothing defined", std::nanf(""), 20, 1 / 60.0, 300, 20},
    };
    // The range is checked after each frame, so a passing overshoot out of range fails even if the
    // count settles later. A NaN fails both comparisons, so the undefined start has to be replaced
    // in the first frame. The settled count is compared exactly: easing that merely comes close to
    // the target is not enough.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        float count = c.start;
        for (int frame = 0; frame < c.frames; ++frame) {
            count = easeCopyCount(count, c.target, c.dt);
            ASSERT_GE(count, 0) << "frame " << frame;
            ASSERT_LE(count, float(RepeatTool::maxCopies)) << "frame " << frame;
        }
        if (c.settled != unsettled) {
            EXPECT_EQ(count, c.settled) << "exactly";
        }
        EXPECT_LE(ringCopies(count), RepeatTool::maxCopies);
    }
    EXPECT_EQ(ringCopies(20), 20);
    // Fractions round up, so 12.5 shows 13 copies and even 1e-30 shows one.
    EXPECT_EQ(ringCopies(19.5f), 20) << "a fractional count shows its last copy";
    EXPECT_EQ(ringCopies(0), 0);
    EXPECT_EQ(ringCopies(-3), 0);
}

TEST(StudioRepeat, ExportsOneRibbonPerCopyAndADrawingThatRefersToOneMotif) {
    sizeFor(repeatTool);
    struct Case { const char* what; RepeatMode mode; float copies; int expectedCopies, uses; };
    // The grid draws its first motif in place and refers to it 99 times; a ring keeps the motif as
    // a definition, so its uses equal its copies. The grid row's copy count of 1 has no effect on
    // its 100 copies.
    const Case cases[] = {
        {"the grid", RepeatMode::Grid, 1, 100, 99},
        {"a settled ring of 20", RepeatMode::Rotation, 20, 20, 20},
        {"a ring easing between counts", RepeatMode::Rotation, 12.5f, 13, 13},
        {"a ring of one", RepeatMode::Rotation, 1, 1, 1},
        {"a ring of a sliver of a copy", RepeatMode::Rotation, 1e-30f, 1, 1},
        {"a ring of none", RepeatMode::Rotation, 0, 0, 0},
        {"a ring below none", RepeatMode::Rotation, -4, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        repeatTool.mode = k.mode;
        repeatTool.copyCount = k.copies;
        ObjModel model;
        SvgDrawing drawing;
        repeatTool.writeModel(model);
        repeatTool.writeDrawing(drawing);
        const Counts c = count(model.text(), drawing.text());
        EXPECT_FALSE(c.broken);
        // A copy's ribbon has 180 pairs, so 360 vertices and 179 quads; the grid's 100 copies make
        // 36000 vertices and 35800 faces. The motif's group and its 180 lines are in the drawing
        // even when the ring has no copies.
        EXPECT_EQ(c.vertices, 360 * k.expectedCopies);
        EXPECT_EQ(c.faces, 358 * k.expectedCopies) << "179 quads a copy";
        EXPECT_EQ(c.uses, k.uses);
        EXPECT_EQ(c.groups, 1);
        EXPECT_EQ(c.lines, 180);
        // The use elements carry xlink:href, and XML requires that prefix to be declared.
        EXPECT_NE(drawing.text().find("xmlns:xlink=\"http://www.w3.org/1999/xlink\""), std::string::npos);
        // No face joins one copy's ribbon to the next.
        std::istringstream in(model.text());
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("f ", 0) != 0) continue;
            std::istringstream f(line.substr(2));
            int a, b, d;
            f >> a >> b >> d;
            // Indices start at 1, so (index - 1) / 360 is the copy: vertex 360 belongs to copy 0
            // and 361 to copy 1. A face using both would give 0 and 1 and fail.
            ASSERT_EQ((std::min({a, b, d}) - 1) / 360, (std::max({a, b, d}) - 1) / 360) << line;
        }
    }

    // The grid's group carries its final place in the drawing; the ring's definition is about the origin.
    repeatTool.mode = RepeatMode::Grid;
    SvgDrawing grid;
    repeatTool.writeDrawing(grid);
    const float g = repeatTool.gridStep();
    // Ten copies a side put the first centre 4.5 steps left of and above the middle. The tolerance
    // is the motif's half extent, 0.05 H = 18, plus rounding.
    for (ofVec2f p : linePoints(grid.text())) {
        EXPECT_NEAR(p.x, 500 - 4.5f * g, 0.05f * H + 0.01f);
        EXPECT_NEAR(p.y, 500 - 4.5f * g, 0.05f * H + 0.01f);
    }
    repeatTool.mode = RepeatMode::Rotation;
    repeatTool.copyCount = 20;
    SvgDrawing ring;
    repeatTool.writeDrawing(ring);
    for (ofVec2f p : linePoints(ring.text())) EXPECT_LE(p.length(), 0.05f * H + 0.01f);
    // The radius is cut to a whole number as in the exported text, and the spaces and line break
    // have to match exactly.
    EXPECT_NE(ring.text().find("<use  xlink:href=\"#pattern\" transform=\"translate(" + std::to_string(500 + int(repeatTool.ringRadius())) + " 500) rotate(0)\" \n/>"),
              std::string::npos)
        << "copy 0 to the right of the centre";
}

}  // namespace
