// Scripted play of chapter 5: every level entered directly, its slider dragged to the level's
// setting and a release made at its answer on the frame the mechanism brings it round; a wrong
// body or a setting outside the window does not solve it. The reveal levels show their patterns
// in line with the trace; level 3 ends by itself; level 4's success sequence is followed step by
// step at a fixed frame time, and level 6's long ending is waited out once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "app/Scene.h"
#include "app/game.h"
#include "chapters/Chapter5Levels.h"
#include "chapters/Chapter5Screen.h"
#include "core/DrawHelper.h"
#include "core/PatternRenderer.h"
#include "core/PauseMenu.h"
#include "core/Progress.h"
#include "kit/harness.h"
#include "pattern_reveal_check.h"
#include "play/app_shell_support.h"
#include "play/play_drawn_twice.h"

namespace {

constexpr int progressRow = 5;
constexpr double frameTime = 0.05;  // 20 frames a second: the countdown still falls with the clock

float W() { return float(ofGetWidth()); }
float H() { return float(ofGetHeight()); }
ofVec2f centre(const Object& o) { return {o.x, o.y}; }
ofVec2f onBar(const Cube& bar, float reachH) { return centre(bar) + bar.vertices[5].getNormalized() * (reachH * H()); }

int keyCuesPlayed() {
    int n = 0;
    for (const kit::harness::SoundCall& call : kit::harness::soundLog())
        n += call.file.find("key.wav") != std::string::npos && call.operation == "play";
    return n;
}

// The level-1 figure is a curve that a correct pick traces: its narrowest and widest distances
// from its centre keep the ratio of the arms' difference to their sum, and for bar 0's 0.12 H and
// a pen 0.0792 H +- 0.015 H out on bar 1 that ratio lies between about 0.12 and 0.30.
void expectLevelOneFigureTraceable() {
    DrawRecording hint;
    setDrawRecording(&hint);
    chapter5Screen.drawHint(1);
    setDrawRecording(nullptr);
    ASSERT_GT(hint.batches.size(), 10u);
    const ofVec2f middle(W() / 2, 0.1f * H());
    float nearest = W(), farthest = 0;
    for (const DrawRecording::Batch& batch : hint.batches) {
        ofVec2f dash(0, 0);
        for (const DrawRecording::Vertex& v : batch.vertices) dash = dash + ofVec2f(v.x, v.y);
        dash = dash / float(batch.vertices.size());
        nearest = std::min(nearest, (dash - middle).length());
        farthest = std::max(farthest, (dash - middle).length());
    }
    const float bar0 = 0.12f, shortest = 0.0792f - 0.015f, longest = 0.0792f + 0.015f;
    const float ratio = nearest / farthest;
    EXPECT_GT(ratio, (bar0 - longest) / (bar0 + longest));
    EXPECT_LT(ratio, (bar0 - shortest) / (bar0 + shortest));
}

class Chapter5Play : public ShellRun {
protected:
    // Entered the way the select screen enters it, with the level open.
    void enterLevel(int level) {
        startSmall(frameTime);
        checkEveryLimitedFrame();
        getProgress().levels[progressRow][level] = LevelState::Open;
        enterSceneForTest(Scene::Play5, level);
        ASSERT_EQ(currentScene(), Scene::Play5);
        ASSERT_EQ(chapter5Screen.level, level);
    }

    static int framesFor(float seconds) { return int(std::ceil(seconds / frameTime)) + 2; }

    static kit::Event press(ofVec2f p) {
        return kit::Event::press(OF_MOUSE_BUTTON_LEFT, int(std::lround(p.x)), int(std::lround(p.y)));
    }
    static kit::Event release(ofVec2f p) {
        return kit::Event::release(OF_MOUSE_BUTTON_LEFT, int(std::lround(p.x)), int(std::lround(p.y)));
    }

