// The frame check: every frame the shell limits to a box is drawn again whole and compared. A
// screen of the test's own stands in the title's row and answers its frames rightly, then in
// each of the ways a screen answers wrongly; the replay tool, run in this process, finds every
// wrong frame and only those, and fails the run.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/Scene.h"
#include "app/SceneRoutes.h"
#include "core/DrawHelper.h"
#include "core/Screen.h"
#include "kit/harness.h"
#include "kit/of.h"
#include "support/harness_fixture.h"
#include "tools/replay/Replay.h"

namespace {

enum class Answer { Right, Nothing, PixelShort, CoversWithoutPainting };

// Six frames each from frame 2, the first the title's row draws; the first of each is drawn
// whole, so that each way of answering starts from a window drawn right.
constexpr long firstFrame = 2, phaseFrames = 6;
constexpr Answer phases[] = {Answer::Right, Answer::Nothing, Answer::PixelShort, Answer::CoversWithoutPainting};
constexpr int phaseCount = int(std::size(phases));
constexpr long lastFrame = firstFrame + phaseCount * phaseFrames - 1;

int phaseOf(long frame) { return int(std::min((frame - firstFrame) / phaseFrames, long(phaseCount - 1))); }

// A white square sliding along a row of a black window, its edges on whole pixels.
class SlidingSquare : public Screen {
public:
    static constexpr int side = 20, step = 5, top = 100, left = 40;

    int x = left;
    int drawnX = 0;       // where the last draw left it
    int drawnPhase = -1;  // and how it answered then

    static Answer answer() { return phases[phaseOf(kit::frameNumber())]; }

    void update() override { x += step; }

    void draw() override {
        if (answer() == Answer::CoversWithoutPainting && drawnPhase == phaseOf(kit::frameNumber())) {
            // Only over where the square lay: the rest of the window is left as it was.
            ofSetColor(0, 0, 0, 255);
            DrawHelper::drawQuad(float(drawnX) + side / 2.f, top + side / 2.f, side, side, 1, 1);
        } else {
            ofBackground(0, 255);
        }
        ofSetColor(255, 255, 255, 255);
        DrawHelper::drawQuad(float(x) + side / 2.f, top + side / 2.f, side, side, 1, 1);
        drawnX = x;
        drawnPhase = phaseOf(kit::frameNumber());
    }

    // Exactly the pixels where the square lay and lies.
    FrameChange frameChange() const override {
        if (drawnPhase != phaseOf(kit::frameNumber())) return FrameChange::everything();
        FrameChange change{false, drawnX, top, x + side, top + side};
        if (answer() == Answer::Nothing) return FrameChange::nothing();
        if (answer() == Answer::PixelShort) change.x1 -= 1;
        return change;
    }

    bool coversWindow() const override { return true; }
};

long phaseStart(Answer a) {
    for (int k = 0; k < phaseCount; ++k)
        if (phases[k] == a) return firstFrame + k * phaseFrames;
    return -1;
}

int countOf(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(FrameCheckReplay, FindsEveryWrongAnswerOfALimitedFrameFailsTheRunAndLeavesTheWindowAsTheFirstDrawLeftIt) {
    static SlidingSquare square;
    replaceSceneScreen(Scene::Title, &square);
    const std::string folder = testsupport::makeScratchFolder("frame-check");
    const long shot = phaseStart(Answer::Nothing) + phaseFrames - 1;
    std::ofstream(folder + "/planted.txt") << shot << " screenshot nothing.png\n" << lastFrame << " end\n";
    std::vector<std::string> args = {"locus-replay", "--check-frames",       "--window", "320x180", "--out",
                                     folder,         folder + "/planted.txt"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int status = replayMain(int(argv.size()), argv.data());
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();

    // Each way of answering: its first frame whole, its other five limited and checked, and
    // found wrong unless the answer is right.
    constexpr int wrongPhases = phaseCount - 1, checkedPerPhase = phaseFrames - 1;
    EXPECT_EQ(status, 5) << err;
    EXPECT_THAT(out,
                ::testing::EndsWith("\nframes-checked " + std::to_string(phaseCount * checkedPerPhase) +
                                    "\nframes-mismatched " + std::to_string(wrongPhases * checkedPerPhase) + "\n"));
    const std::vector<kit::harness::FrameMismatch>& found = kit::harness::frameMismatches();
    EXPECT_EQ(countOf(err, "[error] kit: frame check: "), int(found.size()));
    ASSERT_EQ(int(found.size()), wrongPhases * checkedPerPhase);
    constexpr int top = SlidingSquare::top, bottom = SlidingSquare::top + SlidingSquare::side;
    for (const kit::harness::FrameMismatch& m : found) {
        const std::string line = kit::harness::describe(m);
        SCOPED_TRACE(line);
        EXPECT_EQ(countOf(err, "[error] kit: " + line + "\n"), 1);
        EXPECT_EQ(m.label, "scene 0");
        EXPECT_GT(m.difference, 0);
        const Answer answer = phases[phaseOf(m.frame)];
        EXPECT_NE(m.frame, phaseStart(answer)) << "drawn whole";
        switch (answer) {
            case Answer::Right: ADD_FAILURE() << "a right answer found wrong"; break;
            case Answer::Nothing:
                // Where the square moved on and the window kept it.
                EXPECT_TRUE(m.x0 == m.x1 && m.y0 == m.y1);
                EXPECT_TRUE(m.y >= top && m.y < bottom);
                break;
            case Answer::PixelShort:
                // The square's last column, left out of the box.
                EXPECT_EQ(m.x, m.x1);
                EXPECT_EQ(m.y, top);
                break;
            case Answer::CoversWithoutPainting:
                // The fill of the second draw's target, outside the box.
                EXPECT_TRUE(m.y < m.y0 || m.y >= m.y1 || m.x < m.x0 || m.x >= m.x1);
                break;
        }
    }
    EXPECT_THAT(kit::harness::describe(found.front()),
                ::testing::MatchesRegex("frame check: frame [0-9]+ \\(scene 0\\), limited to the box 0,0 to 0,0, "
                                        "differs from the same moment drawn whole by 255 at [0-9]+,[0-9]+"));

    SCOPED_TRACE("the window keeps the first draw's picture: the square where the whole frame drew it");
    ofImage picture;
    ASSERT_TRUE(picture.loadImage(folder + "/nothing.png"));
    const int row = top + SlidingSquare::side / 2;
    const int drawnWhole =
        SlidingSquare::left + SlidingSquare::step * int(phaseStart(Answer::Nothing) - firstFrame + 1);
    const int now = SlidingSquare::left + SlidingSquare::step * int(shot - firstFrame + 1);
    ASSERT_GT(now, drawnWhole + SlidingSquare::side);
    EXPECT_GT(picture.getPixelsRef().getColor(drawnWhole + 1, row).r, 200);
    EXPECT_EQ(picture.getPixelsRef().getColor(now + SlidingSquare::side - 1, row).r, 0);
}

}  // namespace
