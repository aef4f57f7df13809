// Scripted play of chapter 3: every level entered directly and solved by a release at its
// answer, read off the moving bodies in the frame before the release is taken; the success
// sequence's timeline; a wrong release that cancels a success; and level 7's whole reveal,
// through the fill to the prompt. The screenshots land in the build folder.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/game.h"
#include "chapters/Chapter3Levels.h"
#include "chapters/Chapter3Screen.h"
#include "core/PauseMenu.h"
#include "core/Progress.h"
#include "app_shell_support.h"
#include "play_drawn_twice.h"
#include "kit/harness.h"

namespace {

constexpr int scenePlay3 = 30, sceneSelect3 = 4;
// Small, so the software renderer keeps up; the tightest window (level 3, 0.03 H) is still 8 pixels.
constexpr int testWindowWidth = 480, testWindowHeight = 270;

float W() { return float(ofGetWidth()); }
float H() { return float(ofGetHeight()); }
ofVec2f centreOf(const Object& o) { return {o.x, o.y}; }
ofVec2f along(const Cube& rod, float distance) {
    const ofVec2f v = rod.vertices[5];
    return centreOf(rod) + v / v.length() * distance;
}
// Input lands on whole pixels.
ofVec2f pixel(ofVec2f p) { return {float(std::lround(p.x)), float(std::lround(p.y))}; }

// The answers, from the bodies' poses after the last frame: the release point, if a release
// taken in the next update is right. Each keeps well inside its level's tolerance.
using Answer = std::function<std::optional<ofVec2f>()>;

std::optional<ofVec2f> connectingRodEnd() { return pixel(along(chapter3Crank[1], 0.39f * H())); }

std::optional<ofVec2f> horizontalRay() { return pixel(centreOf(chapter3Dots[0])); }

std::optional<ofVec2f> squareBeadAtItsCorner() {
    const ofVec2f corner(W() / 2 - 0.07f * H(), 0.625f * H());
    const ofVec2f p = pixel(centreOf(chapter3Beads[4]));
    if (centreOf(chapter3Beads[4]).distance(corner) > 0.015f * H() || chapter3Beads[3].contains(p.x, p.y))
        return std::nullopt;
    return p;
}

// Its neighbours on the side nearly touch it.
std::optional<ofVec2f> lowerLeftMiddle() {
    const ofVec2f p = pixel(centreOf(chapter3Beads[27]));
    if (chapter3Beads[26].contains(p.x, p.y)) return std::nullopt;
    return p;
}

std::optional<ofVec2f> counterTurningBar() {
    const ofVec2f p = pixel(along(chapter3Rods[1], 0.034f * H()));
    const ofVec2f low(W() / 2 - 0.06f * H(), 0.82f * H()), high(W() / 2 + 0.06f * H(), 0.32f * H());
    const bool atPlace = p.distance(low) < 0.03f * H() || p.distance(high) < 0.03f * H();
    if (!atPlace || !chapter3Rods[1].contains(p.x, p.y) || chapter3Rods[0].contains(p.x, p.y)) return std::nullopt;
    return p;
}

std::optional<ofVec2f> spinningBarsOuterFifth() {
    const ofVec2f p = pixel(along(chapter3Rods[2], 0.09f * H()));
    const ofVec2f place(W() / 2 + 0.1f * H(), 0.72f * H());
    if (p.distance(place) > 0.015f * H() || !chapter3Rods[2].contains(p.x, p.y) ||
        chapter3Rods[0].contains(p.x, p.y) || chapter3Rods[1].contains(p.x, p.y))
        return std::nullopt;
    return p;
}

std::optional<ofVec2f> satelliteFarthestOut() {
    const float a = float(M_PI / 6);
    const ofVec2f far(W() / 2 + 0.32f * H() * std::cos(a), 0.55f * H() + 0.32f * H() * std::sin(a));
    const ofVec2f p = pixel(centreOf(chapter3Wheels[2]));
    if (centreOf(chapter3Wheels[2]).distance(far) > 0.02f * H() || chapter3Wheels[1].contains(p.x, p.y))
        return std::nullopt;
    return p;
}

struct LevelCase {
    int level;
    Answer answer;
    std::function<Object*()> picked;
    float firstProbeAfter;  // seconds from the pick
    float promptAfter;
};

const LevelCase levelCases[] = {
    {1, connectingRodEnd, [] { return (Object*)&chapter3Crank[1]; }, 5, 21},
    // Dot 0 takes no probe of its own: the first is dot 1's.
    {2, horizontalRay, [] { return (Object*)&chapter3Dots[0]; }, 6.5f, 16},
    {3, squareBeadAtItsCorner, [] { return (Object*)&chapter3Beads[4]; }, 4.5f, 16},
    {4, lowerLeftMiddle, [] { return (Object*)&chapter3Beads[27]; }, 5, 23},
    {5, counterTurningBar, [] { return (Object*)&chapter3Rods[1]; }, 5.6f, 24},
    {6, spinningBarsOuterFifth, [] { return (Object*)&chapter3Rods[2]; }, 5, 24},
    {7, satelliteFarthestOut, [] { return (Object*)&chapter3Wheels[2]; }, 10, 44},
};

class Chapter3Play : public ShellRun {
protected:
    double dt = 1.0 / 30;

