#pragma once
// One harness context per test process for the core services' rendering tests: a hook app
// whose draw runs the test's code, a scratch data folder, and window read-back.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/game.h"
#include "kit/harness.h"
#include "kit/of.h"
#include "support/harness_fixture.h"

namespace coregl {

constexpr int testWindowWidth = 320;
constexpr int testWindowHeight = 180;

using HookApp = testsupport::DrawHookApp;

using testsupport::describe;
using testsupport::grab;
using testsupport::hookApp;
using testsupport::largestDifference;
using testsupport::runFrame;

inline const std::string& dataDir() {
    static const std::string dir = testsupport::makeScratchFolder("core-gl-data");
    return dir;
}

inline void start(double frameTime = 1.0 / 60.0, int w = testWindowWidth, int h = testWindowHeight) {
    kit::harness::Options options = gameHarnessOptions();
    options.windowWidth = w;
    options.windowHeight = h;
    options.monitorWidth = 1280;
    options.monitorHeight = 720;
    options.frameTime = frameTime;
    options.dataFolder = dataDir();
    testsupport::startHarness(options, &hookApp());
}

// A PNG in the data folder, rows given top first.
inline void writeImage(const std::string& name, int w, int h, const std::function<ofColor(int x, int y)>& colour) {
    ofPixels p;
    p.allocate(w, h, 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p.setColor(x, y, colour(x, y));
    ofImage image;
    image.setFromPixels(p);
    ASSERT_TRUE(image.saveImage(dataDir() + "/" + name)) << name;
}

inline bool near(const ofColor& a, const ofColor& b, int tolerance = 8) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// The window resized through the harness, and one frame run so that the game has seen the size.
inline void resizeWindow(int width, int height) {
    kit::harness::inject(kit::Event::size(width, height));
    runFrame([] {});
    ASSERT_EQ(ofGetWidth(), width);
}


}  // namespace coregl
