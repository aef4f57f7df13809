// Scripted play of chapter 6: every level entered directly, the slider dragged to the level's
// answer (which rebuilds the chain to its multiples), a wrong value and a wrong bar that do not
// solve it, then a release on the middle of the answer bar, worked out from the bar's pose as
// the pick sees it; the success sequence runs to the prompt, whose picture of the pattern is
// left in the build folder. The last level runs through its ending and the credits.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/game.h"
#include "chapters/Chapter6Screen.h"
#include "chapters/Credits.h"
#include "core/PatternRenderer.h"
#include "core/PauseMenu.h"
#include "core/Progress.h"
#include "kit/harness.h"
#include "play/app_shell_support.h"
#include "play/play_drawn_twice.h"

namespace {

constexpr int scenePlay6 = 60, sceneSelect6 = 6;
// The countdown falls by at most 0.05 a frame: at twenty frames a second every frame counts in
// full, so the long sequences take the fewest frames.
constexpr double frameTime = 1.0 / 20;
const char* const cueSound = "key.wav";
const char* const creditsMusic = "Music/Credits.mp3";
constexpr float noValue = -1;
constexpr float beforeTheFade = 4.5f;  // countdown seconds: the bars fade from 4.2

struct LevelCase {
    int level;
    float value1, value2;  // the answer's setting; value2 only on the two-handle levels
    float wrongValue;      // a value1 outside the answer's window, or noValue on the free levels
    bool alreadySolved;    // replayed: the entry stays Solved
};

const LevelCase levelCases[] = {
    {1, 0.8f, noValue, 0.7f, false},
    {2, 0.9f, noValue, 0.8f, false},
    {3, 0.1f, noValue, 0.2f, false},
    {4, 0.7f, noValue, 0.3f, true},
    {5, 0.9f, noValue, 0.85f, false},
    {6, 0.5f, 0.5f, noValue, false},  // the rigid chain: no bar turns relative to its parent
};

float wrapped(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a > 180) a -= 360;
    if (a < -180) a += 360;
    return a;
}

class Chapter6Play : public ShellRun {
protected:
    void enter(int level, int state = LevelState::Open) {
        getProgress().levels[6][level] = state;
        enterSceneForTest(scenePlay6, level);
        soundsFrom = kit::harness::frame();
        ASSERT_EQ(currentScene(), scenePlay6);
        // The shell ignores presses for a moment after a scene switch.
        for (int i = 0; i < 200 && getShellState().inputBlockTimer > 0; ++i) frames(1);
        frames(1);
    }

    Chapter6Screen& screen() { return chapter6Screen; }

    static int px(float v) { return int(std::lround(v)); }

    // Drags a handle to the value and lets go there; the chain is rebuilt on the release. An
    // inert slider takes no grab.
    void setSlider(int handle, float value, bool live = true) {
        TwoHandleSlider& s = screen().slider;
        const float hx = handle == 0 ? s.handle1X : s.handle2X, hy = handle == 0 ? s.handle1Y : s.handle2Y;
        const float tx = s.trackLeft + value * (s.trackRight - s.trackLeft);
        inject(kit::Event::press(OF_MOUSE_BUTTON_LEFT, px(hx), px(hy)));
        frames(1);
        ASSERT_EQ(s.dragging, live) << "the grab";
        inject(kit::Event::move(px(tx), px(hy)));
        frames(1);
        inject(kit::Event::release(OF_MOUSE_BUTTON_LEFT, px(tx), px(hy)));
        frames(1);
        if (live) {
            EXPECT_NEAR(handle == 0 ? s.value1 : s.value2, value, 1e-3f);
        }
    }

