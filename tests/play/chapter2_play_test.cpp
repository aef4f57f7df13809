// Scripted play of chapter 2: every level entered directly and solved by a press on its answer,
// worked out from the level's rule for the frame of the press, after presses on a wrong body or
// at a wrong time that must not solve it; level 1 also runs the pick protocol (an early press, a
// held button, a wrong pick cancelling a countdown, one cue per set-up). The last level runs
// through a resize, then through its whole finale to the prompt. Each solved level leaves a
// picture of its trace in the build folder.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/game.h"
#include "play/app_shell_support.h"
#include "play/play_drawn_twice.h"
#include "chapters/Chapter2Screen.h"
#include "chapters/Chapter2SlidingSquares.h"
#include "chapters/SphereGrid.h"
#include "core/PauseMenu.h"
#include "core/Progress.h"
#include "kit/harness.h"

namespace {

constexpr int scenePlay2 = 20, sceneSelect2 = 3;
// Thirty frames a second halve the cost of the long countdowns; every window the answers need
// is several frames wide at this rate. The finale's windows (its rhythm's phases, the freeze, its
// samples) are wider still and take twenty.
constexpr double levelFrameTime = 1.0 / 30, finaleFrameTime = 1.0 / 20;
constexpr float rootHalf = 0.70710678f;  // cos 45 and sin 45
constexpr float halfPi = 1.5707963f;
const char* const solvedMusic = "Music/Vole 02 (30 sec).mp3";
const char* const cueSound = "key.wav";

struct Window {
    float W, H;
};
// What a press's point is worked out from: the window, and the seconds since set-up of the frame
// whose pose the press is judged against.
using PointRule = std::function<ofVec2f(Window w, float seconds)>;

struct Press {
    const char* what;
    float seconds;  // after set-up, the frame of the press
    PointRule point;
    std::function<Object*()> picked;  // the body that must get the pen; empty: some body; nullptr: none
    int repeatEvery = 0;              // frames between presses until one picks (a body, or the answer)
};

struct LevelCase {
    int level;
    std::vector<Press> wrong;
    Press right;
    bool pickProtocol = false;  // also the early press, the held button, the cancel and the cue
};

Object* nothing() { return nullptr; }

// ---- the levels' geometry, from their rules -------------------------------------------------

ofVec2f turned45(float x, float y) { return {(x - y) * rootHalf, (x + y) * rootHalf}; }

ofVec2f slidingCell(int level, int i, int j, Window w) {
    const float W = w.W, H = w.H;
    switch (level) {
        case 3: return ofVec2f(W / 2, 0.55f * H) + turned45((-0.25f + 0.1f * i) * H, (-0.25f + 0.1f * j) * H);
        case 4: return {W / 2 + (-0.25f + 0.1f * i) * H, (0.3f + 0.1f * j) * H};
        case 5: return {W / 2 + (-0.245f + 0.07f * i) * H, (0.305f + 0.07f * j) * H};
        default: return ofVec2f(W / 2, 0.55f * H) + turned45((-0.21f + 0.06f * i) * H, (-0.21f + 0.06f * j) * H);
    }
}

PointRule atCell(int level, int i, int j) {
    return [=](Window w, float) { return slidingCell(level, i, j, w); };
}

// The disc grid's cell centres; within a step the discs are carried by the eased share of one
// pitch that the grid's clock has reached.
ofVec2f gridCell(int i, int j, Window w) {
    return {w.W / 2 + (-0.6f + 0.06f * i + (j % 2 ? 0.03f : 0)) * w.H, (0.25f + 0.06f * j) * w.H};
}
float gridEase() { return std::sin(halfPi * sphereGrid.phase); }
PointRule gridDisc(int i, int j, int direction) {
    return [=](Window w, float) { return gridCell(i, j, w) + ofVec2f(direction * 0.06f * w.H * gridEase(), 0); };
}

// Level 2's wave row at the elapsed time of the frame.
PointRule waveDisc(int i) {
    return [=](Window w, float) {
        const float t = ofGetElapsedTimef();
        return ofVec2f(w.W / 2 - 0.4f * w.H + 0.015f * w.H * (i - 10), w.H / 2 + 0.07f * w.H * std::sin(t + 0.3f * i));
    };
}
PointRule turningRingDisc() {
    return [](Window w, float) {
        const float a = 45 * ofGetElapsedTimef() * 3.14159265f / 180;
        return ofVec2f(w.W / 2 + 0.4f * w.H + 0.1f * w.H * std::cos(a), w.H / 2 + 0.1f * w.H * std::sin(a));
    };
}

// Level 8's square 0: out along one diagonal by f = 8 |1/2 - frac(T)| steps of 0.05 H, where the
// second clock T moves only in the odd half units of the first (0.46 a second each).
ofVec2f crossSquareZero(Window w, float seconds) {
    const float phase = 0.46f * seconds;
    const int halfUnits = int(std::floor(2 * phase));
    float T = 0.5f * float(halfUnits / 2);
    if (halfUnits % 2 == 1) T += phase - 0.5f * float(halfUnits);
    const float f = 8 * std::fabs(0.5f - (T - std::floor(T)));
    const int p = int(std::floor(T + 0.5f)) % 2;
    const float step = 0.05f * w.H;
    const ofVec2f V(rootHalf * step, rootHalf * step), U(-rootHalf * step, rootHalf * step);
    return ofVec2f(w.W / 2, w.H / 2) + (p == 0 ? U * -f : V * f);
}

Object* tile(int k) { return &chapter2SlidingGrid.tiles[k]; }
Object* gridSphere(int n) { return &sphereGrid.spheres[n]; }

const LevelCase levelCases[] = {
    // The disc turns in place: 0.18 H right of its centre, not 0.06 H above that.
    {1,
     {{"above the answer", 0.6f, [](Window w, float) { return ofVec2f(w.W / 2 + 0.18f * w.H, w.H / 2 - 0.06f * w.H); },
       [] { return (Object*)&chapter2MainDisc; }}},
     {"the answer", 0.8f, [](Window w, float) { return ofVec2f(w.W / 2 + 0.18f * w.H, w.H / 2); },
      [] { return (Object*)&chapter2MainDisc; }},
     true},
    // Only the wave row draws the hint's vertical line; the turning ring does not.
    {2, {{"a ring disc", 0.6f, turningRingDisc(), [] { return (Object*)&chapter2SmallDiscs[29]; }}},
     {"a wave disc", 0.8f, waveDisc(5), [] { return (Object*)&chapter2SmallDiscs[5]; }}},
    // Tiles 21 and 22 run round one loop; 21 rests in cell (1, 3) from its fourth slide (3.33 s,
    // a slide every second) until 4 s.
    {3,
     {{"the answer cell before its tile", 2.6f, atCell(3, 1, 3), nothing},
      {"tile 22 a cell behind", 2.8f, atCell(3, 2, 4), [] { return tile(22); }}},
     {"tile 21 in the answer cell", 3.6f, atCell(3, 1, 3), [] { return tile(21); }}},
    // The tile in cell (3, 5) while it rests; not the one leaving it half way up its second slide.
    {4,
     {{"the tile leaving the answer cell", 1.75f,
       [](Window w, float) { return slidingCell(4, 3, 5, w) - ofVec2f(0, 0.05f * w.H); }, {}}},
     {"the tile resting in the answer cell", 2.2f, atCell(4, 3, 5), {}}},
    // A press at cell (4, 5)'s centre on any tile; not one cell higher.
    {5, {{"the cell above the answer", 0.6f, atCell(5, 4, 4), {}}}, {"the answer cell", 1.0f, atCell(5, 4, 5), {}}},
    // The squares are random: pressed every few frames, first on the wrong side, until one picks.
    {6,
     {{"right of the centre", 0.55f, [](Window w, float) { return ofVec2f(w.W / 2 + 0.2f * w.H, w.H / 2); }, {}, 5}},
     {"left of the centre", 0.6f, [](Window w, float) { return ofVec2f(w.W / 2 - 0.2f * w.H, w.H / 2); }, {}, 5}},
    // Bar 0 lies across the middle of the tumbling square's right edge for phases 3.56 to 3.94
    // (of 5, at 0.7 a second); bar 1 turns in place far from it.
    {7,
     {{"bar 1", 0.6f, [](Window w, float) { return ofVec2f(w.W / 2 - 0.45f * w.H, w.H / 2); },
       [] { return (Object*)&chapter2Bars[1]; }},
      {"the answer point before bar 0", 1.0f, [](Window w, float) { return ofVec2f(w.W / 2 + 0.125f * w.H, w.H / 2); },
       nothing}},
     {"bar 0 over the answer point", 5.36f, [](Window w, float) { return ofVec2f(w.W / 2 + 0.125f * w.H, w.H / 2); },
      [] { return (Object*)&chapter2Bars[0]; }}},
    // Square 0 counts only while more than 0.15 H out (f > 3): not half way in, but at rest out.
    {8, {{"square 0 half way in", 1.63f, crossSquareZero, [] { return (Object*)&chapter2CrossSquares[0]; }}},
     {"square 0 out", 4.9f, crossSquareZero, [] { return (Object*)&chapter2CrossSquares[0]; }}},
    // In step 0 row 5 (sliding left) wants an even column, row 4 (sliding right) an odd one.
    {9, {{"row 4, column 10", 0.6f, gridDisc(10, 4, 1), [] { return gridSphere(94); }}},
     {"row 5, column 10", 0.75f, gridDisc(10, 5, -1), [] { return gridSphere(115); }}},
    // The tile in cell (0, 3) while it rests (a slide every 1.25 s); not its neighbour.
    {10, {{"cell (1, 3)", 0.6f, atCell(10, 1, 3), {}}}, {"cell (0, 3)", 1.0f, atCell(10, 0, 3), {}}},
    // A disc that starts an even step in cell (12, 5) runs right, down-right, left, up-left and
    // closes its path after four steps; one starting in (11, 5) never does.
    {11, {{"a disc from (11, 5)", 0.6f, gridDisc(11, 5, 1), [] { return gridSphere(116); }}},
     {"a disc from (12, 5) in step 4", 4.7f, gridDisc(12, 5, 1), {}}},
};

class Chapter2Play : public ShellRun {
protected:
    void startSmall(double dt = levelFrameTime) {
        frameTime = dt;
        ShellRun::startSmall(dt);
    }

