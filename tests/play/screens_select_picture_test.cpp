// The chapter picture's opaque disc is lit from its colours painted ahead, a texel a pixel, and
// drawn single-sampled, and only the ring round it is filtered from the picture, its multisampled
// edge laid over the disc's hard one: the window must show what the whole square lit through the
// light shader shows, while the glint crosses the picture and while its band lies just off the
// disc (where the disc is lit without it) or far off, with the shell's vignette darkening it in
// the screen's pictures or laid over it, for each screen in turn (one painting serves the six)
// and after the window changes shape.
#include "play/screens_select_support.h"

namespace {

// Ten frames in, the middle of the glint's band lies just off the opaque disc of chapters 1, 4,
// 5 and 6, where its weight still shows on their rims, and crosses chapters 2 and 3's; two
// frames later it crosses every screen's picture: near its top left corner on chapter 1's,
// through its middle on chapters 2 and 3's, while it lies far off the others' discs; and one
// frame after that just off chapters 2 and 3's.
constexpr double secondsPerFrame = 0.5;
constexpr int framesToTheBandNearTheDiscs = 10;
constexpr int framesToTheGlint = 12;

class SelectPicture : public SelectRun {
protected:
    // With the vignette in the screen's pictures and laid over, in the order given.
    void expectDiscShowsTheSquare(SelectScreen& screen, bool vignetteFirst) {
        gatherTrail(screen);
        for (bool paintsVignette : {vignetteFirst, !vignetteFirst}) {
            SCOPED_TRACE(paintsVignette ? "vignette in the screen's pictures" : "vignette laid over");
            selectShared().shade.vignette.drawnDirectly = !paintsVignette;
            selectShared().disc.colours.drawnDirectly = true;
            const ofPixels square = shownAsOnWindow(screen, Ornaments::Resting);
            selectShared().disc.colours.drawnDirectly = false;
            const ofPixels disc = shownAsOnWindow(screen, Ornaments::Resting);
            EXPECT_EQ(screen.paintsShellVignette(), paintsVignette);
            ASSERT_EQ(disc.getWidth(), square.getWidth());
            // The filtered colour is painted at 8 bits before it is lit.
            EXPECT_LE(largestDifference(square, disc), 2);
        }
        selectShared().shade.vignette.drawnDirectly = false;
    }
};

TEST_F(SelectPicture, TheDiscLitFromItsPaintedColoursAndTheRingShowWhatTheWholeSquareShows) {
    startAt(smallWidth, smallHeight, {}, secondsPerFrame);
    parkMouse();
    int framesRun = 0;
    for (int moment : {framesToTheBandNearTheDiscs, framesToTheGlint}) {
        frames(moment - framesRun);
        framesRun = moment;
        for (int chapter = 1; chapter <= chapterCount; ++chapter) {
            SCOPED_TRACE("chapter " + std::to_string(chapter) + " at frame " + std::to_string(moment));
            SelectScreen& screen = selectScreenOf(chapter);
            setRow(chapter, {LevelState::Open});
            screen.setup();
            expectDiscShowsTheSquare(screen, true);
            EXPECT_TRUE(screen.picture.hasOpaqueDisc());
        }
    }
    inject(kit::Event::size(smallWidth / 2, smallHeight));
    frames(1);
    // The last screen first, and as it was last drawn, so that only the window's shape tells its
    // painting is stale.
    for (int chapter = chapterCount; chapter >= 1; --chapter) {
        SCOPED_TRACE("chapter " + std::to_string(chapter) + " narrow");
        expectDiscShowsTheSquare(selectScreenOf(chapter), false);
    }
    EXPECT_EQ(kit::harness::glErrorCount(), 0);
}

}  // namespace
