// The three rotating-arm tools in a real window: defaults that sit on a step boundary at every
// window width, and each tool's design saved through the dialog and read back by other
// programs, its picture and its drawing showing the curve in the same place.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/ImageBank.h"
#include "core/InputState.h"
#include "render/kit_gfx_support.h"
#include "render/studio_support.h"
#include "core/DrawHelper.h"
#include "studio/ArmChainTool.h"
#include "studio/ArmCurves.h"
#include "studio/DesignExport.h"
#include "studio/RepeatTool.h"
#include "studio/ThreeArmTool.h"
#include "studio/ToolPanel.h"

namespace {

namespace fs = std::filesystem;
using studiotest::linesStartingWith;
using studiotest::occurrences;
using studiotest::readFile;
using studiotest::resizeWindow;
using studiotest::runProgram;

constexpr int windowW = 640, windowH = 360;

TEST(StudioArmTools, DefaultsOnAStepBoundaryComeOutTheSameAtEveryWidth) {
    studiotest::startStudioKit(windowW, windowH);
    getInputState().leftDown = false;
    // The handles' pixel positions round differently at each width.
    for (int w : {640, 701, 777, 853, 1024, 1111, 1280, 1366, 1440, 1600, 1777, 1920, 2048, 2560, 3000, 3439, 3840}) {
        SCOPED_TRACE(w);
        resizeWindow(w, windowH);
        getToolPanel().setup();
        armChainTool.setup();
        armChainTool.updateDesign();
        EXPECT_EQ(armChainTool.armCount, 2) << "a fresh arm chain has two arms";
        repeatTool.setup();
        repeatTool.mode = RepeatMode::Rotation;
        repeatTool.updateDesign();
        EXPECT_EQ(repeatTool.copyTarget(), 20) << "the ring's default is 20 copies";
    }
}

// The arm tools' strokes build their triangles themselves. Piece by piece they must cover the
// very samples the shared disc and segment primitives cover; as bands, what a trace's pieces
// cover but for a sample at the band's edges, or the curves would thin, thicken or lose a cusp.
TEST(StudioArmTools, TheStrokesCoverWhatTheSharedPrimitivesCover) {
    studiotest::startStudioKit(windowW, windowH);
    const ThreeArmDesign d;
    const float H = float(windowH);
    const ofColor colour(0, 70, 90);
    const auto chain = [&](float cx, float startAngle, float scale) {
        return ArmChain::numberArms(cx, H / 2, d.k0() * d.k1(), d.k0(), startAngle, scale * d.radius(H), d.ratio1(),
                                    d.ratio2(), d.ratio3());
    };
    struct Case {
        const char* name;
        bool band;  // false: the same samples
        std::function<void()> fast, shared;
    };
    // A capped trace step by step: a disc at every point and a segment per step.
    const auto cappedSteps = [](ArmChain arms, float step, float halfWidth, bool opaque) {
        ArmChain a = arms;
        std::unique_ptr<OpaqueStroke> stroke;
        std::unique_ptr<DrawBatch> batch;
        if (opaque) stroke = std::make_unique<OpaqueStroke>(ofColor(0, 70, 90), halfWidth);
        else batch = std::make_unique<DrawBatch>();
        bool first = true;
        traceFullTurn(a, step, [&](ofVec2f before, ofVec2f after) {
            if (stroke) {
                stroke->disc(after);
                stroke->segment(after, before);
                if (first) stroke->disc(before);
            } else {
                DrawHelper::drawDisc3D(after.x, after.y, 0, halfWidth, 8, 0, 0, 1, 0);
                DrawHelper::drawSegment(after.x, after.y, before.x, before.y, halfWidth);
                if (first) DrawHelper::drawDisc3D(before.x, before.y, 0, halfWidth, 8, 0, 0, 1, 0);
            }
            first = false;
        });
        if (stroke) stroke->send();
    };
    const auto pieces = [&](const char* name, ArmChain arms, float step, float halfWidth) {
        return Case{name, false, [=] { cappedSteps(arms, step, halfWidth, true); },
                    [=] { cappedSteps(arms, step, halfWidth, false); }};
    };
    const auto capped = [&](const char* name, ArmChain arms, float step, float halfWidth) {
        return Case{name, true, [=] { drawCappedBand(arms, step, colour, halfWidth); },
                    [=] { cappedSteps(arms, step, halfWidth, false); }};
    };
    const auto ribbon = [&](const char* name, const ArmChainShape& shape, float step, float halfWidth) {
        return Case{name, true, [=] { drawArmChainBand(shape, colour, halfWidth, step); },
                    [=] {
                        ArmChainShape c = shape;
                        c.setStep(step);
                        DrawBatch batch;
                        float t = 0;
                        do {
                            const ofVec2f before = c.tip();
                            c.step();
                            DrawHelper::drawSegment(c.tip().x, c.tip().y, before.x, before.y, halfWidth);
                            t += step;
                        } while (t < 360);
                    }};
    };
    const float speeds[maxChainArms] = {0.6f, 0.1f, 0.85f, 0.3f, 0.7f, 0.45f};
    const float lengths[maxChainArms] = {1, 0.9f, 0.4f, 0.7f, 0.2f, 0.5f};
    const ThreeArmDesign tight{0.9f, 0.8f, 0.15f, 0.95f};  // fast arms: cusps and small loops
    const Case cases[] = {
        pieces("discs and segments, fine steps", chain(H / 2, 0, 1), 0.1f, 0.005f * H),
        pieces("discs and segments, coarse and wide", chain(H / 2 + 11.6f, 15, 0.5f), 1, 6),
        capped("the three-arm curve's fine steps", chain(H / 2, 0, 1), 0.1f, 0.005f * H),
        capped("a thin core off the centre", chain(H / 2 + 37.3f, -90, 0.8f), 0.1f, 0.0014f * H),
        capped("coarse steps, wide caps", chain(H / 2, 15, 0.5f), 1, 6),
        capped("fast arms' cusps and loops",
               ArmChain::numberArms(H / 2, H / 2, tight.k0() * tight.k1(), tight.k0(), 0, tight.radius(H), tight.ratio1(),
                                    tight.ratio2(), tight.ratio3()),
               0.1f, 0.005f * H),
        // A thin pass, then the outline over it from the same tracing: the outline's samples.
        Case{"the second of two passes from one tracing", true,
             [=] {
                 drawCappedBands(chain(H / 2, 0, 1), 0.1f, {BandPass{colour, 1}, BandPass{colour, 0.005f * H}});
             },
             [=] { cappedSteps(chain(H / 2, 0, 1), 0.1f, 0.005f * H, false); }},
        capped("a chain that never leaves its point", ArmChain::numberArms(100, 90, 1, 1, 0, 0, 1, 1, 1), 1, 3),
        ribbon("the arm chain's fine ribbon", ArmChainShape(2, speeds, lengths, 0.3f * H, H / 2, H / 2), 0.02f, 0.002f * H),
        ribbon("six arms, coarse and wide", ArmChainShape(6, speeds, lengths, 0.4f * H, H / 2 + 11.6f, H / 2), 1, 4),
    };
    ofFbo fast, shared;
    fast.allocate(windowW, windowH, GL_RGBA, 4);
    shared.allocate(windowW, windowH, GL_RGBA, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fast.begin();
        ofBackground(0, 0);
        c.fast();
        fast.end();
        shared.begin();
        ofBackground(0, 0);
        ofSetColor(colour);
        c.shared();
        shared.end();
        ofPixels a, b;
        fast.readToPixels(a);
        shared.readToPixels(b);
        ASSERT_EQ(a.size(), b.size());
        const unsigned char *p = a.getPixels(), *q = b.getPixels();
        // The colour is opaque over clear: a pixel's alpha counts its covered samples.
        long fastCover = 0, sharedCover = 0;
        int covered = 0, differing = 0, largest = 0;
        for (size_t i = 3; i < a.size(); i += 4) {
            fastCover += p[i];
            sharedCover += q[i];
            covered += q[i] > 0;
            differing += p[i] != q[i];
            largest = std::max(largest, std::abs(int(p[i]) - int(q[i])));
        }
        ASSERT_GT(covered, 0) << "the trace drew something";
        if (!c.band) {
            EXPECT_TRUE(std::equal(p, p + a.size(), q)) << "largest colour difference " << testsupport::largestDifference(a, b);
            continue;
        }
        EXPECT_LE(largest, 2 * 255 / 4 + 1) << "no pixel is more than two of its four samples out";
        EXPECT_LE(differing, covered / 40) << differing << " of " << covered << " pixels differ";
        EXPECT_NEAR(double(fastCover), double(sharedCover), 0.01 * double(sharedCover)) << "as thick";
    }
}

// Each copy of the repeat tool's motif shows only its outline: at the sliders' ends every texel
// of the motif's ink, and the texels about it that a copy between pixels filters in, lie inside
// it, and it stays within the motif's buffer.
TEST(StudioArmTools, TheRepeatMotifStaysWithinTheOutlineItsCopiesShow) {
    studiotest::startStudioKit(windowW, windowH);
    getToolPanel().setup();
    repeatTool.setup();
    const float middle = RepeatTool::motifShare * float(windowH) / 2;
    const auto inside = [](const std::array<ofVec2f, 8>& outline, ofVec2f p) {
        for (size_t k = 0; k < outline.size(); ++k) {
            const ofVec2f a = outline[k], b = outline[(k + 1) % outline.size()];
            if ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) < 0) return false;  // clockwise, y down
        }
        return true;
    };
    for (const float lengths : {0.f, 1.f})
        for (const float speed : {0.f, 0.3f, 1.f}) {
            SCOPED_TRACE(std::to_string(lengths) + " " + std::to_string(speed));
            repeatTool.lengthSlider.value[0] = repeatTool.lengthSlider.value[1] = lengths;
            repeatTool.speedSlider.value[0] = speed;
            repeatTool.speedSlider.value[1] = 1 - speed;
            repeatTool.render();
            ofPixels motif;
            repeatTool.patternFbo.readToPixels(motif);
            const std::array<ofVec2f, 8>& outline = repeatTool.copyOutline();
            for (const ofVec2f& corner : outline) {
                EXPECT_LE(std::fabs(corner.x), middle);
                EXPECT_LE(std::fabs(corner.y), middle);
            }
            int ink = 0, outside = 0;
            for (int y = 0; y < motif.getHeight(); ++y)
                for (int x = 0; x < motif.getWidth(); ++x) {
                    if (motif.getColor(x, y).a == 0) continue;
                    ++ink;
                    const ofVec2f c(float(x) + 0.5f - middle, float(y) + 0.5f - middle);
                    for (const ofVec2f& d : {ofVec2f(-1, -1), ofVec2f(1, -1), ofVec2f(1, 1), ofVec2f(-1, 1)})
                        outside += inside(outline, c + d) ? 0 : 1;
                }
            EXPECT_GT(ink, 0);
            EXPECT_EQ(outside, 0);
        }
}

