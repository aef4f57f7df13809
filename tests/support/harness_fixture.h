#pragma once
// What the render tests share: scratch data folders, an app whose draw runs the test's code,
// and one harness window per test process, shut down and cleaned up when the run ends.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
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