    // Press on the handle, move the mouse to where the handle gives `value`, hold until the handle
    // has followed, release: the release that ends the drag picks nothing.
    void dragSlider(int handle, float value) {
        TwoHandleSlider& s = chapter5Screen.slider;
        const ofVec2f grip = handle == 1 ? ofVec2f(s.handle1X, s.handle1Y) : ofVec2f(s.handle2X, s.handle2Y);
        kit::harness::inject(press(grip));
        ASSERT_TRUE(kit::harness::step(1));
        ASSERT_TRUE(s.dragging) << "handle " << handle << " not grabbed";
        const float offset = handle == 1 ? s.grabOffset : 0;
        const ofVec2f to(s.trackLeft + value * (s.trackRight - s.trackLeft) + offset, grip.y);
        kit::harness::inject(kit::Event::move(int(std::lround(to.x)), int(std::lround(to.y))));
        auto current = [&] { return handle == 1 ? s.value1 : s.value2; };
        ASSERT_TRUE(stepUntil([&] { return std::fabs(current() - value) < 0.006f; }, framesFor(2)))
            << "handle " << handle << " at " << current();
        Object* const tracing = chapter5Screen.pen.parent;
        kit::harness::inject(release(to));
        ASSERT_TRUE(kit::harness::step(1));
        EXPECT_FALSE(s.dragging);
        EXPECT_EQ(chapter5Screen.pen.parent, tracing) << "the release that ended the drag picked";
    }

    // Press, then release one frame later at the point the bodies' poses give.
    void releaseAt(const std::function<ofVec2f()>& point) {
        kit::harness::inject(press(point()));
        ASSERT_TRUE(kit::harness::step(1));
        kit::harness::inject(release(point()));
        ASSERT_TRUE(kit::harness::step(1));
    }

    // Holds the left button down away from the mechanism and the slider, and lets it go at the
    // answer on the first frame the mechanism brings it round; the release's update picks with
    // the poses the answer was taken from.
    void releaseAtAnswer(const std::function<std::optional<ofVec2f>()>& answer, float withinSeconds) {
        kit::harness::inject(press({20, H() - 20}));
        ASSERT_TRUE(kit::harness::step(1));
        for (int frame = 0; frame < framesFor(withinSeconds); ++frame) {
            if (const std::optional<ofVec2f> p = answer()) {
                kit::harness::inject(release(*p));
                ASSERT_TRUE(kit::harness::step(1));
                return;
            }
            ASSERT_TRUE(kit::harness::step(1));
        }
        FAIL() << "the answer never came round";
    }

    // Level 4's answer: bar 2, 0.015 to 0.045 H from its pivot, well within the target's reach.
    void releaseAtLevelFoursAnswer() {
        releaseAtAnswer(
            []() -> std::optional<ofVec2f> {
                const Cube& bar2 = chapter5Bars[2];
                const ofVec2f target(W() / 2 + 0.135f * H(), 0.55f * H());
                const ofVec2f u = bar2.vertices[5].getNormalized();
                const float reach = std::clamp((target - centre(bar2)).dot(u), 0.015f * H(), 0.045f * H());
                const ofVec2f p = centre(bar2) + u * reach;
                if ((p - target).length() > 0.018f * H()) return std::nullopt;
                return p;
            },
            9);
    }

