// The hub on a real context with the game's own pictures and shaders: the dome buffer's
// picture lands where the facade view puts it, upright and unmirrored; the tiles its view cannot
// show are left out only where that changes nothing; the cursor sits under
// the mouse; the facade layer and the windows take their look from their uniforms; the still
// layers copied from their picture leave the window as drawing them does; a window of no size
// or a missing reflection picture draws nothing and breaks nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/game.h"
#include "core/DrawHelper.h"
#include "core/ImageBank.h"
#include "core/InputState.h"
#include "core/Progress.h"
#include "screens/HubHotspots.h"
#include "screens/HubPrimitives.h"
#include "screens/HubScreen.h"
#include "support/harness_fixture.h"

namespace {

constexpr int windowW = 640, windowH = 360;
const ofColor red(255, 0, 0), green(0, 255, 0);

using testsupport::grab;
using testsupport::runFrame;
using testsupport::takeGlError;

// The hub's frame at a window size: its step, then its draw.
void hubFrame(int w, int h) {
    hubScreen.updateAt(w, h);
    hubScreen.draw();
}

// The build's generated data, or a copy of it without some files.
std::string dataWithout(const std::string& omitted) {
    const std::string built = std::string(LOCUS_GAME_DIR) + "/data";
    if (omitted.empty()) return built;
    const std::string folder = testsupport::makeScratchFolder("hub-data");
    for (const auto& entry : std::filesystem::directory_iterator(built))
        if (entry.path().filename() != omitted)
            std::filesystem::create_symlink(entry.path(), folder + "/" + entry.path().filename().string());
    return folder;
}

class HubRender : public ::testing::Test {
protected:
    void startHub(const std::string& omitted = "") {
        kit::harness::Options options = gameHarnessOptions();
        options.windowWidth = windowW;
        options.windowHeight = windowH;
        options.dataFolder = dataWithout(omitted);
        testsupport::startHarness(options, &testsupport::hookApp());
        runFrame([] {
            getImageBank().load();
            getProgress().stage = 3;
            hubScreen.setup();
        });
    }

    // The dome's pass at the screen's state: the frame's pass, or the pass painted into its buffer
    // (with `again`, whatever the buffer holds).
    static void passDome() { hubScreen.domePass.pass(hubScreen.currentDomeKey()); }
    static void paintDome(bool again = false) { hubScreen.domePass.paint(hubScreen.currentDomeKey(), again); }
    static ofPixels domeBuffer() {
        ofPixels p;
        hubScreen.domePass.readBack(p);
        return p;
    }

    // The state after the intro, as a Continue leaves it a second later.
    static void showScene() {
        hubScreen.sceneAlpha = 255;
        hubScreen.overlayFade = 1;
        for (float& alpha : hubScreen.ringAlpha) alpha = 255;
    }

    struct Centroid {
        float x = 0, y = 0;
        int count = 0;
    };
    static Centroid centroidOf(const ofPixels& p, const ofColor& colour) {
        Centroid c;
        for (int y = 0; y < int(p.getHeight()); ++y)
            for (int x = 0; x < int(p.getWidth()); ++x) {
                const ofColor q = p.getColor(x, y);
                if (std::abs(q.r - colour.r) < 40 && std::abs(q.g - colour.g) < 40 && std::abs(q.b - colour.b) < 40) {
                    c.x += float(x);
                    c.y += float(y);
                    ++c.count;
                }
            }
        if (c.count) {
            c.x /= float(c.count);
            c.y /= float(c.count);
        }
        return c;
    }

    static ofVec3f facadePoint(double a, double b) {
        return ofVec3f(windowW / 2.0f + float(a * windowH), 0, 0.06f * windowH - float(b * windowH));
    }

