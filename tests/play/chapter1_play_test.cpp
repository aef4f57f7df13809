// Scripted play of chapter 1: every level entered directly and played once through, a press
// during its demonstration, one well away from the answer point (which must put the bodies back
// for another try) and one on it (which must solve the level). Also a resize during a run, a
// button held through success, a level solved again and damaged or missing recordings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <functional>
#include <string>
#include <vector>

#include "app/Scene.h"
#include "app/game.h"
#include "chapters/Chapter1Levels.h"
#include "chapters/Chapter1Screen.h"
#include "core/Pen.h"
#include "core/Progress.h"
#include "app_shell_support.h"
#include "kit/harness.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

constexpr double frameTime = 1.0 / 60;
constexpr float successSeconds = 1.8f;
// A small window keeps software rendering quick; the tightest tolerance (level 8's 0.0125 H)
// is still several pixels wide.
constexpr int testWindowWidth = 640, testWindowHeight = 360;

// A press given as an offset from one body's centre, in window heights and body radii.
struct BodyPoint {
    std::function<Object*()> body;
    float dxH = 0, dyH = 0;
    float dxR = 0, dyR = 0;
    float radius = 0;  // of the body, in window heights (0 for bars)

    ofVec2f at(float H) const {
        const Object* b = body();
        const float r = radius * H;
        return {b->x + dxH * H + dxR * r, b->y + dyH * H + dyR * r};
    }
};

// For each level, its answer point nudged a little inside the body (several answers lie on
// the body's edge), and a press well away from it that still lands on a body.
struct LevelCase {
    int level;
    BodyPoint answer;
    BodyPoint wrong;
};
void PrintTo(const LevelCase& c, std::ostream* os) { *os << "level " << c.level; }

Object* ball() { return &chapter1Ball; }
Object* trackSquare() { return &chapter1TrackSquare; }
Object* trackDisc() { return &chapter1TrackDisc; }
Object* bar3() { return &chapter1TrackBars[3]; }
Object* rod0() { return &chapter1Rods[0]; }
Object* rod1() { return &chapter1Rods[1]; }
Object* wheel() { return &chapter1Wheel; }
Object* climber() { return &chapter1Squares[1]; }
Object* roller() { return &chapter1Discs[1]; }
Object* leftWheel() { return &chapter1LeftWheel; }
Object* rightWheel() { return &chapter1RightWheel; }

const LevelCase levelCases[] = {
    // The top of the ball, just inside; its bottom.
    {1, {ball, 0, 0.01f, 0, -1, 0.07f}, {ball, 0, 0, 0, 0.8f, 0.07f}},
    // The square's bottom-left corner at rest; its centre.
    {2, {trackSquare, -0.09f, 0.09f}, {trackSquare, 0, 0}},
    // The disc's centre; a domino.
    {3, {trackDisc, 0.004f, 0}, {bar3, 0, 0.05f}},
    // Anywhere on rod 0; rod 1.
    {4, {rod0, 0.01f, 0}, {rod1, 0.02f, 0}},
    // The wheel's point farthest from the carrier; its nearest.
    {5, {wheel, 0.01f, 0, -1, 0, 0.1f}, {wheel, -0.01f, 0, 1, 0, 0.1f}},
    // Square 1's bottom-left corner; its top-right one.
    {6, {climber, -0.0625f + 0.008f, 0.0625f - 0.008f}, {climber, 0.05f, -0.05f}},
    // Disc 1's top; its bottom.
    {7, {roller, 0, 0.008f, 0, -1, 0.0625f}, {roller, 0, -0.008f, 0, 1, 0.0625f}},
    // 0.025 H right of the left wheel's centre; the same point on the right wheel.
    {8, {leftWheel, 0.025f + 0.004f, 0}, {rightWheel, 0.025f, 0}},
};

struct Pose {
    float x, y, angle;
};

std::vector<Pose> posesOf(int level) {
    std::vector<Pose> poses;
    for (const Chapter1Pickable& p : chapter1Level(level).pickables())
        poses.push_back({p.body->x, p.body->y, p.body->angle});
    return poses;
}

class Chapter1Play : public ShellRun {
protected:
    // Starts the game and enters the level the way the replay tool does, with the level open.
    // No test of the chapter leaves a stale pixel on the window.
    void enterLevel(int level, int windowWidth = testWindowWidth, int windowHeight = testWindowHeight) {
        startOn(windowWidth, windowHeight, frameTime, fixtures, omitFiles);
        checkEveryLimitedFrame();
        getProgress().levels[1][level] = LevelState::Open;
        enterSceneForTest(Scene::Play1, level);
        ASSERT_EQ(currentScene(), Scene::Play1);
        ASSERT_EQ(chapter1Screen.level, level);
    }