    // A point of the bar's centre line (along 0 at its pivot, 1 at its end) as the next
    // update's pick will see it, with no outer bar over it.
    ofVec2f barPoint(int bar, float along) {
        const Cube* bars = screen().bars;
        for (int tries = 0; tries < 200; ++tries) {
            const ofVec2f p = ofVec2f(bars[bar].x, bars[bar].y) + bars[bar].vertices[5] * along;
            const bool hasBar2 = chapter6Level(screen().level).turnsBar2;
            bool covered = false;
            for (int outer = bar + 1; outer < chapter6BarCount; ++outer)
                covered = covered || ((hasBar2 || outer < 2) && bars[outer].contains(p.x, p.y));
            if (!covered) return p;
            frames(1);
        }
        ADD_FAILURE() << "bar " << bar << " stayed covered";
        return {};
    }

    // A press and a release on the bar's middle, each worked out for its own frame.
    void releaseOnBar(int bar) {
        const ofVec2f at = barPoint(bar, 0.5f);
        inject(kit::Event::press(OF_MOUSE_BUTTON_LEFT, px(at.x), px(at.y)));
        frames(1);
        const ofVec2f to = barPoint(bar, 0.5f);
        inject(kit::Event::release(OF_MOUSE_BUTTON_LEFT, px(to.x), px(to.y)));
        frames(1);
    }

    // A release on nothing: it only stops a tracing pen.
    void releaseAside() {
        const int x = smallW / 10, y = smallH * 9 / 10;
        inject(kit::Event::press(OF_MOUSE_BUTTON_LEFT, x, y));
        frames(1);
        inject(kit::Event::release(OF_MOUSE_BUTTON_LEFT, x, y));
        frames(1);
    }

    // Bars 1 and 2 turned from their parents by kB and kC times bar 0's turn from its start.
    void expectMultiples(const char* when) {
        SCOPED_TRACE(when);
        const Chapter6Screen& s = chapter6Screen;
        const Chapter6Level& l = chapter6Level(s.level);
        const ChainRates k = s.rates();
        const float theta = s.bars[0].angle + (l.pointsUp ? 90 : 0);
        EXPECT_NEAR(wrapped(s.bars[1].angle - s.bars[0].angle - k.kB * theta), 0, 0.05f);
        if (l.turnsBar2) {
            EXPECT_NEAR(wrapped(s.bars[2].angle - s.bars[1].angle - k.kC * theta), 0, 0.05f);
        }
    }

    static int framesFor(float seconds) { return int(seconds / frameTime); }

    int soundCount(const std::string& operation, const std::string& file) const {
        return count(soundCalls(operation, soundsFrom), file);
    }

    void solve(const LevelCase& c);
    void releasesDuringTheCountdown(const Chapter6Level& l);

    long soundsFrom = 0;
};

// During the countdown a release neither moves nor stops the pen; once the fade has begun, a
// drag of the slider changes nothing.
void Chapter6Play::releasesDuringTheCountdown(const Chapter6Level& l) {
    const Chapter6Run& run = screen().run;
    Pen1& pen = screen().pen;
    releaseAside();
    EXPECT_TRUE(pen.active) << "a release in the countdown stopped the pen";
    EXPECT_EQ(pen.parent, &screen().bars[l.answerBar]);
    EXPECT_GT(run.successCountdown, 0);

    ASSERT_TRUE(stepUntil([&] { return run.successCountdown < 4.1f; }, framesFor(l.countdown)));
    const float value1 = screen().slider.value1;
    setSlider(0, 0.2f, false);
    EXPECT_EQ(screen().slider.value1, value1) << "the slider moved during the fade";
    EXPECT_GT(run.successCountdown, 0) << "the drag ended the success sequence";
    EXPECT_LT(run.bodyAlpha, 1);
    EXPECT_EQ(pen.parent, &screen().bars[l.answerBar]);
}