    // A red mark low on the left of the facade and a green one high on the right.
    static void drawMarks() {
        const ofVec3f low = facadePoint(-0.64, 0.47), high = facadePoint(0.42, -0.3);
        ofSetColor(red);
        drawFacadeQuad(low.x, low.y, low.z, 20, 20, 1, 1, 0);
        ofSetColor(green);
        drawFacadeQuad(high.x, high.y, high.z, 20, 20, 1, 1, 0);
    }
};

TEST_F(HubRender, TheDomeBuffersPictureLandsUprightAndUnmirroredOnTheFacadeAndTheDomeStandsInIt) {
    startHub();
    showScene();
    runFrame([] { hubFrame(windowW, windowH); });  // the dome pass sets its full tilt
    ASSERT_EQ(hubScreen.domeTilt, 90);

    // Marks drawn into the dome buffer in the view the outline strokes use, then the buffer
    // shown as the hub shows it...
    runFrame([] {
        hubScreen.domePass.paintInstead([] {
            applyHubView(hubScreen.strokeView());
            drawMarks();
        });
        ofBackground(0, 255);
        hubScreen.domePass.show();
    });
    const ofPixels throughBuffer = grab();
    // ... against the same marks drawn straight onto the window in the facade view.
    runFrame([] {
        ofBackground(0, 255);
        applyHubView(hubScreen.facadeView());
        drawMarks();
    });
    const ofPixels direct = grab();

    const HubView view = hubScreen.facadeView();
    const ofVec2f lowAt = viewToPixel(view, facadePoint(-0.64, 0.47), windowW, windowH);
    const ofVec2f highAt = viewToPixel(view, facadePoint(0.42, -0.3), windowW, windowH);
    for (const ofPixels* shot : {&throughBuffer, &direct}) {
        SCOPED_TRACE(shot == &direct ? "direct" : "through the dome buffer");
        const Centroid r = centroidOf(*shot, red), g = centroidOf(*shot, green);
        ASSERT_GT(r.count, 20);
        ASSERT_GT(g.count, 20);
        EXPECT_NEAR(r.x, lowAt.x, 1.5);
        EXPECT_NEAR(r.y, lowAt.y, 1.5);
        EXPECT_NEAR(g.x, highAt.x, 1.5);
        EXPECT_NEAR(g.y, highAt.y, 1.5);
        EXPECT_LT(r.x, windowW / 2.0f) << "left stays left";
        EXPECT_GT(r.y, g.y) << "low stays low";
    }

    // The dome pass itself: at a full tilt the dome stands on the centre block's roof, so the
    // buffer holds tiles above the window's middle and nothing below the dome's base.
    // Twice: the first pass after a set-up still shifts by the set-up's tilt.
    hubScreen.introTime = 36;
    runFrame([] { hubScreen.renderDome(); });
    runFrame([] { hubScreen.renderDome(); });
    const ofPixels dome = domeBuffer();
    ASSERT_EQ(int(dome.getWidth()), windowW);
    const int apexRow = int(0.40 * windowH), belowBase = int(0.60 * windowH);
    EXPECT_GT(dome.getColor(windowW / 2, apexRow).a, 200) << testsupport::describe(dome.getColor(windowW / 2, apexRow));
    EXPECT_EQ(dome.getColor(windowW / 2, belowBase).a, 0);
    EXPECT_EQ(dome.getColor(windowW / 2 + int(0.2 * windowH), apexRow).a, 0) << "no wider than the dome";
    EXPECT_EQ(takeGlError(), GLenum(GL_NO_ERROR));
}

// The dome pass draws and resolves only the box its picture can reach, and clears and shows only
// the tiles of it that its pieces reach: at every stage of the intro the picture keeps clear of
// the box's edge (so nothing was cut off) and of every other tile, nothing of an earlier, larger
// picture is left outside a later box or its tiles, and its tiles show over the window what the
// whole buffer shows.
TEST_F(HubRender, TheDomePassKeepsItsPictureInsideItsBoxAndItsTilesAndLeavesNothingOutside) {
    startHub();
    struct Moment {
        const char* what;
        float t, outline, layer, scene;
    };
    const Moment moments[] = {
        {"flat and growing", -3, 0, 0, 0},       {"rising", 6.2f, 0, 0, 0},
        {"tilting", 13, 0, 0, 0},                {"the outline half traced, zooming out", 27, 0.5f, 0, 0},
        {"the outline whole", 35, 1, 0.5f, 0},   {"the scene shown, the outline gone", 36, 1, 1, 255},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.what);
        hubScreen.introTime = m.t;
        hubScreen.introProgress = m.outline;
        hubScreen.layerAlpha = m.layer;
        hubScreen.sceneAlpha = m.scene;
        for (float& alpha : hubScreen.ringAlpha) alpha = 255;
        hubScreen.discScale = m.t < 3 ? 1 : 0;
        runFrame([] { hubScreen.renderDome(); });
        runFrame([] { hubScreen.renderDome(); });
        const PixelBox box = hubScreen.domePass.box();
        ASSERT_LT(box.x0, box.x1);
        ASSERT_LT(box.y0, box.y1);
        const ofPixels dome = domeBuffer();
        std::vector<PixelBox> tiles;
        hubScreen.domePass.drawnOnTiles(tiles);
        const auto onTile = [&](int x, int y) {
            return std::any_of(tiles.begin(), tiles.end(),
                               [&](const PixelBox& t) { return x >= t.x0 && x < t.x1 && y >= t.y0 && y < t.y1; });
        };
        int inside = 0, onEdge = 0, outside = 0, offTiles = 0;
        for (int y = 0; y < windowH; ++y)
            for (int x = 0; x < windowW; ++x) {
                if (dome.getColor(x, y).a == 0) continue;
                offTiles += !onTile(x, y);
                const bool in = x >= box.x0 && x < box.x1 && y >= box.y0 && y < box.y1;
                // The buffer's own edges cut the picture anyway.
                const bool edge = (x == box.x0 && x > 0) || (x == box.x1 - 1 && x < windowW - 1) ||
                                  (y == box.y0 && y > 0) || (y == box.y1 - 1 && y < windowH - 1);
                (in ? (edge ? onEdge : inside) : outside) += 1;
            }
        EXPECT_GT(inside, 100) << "the dome is drawn";
        EXPECT_EQ(onEdge, 0) << "the picture reaches the box's edge: the box is too tight";
        EXPECT_EQ(outside, 0) << "something drawn or left outside the box";
        EXPECT_EQ(offTiles, 0) << "something drawn or left on a tile the pass neither cleared nor shows";

        ASSERT_TRUE(hubScreen.domePass.source() == HubDomeSource::Buffer);
        const auto shown = [](bool whole) {
            hubScreen.domePass.drawnDirectly = whole;
            runFrame([&] {
                ofBackground(40, 60, 80, 255);
                hubScreen.domePass.show();
            });
            hubScreen.domePass.drawnDirectly = false;
            return grab();
        };
        const ofPixels onItsTiles = shown(false), whole = shown(true);
        EXPECT_TRUE(std::equal(onItsTiles.getPixels(), onItsTiles.getPixels() + onItsTiles.size(), whole.getPixels()))
            << "the tiles show another picture than the whole buffer";
    }
    EXPECT_EQ(takeGlError(), GLenum(GL_NO_ERROR));
}