    void enter(int level) {
        getProgress().levels[2][level] = LevelState::Open;
        enterSceneForTest(scenePlay2, level);
        framesSinceSetup = 0;
        soundsFrom = kit::harness::frame();
        ASSERT_EQ(currentScene(), scenePlay2);
        ASSERT_EQ(chapter2Screen.level, level);
    }

    Window window() const { return {float(ofGetWidth()), float(ofGetHeight())}; }
    int framesFor(float seconds) const { return int(std::ceil(seconds / frameTime)); }
    float poseSeconds() const { return float(framesSinceSetup * frameTime); }

    void play(int n) {
        ShellRun::frames(n);
        framesSinceSetup += n;
    }
    // Steps until the condition holds after a frame; false when it never did.
    bool stepUntil(const std::function<bool()>& condition, float seconds) {
        for (int i = 0; i < framesFor(seconds); ++i) {
            if (!kit::harness::step(1)) return false;
            ++framesSinceSetup;
            if (condition()) return true;
        }
        return false;
    }
    // The frame before the press, whose pose the press is judged against.
    void stepToPressAt(float seconds) {
        const int target = framesFor(seconds) - 1;
        if (framesSinceSetup < target) play(target - framesSinceSetup);
    }

    // Pressed for one frame, then released.
    void click(ofVec2f p) {
        kit::harness::inject(kit::Event::press(OF_MOUSE_BUTTON_LEFT, int(std::lround(p.x)), int(std::lround(p.y))));
        play(1);
        kit::harness::inject(kit::Event::release(OF_MOUSE_BUTTON_LEFT));
        play(1);
    }

