// The vignette and the resting ornaments are shown from one layer painted ahead: what it shows
// must be what they show drawn one by one, at each opening the ornaments rest at and after the
// window changes size.
#include "play/screens_select_support.h"

namespace {

class SelectLayers : public SelectRun {
protected:
    // The screen drawn with its ornaments moving (each layer drawn anew), then at rest (from the
    // layer), at the same moment.
    void expectLayerMatchesLayers(SelectScreen& screen) {
        screen.previousOpening = screen.opening - 1;
        const ofPixels oneByOne = drawnAlone(screen);
        const ofPixels fromLayer = drawnAlone(screen);
        ASSERT_EQ(fromLayer.getWidth(), oneByOne.getWidth());
        // Each layer painted into the 8-bit layer rounds once.
        EXPECT_LE(largestDifference(oneByOne, fromLayer), 5);
    }
};

TEST_F(SelectLayers, TheRestingLayerShowsTheOrnamentsAndVignetteAsDrawnOneByOne) {
    startAt(smallWidth, smallHeight);
    parkMouse();
    for (int chapter = 1; chapter <= chapterCount; ++chapter) {
        SCOPED_TRACE("chapter " + std::to_string(chapter));
        SelectScreen& screen = selectScreenOf(chapter);
        setRow(chapter, {LevelState::Solved, LevelState::Open});
        screen.setup();
        // The trail gathered at the parked pointer, so that it stands still between draws.
        for (ofVec2f& p : screen.trail) p = {getInputState().mouseX, getInputState().mouseY};
        {
            SCOPED_TRACE("resting closed");
            expectLayerMatchesLayers(screen);
        }
        // The layer was painted for the closed ornaments: open, they must be painted again.
        screen.opening = screen.layout->openingFinished;
        {
            SCOPED_TRACE("resting open");
            expectLayerMatchesLayers(screen);
        }
    }
    // A new window size paints every layer again.
    inject(kit::Event::size(smallWidth / 2, smallHeight / 2));
    frames(1);
    for (int chapter = 1; chapter <= chapterCount; ++chapter) {
        SCOPED_TRACE("chapter " + std::to_string(chapter) + " resized");
        expectLayerMatchesLayers(selectScreenOf(chapter));
    }
    EXPECT_EQ(kit::harness::glErrorCount(), 0);
}

}  // namespace
