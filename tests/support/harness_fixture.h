#pragma once
// What the render tests share: scratch data folders, an app whose draw runs the test's code,
// and one harness window per test process, shut down and cleaned up when the run ends.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "kit/harness.h"
#include "kit/of.h"

namespace testsupport {

inline std::vector<std::string>& scratchFolders() {
    static std::vector<std::string> folders;
    return folders;
}

// A fresh folder under TMPDIR, removed when the test process ends.
inline std::string makeScratchFolder(const std::string& prefix) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + prefix + "-XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    const char* made = mkdtemp(buf.data());
    if (!made) return "/tmp";
    scratchFolders().push_back(made);
    return made;
}

class DrawHookApp : public ofBaseApp {
public:
    std::function<void()> onDraw;
    int resizes = 0;
    void draw() override {
        if (onDraw) onDraw();
    }
    void windowResized(int, int) override { ++resizes; }
};

// The one hook app of a test process.
inline DrawHookApp& hookApp() {
    static DrawHookApp app;
    return app;
}

// One frame whose draw runs `draw` in the given app (any app with an onDraw hook).
template <class App>
void drawOneFrame(App& app, const std::function<void()>& draw) {
    app.onDraw = draw;
    kit::harness::step(1);
    app.onDraw = nullptr;
}

inline void runFrame(const std::function<void()>& draw) { drawOneFrame(hookApp(), draw); }

inline ofPixels grab() {
    ofPixels p;
    EXPECT_TRUE(kit::harness::grabWindow(p));
    return p;
}

// Every pending GL error, drained; GL_NO_ERROR when there were none.
inline GLenum takeGlError() {
    GLenum first = GL_NO_ERROR;
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError())
        if (first == GL_NO_ERROR) first = e;
    return first;
}

// The largest difference of any colour channel between two pictures of one size.
inline int largestDifference(const ofPixels& a, const ofPixels& b) {
    int largest = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x) {
            const ofColor p = a.getColor(x, y), q = b.getColor(x, y);
            largest = std::max({largest, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
        }
    return largest;
}

// Whether two pictures are alike to the last byte, alpha included.
inline bool samePixels(const ofPixels& a, const ofPixels& b) {
    return a.getWidth() == b.getWidth() && a.getHeight() == b.getHeight() && a.size() == b.size() &&
           (a.size() == 0 || std::memcmp(a.getPixels(), b.getPixels(), a.size()) == 0);
}

inline std::string describe(const ofColor& c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}

inline bool& harnessStarted() {
    static bool started = false;
    return started;
}

// configure, ofSetupOpenGL, ofRunApp: the order the game's entry uses. Once per process.
inline void startHarness(const kit::harness::Options& options, ofBaseApp* app) {
    if (harnessStarted()) return;
    kit::harness::configure(options);
    ofSetupOpenGL(options.windowWidth, options.windowHeight, OF_WINDOW);
    ofRunApp(app);
    harnessStarted() = true;
}

class HarnessEnvironment : public ::testing::Environment {
public:
    void TearDown() override {
        if (kit::harness::active()) kit::harness::finish();
        for (const std::string& folder : scratchFolders()) {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
        scratchFolders().clear();
    }
};
inline ::testing::Environment* const harnessEnvironment =
    ::testing::AddGlobalTestEnvironment(new HarnessEnvironment);

}  // namespace testsupport
