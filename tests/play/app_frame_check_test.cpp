// The frame check: every frame the shell limits to a box is drawn again whole and compared. A
// screen of the test's own, standing in the title's row, answers its frames rightly or in one
// of the ways a screen answers wrongly, and the check finds each wrong answer, and only those.
#include "play/app_shell_support.h"

#include <gmock/gmock.h>

#include <fstream>

#include "app/SceneRoutes.h"
#include "core/Screen.h"
#include "tools/replay/Replay.h"

namespace {

enum class Answer { Right, Nothing, PixelShort, CoversWithoutPainting };

// A white square sliding along a row of a black window, its edges on whole pixels.
class SlidingSquare : public Screen {
public:
    static constexpr int side = 20, step = 3, top = 100, left = 40;

    explicit SlidingSquare(Answer answer) : answer(answer) {}

    Answer answer;
    int x = left;
    int drawnX = -1;  // where the last draw left it

    void update() override { x = x + side + step < ofGetWidth() - left ? x + step : left; }

    void draw() override {
        if (answer == Answer::CoversWithoutPainting) {
            // Only over where the square lay: the rest of the window is left as it was.
            ofSetColor(0, 0, 0, 255);
            if (drawnX >= 0) DrawHelper::drawQuad(float(drawnX) + side / 2.f, top + side / 2.f, side, side, 1, 1);
        } else {
            ofBackground(0, 255);
        }
        ofSetColor(255, 255, 255, 255);
        DrawHelper::drawQuad(float(x) + side / 2.f, top + side / 2.f, side, side, 1, 1);
        drawnX = x;
    }

    // Exactly the pixels where the square lay and lies.
    FrameChange frameChange() const override {
        if (drawnX < 0) return FrameChange::everything();
        FrameChange change{false, std::min(drawnX, x), top, std::max(drawnX, x) + side, top + side};
        if (answer == Answer::Nothing) return FrameChange::nothing();
        if (answer == Answer::PixelShort) change.x1 -= 1;
        return change;
    }

    bool coversWindow() const override { return true; }
};

class FrameCheck : public ShellRun {};

TEST_F(FrameCheck, FindsEveryWrongAnswerOfALimitedFrameAndLeavesTheWindowAsTheFirstDrawLeftIt) {
    using Mismatch = kit::harness::FrameMismatch;
    constexpr int top = SlidingSquare::top, bottom = SlidingSquare::top + SlidingSquare::side;
    struct Case {
        const char* name;
        Answer answer;
        bool wrong;
        std::function<bool(const Mismatch&)> placed;  // where the largest difference lies
    };
    const Case cases[] = {
        {"the pixels that change", Answer::Right, false, nullptr},
        {"nothing while it moves", Answer::Nothing, true, [](const Mismatch& m) { return m.y >= top && m.y < bottom; }},
        {"a box a pixel short of the square's leading edge", Answer::PixelShort, true,
         [](const Mismatch& m) { return m.x == m.x1 && m.y == top; }},
        {"covering the window, with only the square's place painted", Answer::CoversWithoutPainting, true,
         [](const Mismatch& m) { return m.y < top || m.y >= bottom || m.x < m.x0 || m.x >= m.x1; }},
    };
    startSmall(kit::harness::Options{}.frameTime);
    kit::harness::checkFrames(true);
    Screen* title = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SlidingSquare square(c.answer);
        Screen* replaced = replaceSceneScreen(Scene::Title, &square);
        if (!title) title = replaced;
        // Its first frame is drawn whole: it has drawn nothing the shell could keep.
        const int checkedBefore = kit::harness::framesChecked();
        const size_t mismatchesBefore = kit::harness::frameMismatches().size();
        frames(6);
        EXPECT_FALSE(getShellState().drawnChange.whole);
        EXPECT_EQ(kit::harness::framesChecked() - checkedBefore, 5) << "every frame after the first is limited";
        const std::vector<kit::harness::FrameMismatch>& found = kit::harness::frameMismatches();
        if (!c.wrong) {
            EXPECT_EQ(found.size(), mismatchesBefore);
        } else {
            ASSERT_GT(found.size(), mismatchesBefore);
            const kit::harness::FrameMismatch& m = found.back();
            EXPECT_EQ(m.frame, kit::harness::frame());
            EXPECT_EQ(m.label, "scene 0");
            const FrameChange& box = getShellState().drawnChange;
            EXPECT_EQ(std::vector<int>({m.x0, m.y0, m.x1, m.y1}), std::vector<int>({box.x0, box.y0, box.x1, box.y1}));
            EXPECT_GT(m.difference, 0);
            EXPECT_TRUE(c.placed(m)) << kit::harness::describe(m);
            EXPECT_THAT(
                kit::harness::describe(m),
                ::testing::MatchesRegex("frame check: frame [0-9]+ \\(scene 0\\), limited to the box -?[0-9]+,-?[0-9]+ "
                                        "to [0-9]+,[0-9]+, differs from the same moment drawn whole by [0-9]+ at "
                                        "[0-9]+,[0-9]+"));
        }
        if (c.answer == Answer::Nothing) {
            SCOPED_TRACE("the window keeps the first draw's picture: the square where the first frame drew it");
            ofPixels window;
            ASSERT_TRUE(kit::harness::grabWindow(window));
            const int row = SlidingSquare::top + SlidingSquare::side / 2;
            const int first = SlidingSquare::left + SlidingSquare::step;  // the first frame, drawn whole
            EXPECT_EQ(window.getColor(square.x + SlidingSquare::side - 1, row).r, 0) << "the square as it is now";
            EXPECT_GT(window.getColor(first + 1, row).r, 200) << "the square as the kept frame shows it";
        }
        replaceSceneScreen(Scene::Title, title);
    }
    EXPECT_EQ(kit::harness::glErrorCount(), 0);
}

// The replay tool's run, in this process, with the title's row planted with a screen that
// answers nothing while it moves: the run ends with status 5, a line for each frame found
// wrong, and the report's count of them.
TEST(FrameCheckReplay, APlantedWrongAnswerFailsTheRunWithItsOwnStatus) {
    static SlidingSquare square(Answer::Nothing);
    replaceSceneScreen(Scene::Title, &square);
    const std::string folder = testsupport::makeScratchFolder("frame-check");
    const std::string script = folder + "/planted.txt";
    std::ofstream(script) << "20 end\n";
    std::vector<std::string> args = {"locus-replay", "--check-frames", "--window", "320x180", script};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int status = replayMain(int(argv.size()), argv.data());
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 5) << err;
    // Frame 2 is the first the title's row draws, whole; each one after it is limited to nothing.
    EXPECT_THAT(
        err, ::testing::ContainsRegex("\\[error\\] kit: frame check: frame 3 \\(scene 0\\), limited to the box 0,0 to "
                                      "0,0, differs from the same moment drawn whole by 255 at "));
    EXPECT_THAT(out, ::testing::EndsWith("\nsave: none\nframes-checked 18\nframes-mismatched 18\n"));
}

}  // namespace
