// A still picture is painted again exactly when its key or the window's size changes, and shows
// what its painting drew; drawn directly, the painting goes straight onto the window and the
// picture keeps what it held. Both kinds of buffer. A mostly clear picture shown over its inked
// tiles alone shows what it shows whole.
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

// A mostly clear picture drawn over only the tiles its ink can reach shows what its whole quad
// shows, drawn larger, smaller or texel for pixel, off whole pixels: ink on the tiles' corners
// and edges filters into the tiles beside them.
TEST_F(CoreStillPicture, APictureOverItsInkedTilesShowsWhatItsWholeQuadShows) {
    constexpr int w = 96, h = 64;
    ofPixels ink;
    ink.allocate(w, h, 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) ink.setColor(x, y, ofColor(0, 0, 0, 0));
    const struct {
        int x, y;
        ofColor colour;
    } inked[] = {{15, 15, ofColor(255, 0, 0)}, {16, 31, ofColor(0, 255, 0)}, {47, 0, ofColor(0, 0, 255)},
                 {95, 63, ofColor(255, 255, 255)}, {32, 20, ofColor(255, 255, 0, 90)}};
    for (const auto& texel : inked) ink.setColor(texel.x, texel.y, texel.colour);
    ofDisableArbTex();
    ofImage picture;
    picture.setFromPixels(ink);
    ofEnableArbTex();
    ofTexture& texture = picture.getTextureReference();

    const struct {
        const char* name;
        float x, y, w, h;
    } placements[] = {
        {"two and a half times as large", 10.3f, 7.6f, 2.5f * w, 2.5f * h},
        {"at about two texels a pixel", 200.5f, 20.25f, 33.7f, 25.3f},
        {"texel for pixel", 200, 100, w, h},
    };
    for (const auto& at : placements) {
        SCOPED_TRACE(at.name);
        coregl::runFrame([&] {
            ofBackground(0, 0, 0, 255);
            ofSetColor(255, 255, 255, 200);
            kit::SkipTransparent inkOnly;
            texture.draw(at.x, at.y, at.w, at.h);
        });
        const ofPixels whole = coregl::grab();
        InkedTiles tiles;
        tiles.reset(w, h);
        tiles.markInk(ink, InkedTiles::pictureReach(std::max(w / at.w, h / at.h)));
        std::vector<PixelBox> boxes;
        tiles.boxes(boxes);
        int covered = 0;
        for (const PixelBox& b : boxes) covered += (b.x1 - b.x0) * (b.y1 - b.y0);
        EXPECT_LT(covered, w * h / 2) << "most of the picture is clear";
        coregl::runFrame([&] {
            ofBackground(0, 0, 0, 255);
            ofSetColor(255, 255, 255, 200);
            tiles.drawPicture(texture, at.x, at.y, at.w, at.h);
        });
        EXPECT_EQ(coregl::largestDifference(coregl::grab(), whole), 0);
    }
    EXPECT_EQ(kit::harness::glErrorCount(), 0);
}

}  // namespace
