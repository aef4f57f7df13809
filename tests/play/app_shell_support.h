#pragma once
// A scripted run of the real game for the shell's tests: the harness, the first two frames
// and direct entry into a scene, as the replay tool does it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/Scene.h"
#include "app/game.h"
#include "app/ofApp.h"
#include "core/DrawHelper.h"
#include "kit/harness.h"
#include "kit/of.h"
#include "support/harness_fixture.h"

class ShellRun : public ::testing::Test {
protected:
    static constexpr int windowW = 1343, windowH = 756;  // the 1920 x 1080 virtual monitor's rule
    static constexpr int smallW = 640, smallH = 360;

    void start(kit::harness::Options options = gameHarnessOptions()) {
        kit::harness::configure(options);
        runGame();
        started = true;
    }

    // The game on a w x h window at a fixed frame time, beside the given fixtures and without
    // the omitted files; frames 1 and 2 load the banks, so a scene can be entered next.
    void startOn(int w, int h, double frameTime, const std::vector<std::string>& fixtures = {},
                 const std::vector<std::string>& omitFiles = {}) {
        kit::harness::Options options = gameHarnessOptions();
        options.frameTime = frameTime;
        options.windowWidth = w;
        options.windowHeight = h;
        options.fixtures = fixtures;
        options.omitFiles = omitFiles;
        start(options);
        frames(2);
    }

    // A chapter's play tests run on a small window.
    void startSmall(double frameTime) { startOn(smallW, smallH, frameTime); }

    void TearDown() override {
        if (started && checkingFrames) {
            for (const kit::harness::FrameMismatch& m : kit::harness::frameMismatches())
                ADD_FAILURE() << kit::harness::describe(m);
        }
        if (started) kit::harness::finish();
    }

    // From here on every frame the shell limits to its screen's answer is drawn again whole and
    // compared (kit::harness::checkFrames), and the test fails on each frame that differs.
    void checkEveryLimitedFrame() {
        kit::harness::checkFrames(true);
        checkingFrames = true;
    }

    // What the last frame drawn was limited to.
    static const FrameChange& drawnChange() { return getShellState().drawnChange; }
    // Whether a frame was limited to a box of at most `fraction` of the window.
    static bool limitedToAPart(const FrameChange& c, float fraction) {
        return !c.whole && !c.isEmpty() && float(c.x1 - c.x0) * float(c.y1 - c.y0) <= fraction * float(ofGetWidth() * ofGetHeight());
    }

    void frames(int n) { ASSERT_TRUE(kit::harness::step(n)) << "the loop ended"; }

    // Steps until the condition holds after a frame; false when it never did or the loop ended.
    static bool stepUntil(const std::function<bool()>& condition, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (!kit::harness::step(1)) return false;
            if (condition()) return true;
        }
        return false;
    }

    // Frames 1 and 2 load the banks; the scene is entered before frame 3, which then runs. On the
    // small window: a test whose point is the window's size starts with start() or startOn().
    void startIn(int scene, int level = 1) {
        startSmall(kit::harness::Options{}.frameTime);
        enterSceneForTest(scene, level);
        frames(1);
        ASSERT_EQ(currentScene(), scene);
    }

    void inject(const kit::Event& e) { kit::harness::inject(e); }

    // A left click delivered over two frame gaps, so the game sees the press and then the release.
    void click(int x, int y) {
        inject(kit::Event::press(OF_MOUSE_BUTTON_LEFT, x, y));
        frames(1);
        inject(kit::Event::release(OF_MOUSE_BUTTON_LEFT, x, y));
        frames(1);
    }

    // The files a sound operation was called on from frame `since` on.
    static std::vector<std::string> soundCalls(const std::string& operation, long since) {
        std::vector<std::string> files;
        for (const kit::harness::SoundCall& c : kit::harness::soundLog())
            if (c.operation == operation && c.frame >= since) files.push_back(c.file);
        return files;
    }

    static bool contains(const std::vector<std::string>& files, const std::string& file) {
        return count(files, file) > 0;
    }

    static int count(const std::vector<std::string>& files, const std::string& file) {
        int n = 0;
        for (const std::string& f : files)
            if (f == file) ++n;
        return n;
    }

    // The window's picture as a PNG in the build folder, for a developer to look at.
    static void savePicture(const std::string& name) {
        ofPixels pixels;
        ASSERT_TRUE(kit::harness::grabWindow(pixels));
        ofImage image;
        image.setFromPixels(pixels);
        ASSERT_TRUE(image.saveImage(std::string(LOCUS_BINARY_DIR) + "/" + name));
    }

    // One draw, unrecorded, into a buffer of the window's size and sampling, and its picture; the
    // clock stands still between two such draws.
    template <class Screen>
    static ofPixels drawnAlone(Screen& screen) {
        ofFbo target;
        target.allocate(ofGetWidth(), ofGetHeight(), GL_RGBA, 4);
        target.begin();
        screen.draw();
        target.end();
        ofPixels pixels;
        target.readToPixels(pixels);
        return pixels;
    }

    // One draw onto a stand-in for the window that takes copies of a picture's samples as the
    // window does and holds `under` before it, so that what the screen copies onto the window is
    // copied there; its picture, read through a plain buffer.
    template <class Draw>
    static ofPixels drawnAsOnWindow(Draw draw, const ofColor& under = ofColor(0, 0, 0)) {
        const int w = ofGetWidth(), h = ofGetHeight();
        kit::WindowPicture target;
        target.fit(w, h);
        target.begin();
        ofBackground(under.r, under.g, under.b, 255);
        draw();
        target.end();
        ofFbo plain;
        plain.allocate(w, h);
        plain.begin();
        {
            kit::BlendingOff opaque;
            drawWindowPicture(target);
        }
        plain.end();
        ofPixels pixels;
        plain.readToPixels(pixels);
        ofBackground(0, 255);
        return pixels;
    }

    static int largestDifference(const ofPixels& a, const ofPixels& b) { return testsupport::largestDifference(a, b); }

    bool started = false;
    bool checkingFrames = false;
};

// Several levels of a chapter played in one test process, so the game starts once for them.
struct LevelGroup {
    const char* name;
    std::vector<int> levels;
};
inline void PrintTo(const LevelGroup& g, std::ostream* os) { *os << g.name; }
inline std::string levelGroupName(const ::testing::TestParamInfo<LevelGroup>& info) { return info.param.name; }

// GLFW key tokens the harness injects.
constexpr int glfwSpace = 32, glfwEscape = 256, glfwEnter = 257, glfwLeftAlt = 342;

// The chapter-pair and title music files.
constexpr const char* titleMusic = "Music/meno.mp3";
constexpr const char* music12 = "Music/theme2.mp3";
constexpr const char* music34 = "Music/Negar.mp3";
constexpr const char* music56 = "Music/Theme4.mp3";