    void press(const Press& p, bool answer) {
        SCOPED_TRACE(p.what);
        stepToPressAt(p.seconds);
        Object* const before = chapter2Screen.pen.parent;
        const auto pickDone = [&] {
            if (answer && p.repeatEvery) return chapter2Screen.run.successCountdown > 0;
            return chapter2Screen.pen.parent != before;
        };
        for (int attempt = 0; attempt < 200; ++attempt) {
            click(p.point(window(), poseSeconds()));
            if (!p.repeatEvery || pickDone()) break;
            play(p.repeatEvery - 2);
            if (HasFatalFailure()) return;
        }
        Object* const picked = chapter2Screen.pen.parent;
        if (!p.picked) {
            EXPECT_NE(picked, nullptr) << "the press found no body";
        } else if (p.picked() == nullptr) {
            EXPECT_EQ(picked, before) << "the press picked a body";
        } else {
            EXPECT_EQ(picked, p.picked());
        }
        // The pen leaves the body it rode before it takes the next, and hangs on it once.
        if (before && picked != before) {
            EXPECT_EQ(before->childCount, 0) << "the pen still hangs on the body it left";
        }
        if (picked) {
            EXPECT_EQ(picked->childCount, 1);
        }
    }

    int soundCount(const std::string& operation, const std::string& file) const {
        return count(soundCalls(operation, soundsFrom), file);
    }