void Chapter6Play::solve(const LevelCase& c) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    enter(c.level, c.alreadySolved ? LevelState::Solved : LevelState::Open);
    if (HasFatalFailure()) return;
    const Chapter6Level& l = chapter6Level(c.level);
    const Chapter6Run& run = screen().run;
    Pen1& pen = screen().pen;

    if (c.wrongValue != noValue) {
        setSlider(0, c.wrongValue);
        releaseOnBar(l.answerBar);
        EXPECT_EQ(run.successCountdown, 0) << "the answer bar at a wrong value";
        EXPECT_EQ(pen.parent, &screen().bars[l.answerBar]);
        // A release while the pen traces only stops it.
        releaseOnBar(l.answerBar);
        EXPECT_FALSE(pen.active);
        EXPECT_EQ(pen.parent, nullptr);
        EXPECT_EQ(run.successCountdown, 0);
    }
    if (c.value2 != noValue) setSlider(1, c.value2);
    setSlider(0, c.value1);
    if (HasFatalFailure()) return;
    expectMultiples("after the drag");
    EXPECT_LT(screen().bars[1].color.a, 255) << "bar 1 fades in again after the rebuild";
    frames(3);
    expectMultiples("three frames on");

    releaseOnBar(0);
    EXPECT_EQ(run.successCountdown, 0) << "the root bar";
    EXPECT_EQ(pen.parent, &screen().bars[0]);
    releaseAside();
    EXPECT_FALSE(pen.active);

    releaseOnBar(l.answerBar);
    EXPECT_NEAR(run.successCountdown, l.countdown, 0.1f) << "the answer was not taken";
    EXPECT_EQ(pen.parent, &screen().bars[l.answerBar]);
    if (c.level == 1) {
        releasesDuringTheCountdown(l);
    } else {
        // The countdown runs alike on every level: level 1 waits it out, the others go on from
        // just before the fade once it is seen to fall at the clock's rate.
        const float start = run.successCountdown;
        frames(2);
        EXPECT_NEAR(run.successCountdown, start - 2 * frameTime, 1e-3f) << "the countdown at the clock's rate";
        screen().run.successCountdown = beforeTheFade;
    }
    if (HasFatalFailure()) return;

    ASSERT_TRUE(stepUntil([&] { return run.finished; }, framesFor(l.countdown + 4))) << "no prompt";
    EXPECT_EQ(run.bodyAlpha, 0);
    EXPECT_GT(run.revealProgress, 0.9f);
    EXPECT_EQ(getProgress().levels[6][c.level], c.alreadySolved ? LevelState::Solved : LevelState::JustSolved);
    EXPECT_EQ(soundCount("play", cueSound), 1);
    EXPECT_TRUE(getPauseMenu().disabled == false);
    // With the chain faded, the pattern alone moves at the prompt, as its program reads the clocks.
    for (int frame = 0; frame < 3; ++frame) {
        frames(1);
        EXPECT_TRUE(limitedToAPart(drawnChange(), 0.3f)) << "frame " << frame << " at the prompt";
    }
    savePicture("chapter6_level" + std::to_string(c.level) + ".png");

    inject(kit::Event::keyDown(kit::keys::Enter));
    frames(1);
    inject(kit::Event::keyUp(kit::keys::Enter));
    frames(1);
    EXPECT_EQ(currentScene(), sceneSelect6);
}

class Chapter6Levels : public Chapter6Play, public ::testing::WithParamInterface<LevelGroup> {};