    int framesFor(float seconds) const { return int(std::ceil(seconds / frameTime)); }

    void waitOutDemonstration(int level) {
        ASSERT_TRUE(chapter1Screen.run.running);
        ASSERT_TRUE(stepUntil([] { return !chapter1Screen.run.running; }, framesFor(Chapter1Screen::runDurations[level] + 1)));
        ASSERT_TRUE(stepUntil([] { return !chapter1Screen.run.firstRun; }, 2));
    }

    void pressAt(ofVec2f p) {
        kit::harness::inject(kit::Event::press(OF_MOUSE_BUTTON_LEFT, int(std::lround(p.x)), int(std::lround(p.y))));
    }
    void release() { kit::harness::inject(kit::Event::release(OF_MOUSE_BUTTON_LEFT)); }

    // A short click: pressed for two frames, so it is seen while no run is going on.
    void clickAt(ofVec2f p) {
        pressAt(p);
        ASSERT_TRUE(kit::harness::step(2));
        release();
    }

    float H() const { return float(ofGetHeight()); }

    // Whether each of the next n frames was limited to nothing.
    static bool waitingFramesChangeNothing(int n) {
        for (int i = 0; i < n; ++i)
            if (!kit::harness::step(1) || !drawn().isEmpty()) return false;
        return true;
    }
    static const FrameChange& drawn() { return drawnChange(); }

    std::vector<std::string> fixtures;
    std::vector<std::string> omitFiles;
};

class Chapter1LevelPlay : public Chapter1Play, public ::testing::WithParamInterface<LevelCase> {};

