#pragma once
// One harness window per test process for the mechanism and pattern render tests: a plain app
// with no scenes, a throw-away empty data folder, and drawing done straight after set-up.
#include <gtest/gtest.h>

#include <filesystem>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "kit/harness.h"
#include "kit/of.h"

namespace corerender {

class PlainApp : public ofBaseApp {};

inline std::string emptyDataFolder() {
    static const std::string dir = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/core-render-data-XXXXXX";
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        const char* made = mkdtemp(buf.data());
        return std::string(made ? made : "/tmp");
    }();
    return dir;
}

inline bool& windowStarted() {
    static bool started = false;
    return started;
}

class WindowEnvironment : public ::testing::Environment {
public:
    void TearDown() override {
        if (windowStarted()) kit::harness::finish();
        std::error_code ignored;
        std::filesystem::remove_all(emptyDataFolder(), ignored);
    }
};
inline ::testing::Environment* const windowEnvironment = ::testing::AddGlobalTestEnvironment(new WindowEnvironment);

// Starts the kit once per process at the given window size; later calls must ask for the same.
inline void startWindow(int width, int height) {
    bool& started = windowStarted();
    static int startedW = 0, startedH = 0;
    if (started) {
        ASSERT_EQ(startedW, width) << "one window size per test process";
        ASSERT_EQ(startedH, height);
        return;
    }
    kit::harness::Options options;
    options.windowWidth = width;
    options.windowHeight = height;
    options.monitorWidth = std::max(width, 1920);
    options.monitorHeight = std::max(height, 1080);
    options.dataFolder = emptyDataFolder();
    kit::harness::configure(options);
    ofSetupOpenGL(width, height, OF_WINDOW);
    static PlainApp app;
    ofRunApp(&app);
    ofEnableAlphaBlending();
    started = true;
    startedW = width;
    startedH = height;
}

inline GLenum drainGlErrors() {
    GLenum first = GL_NO_ERROR;
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError())
        if (first == GL_NO_ERROR) first = e;
    return first;
}

}  // namespace corerender