// The tiles and the outline's segments are built once and sent again while only the view moves:
// a pass that reuses them paints what a pass that builds them paints, and a change of what they
// are built from (the tilt, the bright passes' alphas, the rings' alphas) builds them anew.
TEST_F(HubRender, TheDomeTilesAndSegmentsKeptFromAnEarlierPassPaintTheSamePictureAsThoseBuiltAnew) {
    startHub();
    const auto passAt = [](float t, bool fresh) {
        hubScreen.introTime = t;
        hubScreen.discScale = 0;  // the tips' discs shrink with every pass: none in either run
        if (fresh) hubScreen.domePass.forgetMeshes();
        runFrame([] { hubScreen.renderDome(); });
        return domeBuffer();
    };
    const auto same = [](const ofPixels& a, const ofPixels& b) {
        return a.size() == b.size() && std::equal(a.getPixels(), a.getPixels() + a.size(), b.getPixels());
    };
    struct Step {
        const char* what;
        float from, to;
    };
    const Step steps[] = {
        {"tilting: the same tiles in a new view, the segments turned", 13, 14},
        {"zooming out at full tilt: tiles and segments in a new view", 25, 26},
        {"the bright outline coming back: the segments' alphas change", 18.2f, 18.6f},
        {"at rest with the rings fading in: the tiles coloured again", 36, 36},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const bool fading = step.from == step.to;
        const auto run = [&](bool fresh) {
            for (int ring = 0; ring < hubRingCount; ++ring) hubScreen.ringAlpha[ring] = fading ? 40.0f * ring : 255;
            hubScreen.domeTilt = hubScreen.domeShiftTilt = 0;
            passAt(step.from - 1, true);
            passAt(step.from, fresh);
            if (fading)
                for (float& alpha : hubScreen.ringAlpha) alpha += 30;
            return passAt(step.to, fresh);
        };
        const int before = hubScreen.domePass.paints();
        const ofPixels kept = run(false);
        const ofPixels fresh = run(true);
        EXPECT_EQ(hubScreen.domePass.paints(), before + 6) << "every pass paints";
        EXPECT_TRUE(same(kept, fresh)) << "the kept tiles or segments paint another picture";
    }

    const ofPixels lit = passAt(14, true);
    for (float& alpha : hubScreen.ringAlpha) alpha = 0;
    EXPECT_FALSE(same(passAt(14, false), lit)) << "the rings' alphas changed and the tiles were not built again";
    EXPECT_EQ(takeGlError(), GLenum(GL_NO_ERROR));
}