    void solve(const LevelCase& c);
    void pressEarlyAndHold(ofVec2f answer);
    void cancelAndRestart(const LevelCase& c);

    double frameTime = levelFrameTime;
    long framesSinceSetup = 0;
    long soundsFrom = 0;
};

// A press within half a second of set-up is lost, not kept for later, and a button held past
// that time picks nothing: a pick needs a press.
void Chapter2Play::pressEarlyAndHold(ofVec2f answer) {
    SCOPED_TRACE("an early press, held");
    stepToPressAt(0.3f);
    kit::harness::inject(kit::Event::press(OF_MOUSE_BUTTON_LEFT, int(std::lround(answer.x)), int(std::lround(answer.y))));
    play(framesFor(1));
    kit::harness::inject(kit::Event::release(OF_MOUSE_BUTTON_LEFT));
    play(1);
    EXPECT_EQ(chapter2Screen.pen.parent, nullptr);
    EXPECT_EQ(chapter2Screen.run.successCountdown, 0);
}

// Once the cue has sounded, a wrong pick cancels the countdown and nothing is recorded; the
// next correct pick starts it again, and that countdown runs silent.
void Chapter2Play::cancelAndRestart(const LevelCase& c) {
    SCOPED_TRACE("a wrong pick during the countdown");
    const Chapter2Run& run = chapter2Screen.run;
    ASSERT_TRUE(stepUntil([&] { return run.successCountdown < 2.5f; }, c.right.seconds + 5));
    EXPECT_EQ(soundCount("play", cueSound), 1);
    click(c.wrong.front().point(window(), poseSeconds()));
    EXPECT_EQ(run.successCountdown, 0);
    EXPECT_FALSE(stepUntil([] { return chapter2Screen.done; }, 1.5f));
    EXPECT_EQ(getProgress().levels[2][c.level], LevelState::Open);
    click(c.right.point(window(), poseSeconds()));
    ASSERT_NEAR(run.successCountdown, chapter2Level(c.level).countdown, 3 * frameTime);
}

void Chapter2Play::solve(const LevelCase& c) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    enter(c.level);
    if (HasFatalFailure()) return;
    const Chapter2Level& rules = chapter2Level(c.level);
    const Chapter2Run& run = chapter2Screen.run;
    if (c.pickProtocol) pressEarlyAndHold(c.right.point(window(), poseSeconds()));
    for (const Press& p : c.wrong) {
        press(p, false);
        EXPECT_EQ(run.successCountdown, 0) << p.what;
    }
    // A wrong pick leaves the level unsolved until the next press.
    ASSERT_FALSE(chapter2Screen.done);
    EXPECT_EQ(getProgress().levels[2][c.level], LevelState::Open);