    // A press while the prompt shows ends the level; the shell returns to the select screen.
    void answerThePrompt() {
        kit::harness::inject(press({W() / 2, H() - 10}));
        ASSERT_TRUE(kit::harness::step(2));
        EXPECT_EQ(currentScene(), Scene::Select5);
        EXPECT_EQ(getProgress().levels[progressRow][chapter5Screen.progressLevel], LevelState::JustSolved);
        EXPECT_EQ(kit::harness::glErrorCount(), 0);
    }
};

// ---- levels 1, 2, 3 and 5: the slider, a wrong release, the answer -----------------------------

struct SliderMove {
    int handle;
    float value;
};

struct LevelAnswer {
    int level;
    std::vector<SliderMove> slider;
    std::function<ofVec2f()> wrong;  // a release on another body, or the right one at the wrong reach
    std::function<Object*()> wrongBody;
    std::function<std::optional<ofVec2f>()> answer;
    float withinSeconds;  // of the drag's end
    std::function<Object*()> body;
};
void PrintTo(const LevelAnswer& c, std::ostream* os) { *os << "level " << c.level; }

const LevelAnswer levelAnswers[] = {
    // Bar 1 to 0.1 H; the pen 0.0792 H out on it, once that point is well above bar 0's pivot.
    {1, {{1, 0.3f}}, [] { return onBar(chapter5Bars[1], 0.03f); }, [] { return &chapter5Bars[1]; },
     []() -> std::optional<ofVec2f> {
         const ofVec2f p = onBar(chapter5Bars[1], 0.0792f);
         if (chapter5Bars[0].y - p.y < (0.0642f + 0.008f) * H()) return std::nullopt;
         return p;
     },
     9.5f, [] { return &chapter5Bars[1]; }},
    // The small disc, once it is well out to the right of the large one.
    {2, {{1, 0.3f}}, [] { return centre(chapter5MiddleDisc); }, [] { return &chapter5MiddleDisc; },
     []() -> std::optional<ofVec2f> {
         if (chapter5SmallDisc.x - chapter5LargeDisc.x < (0.115f + 0.006f) * H()) return std::nullopt;
         return centre(chapter5SmallDisc);
     },
     9.5f, [] { return &chapter5SmallDisc; }},
    // Bar 1 made longer than bar 0; the pen as far out on it as bar 0 is long.
    {3, {{2, 0.9f}}, [] { return onBar(chapter5Bars[1], 0.1f); }, [] { return &chapter5Bars[1]; },
     []() -> std::optional<ofVec2f> {
         const float l0 = (centre(chapter5Bars[1]) - centre(chapter5Bars[0])).length();
         return onBar(chapter5Bars[1], l0 / H());
     },
     1, [] { return &chapter5Bars[1]; }},
    // Bar 1 to about 0.083 H; bar 2 once the chain points far enough right.
    {5, {{1, 0.24f}}, [] { return onBar(chapter5Bars[1], 0.04f); }, [] { return &chapter5Bars[1]; },
     []() -> std::optional<ofVec2f> {
         const ofVec2f p = onBar(chapter5Bars[2], 0.0175f);
         if (p.x - chapter5Bars[0].x < (0.1956f + 0.008f) * H()) return std::nullopt;
         return p;
     },
     18, [] { return &chapter5Bars[2]; }},
};

// Outside the slider windows of levels 1, 2 and 5 (level 1's through the pen's reach on bar 1).
constexpr float outsideEveryWindow = 0.6f;

class Chapter5LevelPlay : public Chapter5Play, public ::testing::WithParamInterface<LevelAnswer> {};

TEST_P(Chapter5LevelPlay, SliderSetAndReleaseAtTheAnswerSolvesTheLevel) {
    const LevelAnswer& c = GetParam();
    const Chapter5Level& level = chapter5Level(c.level);
    enterLevel(c.level);
    Chapter5Screen& s = chapter5Screen;
    if (c.level == 1) expectLevelOneFigureTraceable();

    // Within the input delay a release does nothing; the slider can be set meanwhile.
    releaseAt(c.wrong);
    EXPECT_EQ(s.pen.parent, nullptr);
    for (const SliderMove& move : c.slider) dragSlider(move.handle, move.value);
    ASSERT_TRUE(stepUntil([&] { return s.run.inputDelay < 0; }, framesFor(1)));

    releaseAt(c.wrong);
    EXPECT_EQ(s.pen.parent, c.wrongBody());
    EXPECT_EQ(s.successCountdown, 0);

    releaseAtAnswer(c.answer, c.withinSeconds);
    ASSERT_EQ(s.pen.parent, c.body()) << "the release picked another body";
    ASSERT_NEAR(s.successCountdown, level.countdownStart - frameTime, 1e-4) << "the release was not the answer";

    if (level.ending == Chapter5Ending::AtOnce) {
        // No overlay and no prompt: the cue 6 s after the release.
        const int cues = keyCuesPlayed();
        ASSERT_TRUE(stepUntil([&] { return keyCuesPlayed() > cues; }, framesFor(6.1f)));
        EXPECT_NEAR(s.successCountdown, Chapter5Screen::cueCountdown, 0.06f);
        // With no overlay to come, a shorter bar 0 still calls the sequence off, this late too.
        dragSlider(1, 0.5f);
        EXPECT_EQ(s.successCountdown, 0);
        EXPECT_EQ(currentScene(), Scene::Play5);
        // Solved again: the cue has had its once this set-up; the select screen comes a second
        // after the countdown passes 4 (the six seconds before it were waited out above).
        releaseAtAnswer(c.answer, c.withinSeconds);
        ASSERT_NEAR(s.successCountdown, level.countdownStart - frameTime, 1e-4) << "the second release was not the answer";
        s.successCountdown = Chapter5Screen::cueCountdown;
        ASSERT_TRUE(stepUntil([] { return currentScene() == Scene::Select5; }, framesFor(1.1f)));
        EXPECT_EQ(keyCuesPlayed(), cues + 1);
        EXPECT_FALSE(s.run.finished);
        EXPECT_EQ(s.run.overlayAlpha, 0);
        EXPECT_EQ(getProgress().levels[progressRow][c.level], LevelState::JustSolved);
        EXPECT_EQ(kit::harness::glErrorCount(), 0);
        return;
    }

    // The countdown and the reveal delay are waited out once, by the level-4 sequence test.
    EXPECT_EQ(s.pen.maxLength, 10 * W());
    s.successCountdown = Chapter5Screen::overlayCountdown + float(frameTime) / 2;
    s.run.revealDelay = 0.1f;
    ASSERT_TRUE(stepUntil([&] { return s.run.revealProgress >= 1; }, framesFor(3.2f)));
    EXPECT_TRUE(s.run.patternBuilt);
    const float imageX = W() / 2, imageY = level.imageCentreY * H();
    EXPECT_GT(traceOnPatternCurve(imageX, imageY), 0.95f);
    expectPatternShown(imageX, imageY, "chapter5_level" + std::to_string(c.level) + "_reveal.png");

    // Under the overlay the slider still moves the mechanism, but the answer leaving its window
    // no longer calls the sequence off: the prompt still comes.
    dragSlider(1, outsideEveryWindow);
    EXPECT_TRUE(level.leftWindow({s.pen.x, s.pen.y}, s.slider, H()));
    EXPECT_GT(s.successCountdown, 0);
    ASSERT_TRUE(stepUntil([&] { return s.run.finished; }, framesFor(1.1f)));
    answerThePrompt();
}

INSTANTIATE_TEST_SUITE_P(Levels, Chapter5LevelPlay, ::testing::ValuesIn(levelAnswers),
                         [](const ::testing::TestParamInfo<LevelAnswer>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

// ---- level 4: the success sequence, frame by frame --------------------------------------------

TEST_F(Chapter5Play, SuccessSequenceOfLevelFourStepByStep) {
    enterLevel(4);
    Chapter5Screen& s = chapter5Screen;
    const Chapter5Level& level = chapter5Level(4);
    ASSERT_TRUE(stepUntil([&] { return s.run.inputDelay < 0; }, framesFor(1)));
    releaseAt([] { return onBar(chapter5Bars[1], 0.05f); });
    EXPECT_EQ(s.pen.parent, &chapter5Bars[1]);
    EXPECT_EQ(s.successCountdown, 0);

    const int cues = keyCuesPlayed();
    releaseAtLevelFoursAnswer();
    ASSERT_EQ(s.pen.parent, &chapter5Bars[2]);
    ASSERT_NEAR(s.successCountdown, level.countdownStart - frameTime, 1e-4);

    // Tracing until the countdown passes 4.2: no overlay, no cue.
    ASSERT_TRUE(stepUntil([&] { return s.successCountdown < Chapter5Screen::overlayCountdown; }, framesFor(2)));
    EXPECT_LE(s.run.overlayAlpha, 255 * 0.05f + 1e-3);

    // The overlay comes in over a second, shutting the pause menu and the picks; the cue sounds
    // once below 4.
    int overlayFrames = 0;
    while (s.run.overlayAlpha < 255) {
        ASSERT_TRUE(kit::harness::step(1));
        ASSERT_LT(++overlayFrames, 40);
        // The shell reads the flag after the update, before the draw that raises the overlay.
        if (overlayFrames > 1) {
            EXPECT_TRUE(getPauseMenu().disabled) << overlayFrames;
        }
        if (overlayFrames == 5) {
            EXPECT_EQ(keyCuesPlayed(), cues + 1);
            releaseAt([] { return onBar(chapter5Bars[1], 0.05f); });
            EXPECT_EQ(s.pen.parent, &chapter5Bars[2]) << "a release under the overlay picked";
            EXPECT_GT(s.successCountdown, 0);
            overlayFrames += 2;
        }
    }
    EXPECT_NEAR(overlayFrames, 1 / frameTime, 2);

    // The countdown rests just below 3; after the 8 s reveal delay the bodies and the pen fade.
    ASSERT_TRUE(stepUntil([&] { return s.run.bodyAlpha < 1; }, framesFor(level.revealDelay)));
    EXPECT_LT(s.successCountdown, Chapter5Screen::restingCountdown);
    EXPECT_GE(s.successCountdown, Chapter5Screen::restingCountdown - 0.05f);
    const float resting = s.successCountdown;
    // The pen's new strokes fade as the frame before left the bodies.
    int fadeFrames = 0;
    while (s.run.bodyAlpha > 0) {
        const float alphaBefore = s.run.bodyAlpha;
        ASSERT_TRUE(kit::harness::step(1));
        ASSERT_LT(++fadeFrames, 40);
        EXPECT_EQ(s.run.patternBuilt, s.run.bodyAlpha == 0) << "built before the bodies were gone";
        EXPECT_EQ(s.pen.strokeColor.a, (unsigned char)int(255 * alphaBefore));
    }
    EXPECT_NEAR(fadeFrames, 1 / frameTime, 2);

    // Built once, in the frame the bodies are gone, then revealed a frame step a frame; the
    // prompt 2 s after the reveal began.
    ASSERT_TRUE(s.run.patternBuilt);
    PatternRenderer& renderer = getPatternRenderer();
    float clock = renderer.timer;
    int revealFrames = 0;
    while (!s.run.finished) {
        ASSERT_TRUE(kit::harness::step(1));
        ASSERT_LT(++revealFrames, 60);
        EXPECT_GT(renderer.timer, clock) << "the pattern was built again";
        clock = renderer.timer;
        if (s.run.revealProgress >= 1 && s.run.revealProgress - float(frameTime) < 1 && revealFrames < 25)
            expectPatternShown(W() / 2, level.imageCentreY * H(), "chapter5_level4_reveal.png");
        // Over the opaque overlay only the pattern and its preview change, and in one frame the
        // prompt as it comes; the first frame follows the last of the fade, drawn whole.
        if (revealFrames > 1) {
            EXPECT_TRUE(limitedToAPart(drawnChange(), s.run.finished ? 0.6f : 0.3f)) << revealFrames;
        }
    }
    EXPECT_NEAR(revealFrames, 2 / frameTime, 2);
    for (int frame = 0; frame < 5; ++frame) {
        ASSERT_TRUE(kit::harness::step(1));
        EXPECT_TRUE(limitedToAPart(drawnChange(), 0.2f)) << "the pattern alone moves at the prompt, frame " << frame;
    }
    EXPECT_EQ(s.successCountdown, resting);
    EXPECT_EQ(keyCuesPlayed(), cues + 1);
    answerThePrompt();
}

// ---- a sequence called off in its overlay's first frame ---------------------------------------

// The overlay's first frame can raise it a little while a release and the window check may still
// call the sequence off; either way the pause menu must open again afterwards.
TEST_F(Chapter5Play, ASequenceCalledOffInItsOverlaysFirstFrameLeavesThePauseMenuToEscape) {
    enterLevel(2);
    Chapter5Screen& s = chapter5Screen;
    const Chapter5Level& level = chapter5Level(2);
    ASSERT_TRUE(stepUntil([&] { return s.run.inputDelay < 0; }, framesFor(1)));

    auto escapeOpensThePauseMenu = [&] {
        kit::harness::inject(kit::Event::keyDown(glfwEscape));
        ASSERT_TRUE(kit::harness::step(1));
        kit::harness::inject(kit::Event::keyUp(glfwEscape));
        EXPECT_TRUE(stepUntil([] { return getPauseMenu().visible; }, 30)) << "Escape is dead";
        // Closed again for what follows.
        kit::harness::inject(kit::Event::keyDown(glfwEscape));
        ASSERT_TRUE(kit::harness::step(1));
        kit::harness::inject(kit::Event::keyUp(glfwEscape));
        ASSERT_TRUE(stepUntil([] { return !getPauseMenu().visible && !getPauseMenu().open; }, 30));
    };
    // A sequence as the answer starts it, its countdown just short of the overlay's first frame
    // (the tracing before it is not waited out); that frame raises the overlay to about 0.5.
    auto sequenceAtTheOverlay = [&] {
        s.successCountdown = Chapter5Screen::overlayCountdown - 0.002f;
        s.run.revealDelay = level.revealDelay;
    };

    {
        SCOPED_TRACE("the answer out of its window in that frame");
        ASSERT_TRUE(level.leftWindow({s.pen.x, s.pen.y}, s.slider, H())) << "the slider's start is outside it";
        sequenceAtTheOverlay();
        ASSERT_TRUE(kit::harness::step(1));
        EXPECT_EQ(s.successCountdown, 0) << "the window check did not call it off";
        escapeOpensThePauseMenu();
    }
    {
        SCOPED_TRACE("a release in the frame after it");
        dragSlider(1, 0.3f);
        ASSERT_FALSE(level.leftWindow({s.pen.x, s.pen.y}, s.slider, H()));
        kit::harness::inject(press({20, H() - 20}));
        sequenceAtTheOverlay();
        ASSERT_TRUE(kit::harness::step(1));
        ASSERT_GT(s.run.overlayAlpha, 0);
        ASSERT_LE(s.run.overlayAlpha, 1) << "past the alpha up to which a release still picks";
        kit::harness::inject(release({20, H() - 20}));
        ASSERT_TRUE(kit::harness::step(1));
        EXPECT_EQ(s.successCountdown, 0) << "the release did not call it off";
        escapeOpensThePauseMenu();
    }
    EXPECT_EQ(currentScene(), Scene::Play5);
}

// ---- one moment drawn twice --------------------------------------------------------------------

// From the answer to the prompt, every third moment drawn twice shows one picture and leaves
// the level as its update left it: on level 4 the wings, the overlay, the fade and the reveal
// with its clock; in the ring's ending its background, trails and highlights.
class Chapter5DrawnTwice : public Chapter5Play {
protected:
    void stepDrawnTwiceToThePrompt(float seconds) {
        Chapter5Screen& s = chapter5Screen;
        ASSERT_TRUE(drawntwice::stepUntil([&] { return s.run.finished; }, framesFor(seconds), 3,
                                          [&] { return drawnAlone(s); }, s.run, s.pen, s.successCountdown, s.done,
                                          getPatternRenderer().timer));
    }
};

TEST_F(Chapter5DrawnTwice, MomentsOfTheRevealDrawnTwiceShowOnePictureAndChangeNothing) {
    enterLevel(4);
    Chapter5Screen& s = chapter5Screen;
    ASSERT_TRUE(stepUntil([&] { return s.run.inputDelay < 0; }, framesFor(1)));
    releaseAtLevelFoursAnswer();
    ASSERT_GT(s.successCountdown, 0);
    s.run.revealDelay = 1.5f;  // the long wait under the overlay is waited out by the sequence test
    stepDrawnTwiceToThePrompt(chapter5Level(4).countdownStart + 6);
}

TEST_F(Chapter5DrawnTwice, MomentsOfTheRingsEndingDrawnTwiceShowOnePictureAndChangeNothing) {
    enterLevel(6);
    Chapter5Screen& s = chapter5Screen;
    ASSERT_TRUE(stepUntil([&] { return s.run.inputDelay < 0; }, framesFor(1)));
    dragSlider(1, 0.5f);
    releaseAt([&] { return centre(chapter5RingDiscs[chapter5RingPenDisc]); });
    ASSERT_GT(s.successCountdown, 30);
    s.successCountdown = chapter5FinaleStart + float(frameTime) / 2;  // the tracing before it is not waited out
    stepDrawnTwiceToThePrompt(chapter5FinaleStart);
    int trails = 0;
    for (const Chapter5TrailStart& start : chapter5TrailStarts) trails += s.run.trailOn[start.disc];
    EXPECT_GE(trails, 1) << "no trail was drawn twice";
}

// ---- level 6: the ring, its window and its ending ----------------------------------------------

TEST_F(Chapter5Play, RingEndingWithTheSliderMovedBeforeAndUnderIt) {
    enterLevel(6);
    Chapter5Screen& s = chapter5Screen;
    Sphere& penDisc = chapter5RingDiscs[chapter5RingPenDisc];
    ASSERT_TRUE(stepUntil([&] { return s.run.inputDelay < 0; }, framesFor(1)));

    // The ring three quarters open: the pen's disc is not the answer.
    dragSlider(1, 0.75f);
    releaseAt([&] { return centre(penDisc); });
    EXPECT_EQ(s.pen.parent, &penDisc);
    EXPECT_EQ(s.successCountdown, 0);

    // Half open, the answer; the slider moved away before the ending calls it off.
    dragSlider(1, 0.5f);
    EXPECT_NEAR(s.slider.value1, 0.5f, 1e-5) << "the slider snaps to quarters";
    releaseAt([&] { return centre(penDisc); });
    ASSERT_GT(s.successCountdown, 30);
    dragSlider(1, 0.75f);
    EXPECT_EQ(s.successCountdown, 0);

    // Again; once the ending has begun the slider no longer calls it off, and it runs to the
    // prompt with its music and the trails of the discs that swing out.
    dragSlider(1, 0.5f);
    releaseAt([&] { return centre(penDisc); });
    ASSERT_GT(s.successCountdown, 30);
    s.successCountdown = chapter5FinaleStart + float(frameTime) / 2;  // the tracing before it is not waited out
    ASSERT_TRUE(stepUntil([&] { return s.run.overlayAlpha > 1; }, 3));
    dragSlider(1, 0.75f);
    EXPECT_GT(s.successCountdown, 0) << "moving the slider under the ending called it off";

    auto played = [](const char* file, const char* operation) {
        for (const kit::harness::SoundCall& call : kit::harness::soundLog())
            if (call.file.find(file) != std::string::npos && call.operation == operation) return true;
        return false;
    };
    const int cues = keyCuesPlayed();
    ASSERT_TRUE(stepUntil([&] { return s.run.finished; }, framesFor(chapter5FinaleStart)));
    EXPECT_TRUE(played("Vole", "play"));
    EXPECT_EQ(keyCuesPlayed(), cues) << "the ring's ending has no cue";
    int trails = 0;
    for (const Chapter5TrailStart& start : chapter5TrailStarts) trails += s.run.trailOn[start.disc];
    EXPECT_GE(trails, 1);
    EXPECT_EQ(s.run.endFade, 255);
    answerThePrompt();
    EXPECT_TRUE(played("Vole", "stop"));
}

}  // namespace