// While the rings are opaque the tiles turned away from the viewer are left out: through the
// tilt, the zoom-out and the rest the pass paints what it paints with every cell sent. While the
// rings are translucent the tiles behind show through, and every cell goes out.
TEST_F(HubRender, TheDomePassLeavesOutOnlyWhatItsViewCannotShow) {
    startHub();
    hubScreen.discScale = 0;
    hubScreen.introProgress = 0.5f;
    hubScreen.layerAlpha = 0;
    hubScreen.sceneAlpha = 0;
    struct Moment {
        const char* what;
        float t;
        float rings;
    };
    const Moment moments[] = {
        {"flat", 5, 255},
        {"risen, not tilted", 8, 255},
        {"tilting", 12, 255},
        {"half tilted", 13.5f, 255},
        {"nearly tilted", 15.5f, 255},
        {"tilted, the bright outline coming back", 18.5f, 255},
        {"zooming out", 27, 255},
        {"fading in while tilting", 13.5f, 128},
        {"fading in at rest", 36, 40},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.what);
        hubScreen.introTime = m.t;
        for (float& alpha : hubScreen.ringAlpha) alpha = m.rings;
        runFrame([] { hubScreen.renderDome(); });
        runFrame([] { hubScreen.renderDome(); });
        const ofPixels chosen = domeBuffer();
        const size_t sent = hubScreen.domePass.tileIndicesSent();
        const int builds = hubScreen.domePass.tileBuilds();
        // The same pass with every triangle sent.
        hubScreen.domePass.drawnDirectly = true;
        runFrame([] { paintDome(true); });
        hubScreen.domePass.drawnDirectly = false;
        ASSERT_EQ(hubScreen.domePass.tileBuilds(), builds) << "the tiles were kept, not built again";
        const size_t every = hubScreen.domePass.tileIndicesSent();
        EXPECT_EQ(testsupport::largestDifference(chosen, domeBuffer()), 0);
        if (m.rings < 255) {
            EXPECT_EQ(sent, every) << "translucent tiles show the ones behind them";
        } else if (m.t > 12) {
            EXPECT_LT(sent, every * 3 / 4) << "the tiles turned away are sent";
        }
        hubScreen.domePass.forgetMeshes();
    }
    EXPECT_EQ(takeGlError(), GLenum(GL_NO_ERROR));
}

// An opaque dome pass that moves is drawn straight onto the window, and painted into its buffer
// once it stands: the frame it stops in shows what the frame it last moved in showed. The buffer
// rasterises with its rows the other way up, so the samples of an edge may fall otherwise; but no
// edge may come out darker or lighter on the whole, as a picture blended by its own alpha leaves
// an edge over the backdrop darker by its coverage again.
TEST_F(HubRender, AnOpaqueDomeLooksTheSameMovingAndStanding) {
    startHub();
    struct Moment {
        const char* what;
        float t, outline;
    };
    const Moment moments[] = {
        {"tilting, its apex faded out", 16, 0},
        {"the outline traced while the view zooms out", 27, 0.5f},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.what);
        // The intro held at t, as New Game's intro has it then.
        const auto frameAt = [&](float t) {
            runFrame([&] {
                hubScreen.introTime = t;
                hubScreen.introProgress = m.outline;
                hubScreen.overlayDelay = 0;
                hubScreen.overlayFade = 1;
                hubScreen.barFactor = 0;
                hubScreen.layerAlpha = 0;
                hubScreen.sceneAlpha = 0;
                hubScreen.discScale = 0;
                for (float& alpha : hubScreen.ringAlpha) alpha = 255;
                hubScreen.domeRedraw = 1;
                hubScreen.step(0);  // the frame's pass is this one, at t
                ofBackground(0, 255);
                hubScreen.draw();
            });
            return grab();
        };
        frameAt(m.t - 0.1f);
        ofPixels moving = frameAt(m.t);
        ASSERT_TRUE(hubScreen.domePass.source() == HubDomeSource::Window)
            << "a moving opaque dome goes straight onto the window";
        // The dome's shift follows the tilt of the pass before: it stands from the second frame on.
        ofPixels standing = frameAt(m.t);
        if (hubScreen.domePass.source() == HubDomeSource::Window) {
            moving = standing;
            standing = frameAt(m.t);
        }
        ASSERT_FALSE(hubScreen.domePass.source() == HubDomeSource::Window) << "the dome never stood";
        double drift[3] = {0, 0, 0};
        long changed = 0;
        for (int y = 0; y < windowH; ++y)
            for (int x = 0; x < windowW; ++x) {
                const ofColor a = moving.getColor(x, y), b = standing.getColor(x, y);
                if (a == b) continue;
                ++changed;
                drift[0] += b.r - a.r;
                drift[1] += b.g - a.g;
                drift[2] += b.b - a.b;
            }
        EXPECT_LT(changed, windowW * windowH / 50) << "only edges differ";
        for (const double d : drift) EXPECT_LT(std::abs(d), 0.5 * double(std::max(changed, 1L))) << "the edges' light";
    }
    EXPECT_EQ(takeGlError(), GLenum(GL_NO_ERROR));
}