// How much of the picture's ink the rendered drawing covers, the drawing's middle on the
// picture's (within two pixels); mirrored reads the picture upside down or sideways.
enum class Mirror { None, UpsideDown, Sideways };
float inkCovered(const kitgfx::DecodedPng& picture, const kitgfx::DecodedPng& drawing, Mirror mirror) {
    int ink = 0, covered = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            if (picture.at(x, y).a < 128) continue;
            ++ink;
            int px = mirror == Mirror::Sideways ? picture.width - 1 - x : x;
            int py = mirror == Mirror::UpsideDown ? picture.height - 1 - y : y;
            const int sx = px - picture.width / 2 + svgSize / 2, sy = py - picture.height / 2 + svgSize / 2;
            bool hit = false;
            for (int dy = -2; dy <= 2 && !hit; ++dy)
                for (int dx = -2; dx <= 2 && !hit; ++dx) {
                    const int u = sx + dx, v = sy + dy;
                    hit = u >= 0 && v >= 0 && u < drawing.width && v < drawing.height && drawing.at(u, v).a > 0;
                }
            covered += hit ? 1 : 0;
        }
    return ink ? float(covered) / float(ink) : 0;
}

struct ExportCase {
    const char* name;
    Tool& tool;
    std::function<void()> change;  // nothing: the default design
    int pictureW, pictureH;
    int vertices, faces, lines, uses;
    Mirror telling;  // a mirror the design is not symmetric under, or None
};