    press(c.right, true);
    const bool decidedLater = c.level == 11;
    if (decidedLater) {
        EXPECT_EQ(run.successCountdown, 0);
        // The path closes after four steps of one second.
        ASSERT_TRUE(stepUntil([&] { return run.successCountdown > 0; }, 4.5f)) << "the path never closed";
        EXPECT_GT(poseSeconds(), c.right.seconds + 3.8f);
    } else {
        EXPECT_NEAR(run.successCountdown, rules.countdown, 3 * frameTime) << "the press was not taken as the answer";
    }
    if (c.pickProtocol) cancelAndRestart(c);
    if (HasFatalFailure()) return;

    bool pictured = false;
    const auto finished = [&] {
        if (!pictured && run.successCountdown > 0 && run.successCountdown < 1.5f) {
            pictured = true;
            savePicture("chapter2_level" + std::to_string(c.level) + ".png");
        }
        return chapter2Screen.done || currentScene() != scenePlay2;
    };
    // Level 6 counts down only once its square has carried the pen near the centre.
    const float allowed = rules.countdown + (rules.countsNearCentreOnly ? 4 : 0.5f);
    ASSERT_TRUE(stepUntil(finished, allowed)) << "not solved";
    EXPECT_TRUE(pictured);
    EXPECT_EQ(currentScene(), sceneSelect2);
    EXPECT_EQ(chapter2Screen.level, -1);
    EXPECT_EQ(getProgress().levels[2][c.level], LevelState::JustSolved);
    EXPECT_EQ(soundCount("play", cueSound), 1) << "the success cue, once per set-up";
}

class Chapter2Levels : public Chapter2Play, public ::testing::WithParamInterface<LevelGroup> {};