// While the rings fade in alike over a dome that stands, as Continue's do, the pass is shown from
// four stages painted in the fade's first frames and combined at the rings' alpha: every frame
// leaves the window as the pass painted whole and shown from the buffer does, within the
// rounding of blending, and no pass is painted after the stages. The tips' discs shrink
// meanwhile, seen edge-on at a full tilt: they cover nothing, and the dome stands however they
// shrink, also once the rings are opaque.
TEST_F(HubRender, TheDomeFadingInOverAStandingDomeLeavesTheWindowAsThePassPaintedWholeDoes) {
    startHub();
    struct Frame {
        float rings, discs;
    };
    std::vector<Frame> frames;
    for (int k = 0; k < 19; ++k) frames.push_back({std::min(17.0f * float(k), 255.0f), 0.8f - 0.04f * float(k)});
    const auto windowFrom = [](bool whole, const Frame& f) {
        runFrame([&] {
            hubScreen.introTime = 36;
            hubScreen.advanceDome(0);
            hubScreen.layerAlpha = 1;
            hubScreen.sceneAlpha = 0;
            hubScreen.discScale = f.discs;
            for (float& alpha : hubScreen.ringAlpha) alpha = f.rings;
            if (whole)
                paintDome(true);
            else
                passDome();
            ofSetupScreenPerspective();
            ofBackground(20, 30, 80, 255);
            hubScreen.domePass.show();
        });
        return grab();
    };
    windowFrom(true, frames[0]);  // the dome's shift follows the tilt of the pass before
    std::vector<ofPixels> shown;
    std::vector<HubDomeSource> sources;
    std::vector<HubDomeKey> painted;  // what the buffer holds
    for (const Frame& f : frames) {
        shown.push_back(windowFrom(false, f));
        sources.push_back(hubScreen.domePass.source());
        painted.push_back(hubScreen.domePass.painted().key);
    }
    for (size_t k = 0; k < frames.size(); ++k) {
        SCOPED_TRACE("rings at " + std::to_string(int(frames[k].rings)));
        const bool opaque = frames[k].rings == 255;
        if (!opaque && k >= size_t(HubDomeFade::stages)) {
            EXPECT_TRUE(sources[k] == HubDomeSource::Stages);
            EXPECT_EQ(painted[k].tiles.rings[0], HubDomeFade::stageAlphas[HubDomeFade::stages - 1])
                << "a pass painted after the last stage";
        }
        // The first opaque pass goes straight onto the window, the second is painted, and that
        // one shows from then on.
        if (opaque && frames[k - 1].rings < 255) continue;
        if (opaque && frames[k - 2].rings == 255) {
            EXPECT_TRUE(sources[k] == HubDomeSource::Buffer);
            EXPECT_TRUE(painted[k] == painted[k - 1]) << "the discs' shrinking painted the pass again";
        }
        EXPECT_LE(testsupport::largestDifference(shown[k], windowFrom(true, frames[k])), 2);
    }
    EXPECT_EQ(takeGlError(), GLenum(GL_NO_ERROR));
}

// The reflection is painted again only where its glows, trail and pointer lie, before and after:
// at every step it holds what painting it whole holds, a glow gone and the scene's alpha changed
// included.
TEST_F(HubRender, TheReflectionPaintedWhereItChangedHoldsWhatPaintingItWholeHolds) {
    startHub();
    showScene();
    const auto overWater = [](float x) { return projectToFacade(x, windowH - 6.0f, windowW, windowH); };
    ofVec3f pointer = overWater(200);
    const auto trailTo = [&](float x) {
        pointer = overWater(x);
        for (int k = 0; k < hubTrailLength; ++k) hubScreen.trail[k] = overWater(x - 6.0f * float(k));
    };
    trailTo(200);
    hubScreen.hoveredPart = -1;
    hubScreen.doorHovered = false;
    const auto painted = [&](bool whole) {
        const HubReflection::Paint paint = whole ? HubReflection::Paint::Whole : HubReflection::Paint::Changed;
        runFrame([&] { hubScreen.reflection.refresh(hubScreen.currentReflectionKey(pointer), paint); });
        return hubScreen.reflection.pixels();
    };
    painted(true);
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"the pointer runs along the water", [&] { trailTo(320); }},
        {"a lower part lit", [] { hubScreen.hoveredPart = hubChapterPart(1); }},
        {"its glow gone, the door lit", [] {
             hubScreen.hoveredPart = -1;
             hubScreen.doorHovered = true;
         }},
        {"the door dark, the current part lit", [] {
             hubScreen.doorHovered = false;
             hubScreen.hoveredPart = hubChapterPart(getProgress().stage);
         }},
        {"the scene fading", [] { hubScreen.sceneAlpha = 200; }},
        {"the pointer gone far", [&] { trailTo(40); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        const ofPixels inPlace = painted(false);
        EXPECT_EQ(testsupport::largestDifference(inPlace, painted(true)), 0);
    }
    EXPECT_EQ(takeGlError(), GLenum(GL_NO_ERROR));
}

