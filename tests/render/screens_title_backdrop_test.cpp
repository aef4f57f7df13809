// The title's backdrop, shown from its still picture, against the title's own direct path (the
// picture's drawnDirectly switch) at the same moment, with the game's own pictures: within the
// doors' gap, where the picture is one opaque quad cut to the gap, and once the doors are gone,
// where it is copied onto the window; at rest, and wherever it must be painted again.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/game.h"
#include "core/InputState.h"
#include "screens/TitleMenu.h"
#include "support/harness_fixture.h"

namespace {

using testsupport::grab;
using testsupport::runFrame;

constexpr int windowW = 320, windowH = 180;

TEST(TitleBackdrop, ShowsWhatItsDirectPathDraws) {
    kit::harness::Options options = gameHarnessOptions();
    options.windowWidth = windowW;
    options.windowHeight = windowH;
    options.dataFolder = std::string(LOCUS_GAME_DIR) + "/data";
    testsupport::startHarness(options, &testsupport::hookApp());
    runFrame([] { titleMenu.setup(); });
    // The intro over, the pointer away from the buttons.
    titleMenu.titleFading = true;
    titleMenu.titleAlpha = -1;
    getInputState().mouseX = 20;
    getInputState().mouseY = 20;

    struct Case {
        const char* name;
        int width, height;  // 0: keep the window as it is
        float doorOffset;   // of the window's height
        bool paintedAgain;
    };
    const Case cases[] = {
        {"within the doors' gap, first shown", 0, 0, 0.42f, true},
        {"within a wider gap, at rest", 0, 0, 0.45f, false},
        {"the doors gone, at rest", 0, 0, 4, false},
        {"after a resize", 256, 144, 4, true},
        {"within the gap after a resize", 283, 207, 0.45f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.width > 0) {
            kit::harness::inject(kit::Event::size(c.width, c.height));
            runFrame([] {});
            ASSERT_EQ(ofGetWidth(), c.width);
        }
        titleMenu.doorOffset = c.doorOffset * float(ofGetHeight());
        // Each draw over a loud window: whatever the backdrop leaves uncovered shows.
        const auto drawn = [](const std::function<void()>& before) {
            runFrame([&] {
                before();
                ofBackground(255, 0, 255);
                titleMenu.draw();
            });
            return grab();
        };
        const unsigned paintedBefore = titleMenu.backdrop.painting();
        const ofPixels fromPicture = drawn([] { titleMenu.update(); });
        const unsigned held = titleMenu.backdrop.painting();
        EXPECT_EQ(held != paintedBefore, c.paintedAgain);
        titleMenu.backdrop.drawnDirectly = true;
        const ofPixels direct = drawn([] {});
        titleMenu.backdrop.drawnDirectly = false;
        EXPECT_EQ(titleMenu.backdrop.painting(), held) << "drawn directly, the picture is left alone";
        ASSERT_EQ(fromPicture.getWidth(), direct.getWidth());
        EXPECT_EQ(testsupport::largestDifference(fromPicture, direct), 0);
    }
    EXPECT_EQ(kit::harness::glErrorCount(), 0);
}

}  // namespace