TEST_P(Chapter6Levels, AnswerSolvesAfterWrongValueAndBar) {
    startSmall(frameTime);
    checkEveryLimitedFrame();
    for (int level : GetParam().levels) {
        for (const LevelCase& c : levelCases)
            if (c.level == level) solve(c);
        if (HasFatalFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Chapter6, Chapter6Levels,
                         ::testing::Values(LevelGroup{"Levels1_2", {1, 2}}, LevelGroup{"Levels3_4", {3, 4}},
                                           LevelGroup{"Levels5_6", {5, 6}}),
                         levelGroupName);

// The last level: any release on bar 2 starts the credits music and the ending; from then on
// releases, the slider and the pause menu are shut off, the view scrolls up into the credits,
// and the level ends by itself with the credits music stopped.
TEST_F(Chapter6Play, LastLevelRunsIntoTheCreditsAndBackOut) {
    startSmall(frameTime);
    enter(7);
    const Chapter6Run& run = screen().run;
    Pen1& pen = screen().pen;
    releaseOnBar(2);
    ASSERT_NEAR(run.successCountdown, 35.5f, 0.1f);
    EXPECT_EQ(soundCount("play", creditsMusic), 1);
    EXPECT_GT(run.endFade, 0);
    frames(1);  // the shell reads the screen's answer after the update that follows the fade's start
    EXPECT_TRUE(getPauseMenu().disabled);

    releaseOnBar(1);
    EXPECT_TRUE(pen.active) << "a release in the ending stopped the pen";
    EXPECT_EQ(pen.parent, &screen().bars[2]);
    const float value1 = screen().slider.value1;
    setSlider(0, 0.6f, false);
    EXPECT_EQ(screen().slider.value1, value1) << "the slider moved in the ending";
    EXPECT_GT(run.successCountdown, 30);

    bool patternPictured = false, pictured = false;
    const auto over = [&] {
        if (!patternPictured && run.revealProgress >= 1 && run.clock > 2) {
            patternPictured = true;
            savePicture("chapter6_level7.png");  // before the view scrolls
        }
        if (!pictured && run.clock > 20) {
            pictured = true;
            savePicture("chapter6_credits.png");
        }
        EXPECT_TRUE(getPauseMenu().disabled);
        return currentScene() != scenePlay6;
    };
    ASSERT_TRUE(stepUntil(over, framesFor(100))) << "the ending never ended";
    EXPECT_TRUE(patternPictured && pictured);
    EXPECT_EQ(currentScene(), sceneSelect6);
    EXPECT_GT(creditsScreen.drawnLength, 0);
    EXPECT_EQ(soundCount("stop", creditsMusic), 1);
    EXPECT_EQ(soundCount("play", cueSound), 0) << "the last level has no cue";
    EXPECT_EQ(getProgress().levels[6][7], LevelState::JustSolved);
}

// From the answer to the prompt of level 2, and through the last level's ending into the
// credits, one moment in a few drawn twice shows one picture and leaves the level as its update
// left it: the wings and the cue, the bars' fade, the reveal and its clock, the ending's
// background, the credits' growth and the scroll.
TEST_F(Chapter6Play, MomentsOfTheSuccessAndTheCreditsDrawnTwiceShowOnePictureAndChangeNothing) {
    startSmall(frameTime);
    Chapter6Screen& s = screen();
    const auto drawn = [&] { return drawnAlone(s); };
    const PatternRenderer& renderer = getPatternRenderer();
    const auto stepDrawnTwice = [&](const std::function<bool()>& over, int frames, int every) {
        return drawntwice::stepUntil(over, frames, every, drawn, s.run, s.pen, s.bars, s.done, renderer.timer,
                                     creditsScreen.drawnLength, creditsScreen.fade);
    };

    enter(2);
    setSlider(0, levelCases[1].value1);
    releaseOnBar(chapter6Level(2).answerBar);
    ASSERT_GT(s.run.successCountdown, 0);
    s.run.successCountdown = beforeTheFade + 0.5f;
    ASSERT_TRUE(stepDrawnTwice([&] { return s.run.finished; }, framesFor(12), 2));
    inject(kit::Event::keyDown(kit::keys::Enter));
    frames(1);
    inject(kit::Event::keyUp(kit::keys::Enter));
    frames(1);
    ASSERT_EQ(currentScene(), sceneSelect6);

    enter(7);
    releaseOnBar(2);
    ASSERT_GT(s.run.successCountdown, 30);
    ASSERT_TRUE(stepDrawnTwice([&] { return currentScene() != scenePlay6; }, framesFor(100), 9));
    EXPECT_GT(creditsScreen.drawnLength, 0);
}

}  // namespace