// The scene as the player sees it: the cursor under the mouse, the facade and its windows.
TEST_F(HubRender, TheCursorLiesUnderTheMouseAndFacadeAndWindowsTakeTheirLookFromTheirUniforms) {
    startHub();
    showScene();
    struct Mouse {
        int x, y;
    };
    // Over the night sky, so the white disc stands out.
    for (const Mouse m : {Mouse{100, 60}, Mouse{560, 90}}) {
        getInputState().mouseX = float(m.x);
        getInputState().mouseY = float(m.y);
        runFrame([] { hubFrame(windowW, windowH); });
        const ofPixels shot = grab();
        const ofColor under = shot.getColor(m.x, m.y), beside = shot.getColor(m.x + 8, m.y);
        EXPECT_GT(under.r + under.g + under.b, 3 * 200) << m.x << "," << m.y << " " << testsupport::describe(under);
        EXPECT_LT(beside.r + beside.g + beside.b, 3 * 150) << testsupport::describe(beside);
    }

    // The facade layer fades in by its own uniform while the scene alpha is still 0, and the
    // windows light in the colour the uniforms give, not the faint vertex colour they are drawn in.
    getProgress().stage = 1;
    hubScreen.sceneAlpha = 0;
    hubScreen.layerAlpha = 1;
    runFrame([] { hubFrame(windowW, windowH); });
    // The left minaret's shaft, ivory.
    const ofVec2f minaret = viewToPixel(hubScreen.facadeView(), facadePoint(-0.398, -0.2), windowW, windowH);
    const ofColor stone = grab().getColor(int(minaret.x), int(minaret.y));
    EXPECT_GT(stone.r + stone.g + stone.b, 3 * 180) << testsupport::describe(stone);

    showScene();
    const int current = hubChapterPart(1);
    hubScreen.partReveal[current] = 1;
    runFrame([] { hubFrame(windowW, windowH); });
    // The middle of chapter 1's window: the part colour (100, 180, 0) lights it.
    const ofVec3f a = hubScreen.anchors[current];
    const ofVec2f glass = viewToPixel(hubScreen.facadeView(), a, windowW, windowH);
    const ofColor lit = grab().getColor(int(glass.x), int(glass.y));
    EXPECT_GT(lit.g, 80) << testsupport::describe(lit);
    EXPECT_GT(lit.g, lit.r + 30) << testsupport::describe(lit);
    EXPECT_LT(lit.b, 90) << testsupport::describe(lit);
    EXPECT_EQ(takeGlError(), GLenum(GL_NO_ERROR));
}

// The rising facade is drawn only over its inked parts and up to where its front's glow can still
// show: at every stage of its rise, and risen, that leaves the window as the whole layer drawn as
// one quad leaves it.
TEST_F(HubRender, TheRisingFacadeDrawnUpToItsFrontLeavesTheWindowAsTheWholeLayerDoes) {
    startHub();
    hubScreen.introTime = 36;
    hubScreen.domeTilt = 90;
    hubScreen.sceneAlpha = 0;
    for (const float layer : {0.05f, 0.3f, 0.55f, 0.75f, 0.95f, 1.0f}) {
        SCOPED_TRACE("layer alpha " + std::to_string(layer));
        hubScreen.layerAlpha = layer;
        const auto windowWith = [](bool whole) {
            runFrame([whole] {
                ofSetupScreenPerspective();
                ofBackground(20, 30, 80, 255);
                if (whole) {
                    applyHubView(hubScreen.facadeView());
                    hubScreen.masjedLayer1.wholeQuads = true;
                    hubScreen.drawFacade(1);
                    hubScreen.masjedLayer1.wholeQuads = false;
                } else {
                    hubScreen.drawStillLayers(hubScreen.currentBackdrop(), HubStillLayer::Facade,
                                              HubStillLayer::Facade + 1);
                }
            });
            return grab();
        };
        EXPECT_EQ(testsupport::largestDifference(windowWith(false), windowWith(true)), 0);
    }
    EXPECT_EQ(takeGlError(), GLenum(GL_NO_ERROR));
}