    void startGame(double frameTime) {
        dt = frameTime;
        startOn(testWindowWidth, testWindowHeight, frameTime);
    }

    // The way the select screen enters it, with the level open.
    void enterLevel(int level) {
        getProgress().levels[3][level] = LevelState::Open;
        enterSceneForTest(scenePlay3, level);
        ASSERT_EQ(currentScene(), scenePlay3);
        ASSERT_TRUE(kit::harness::step(2));
    }

    int framesFor(double seconds) const { return int(std::ceil(seconds / dt)); }
    double secondsSince(long frame) const { return double(kit::harness::frame() - frame) * dt; }

    // Holds the button down, then releases it at the answer in the first frame that has one.
    // Returns the frame of the release, or -1 when no answer came.
    long releaseAtAnswer(const Answer& answer, double withinSeconds) {
        kit::harness::inject(kit::Event::press(OF_MOUSE_BUTTON_LEFT, 5, 5));
        if (!kit::harness::step(1)) return -1;
        for (int i = 0; i < framesFor(withinSeconds); ++i) {
            if (std::optional<ofVec2f> p = answer()) return releaseAt(*p);
            if (!kit::harness::step(1)) return -1;
        }
        return -1;
    }

    long releaseAt(ofVec2f p) {
        kit::harness::inject(kit::Event::release(OF_MOUSE_BUTTON_LEFT, int(p.x), int(p.y)));
        if (!kit::harness::step(1)) return -1;
        return kit::harness::frame();
    }

    // A press and release at p, as a click that picks.
    long clickAt(ofVec2f p) {
        kit::harness::inject(kit::Event::press(OF_MOUSE_BUTTON_LEFT, int(p.x), int(p.y)));
        if (!kit::harness::step(1)) return -1;
        return releaseAt(p);
    }

    int keyCuesSince(long frame) const {
        int n = 0;
        for (const kit::harness::SoundCall& c : kit::harness::soundLog())
            n += c.frame >= frame && c.operation == "play" && c.file.find("key.wav") != std::string::npos;
        return n;
    }

    // Steps until the condition holds after a frame, for at most `seconds` of game time.
    bool stepUntil(const std::function<bool()>& condition, double seconds) {
        return ShellRun::stepUntil(condition, framesFor(seconds));
    }

    // No trail may cross the strip along the top of the window: every mechanism lies below it,
    // and a trail begun at the probes' parking place off screen would run through it.
    void expectTrailsOnlyBelowTheTopStrip() {
        ofPixels p;
        chapter3Screen.trailFbo.readToPixels(p);
        ASSERT_TRUE(p.isAllocated());
        int strayInk = 0, ink = 0;
        for (int y = 0; y < p.getHeight(); ++y)
            for (int x = 0; x < p.getWidth(); ++x) {
                if (p.getColor(x, y).a == 0) continue;
                ++ink;
                strayInk += y < int(0.15f * H());
            }
        EXPECT_EQ(strayInk, 0);
        EXPECT_GT(ink, 0) << "no trail drawn at all";
    }