TEST(StudioArmTools, EachDesignIsSavedAndReadBackWhereTheCanvasShowsIt) {
    studiotest::startStudioKit(windowW, windowH);
    getImageBank().load();
    getToolPanel().setup();
    const std::string folder = testsupport::makeScratchFolder("studio-arm-tools");
    InputState& in = getInputState();
    in.mouseX = in.mouseY = 5;
    in.mouseXInt = in.mouseYInt = 5;
    in.leftDown = false;

    const ExportCase cases[] = {
        {"three-arm", threeArmTool, nullptr, windowH, windowH, 1802, 1800, 3600, 0, Mirror::None},
        // Arm 2 at twice arm 1's rate: lopsided along the arms' start.
        {"three-arm-changed", threeArmTool,
         [] {
             threeArmTool.speedSlider.value[0] = 0.45f;
             threeArmTool.speedSlider.value[1] = 0.6f;
             threeArmTool.lengthSlider.value[0] = 0.8f;
         },
         windowH, windowH, 1802, 1800, 3600, 0, Mirror::Sideways},
        {"arm-chain", armChainTool, nullptr, windowH, windowH, 71992, 71990, 35996, 0, Mirror::None},
        {"arm-chain-changed", armChainTool,
         [] {
             armChainTool.countSlider.value[0] = 0.4f;  // three arms
             armChainTool.speedBank.value[1] = 0.55f;
             armChainTool.speedBank.value[2] = 0.45f;
         },
         windowH, windowH, 71992, 71990, 35996, 0, Mirror::Sideways},
        {"repeat-grid", repeatTool, nullptr, windowW, windowH, 36000, 35800, 180, 99, Mirror::None},
        // A motif lopsided along its upward start, spread out: the grid is no longer symmetric upside down.
        {"repeat-grid-changed", repeatTool,
         [] {
             repeatTool.speedSlider.value[0] = 0.4f;
             repeatTool.spacingSlider.value[0] = 1;
         },
         windowW, windowH, 36000, 35800, 180, 99, Mirror::UpsideDown},
        {"repeat-ring", repeatTool,
         [] {
             repeatTool.mode = RepeatMode::Rotation;
             repeatTool.copyCount = 20;
             repeatTool.copyHandleShare = 0.2f;
         },
         windowW, windowH, 7200, 7160, 180, 20, Mirror::None},
    };
    for (const ExportCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.tool.setup();
        if (c.change) c.change();
        c.tool.layout();  // the changed design laid out as a resize would
        // A frame as the shell runs it, then the save button's frame through the dialog.
        testsupport::runFrame([&] {
            c.tool.update();
            c.tool.draw();
        });
        kit::harness::queueDialogAnswer(folder + "/" + c.name);
        getToolPanel().saveRequested = true;
        testsupport::runFrame([&] {
            c.tool.update();
            c.tool.draw();
        });
        EXPECT_FALSE(getToolPanel().saveRequested);

        // What the player sees, kept for a look.
        ofPixels screen;
        ASSERT_TRUE(kit::harness::grabWindow(screen));
        ofImage shot;
        shot.setFromPixels(screen);
        shot.saveImage(std::string(LOCUS_BINARY_DIR) + "/studio-" + c.name + ".png");

        const ExportPaths paths{folder + "/" + c.name, c.name};
        ASSERT_TRUE(fs::is_regular_file(paths.picture()));
        ASSERT_TRUE(fs::is_regular_file(paths.model()));
        ASSERT_TRUE(fs::is_regular_file(paths.drawing()));
        const std::string obj = readFile(paths.model()), svg = readFile(paths.drawing());
        EXPECT_EQ(linesStartingWith(obj, "v "), c.vertices);
        EXPECT_EQ(linesStartingWith(obj, "f "), c.faces);
        EXPECT_EQ(occurrences(svg, "<line "), c.lines);
        EXPECT_EQ(occurrences(svg, "<use "), c.uses);

        const std::string log = folder + "/" + c.name + ".log", rendered = folder + "/" + c.name + "-svg.png";
        EXPECT_EQ(runProgram({"assimp", "info", paths.model()}, log), 0) << readFile(log);
        ASSERT_EQ(runProgram({"rsvg-convert", "-o", rendered, paths.drawing()}, log), 0) << readFile(log);

        kitgfx::DecodedPng picture, drawing;
        ASSERT_TRUE(kitgfx::readPng(paths.picture(), picture));
        ASSERT_TRUE(kitgfx::readPng(rendered, drawing));
        EXPECT_EQ(picture.width, c.pictureW);
        EXPECT_EQ(picture.height, c.pictureH);
        EXPECT_EQ(picture.at(0, 0).a, 0) << "a transparent background";
        const float straight = inkCovered(picture, drawing, Mirror::None);
        EXPECT_GT(straight, 0.95f) << "the drawing lies over the picture's curve";
        if (c.telling != Mirror::None) {
            const float mirrored = inkCovered(picture, drawing, c.telling);
            EXPECT_LT(mirrored, straight - 0.1f) << "and not over its mirror image";
        }
    }
}

}  // namespace