// The still layers that stood since the last frame come from a picture copied onto the window,
// the others are drawn over it: the window must hold what drawing every layer would leave, in
// each sample, so that thin translucent lines drawn afterwards across the parts' and the
// facade's edges blend as they would. Each case changes the state of a hub that stood still and
// looks at the frame of the change and the next, when the picture is painted again.
TEST_F(HubRender, TheStillLayersCopiedFromTheirPictureLeaveTheWindowAsDrawingThemDoes) {
    startHub();
    showScene();
    runFrame([] { hubFrame(windowW, windowH); });  // the dome's picture
    ASSERT_TRUE(hubScreen.still.copiesOnto(windowW, windowH)) << "the harness's window takes a copy of a picture's samples";

    struct Case {
        const char* what;
        std::function<void()> start, change;
        int copiedAfterChange, copiedNext;  // the layers the picture holds in those two frames
        // The largest channel difference in the frame of the change: the night sky fading in is
        // mixed over the copied layers in one pass, which rounds once where blending rounds twice.
        int within = 1;
    };
    const Case cases[] = {
        {"the scene at rest", [] { showScene(); }, [] {}, HubStillLayer::Count, HubStillLayer::Count},
        {"the scene fading in", [] { hubScreen.sceneAlpha = 100; }, [] { hubScreen.sceneAlpha += 20; },
         HubStillLayer::Parts, HubStillLayer::Count},
        {"the facade and the night sky fading in over the intro's overlay",
         [] {
             hubScreen.sceneAlpha = 0;
             hubScreen.layerAlpha = 0.5f;
         },
         [] { hubScreen.layerAlpha += 0.01f; }, HubStillLayer::Sky, HubStillLayer::Count, 2},
        // Only the box of the dome's change is painted again, the facade and the parts kept.
        {"the dome's rings fading in under the scene",
         [] {
             showScene();
             hubScreen.layerAlpha = 1;
             for (float& alpha : hubScreen.ringAlpha) alpha = 200;
             paintDome();
         },
         [] {
             for (float& alpha : hubScreen.ringAlpha) alpha += 20;
             paintDome();
         },
         HubStillLayer::Count, HubStillLayer::Count},
        // Just short of a full tilt, where the discs are not yet seen edge-on.
        {"the dome's tip discs shrinking, drawn straight onto the picture",
         [] {
             showScene();
             hubScreen.layerAlpha = 1;
             hubScreen.domeTilt = hubScreen.domeShiftTilt = 89;
             hubScreen.discScale = 0.5f;
             passDome();
             passDome();
         },
         [] {
             hubScreen.discScale = 0.4f;
             passDome();
             ASSERT_TRUE(hubScreen.domePass.source() == HubDomeSource::Window);
         },
         HubStillLayer::Count, HubStillLayer::Count},
        {"a chapter's part opened",
         [] {
             showScene();
             getProgress().stage = 2;
         },
         [] { getProgress().stage = 3; }, HubStillLayer::Parts, HubStillLayer::Count},
        // Every picture is made again at the new size: the first frame draws every layer.
        {"the window made smaller", [] {}, [] { kit::harness::inject(kit::Event::size(480, 270)); }, 0,
         HubStillLayer::Count},
    };
    // The hub at the window's size, as its frame sets it.
    const auto showStill = [] {
        if (hubScreen.width != ofGetWidth() || hubScreen.height != ofGetHeight())
            hubScreen.resizeTo(ofGetWidth(), ofGetHeight());
        hubScreen.widthF = float(hubScreen.width);
        hubScreen.heightF = float(hubScreen.height);
        hubScreen.computeAnchors();
        hubScreen.backdrop = hubScreen.currentBackdrop();
        hubScreen.still.step(hubScreen.currentStillKey(hubScreen.backdrop));
        hubScreen.showStill();
    };
    // Thin translucent lines across the whole window, in window pixels.
    const auto drawLines = [] {
        ofSetupScreenPerspective();
        ofSetColor(255, 255, 255, 128);
        for (int k = 0; k < 12; ++k)
            DrawHelper::drawRotatedQuad(windowW / 2.0f, 30.0f * float(k), 1.5f * windowW, 1.3f, 1, 1, 25);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.start();
        for (int i = 0; i < 2; ++i) runFrame(showStill);
        ASSERT_EQ(hubScreen.still.layersHeld(), int(HubStillLayer::Count)) << "what stood is in the picture";
        c.change();
        // The frame of the change, then the next, in which what changed has stood for a frame.
        for (const int copied : {c.copiedAfterChange, c.copiedNext}) {
            const int within = copied == c.copiedAfterChange ? c.within : 1;
            runFrame([&] {
                ofBackground(0, 255);
                showStill();
                drawLines();
            });
            const ofPixels shown = grab();
            EXPECT_EQ(hubScreen.still.layersHeld(), copied);
            EXPECT_EQ(hubScreen.still.skyMixed(), copied == HubStillLayer::Sky)
                << "the night sky fading in over the backdrop alone is mixed over its copy in one pass";
            EXPECT_EQ(hubScreen.still.skyWidth(), ofGetWidth()) << "the night sky follows the window";
            runFrame([&] {
                ofBackground(0, 255);
                hubScreen.drawStillLayers(hubScreen.currentBackdrop(), 0, HubStillLayer::Count);
                drawLines();
            });
            EXPECT_LE(testsupport::largestDifference(shown, grab()), within);
        }
    }
    EXPECT_EQ(takeGlError(), GLenum(GL_NO_ERROR));
    kit::harness::inject(kit::Event::size(windowW, windowH));
    runFrame([] {});
}

