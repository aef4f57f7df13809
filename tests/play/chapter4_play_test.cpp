// Scripted play of chapter 4: every level entered directly and solved by a release at its answer,
// its pattern revealed in line with the trace; and the success sequence of level 1 step by step
// at a fixed frame time, with a resize during its overlay, up to the prompt and the way out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "app/Scene.h"
#include "app/game.h"
#include "chapters/Chapter4Levels.h"
#include "chapters/Chapter4Screen.h"
#include "chapters/SlowMotion.h"
#include "core/Angles.h"
#include "core/DrawHelper.h"
#include "core/PatternRenderer.h"
#include "core/PauseMenu.h"
#include "core/Progress.h"
#include "app_shell_support.h"
#include "kit/harness.h"
#include "pattern_reveal_check.h"
#include "play_drawn_twice.h"

namespace {

constexpr int progressRow = 4;
constexpr int testWindowWidth = 640, testWindowHeight = 360;

float W() { return float(ofGetWidth()); }
float H() { return float(ofGetHeight()); }
float secondsSinceSetup() { return ofGetElapsedTimef() - chapter4Screen.run.setupTime; }
ofVec2f centre(const Object& o) { return {o.x, o.y}; }
ofVec2f onAxis(const Cube& bar, float along) { return centre(bar) + bar.vertices[5] * along; }

struct LevelAnswer;

class Chapter4Play : public ShellRun {
protected:
    void enterLevel(int level, double frameTime) {
        startOn(testWindowWidth, testWindowHeight, frameTime);
        checkEveryLimitedFrame();
        getProgress().levels[progressRow][level] = LevelState::Open;
        enterSceneForTest(Scene::Play4, level);
        ASSERT_EQ(currentScene(), Scene::Play4);
        ASSERT_EQ(chapter4Screen.level, level);
        dt = float(frameTime);
    }

    int framesFor(float seconds) const { return int(std::ceil(seconds / dt)) + 2; }

    // Runs the mechanism until the release, `seconds` after set-up, reaches the game.
    void waitUntil(float seconds) {
        ASSERT_TRUE(stepUntil([&] { return secondsSinceSetup() >= seconds - 1.5f * dt; }, framesFor(seconds)));
    }

    // Press, then release one frame later at the point the bodies' poses give; the release's
    // update picks with the poses the point was taken from.
    void releaseAt(const std::function<ofVec2f()>& point) {
        const ofVec2f before = point();
        kit::harness::inject(kit::Event::press(OF_MOUSE_BUTTON_LEFT, int(before.x), int(before.y)));
        ASSERT_TRUE(kit::harness::step(1));
        const ofVec2f p = point();
        kit::harness::inject(kit::Event::release(OF_MOUSE_BUTTON_LEFT, int(std::lround(p.x)), int(std::lround(p.y))));
        ASSERT_TRUE(kit::harness::step(1));
    }

    // Level 6 entered at 20 frames a second and solved by a release at its answer.
    const LevelAnswer& solveLevelSix();