// One run per level: a press during the demonstration is ignored; a press away from the
// answer runs the mechanism and puts the bodies back for another try; the answer then solves
// the level, which hands over to the select screen without a GL error.
TEST_P(Chapter1LevelPlay, WrongPickRetriesAndTheAnswerSolves) {
    const LevelCase& c = GetParam();
    enterLevel(c.level);

    pressAt(c.answer.at(H()));
    ASSERT_TRUE(kit::harness::step(10));
    release();
    EXPECT_EQ(chapter1Screen.pen.parent, nullptr) << "a press during the demonstration";
    EXPECT_EQ(chapter1Screen.run.winTimer, 0.0f);
    EXPECT_TRUE(chapter1Screen.run.firstRun);
    waitOutDemonstration(c.level);
    const std::vector<Pose> atRest = posesOf(c.level);
    const float duration = Chapter1Screen::runDurations[c.level];

    {
        SCOPED_TRACE("wrong pick");
        clickAt(c.wrong.at(H()));
        ASSERT_TRUE(chapter1Screen.run.running) << "the press found no body";
        EXPECT_EQ(chapter1Screen.run.winTimer, 0.0f);
        EXPECT_EQ(chapter1Screen.pen.parent, c.wrong.body());

        ASSERT_TRUE(stepUntil([] { return !chapter1Screen.run.running; }, framesFor(duration + 0.5f)));
        ASSERT_TRUE(kit::harness::step(1));
        // Put back, the bodies wait for the next press, and the window with them.
        EXPECT_TRUE(waitingFramesChangeNothing(3));
        EXPECT_FALSE(chapter1Screen.done);
        EXPECT_EQ(getProgress().levels[1][c.level], LevelState::Open);
        EXPECT_EQ(chapter1Screen.pen.parent, nullptr);
        EXPECT_FALSE(chapter1Screen.pen.active);
        const std::vector<Pose> after = posesOf(c.level);
        ASSERT_EQ(after.size(), atRest.size());
        for (size_t i = 0; i < after.size(); ++i) {
            SCOPED_TRACE("body " + std::to_string(i));
            EXPECT_NEAR(after[i].x, atRest[i].x, 1e-2);
            EXPECT_NEAR(after[i].y, atRest[i].y, 1e-2);
            EXPECT_NEAR(std::remainder(after[i].angle - atRest[i].angle, 360.0f), 0, 1e-2);
            EXPECT_EQ(chapter1Level(c.level).pickables()[i].body->childCount, 0);
        }
    }

    SCOPED_TRACE("answer");
    clickAt(c.answer.at(H()));
    ASSERT_TRUE(chapter1Screen.run.running) << "the press found no body";
    EXPECT_EQ(chapter1Screen.run.winTimer, 2.0f) << "the press was not taken as the answer";
    EXPECT_EQ(chapter1Screen.pen.parent, c.answer.body());
    EXPECT_EQ(c.answer.body()->childCount, 1);

    ASSERT_TRUE(stepUntil([] { return chapter1Screen.done; }, framesFor(duration + successSeconds + 0.5f)));
    EXPECT_EQ(getProgress().levels[1][c.level], LevelState::JustSolved);
    // The countdown of 1.8 s runs after the run.
    EXPECT_GE(chapter1Screen.run.runTime, duration);
    EXPECT_TRUE(stepUntil([] { return currentScene() == Scene::Select1; }, 2));
    EXPECT_EQ(kit::harness::glErrorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, Chapter1LevelPlay, ::testing::ValuesIn(levelCases),
                         [](const ::testing::TestParamInfo<LevelCase>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

TEST_F(Chapter1Play, ResizeDuringARunRestartsTheLevel) {
    enterLevel(2);
    waitOutDemonstration(2);
    clickAt(levelCases[1].answer.at(H()));
    ASSERT_EQ(chapter1Screen.run.winTimer, 2.0f);
    ASSERT_TRUE(kit::harness::step(framesFor(1)));
    ASSERT_TRUE(chapter1Screen.run.running);
    ASSERT_FALSE(chapter1Screen.run.firstRun);

    kit::harness::inject(kit::Event::size(800, 450));
    ASSERT_TRUE(kit::harness::step(1));
    EXPECT_EQ(chapter1Screen.width, 800);
    EXPECT_EQ(chapter1Screen.height, 450);
    EXPECT_TRUE(chapter1Screen.run.firstRun);
    EXPECT_TRUE(chapter1Screen.run.running);
    EXPECT_LT(chapter1Screen.run.runTime, 0.1f);
    EXPECT_EQ(chapter1Screen.run.winTimer, 0.0f);
    EXPECT_EQ(chapter1Screen.pen.parent, nullptr);
    EXPECT_EQ(chapter1TrackSquare.childCount, 0);

    // The success is lost: the demonstration runs and the level stays open.
    ASSERT_FALSE(stepUntil([] { return chapter1Screen.done; }, framesFor(4 + successSeconds + 0.5f)));
    EXPECT_EQ(getProgress().levels[1][2], LevelState::Open);
}

// A button held on a body while the success countdown runs presses that body every frame;
// the pen must stay attached once, and the countdown must still end.
TEST_F(Chapter1Play, ButtonHeldOnABodyThroughTheSuccessCountdown) {
    enterLevel(1);
    waitOutDemonstration(1);
    pressAt(levelCases[0].answer.at(H()));
    ASSERT_TRUE(kit::harness::step(1));
    ASSERT_EQ(chapter1Screen.run.winTimer, 2.0f);
    ASSERT_TRUE(stepUntil([] { return !chapter1Screen.run.running; }, framesFor(3.5f + 0.5f)));

    // Drag the held pointer onto the ball where it came to rest, away from its answer point.
    kit::harness::inject(kit::Event::move(int(chapter1Ball.x), int(chapter1Ball.y + 0.03f * H())));
    int heldFrames = 0;
    const bool finished = stepUntil(
        [&] {
            ++heldFrames;
            EXPECT_LE(chapter1Ball.childCount, 1);
            return chapter1Screen.done;
        },
        framesFor(successSeconds + 0.5f));
    ASSERT_TRUE(finished);
    EXPECT_GT(heldFrames, framesFor(successSeconds) - 5);
    EXPECT_EQ(chapter1Ball.childCount, 1);
    EXPECT_EQ(chapter1Screen.pen.parent, &chapter1Ball);
    EXPECT_EQ(getProgress().levels[1][1], LevelState::JustSolved);
}

// Solving a level already solved leaves the progress table alone but still ends the level.
TEST_F(Chapter1Play, SolvedLevelStaysSolved) {
    enterLevel(5);
    getProgress().levels[1][5] = LevelState::Solved;
    waitOutDemonstration(5);
    clickAt(levelCases[4].answer.at(H()));
    ASSERT_TRUE(stepUntil([] { return chapter1Screen.done; }, framesFor(4 + successSeconds + 0.5f)));
    EXPECT_EQ(getProgress().levels[1][5], LevelState::Solved);
}

// What a frame of level 1 may change: the run, the pen and its ink, the ball, the instructions'
// fade and the progress.
struct Level1State {
    Chapter1Run run;
    float pen[6];
    int segments;
    bool drawing, active, done;
    float ball[3];
    float instructionsAlpha;
    int progress;
    ofPixels ink;

    Level1State() {
        run = chapter1Screen.run;
        const Pen1& p = chapter1Screen.pen;
        const float penFields[6] = {p.x, p.y, p.lastX, p.lastY, p.lengthDrawn, p.tipScale};
        std::copy(std::begin(penFields), std::end(penFields), pen);
        segments = p.segments;
        drawing = p.drawing;
        active = p.active;
        done = chapter1Screen.done;
        const float ballFields[3] = {chapter1Ball.x, chapter1Ball.y, chapter1Ball.angle};
        std::copy(std::begin(ballFields), std::end(ballFields), ball);
        instructionsAlpha = chapter1InstructionsAlpha;
        progress = getProgress().levels[1][1];
        penFbo.readToPixels(ink);
    }

    void expectSame(const Level1State& o) const {
        EXPECT_EQ(run.running, o.run.running);
        EXPECT_EQ(run.runTime, o.run.runTime);
        EXPECT_EQ(run.winTimer, o.run.winTimer);
        EXPECT_EQ(run.cuePlayed, o.run.cuePlayed);
        EXPECT_TRUE(std::equal(std::begin(pen), std::end(pen), std::begin(o.pen)));
        EXPECT_EQ(segments, o.segments);
        EXPECT_EQ(drawing, o.drawing);
        EXPECT_EQ(active, o.active);
        EXPECT_EQ(done, o.done);
        EXPECT_TRUE(std::equal(std::begin(ball), std::end(ball), std::begin(o.ball)));
        EXPECT_EQ(instructionsAlpha, o.instructionsAlpha);
        EXPECT_EQ(progress, o.progress);
        EXPECT_TRUE(testsupport::samePixels(ink, o.ink)) << "the pen's ink";
    }
};

// One moment drawn twice shows one picture and leaves the level as the frame's update left it:
// during the demonstration, in the frame the answer fixes the pen (which draws as it is
// attached), while it draws with the instructions fading in, and in the success countdown.
TEST_F(Chapter1Play, AMomentDrawnTwiceShowsOnePictureAndChangesNothing) {
    enterLevel(1);
    auto expectDrawnTwiceAlike = [&](const char* moment) {
        SCOPED_TRACE(moment);
        const Level1State updated;
        const ofPixels first = drawnAlone(chapter1Screen);
        updated.expectSame(Level1State());
        const ofPixels second = drawnAlone(chapter1Screen);
        updated.expectSame(Level1State());
        EXPECT_TRUE(testsupport::samePixels(first, second));
    };
    ASSERT_TRUE(kit::harness::step(30));
    expectDrawnTwiceAlike("demonstration");
    waitOutDemonstration(1);
    pressAt(levelCases[0].answer.at(H()));
    ASSERT_TRUE(kit::harness::step(1));
    ASSERT_EQ(chapter1Screen.run.winTimer, 2.0f);
    expectDrawnTwiceAlike("the pen fixed");
    release();
    ASSERT_TRUE(kit::harness::step(20));
    ASSERT_GT(chapter1Screen.pen.segments, 1);
    expectDrawnTwiceAlike("the pen drawing");
    ASSERT_TRUE(stepUntil([] { return !chapter1Screen.run.running; }, framesFor(4)));
    ASSERT_TRUE(kit::harness::step(10));
    ASSERT_LT(chapter1Screen.run.winTimer, 2.0f);
    expectDrawnTwiceAlike("success countdown");
}

// The shell limits each frame to what the screen says it changes, and the frame check above
// holds every such frame to the same moment drawn whole. The demonstration and the trace move
// the bodies across the window: whole frames. Waiting for the press, the level changes nothing
// but where the cursor moves; the success wings change only about the answer box while they
// open, and nothing once they stand.
TEST_F(Chapter1Play, AWaitingLevelChangesOnlyWhereItsCursorAndWingsMove) {
    enterLevel(1);
    const auto small = [](const FrameChange& c) { return limitedToAPart(c, 1.0f / 8); };
    ASSERT_TRUE(kit::harness::step(30));
    EXPECT_TRUE(drawn().whole) << "the demonstration";
    waitOutDemonstration(1);
    ASSERT_TRUE(stepUntil([] { return chapter1InstructionsAlpha >= 255; }, framesFor(1.5f)));
    ASSERT_TRUE(kit::harness::step(1));
    EXPECT_TRUE(waitingFramesChangeNothing(30)) << "waiting for the press";

    {
        SCOPED_TRACE("the cursor moved while the level waits");
        const int checked = kit::harness::framesChecked();
        for (int step = 1; step <= 5; ++step) {
            kit::harness::inject(kit::Event::move(100 + 23 * step, 80 + 11 * step));
            ASSERT_TRUE(kit::harness::step(1));
            EXPECT_TRUE(small(drawn())) << step;
        }
        EXPECT_TRUE(waitingFramesChangeNothing(2));
        EXPECT_EQ(kit::harness::framesChecked() - checked, 7);
    }

    clickAt(levelCases[0].answer.at(H()));
    ASSERT_EQ(chapter1Screen.run.winTimer, 2.0f);
    EXPECT_TRUE(drawn().whole) << "the trace";
    ASSERT_TRUE(stepUntil([] { return !chapter1Screen.run.running; }, framesFor(4)));
    int opening = 0, standing = 0;
    ASSERT_TRUE(stepUntil(
        [&] {
            // The level's last frame puts the pen's ink back: a whole frame.
            if (chapter1Screen.run.solved) return true;
            EXPECT_FALSE(drawn().whole) << "the success countdown";
            (drawn().isEmpty() ? standing : opening) += 1;
            EXPECT_TRUE(drawn().isEmpty() || small(drawn()));
            return false;
        },
        framesFor(successSeconds + 0.5f)));
    EXPECT_GE(opening, framesFor(1) - 2) << "the wings open over a second";
    EXPECT_GE(standing, framesFor(successSeconds - 1) - 3) << "and then stand";
    EXPECT_GT(kit::harness::framesChecked(), 0);
}

bool allPosesFinite(int level) {
    for (const Chapter1Pickable& p : chapter1Level(level).pickables())
        if (!std::isfinite(p.body->x) || !std::isfinite(p.body->y) || !std::isfinite(p.body->angle)) return false;
    return true;
}

// A recording cut short after 100 of its 310 frames: the square holds its last good pose for
// the rest of the run, the level can still be solved, and the log names the file once.
TEST_F(Chapter1Play, ShortTrackLeavesTheLevelPlayable) {
    const std::string game = LOCUS_GAME_DIR;
    std::ifstream full(game + "/Level12.txt");
    ASSERT_TRUE(full) << "the generated tracks are missing";
    char folder[] = "/tmp/chapter1-short-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string cut = std::string(folder) + "/Level12.txt";
    {
        std::ofstream out(cut);
        std::string line;
        for (int i = 0; i < 100 && std::getline(full, line); ++i) out << line << "\n";
        out << "12.5 nonsense\n";
    }
    fixtures.push_back(cut);

    ::testing::internal::CaptureStderr();
    enterLevel(2);
    const std::string log = ::testing::internal::GetCapturedStderr();
    std::remove(cut.c_str());
    rmdir(folder);
    const size_t named = log.find("\"Level12.txt\"");
    ASSERT_NE(named, std::string::npos) << log;
    EXPECT_EQ(log.find("\"Level12.txt\"", named + 1), std::string::npos) << log;
    EXPECT_EQ(log.find("\"Level13.txt\""), std::string::npos) << log;

    waitOutDemonstration(2);
    clickAt(levelCases[1].answer.at(H()));
    ASSERT_EQ(chapter1Screen.run.winTimer, 2.0f);
    ASSERT_TRUE(stepUntil([] { return chapter1Screen.done; }, framesFor(4 + successSeconds + 0.5f)));
    EXPECT_TRUE(allPosesFinite(2));
    // The run ended holding the last good frame.
    const TrackPose lastGood = chapter1Tracks[Chapter1Track::TumblingSquare].place(99, 0, float(ofGetWidth()), H());
    EXPECT_NEAR(chapter1TrackSquare.x, lastGood.x, 0.5f);
    EXPECT_NEAR(chapter1TrackSquare.y, lastGood.y, 0.5f);
}

// Without its recording a level's bodies keep their start poses and nothing breaks.
TEST_F(Chapter1Play, MissingTrackLeavesBodiesAtTheirStart) {
    omitFiles.push_back("5.txt");
    enterLevel(6);
    waitOutDemonstration(6);
    EXPECT_TRUE(allPosesFinite(6));
    for (const Cube& square : chapter1Squares) {
        EXPECT_EQ(square.x, 0);
        EXPECT_EQ(square.y, 0);
    }
    // The other recordings were read all the same.
    EXPECT_EQ(chapter1Tracks[Chapter1Track::RollingDiscs].goodEntries, chapter1Tracks[Chapter1Track::RollingDiscs].entryCount());
}

}  // namespace