// The bars close by a step a frame and may stop a little below 0: they are empty then, not a
// sliver of black along the window's top and bottom rows.
TEST_F(HubRender, LetterboxBarsClosedPastZeroShowNothing) {
    startHub();
    showScene();
    const auto drawn = [](float barFactor) {
        runFrame([barFactor] {
            ofBackground(0, 255);
            HubBackdrop backdrop = hubScreen.currentBackdrop();
            backdrop.barFactor = barFactor;
            hubScreen.drawStillLayers(backdrop, 0, HubStillLayer::Count);
        });
        return grab();
    };
    const ofPixels closed = drawn(0);
    for (const float past : {-0.005f, -0.035f}) {
        SCOPED_TRACE(past);
        EXPECT_EQ(testsupport::largestDifference(closed, drawn(past)), 0);
    }
}

TEST_F(HubRender, AWindowOfNoSizeAllocatesNothingDrawsNothingAndTheHubComesBack) {
    startHub();
    showScene();
    runFrame([] { hubFrame(windowW, windowH); });
    const int bufferWidth = hubScreen.domePass.bufferWidth();
    hubScreen.resizeTo(0, 0);
    EXPECT_EQ(hubScreen.domePass.bufferWidth(), bufferWidth) << "no buffer of no size";
    for (int i = 0; i < 3; ++i)
        runFrame([] {
            ofBackground(0, 255);
            hubFrame(0, 0);
        });
    const ofPixels blank = grab();
    for (int y = 0; y < windowH; y += 7)
        for (int x = 0; x < windowW; x += 7) ASSERT_EQ(blank.getColor(x, y), ofColor(0, 0, 0, 255)) << x << "," << y;
    EXPECT_EQ(takeGlError(), GLenum(GL_NO_ERROR));
    EXPECT_TRUE(std::isfinite(hubScreen.anchors[0].x));

    hubScreen.resizeTo(windowW, windowH);
    EXPECT_GT(hubScreen.domeRedraw, 0) << "the dome is rendered again";
    runFrame([] { hubFrame(windowW, windowH); });
    const ofVec2f minaret = viewToPixel(hubScreen.facadeView(), facadePoint(-0.398, -0.2), windowW, windowH);
    const ofColor stone = grab().getColor(int(minaret.x), int(minaret.y));
    EXPECT_GT(stone.r + stone.g + stone.b, 3 * 180) << testsupport::describe(stone);
    EXPECT_EQ(takeGlError(), GLenum(GL_NO_ERROR));
}

TEST_F(HubRender, WithoutItsReflectionPictureTheHubHasNoReflectionAndKeepsWorking) {
    startHub("reflection.png");
    showScene();
    EXPECT_FALSE(hubScreen.reflection.exists());
    getInputState().mouseX = windowW / 2.0f;
    getInputState().mouseY = float(windowH) - 4;
    for (int i = 0; i < 3; ++i) runFrame([] { hubFrame(windowW, windowH); });
    EXPECT_EQ(takeGlError(), GLenum(GL_NO_ERROR));
    EXPECT_FALSE(hubScreen.reflection.exists());
    // Chapter 1's part still answers.
    const ofVec2f part = viewToPixel(hubScreen.facadeView(), hubScreen.anchors[hubChapterPart(1)], windowW, windowH);
    getInputState().mouseX = part.x;
    getInputState().mouseY = part.y;
    runFrame([] { hubFrame(windowW, windowH); });
    EXPECT_EQ(hubScreen.hoveredPart, hubChapterPart(1));
}

}  // namespace