    float dt = 0;
};

// ---- every level: the answer, the reveal, the picture ------------------------------------

struct LevelAnswer {
    int level;
    float seconds;  // after set-up
    std::function<ofVec2f()> point;
    Object* body;
};
void PrintTo(const LevelAnswer& c, std::ostream* os) { *os << "level " << c.level; }

const LevelAnswer levelAnswers[] = {
    {1, 4, [] { return onAxis(chapter4Bars[1], 0.47f); }, &chapter4Bars[1]},
    // The designed points of levels 2 and 4 lie on their discs' edges: these are inside the
    // tolerance, on the disc.
    {2, 3.75f,
     [] {
         const Turn t(-135);
         return centre(chapter4Discs[0]) + ofVec2f(t.c, t.s) * (0.14f * H());
     },
     &chapter4Discs[1]},
    {3, 2.6f,
     [] { return ofVec2f(W() / 2, 0.57f * H()) + Turn(-23).apply({-0.25f * H(), 0}); }, &chapter4Discs[1]},
    {4, 9, [] { return ofVec2f(W() / 2 - 0.185f * H(), H() / 2); }, &chapter4Discs[2]},
    {5, 18, [] { return onAxis(chapter4Rods[2], 0.5f); }, &chapter4Rods[2]},
    {6, 1.3f, [] { return onAxis(chapter4Rods[2], 0.95f); }, &chapter4Rods[2]},
    {7, 3, [] { return ofVec2f(W() / 2 - 0.29f * H(), 0.57f * H()); }, &chapter4Discs[2]},
};

const LevelAnswer& Chapter4Play::solveLevelSix() {
    enterLevel(6, 0.05);
    const LevelAnswer& answer = levelAnswers[5];
    waitUntil(answer.seconds);
    releaseAt(answer.point);
    return answer;
}

class Chapter4LevelPlay : public Chapter4Play, public ::testing::WithParamInterface<LevelAnswer> {};

TEST_P(Chapter4LevelPlay, ReleaseAtTheAnswerRevealsThePatternInLineWithTheTrace) {
    const LevelAnswer& c = GetParam();
    const Chapter4Level& level = chapter4Level(c.level);
    // 20 frames a second: the countdown still falls with the clock, in a third of the frames.
    enterLevel(c.level, 0.05);

    // The target figure fills a good part of the answer box and stays inside it.
    DrawRecording hint;
    setDrawRecording(&hint);
    chapter4Screen.drawHint(c.level);
    setDrawRecording(nullptr);
    float left = W(), right = 0, top = H(), bottom = 0;
    for (const DrawRecording::Batch& batch : hint.batches)
        for (const DrawRecording::Vertex& v : batch.vertices) {
            left = std::min(left, v.x), right = std::max(right, v.x);
            top = std::min(top, v.y), bottom = std::max(bottom, v.y);
        }
    EXPECT_GE(left, W() / 2 - 0.18f * H());
    EXPECT_LE(right, W() / 2 + 0.18f * H());
    EXPECT_GE(top, 0.02f * H());
    EXPECT_LE(bottom, 0.2f * H());
    EXPECT_GT(right - left, 0.2f * 0.36f * H());
    waitUntil(c.seconds);
    releaseAt(c.point);
    ASSERT_EQ(chapter4Screen.pen.parent, c.body) << "the release picked another body";
    ASSERT_GT(chapter4Screen.successCountdown, level.countdownStart - 2 * dt) << "the release was not the answer";
    EXPECT_EQ(chapter4Screen.pen.maxLength, chapter4SuccessInk(level, ofGetHeight()));

    // The long wait over the full overlay is waited out once, by the sequence test.
    chapter4Screen.run.revealWait = 0;
    const float toReveal = level.countdownStart - level.revealThreshold + 255 / Chapter4Screen::overlayRate + 2;
    ASSERT_TRUE(stepUntil([] { return chapter4Screen.run.revealProgress >= 1; }, framesFor(toReveal + 1)));
    EXPECT_TRUE(chapter4Screen.run.patternBuilt);
    EXPECT_FALSE(chapter4Screen.run.finished);

    const float imageX = W() / 2, imageY = level.imageCentreY * H();
    EXPECT_GT(traceOnPatternCurve(imageX, imageY), 0.95f);
    expectPatternShown(imageX, imageY, "chapter4_level" + std::to_string(c.level) + "_reveal.png");
    EXPECT_EQ(kit::harness::glErrorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, Chapter4LevelPlay, ::testing::ValuesIn(levelAnswers),
                         [](const ::testing::TestParamInfo<LevelAnswer>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

// ---- level 1's success sequence, frame by frame ------------------------------------------

int keyCuesPlayed() {
    int n = 0;
    for (const kit::harness::SoundCall& call : kit::harness::soundLog())
        n += call.file.find("key.wav") != std::string::npos && call.operation == "play";
    return n;
}

TEST_F(Chapter4Play, SuccessSequenceOfLevelOneStepByStep) {
    // 40 frames a second: the overlay gains exactly 5 a frame and is full after 51 frames.
    enterLevel(1, 0.025);
    Chapter4Screen& s = chapter4Screen;

    // A release within half a second of set-up does nothing, a wrong one moves the pen without
    // a countdown, and one over no body leaves the trace running.
    releaseAt([] { return onAxis(chapter4Bars[0], 0.5f); });
    EXPECT_EQ(s.pen.parent, nullptr);
    waitUntil(1);
    releaseAt([] { return onAxis(chapter4Bars[0], 0.5f); });
    EXPECT_EQ(s.pen.parent, &chapter4Bars[0]);
    EXPECT_EQ(s.successCountdown, 0);
    releaseAt([] { return ofVec2f(20, H() - 20); });
    EXPECT_EQ(s.pen.parent, &chapter4Bars[0]);
    EXPECT_TRUE(s.pen.drawing);

    // The answer, and the whole sequence.
    const int cuesBefore = keyCuesPlayed();
    waitUntil(4);
    releaseAt([] { return onAxis(chapter4Bars[1], 0.47f); });
    ASSERT_EQ(s.pen.parent, &chapter4Bars[1]);
    const float start = 14;
    EXPECT_NEAR(s.successCountdown, start - dt, 1e-4);
    EXPECT_EQ(s.pen.maxLength, 10000);

    // Releases are ignored from here on; one is tried in each phase before the prompt, which a
    // press would answer.
    auto releaseIsIgnored = [&](const char* phase) {
        SCOPED_TRACE(phase);
        const float countdown = s.successCountdown;
        const float drawn = s.pen.lengthDrawn;
        releaseAt([] { return onAxis(chapter4Bars[0], 0.5f); });
        EXPECT_EQ(s.pen.parent, &chapter4Bars[1]);
        if (!s.run.finished) {
            EXPECT_LT(s.successCountdown, countdown);
        }
        EXPECT_GE(s.pen.lengthDrawn, drawn) << "the trace restarted";
    };

    // Tracing until the countdown passes 11, slowed while the right button is held.
    releaseIsIgnored("tracing");
    kit::harness::inject(kit::Event::press(OF_MOUSE_BUTTON_RIGHT));
    float angle = chapter4Bars[0].angle;
    ASSERT_TRUE(kit::harness::step(1));
    EXPECT_NEAR(std::remainder(chapter4Bars[0].angle - angle, 360.0f), 45 * dt * slowMotionChapters4And5,
                1e-4);
    ASSERT_TRUE(stepUntil([&] { return s.successCountdown < 11; }, framesFor(3)));
    EXPECT_EQ(s.run.revealCounter, 0);
    EXPECT_EQ(keyCuesPlayed(), cuesBefore);

    // The overlay: 1.275 s, the cue in its first frame, the pause menu shut from the next update.
    int overlayFrames = 0;
    while (s.run.revealCounter < 255) {
        ASSERT_TRUE(kit::harness::step(1));
        ++overlayFrames;
        if (overlayFrames == 1) {
            EXPECT_EQ(s.run.revealCounter, 5);
            EXPECT_EQ(keyCuesPlayed(), cuesBefore + 1);
        }
        if (overlayFrames == 2) {
            EXPECT_TRUE(getPauseMenu().disabled);
            // Past 1 the right button no longer slows the mechanism.
            angle = chapter4Bars[0].angle;
            ASSERT_TRUE(kit::harness::step(1));
            ++overlayFrames;
            EXPECT_NEAR(std::remainder(chapter4Bars[0].angle - angle, 360.0f), 45 * dt, 1e-3);
        }
        EXPECT_EQ(s.run.bodyAlpha, 1);
        EXPECT_TRUE(drawnChange().whole) << "the overlay comes in over the whole window";
        ASSERT_LT(overlayFrames, 60);
    }
    EXPECT_EQ(overlayFrames, 51);
    kit::harness::inject(kit::Event::release(OF_MOUSE_BUTTON_RIGHT));
    releaseIsIgnored("overlay");

    // The wait of 3 s over the full overlay, then the outlines fade over 1 s.
    ASSERT_TRUE(stepUntil([&] { return s.run.revealWait <= 0; }, framesFor(3.1f)));
    EXPECT_EQ(s.run.bodyAlpha, 1);
    releaseIsIgnored("wait");
    int fadeFrames = 0;
    // The frame's new strokes fade with the outlines as the frame before left them.
    while (s.run.bodyAlpha > 0) {
        const float alphaBefore = s.run.bodyAlpha;
        ASSERT_TRUE(kit::harness::step(1));
        ASSERT_LT(++fadeFrames, 60);
        EXPECT_FALSE(s.run.patternBuilt);
        EXPECT_EQ(s.pen.strokeColor.a, (unsigned char)int(255 * alphaBefore));
    }
    EXPECT_NEAR(fadeFrames, 1 / dt, 1);

    // One frame builds the pattern; from then on its clock only runs forward, so it is never
    // built again, and the reveal rises a frame time a frame.
    ASSERT_TRUE(stepUntil([&] { return s.run.patternBuilt; }, 2));
    EXPECT_EQ(s.run.revealProgress, 0);
    PatternRenderer& renderer = getPatternRenderer();
    float clock = renderer.timer;
    float progress = 0;
    int revealFrames = 0;
    bool promptDuringReveal = false;
    while (s.run.revealProgress < 1) {
        ASSERT_TRUE(kit::harness::step(1));
        ASSERT_LT(++revealFrames, 60);
        EXPECT_GT(renderer.timer, clock);
        if (s.run.revealProgress < 1) {
            EXPECT_NEAR(s.run.revealProgress - progress, dt, 1e-5);
        }
        clock = renderer.timer;
        progress = s.run.revealProgress;
        // Over the full overlay, with the mechanism gone, only the pattern and its preview change,
        // and in one frame the prompt as it comes.
        const bool promptCame = s.run.finished && !promptDuringReveal;
        EXPECT_TRUE(limitedToAPart(drawnChange(), promptCame ? 0.6f : 0.3f)) << revealFrames;
        // The prompt comes 9 s after the release, driven by the countdown alone: on this level
        // while the pattern is still coming in.
        promptDuringReveal = promptDuringReveal || s.run.finished;
    }
    EXPECT_NEAR(revealFrames, 40, 1);
    EXPECT_TRUE(promptDuringReveal);

    // The countdown rests just below 5 with the prompt up.
    ASSERT_TRUE(s.run.finished);
    EXPECT_LT(s.successCountdown, Chapter4Screen::finishedCountdown);
    EXPECT_GE(s.successCountdown, Chapter4Screen::finishedCountdown - 0.05f);
    const float resting = s.successCountdown;
    for (int frame = 0; frame < 20; ++frame) {
        ASSERT_TRUE(kit::harness::step(1));
        // The pattern alone moves, as the program's clock runs, while the prompt waits.
        EXPECT_TRUE(limitedToAPart(drawnChange(), 0.15f)) << frame;
    }
    EXPECT_EQ(s.successCountdown, resting);
    EXPECT_FALSE(s.done);
    EXPECT_EQ(keyCuesPlayed(), cuesBefore + 1);
    EXPECT_EQ(getProgress().levels[progressRow][1], LevelState::Open);

    // A press answers the prompt and the shell takes the player back to the select screen.
    kit::harness::inject(kit::Event::press(OF_MOUSE_BUTTON_LEFT, 320, 300));
    ASSERT_TRUE(kit::harness::step(2));
    EXPECT_EQ(currentScene(), Scene::Select4);
    EXPECT_EQ(getProgress().levels[progressRow][1], LevelState::JustSolved);
    EXPECT_EQ(kit::harness::glErrorCount(), 0);
}

// From the answer to the prompt, every third moment drawn twice shows one picture and leaves
// the level as its update left it: the trace, the overlay over the picture under it, the fade,
// the reveal and its clock.
TEST_F(Chapter4Play, MomentsOfASolvedLevelDrawnTwiceShowOnePictureAndChangeNothing) {
    Chapter4Screen& s = chapter4Screen;
    solveLevelSix();
    ASSERT_GT(s.successCountdown, 0);
    s.run.revealWait = 0.5f;
    const PatternRenderer& renderer = getPatternRenderer();
    ASSERT_TRUE(drawntwice::stepUntil([&] { return s.run.finished && s.run.revealProgress >= 1; }, framesFor(30), 3,
                                      [&] { return drawnAlone(s); }, s.run, s.pen, s.successCountdown, s.done,
                                      renderer.timer));
    EXPECT_EQ(kit::harness::glErrorCount(), 0);
}

// A resize in the middle of the overlay restarts the level; the pause menu must not stay shut.
TEST_F(Chapter4Play, ResizeDuringTheOverlayRestartsTheLevelWithThePauseMenuOpen) {
    Chapter4Screen& s = chapter4Screen;
    const LevelAnswer& answer = solveLevelSix();
    ASSERT_EQ(s.pen.parent, answer.body);
    ASSERT_TRUE(stepUntil([&] { return s.run.revealCounter >= 100; }, framesFor(3)));
    ASSERT_TRUE(kit::harness::step(1));
    ASSERT_TRUE(getPauseMenu().disabled);

    kit::harness::inject(kit::Event::size(720, 405));
    ASSERT_TRUE(kit::harness::step(1));
    ASSERT_EQ(s.height, 405);
    EXPECT_EQ(s.successCountdown, 0);
    EXPECT_EQ(s.run.revealCounter, 0);
    EXPECT_EQ(s.run.revealWait, chapter4Level(6).revealWait);
    EXPECT_EQ(s.pen.parent, nullptr);
    EXPECT_FALSE(getPauseMenu().disabled) << "Escape would stay dead in the restarted level";
    kit::harness::inject(kit::Event::keyDown(kit::keys::Escape));
    ASSERT_TRUE(kit::harness::step(1));
    EXPECT_TRUE(getPauseMenu().open);
}

}  // namespace