    const Chapter3Run& run() const { return chapter3Screen.run; }
};

// Every level, one after the other in one game as a player would meet them: level 2 therefore
// starts from whatever phase the running clock reached on level 1, and its answer is read off
// the dots all the same.
TEST_F(Chapter3Play, EachLevelIsSolvedByAReleaseAtItsAnswer) {
    startGame(1.0 / 30);
    float clockLeftByLevel1 = -1;
    for (const LevelCase& c : levelCases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        enterLevel(c.level);
        if (c.level == 2) {
            EXPECT_GE(chapter3Screen.runningClock, clockLeftByLevel1) << "the clock carries over";
        }
        ASSERT_EQ(run().successCountdown, 0);

        const long pick = releaseAtAnswer(c.answer, 12);
        ASSERT_GT(pick, 0) << "the answer never came round";
        ASSERT_GT(run().successCountdown, 1) << "the release was not taken as right";
        EXPECT_EQ(chapter3Screen.pen.parent, c.picked());
        EXPECT_TRUE(chapter3Screen.pen.drawing);
        EXPECT_GT(chapter3Screen.pen.maxLength, 40 * H()) << "the pen draws to the end of the sequence";

        // Badge, key cue and lock two seconds on; the pause menu locked from three.
        ASSERT_TRUE(stepUntil([&] { return keyCuesSince(pick) > 0; }, 3));
        EXPECT_NEAR(secondsSince(pick), 2, 2 * dt);
        EXPECT_TRUE(run().picksLocked);
        EXPECT_TRUE(chapter3Screen.pauseMenuAllowed());
        ASSERT_TRUE(stepUntil([&] { return !chapter3Screen.pauseMenuAllowed(); }, 2));
        EXPECT_NEAR(secondsSince(pick), 3, 2 * dt);
        kit::harness::step(1);
        EXPECT_TRUE(getPauseMenu().disabled);

        // A release now changes nothing.
        const float countdown = run().successCountdown;
        clickAt({W() / 2, H() / 2});
        EXPECT_EQ(chapter3Screen.pen.parent, c.picked());
        EXPECT_LT(run().successCountdown, countdown);
        EXPECT_GT(run().successCountdown, 1);

        // The probes come on their schedule, each trail starting where its probe was fixed.
        int firstProbe = -1;
        ASSERT_TRUE(stepUntil(
            [&] {
                for (int i = 0; i < chapter3ProbesUsed; ++i)
                    if (run().probeActive[i]) firstProbe = i;
                return firstProbe >= 0;
            },
            c.firstProbeAfter + 1));
        EXPECT_NEAR(secondsSince(pick), c.firstProbeAfter, 2 * dt);
        EXPECT_NEAR(run().probePrev[firstProbe].x, chapter3Screen.probes[firstProbe].x, 1e-3f);
        EXPECT_NEAR(run().probePrev[firstProbe].y, chapter3Screen.probes[firstProbe].y, 1e-3f);
        kit::harness::step(framesFor(1));
        expectTrailsOnlyBelowTheTopStrip();
        EXPECT_FALSE(run().finished);
        savePicture("chapter3_level" + std::to_string(c.level) + ".png");
        if (c.level == 1) clockLeftByLevel1 = chapter3Screen.runningClock;
    }
    EXPECT_EQ(kit::harness::glErrorCount(), 0);
}

// A wrong release before the lock ends the success: no badge, no cue, no prompt; the reveal
// clock keeps what it reached, so a later right release gets there a second early.
TEST_F(Chapter3Play, WrongReleaseWithinTwoSecondsCancelsAndKeepsTheRevealClock) {
    startGame(1.0 / 30);
    enterLevel(1);
    const long firstPick = releaseAtAnswer(connectingRodEnd, 1);
    ASSERT_GT(firstPick, 0);
    ASSERT_GT(run().successCountdown, 1);
    kit::harness::step(framesFor(1));

    // On the crank, which is never right.
    const long wrong = clickAt(pixel(along(chapter3Crank[0], 0.1f * H())));
    ASSERT_EQ(chapter3Screen.pen.parent, &chapter3Crank[0]);
    EXPECT_EQ(run().successCountdown, 0);
    const float clockAtCancel = run().revealClock;
    EXPECT_NEAR(clockAtCancel, -3 + secondsSince(firstPick), 2 * dt);
    EXPECT_LT(chapter3Screen.pen.maxLength, H()) << "back to the level's own ink";

    kit::harness::step(framesFor(3));
    EXPECT_EQ(run().revealClock, clockAtCancel);
    EXPECT_EQ(keyCuesSince(firstPick), 0);
    EXPECT_FALSE(run().picksLocked);
    EXPECT_TRUE(chapter3Screen.pauseMenuAllowed());
    EXPECT_GT(wrong, firstPick);

    const long secondPick = releaseAtAnswer(connectingRodEnd, 1);
    ASSERT_GT(secondPick, 0);
    ASSERT_GT(run().successCountdown, 1);
    ASSERT_TRUE(stepUntil([&] { return keyCuesSince(secondPick) > 0; }, 3));
    EXPECT_NEAR(secondsSince(secondPick), -1 - clockAtCancel, 2 * dt);
    EXPECT_FALSE(run().finished);
}

// Level 7 to the end: the curves' fans pile up in the fill buffer,
// the wheels fade and the shader floods the fill between countdown 10 and 9, the prompt comes
// 44 seconds after the pick, and Enter returns to the select screen with the level just solved.
TEST_F(Chapter3Play, LevelSevenFillsItsPatternAndReachesThePrompt) {
    startGame(1.0 / 30);
    enterLevel(7);
    const long pick = releaseAtAnswer(satelliteFarthestOut, 12);
    ASSERT_GT(pick, 0);

    ASSERT_TRUE(stepUntil([] { return chapter3Screen.run.successCountdown < 10; }, 42));
    std::vector<float> fill;
    chapter3Screen.fill.buffer.readToFloats(fill);
    ASSERT_FALSE(fill.empty());
    float most = 0;
    int painted = 0;
    for (size_t i = 3; i < fill.size(); i += 4) {
        most = std::max(most, fill[i]);
        painted += fill[i] > 0;
    }
    EXPECT_GT(painted, int(0.05f * W() * H())) << "the fans cover a good part of the window";
    EXPECT_GT(most, 1 - std::pow(1 - 50.0f / 255, 3) - 1e-3f) << "some regions were swept three times or more";
    for (int k = 0; k < Chapter3Fill::channelCount; ++k)
        EXPECT_TRUE(chapter3Screen.fill.channels[k].closed) << "channel " << k;
    EXPECT_EQ(chapter3Wheels[0].childCount, 1);

    ASSERT_TRUE(stepUntil([] { return chapter3Screen.run.successCountdown < 9; }, 2));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(chapter3Screen.probes[i].color.a, 0);
    EXPECT_EQ(chapter3Screen.pen.strokeColor.a, 0);

    ASSERT_TRUE(stepUntil([] { return chapter3Screen.run.finished; }, 3));
    EXPECT_NEAR(secondsSince(pick), 44, 2 * dt);
    EXPECT_EQ(getProgress().levels[3][7], LevelState::JustSolved);
    EXPECT_FALSE(chapter3Screen.done);
    savePicture("chapter3_level7_filled.png");

    kit::harness::inject(kit::Event::keyDown(kit::keys::Enter));
    ASSERT_TRUE(stepUntil([] { return currentScene() == sceneSelect3; }, 1));
    EXPECT_EQ(getProgress().levels[3][7], LevelState::JustSolved);
    EXPECT_EQ(kit::harness::glErrorCount(), 0);
}

// From the answer to the prompt of the tiles' level and of the fill's, one moment in a few drawn
// twice shows one picture and leaves the level as its update left it: the badge, the veil, the
// probes and their trails, the mechanism's fade, the tiles and the fill's passes.
TEST_F(Chapter3Play, MomentsOfTheRevealsDrawnTwiceShowOnePictureAndChangeNothing) {
    startGame(1.0 / 30);
    Chapter3Screen& s = chapter3Screen;
    for (int level : {4, 7}) {
        SCOPED_TRACE("level " + std::to_string(level));
        const LevelCase& c = levelCases[level - 1];
        enterLevel(level);
        // The shell ignores presses for a moment after the way back from the level before.
        ASSERT_TRUE(stepUntil([] { return getShellState().inputBlockTimer <= 0; }, 3));
        ASSERT_GT(releaseAtAnswer(c.answer, 12), 0);
        ASSERT_GT(run().successCountdown, 1);
        ASSERT_TRUE(drawntwice::stepUntil([&] { return run().finished; }, framesFor(c.promptAfter + 1), 10,
                                          [&] { return drawnAlone(s); }, s.run, s.pen, s.probes, s.runningClock,
                                          s.done));
        kit::harness::inject(kit::Event::keyDown(kit::keys::Enter));
        ASSERT_TRUE(stepUntil([] { return currentScene() == sceneSelect3; }, 1));
        kit::harness::inject(kit::Event::keyUp(kit::keys::Enter));
    }
}

}  // namespace
