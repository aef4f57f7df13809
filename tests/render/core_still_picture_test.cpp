// A still picture is painted again exactly when its key or the window's size changes, and shows
// what its painting drew; drawn directly, the painting goes straight onto the window and the
// picture keeps what it held. Both kinds of buffer.
#include <algorithm>
#include <vector>

#include "core/StillPicture.h"
#include "core_gl_support.h"

namespace {

struct ShadeKey {
    int red = 0;
    bool operator==(const ShadeKey&) const = default;
};

class CoreStillPicture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { coregl::start(); }
};

TEST_F(CoreStillPicture, PaintedAgainOnlyForANewKeyOrWindowSizeAndDrawnDirectlyOntoTheWindow) {
    for (StillBufferKind kind : {StillBufferKind::Window, StillBufferKind::Pixels}) {
        SCOPED_TRACE(kind == StillBufferKind::Window ? "window picture" : "pixel picture");
        StillPicture<ShadeKey> picture(kind, 0);
        int paintings = 0;
        // The frame's picture over a window cleared to another colour: the middle pixel's red.
        auto shownRed = [&](ShadeKey key) {
            coregl::runFrame([&] {
                ofBackground(0, 0, 0, 255);
                picture.showPainted(key, ofGetWidth(), ofGetHeight(), [&] {
                    ++paintings;
                    ofBackground(float(key.red), 40, 80, 255);
                });
            });
            const ofPixels shown = coregl::grab();
            return int(shown.getColor(shown.getWidth() / 2, shown.getHeight() / 2).r);
        };
        EXPECT_EQ(shownRed({100}), 100);
        EXPECT_EQ(paintings, 1);
        const unsigned first = picture.painting();
        EXPECT_EQ(shownRed({100}), 100);
        EXPECT_EQ(paintings, 1) << "the same key: shown as it stands";
        EXPECT_EQ(shownRed({200}), 200);
        EXPECT_EQ(paintings, 2) << "a new key";
        EXPECT_GT(picture.painting(), first);

        coregl::resizeWindow(coregl::testWindowWidth / 2, coregl::testWindowHeight / 2);
        EXPECT_EQ(shownRed({200}), 200);
        EXPECT_EQ(paintings, 3) << "a new window size";

        picture.drawnDirectly = true;
        EXPECT_EQ(shownRed({50}), 50);
        EXPECT_EQ(paintings, 4) << "drawn directly, painted onto the window";
        EXPECT_TRUE(picture.holds({200})) << "and the picture left as it was";
        picture.drawnDirectly = false;
        EXPECT_EQ(shownRed({200}), 200);
        EXPECT_EQ(paintings, 4);

        picture.forget();
        EXPECT_EQ(shownRed({200}), 200);
        EXPECT_EQ(paintings, 5) << "forgotten, painted again";
        coregl::resizeWindow(coregl::testWindowWidth, coregl::testWindowHeight);
    }
    EXPECT_EQ(kit::harness::glErrorCount(), 0);
}

}  // namespace
