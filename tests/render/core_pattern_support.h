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

#include "app/game.h"
#include "kit/harness.h"
#include "kit/of.h"
#include "support/harness_fixture.h"

namespace corerender {

// Starts the kit once per process at the given window size; later calls must ask for the same.
inline void startWindow(int width, int height) {
    static int startedW = 0, startedH = 0;
    if (testsupport::harnessStarted()) {
        ASSERT_EQ(startedW, width) << "one window size per test process";
        ASSERT_EQ(startedH, height);
        return;
    }
    kit::harness::Options options = gameHarnessOptions();
    options.windowWidth = width;
    options.windowHeight = height;
    options.monitorWidth = std::max(width, 1920);
    options.monitorHeight = std::max(height, 1080);
    options.dataFolder = testsupport::makeScratchFolder("core-render-data");
    static ofBaseApp app;
    testsupport::startHarness(options, &app);
    ofEnableAlphaBlending();
    startedW = width;
    startedH = height;
}

using testsupport::takeGlError;

}  // namespace corerender