TEST_P(Chapter2Levels, AnswerSolvesAfterWrongPresses) {
    startSmall();
    for (int level : GetParam().levels) {
        for (const LevelCase& c : levelCases)
            if (c.level == level) solve(c);
        if (HasFatalFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Chapter2, Chapter2Levels,
                         ::testing::Values(LevelGroup{"Levels1_2_6_9", {1, 2, 6, 9}},
                                           LevelGroup{"Levels3_4_5", {3, 4, 5}}, LevelGroup{"Levels7_8", {7, 8}},
                                           LevelGroup{"Levels10_11", {10, 11}}),
                         levelGroupName);

// Level 6 at ten frames a second, where one frame's inward pull is longer than the squares'
// arrival reach: the squares still arrive at the centre and respawn at the rim, so after eight
// seconds the field still lies round the answer's place and a press there still picks.
TEST_F(Chapter2Play, SpiralKeepsItsFieldAtLongFrames) {
    startSmall(0.1);
    enter(6);
    play(framesFor(8));
    const Window w = window();
    const ofVec2f centre(w.W / 2, w.H / 2);
    int shown = 0;
    for (const ScatteredSquare& s : chapter2ScatteredSquares)
        if (ofVec2f(s.square.x, s.square.y).distance(centre) > 0.1f * w.H && s.square.color.a > 1) ++shown;
    EXPECT_GT(shown, 50) << "the squares gathered in the centre";
    press({"left of the centre", 8.5f, [](Window w, float) { return ofVec2f(w.W / 2 - 0.2f * w.H, w.H / 2); }, {}, 3}, true);
    EXPECT_NEAR(chapter2Screen.run.successCountdown, chapter2Level(6).countdown, 0.3f);
}

// From the answer until the level ends itself, every third moment drawn twice shows one picture
// and leaves the level as its update left it: the wings, the countdown and the pen.
TEST_F(Chapter2Play, MomentsOfASolvedLevelDrawnTwiceShowOnePictureAndChangeNothing) {
    startSmall();
    enter(1);
    press(levelCases[0].right, true);
    ASSERT_GT(chapter2Screen.run.successCountdown, 0);
    ASSERT_TRUE(drawntwice::stepUntil([] { return currentScene() != scenePlay2; },
                                      framesFor(chapter2Level(1).countdown + 1), 3,
                                      [] { return drawnAlone(chapter2Screen); }, chapter2Screen.run,
                                      chapter2Screen.pen, chapter2MainDisc, chapter2Screen.done));
    EXPECT_EQ(currentScene(), sceneSelect2);
    EXPECT_EQ(getProgress().levels[2][1], LevelState::JustSolved);
}

// The last level: a press on the middle disc's top while it is not yet large is wrong; one while
// it is large starts the countdown, and the finale begins at the next beat. A resize in the
// finale restarts the level cleanly; solved again, it runs through the finale to the prompt with
// the window minimised, by its updates alone, one moment in ten drawn twice showing one picture
// and changing nothing; and Enter leaves the chapter complete.
TEST_F(Chapter2Play, FinaleRunsToThePromptAndEndsTheChapter) {
    startSmall(finaleFrameTime);
    checkEveryLimitedFrame();
    Progress& progress = getProgress();
    for (int level = 1; level <= 11; ++level) progress.levels[2][level] = LevelState::Solved;
    enter(12);
    const Chapter2Run& run = chapter2Screen.run;
    const Chapter2FinaleState& finale = run.finale;
    const Sphere& middle = chapter2FinaleDiscs[1];
    const auto beats = [] { return ofGetElapsedTimef() * 0.54f; };
    const auto inBeat = [&](int phase, float from, float to) {
        const float b = beats();
        const float u = b - std::floor(b);
        return poseSeconds() > 0.5f && int(std::floor(b)) % 4 == phase && u >= from && u <= to;
    };
    const auto top = [this](float above) { return ofVec2f(window().W / 2, window().H / 2 - above * window().H); };

    // Growing, at scale 0.94: on the disc, high enough, but not large.
    ASSERT_TRUE(stepUntil([&] { return inBeat(0, 0.78f, 0.82f); }, 8));
    click(top(0.12f));
    EXPECT_EQ(chapter2Screen.pen.parent, &middle);
    EXPECT_EQ(run.successCountdown, 0);
    EXPECT_NEAR(chapter2Screen.pen.maxLength, 0.3f * window().H, 0.01f);
    EXPECT_NEAR(chapter2Screen.pen.width, 0.004f * window().H, 1e-4f);

    const auto solve = [&] {
        ASSERT_TRUE(stepUntil([&] { return inBeat(1, 0.1f, 0.5f); }, 8));
        ASSERT_GT(middle.scale, 1);
        click(top(0.13f));
        ASSERT_NEAR(run.successCountdown, 45, 3 * frameTime);
        EXPECT_EQ(middle.childCount, 1);
        const float radius = (0.13f / 0.15f - 0.7f) * 3.33f;
        EXPECT_NEAR(finale.radius, radius, 0.05f);
        EXPECT_NEAR(chapter2Screen.pen.width, (0.0018f * finale.radius + 0.003f) * window().H, 1e-4f);
        // The finale waits for the next growing phase.
        ASSERT_FALSE(finale.running);
        ASSERT_TRUE(stepUntil([&] { return finale.running; }, 6));
        EXPECT_TRUE(inBeat(0, 0, 0.54f * float(frameTime) + 0.005f)) << "at the first frame of the beat";
        EXPECT_NEAR(chapter2Screen.pen.maxLength, 5.7f * window().H, 0.01f);
    };
    solve();
    if (HasFatalFailure()) return;
    const long finaleFrame = kit::harness::frame();
    ASSERT_TRUE(stepUntil([&] { return finale.musicStarted; }, 1.2f));
    EXPECT_NEAR(kit::harness::frame() - finaleFrame, framesFor(1), 2) << "the music a second after the finale began";
    EXPECT_EQ(soundCount("play", solvedMusic), 1);
    play(framesFor(0.4f));
    EXPECT_EQ(finale.fade, 255);
    EXPECT_TRUE(getPauseMenu().disabled);
    EXPECT_GT(finale.sampleCount, 0);

    // A resize restarts the level with nothing left of its finale.
    const long resizeFrame = kit::harness::frame();
    kit::harness::inject(kit::Event::size(576, 324));
    play(1);
    ASSERT_EQ(ofGetHeight(), 324);
    EXPECT_FALSE(finale.running);
    EXPECT_FALSE(finale.musicStarted);
    EXPECT_EQ(finale.fade, 0);
    EXPECT_EQ(finale.sampleCount, 0);
    EXPECT_EQ(finale.paletteA[0].alpha, 0);
    EXPECT_EQ(run.successCountdown, 0);
    EXPECT_EQ(chapter2Screen.pen.parent, nullptr);
    EXPECT_FALSE(getPauseMenu().disabled);
    EXPECT_GE(count(soundCalls("stop", resizeFrame), solvedMusic), 1) << "the solved music stops";
    framesSinceSetup = 0;
    soundsFrom = kit::harness::frame();

    solve();
    if (HasFatalFailure()) return;
    int samplesWhenEightLeft = -1;
    bool frozen = false;
    const auto finishedRun = [&] {
        if (samplesWhenEightLeft < 0 && run.successCountdown <= 8) samplesWhenEightLeft = finale.sampleCount;
        frozen = frozen || finale.discsFrozen;
        EXPECT_LE(finale.sampleCount, 256);
        EXPECT_TRUE(getPauseMenu().disabled);
        return run.finished;
    };
    ASSERT_TRUE(drawntwice::stepUntil(finishedRun, framesFor(45), 10, [] { return drawnAlone(chapter2Screen); }, run,
                                      chapter2Screen.pen, chapter2FinaleDiscs, chapter2Screen.done));
    EXPECT_LT(run.successCountdown, 6);
    EXPECT_GE(samplesWhenEightLeft, 130);
    EXPECT_LE(samplesWhenEightLeft, 160);
    EXPECT_EQ(finale.sampleCount, samplesWhenEightLeft) << "no samples with 8 s or less left";
    EXPECT_TRUE(frozen) << "the discs never stopped";
    EXPECT_EQ(progress.levels[2][12], LevelState::JustSolved);
    EXPECT_EQ(soundCount("play", cueSound), 0) << "the finale has no cue";
    EXPECT_EQ(currentScene(), scenePlay2) << "the finale waits for the prompt";
    // With its discs stopped and its mosaic full, the finale stands: once a frame has shown it,
    // the frames after it, a pointer's move among them, change nothing.
    play(1);
    kit::harness::inject(kit::Event::move(int(window().W / 3), int(window().H / 3)));
    for (int frame = 0; frame < 10; ++frame) {
        play(1);
        EXPECT_TRUE(drawnChange().isEmpty()) << frame;
    }
    savePicture("chapter2_level12_mosaic.png");

    kit::harness::inject(kit::Event::keyDown(kit::keys::Enter));
    play(2);
    kit::harness::inject(kit::Event::keyUp(kit::keys::Enter));
    play(1);
    EXPECT_EQ(currentScene(), sceneSelect2);
    for (int level = 1; level <= 12; ++level)
        EXPECT_NE(progress.levels[2][level], LevelState::Open) << "level " << level;
    EXPECT_EQ(progress.levels[2][12], LevelState::JustSolved);
}

}  // namespace
